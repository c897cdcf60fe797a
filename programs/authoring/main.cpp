/*
 * Opens a help file, or makes one, and edits a single entry of it at a desk. The work function
 * takes the file name and an optional entry ID from the request, opens the file for editing,
 * settles which entry is meant, and hands that entry to the desk. An entry the file lacks starts
 * out empty, with no text and no links.
 */
#include <stdexcept>

#include "programs/authoring/desk.h"
#include "programs/demonstration.h"
#include "programs/program.h"

namespace helpcore::programs {
namespace {

constexpr std::string_view kDescription =
    R"(Edits the entry ID of a help file, or its start entry. A file or an entry that
does not exist is made; a new file without an ID gets the demonstration data.

  F2                     save
  F3                     open a link at the cursor; Enter leaves it
  F4                     remove the link at the cursor, keeping its text
  Insert                 switch between inserting and overwriting
  Ctrl-Left, Ctrl-Right  move by a word
  Ctrl-Up, Ctrl-Down     scroll
  Ctrl-Home, Ctrl-End    to the top or bottom of the window
  Ctrl-PgUp, Ctrl-PgDn   to the start or end of the text
  Esc                    quit, offering to save first
)";

void edit(platform::Runtime& runtime, engine::Engine& /*engine*/, const Request& request) {
  const std::string& name = *request.file;
  std::optional<HelpFile> file;
  // An existing file is opened ahead of the terminal check and a new one is made only after it, so
  // a start without a terminal leaves no new file behind.
  if (HelpFile::exists(runtime, name)) file.emplace(runtime, name, HelpFile::Access::kEdit);
  if (!platform::Terminal::is_present()) throw std::runtime_error{"needs a terminal"};
  if (!file) {
    HelpFile::create(
        runtime, name,
        request.id ? std::vector{Entry{*request.id, {}, {}}} : demonstration_entries());
    file.emplace(runtime, name, HelpFile::Access::kEdit);
  }

  const std::string id = request.id.value_or(file->start_id());
  // An ID that the file already has passes even when the file is full.
  if (!file->has_room_for(id)) throw FileError{"no room for another entry"};
  Desk{runtime, *file, file->has(id) ? file->read(id) : Entry{id, {}, {}}}.run();
}

}  // namespace
}  // namespace helpcore::programs

int main(int argc, char** argv) {
  namespace programs = helpcore::programs;
  return programs::run({.name = "authoring",
                        .needs_file = true,
                        .description = programs::kDescription,
                        .work = programs::edit},
                       argc, argv);
}
