/*
 * Shows one entry of a help file, either in the interactive browser or, without a terminal, as
 * plain text. The file comes from the request or is made from the demonstration data, and its
 * start entry serves when no ID is given. All of this happens in view, which the shared run
 * function calls with the runtime and engine ready.
 */
#include <iostream>

#include "host/link_markup.h"
#include "platform/code_page.h"
#include "platform/temporary_file.h"
#include "programs/demonstration.h"
#include "programs/program.h"
#include "programs/viewer/browser.h"
#include "query/search.h"

namespace helpcore::programs {
namespace {

constexpr std::string_view kDescription =
    R"(Shows the entry ID of a help file, or its start entry; without a file, the
demonstration data. Into a pipe or a file it prints the entry as UTF-8 text.

  Up, Down, PgUp, PgDn, Home, End  scroll
  Tab, Shift-Tab                   choose a link
  Enter                            follow it
  Backspace                        go back
  /                                search for text, or for a query such as
                                   "help*file" & !("old" | "dr?ft")
  n                                go to the next hit
  q, Esc                           quit
)";

// The file is removed as soon as it is open, so that no end of the program can leave it behind.
HelpFile open_demonstration(platform::Runtime& runtime) {
  const platform::TemporaryFile temporary;
  HelpFile::create(runtime, temporary.name(), demonstration_entries());
  // The result is built before the temporary file's destructor runs, and directly in the caller's
  // variable, since a HelpFile cannot be copied.
  return {runtime, temporary.name(), HelpFile::Access::kRead};
}

// A paragraph to a line, and links as ordinary text.
void print(std::string_view text) {
  for (const char character : text) {
    if (is_link_marker(character)) continue;
    // In code page 437 each byte is a whole character, so the text can be converted byte by byte.
    std::cout << (character == '\r' ? "\n" : platform::to_utf8({&character, 1}));
  }
  // Ends a last paragraph that has no carriage return of its own; an empty text prints nothing.
  if (!text.empty() && !text.ends_with('\r')) std::cout << '\n';
}

void view(platform::Runtime& runtime, engine::Engine& engine, const Request& request) {
  const query::Search search{engine};
  const HelpFile file = request.file ? HelpFile{runtime, *request.file, HelpFile::Access::kRead}
                                     : open_demonstration(runtime);
  // Read before the terminal is touched, so an unknown ID is reported as an ordinary failure.
  Entry entry = file.read(request.id.value_or(file.start_id()));
  if (!platform::Terminal::is_present()) return print(entry.text);
  Browser{runtime, file, std::move(entry)}.run();
}

}  // namespace
}  // namespace helpcore::programs

int main(int argc, char** argv) {
  namespace programs = helpcore::programs;
  return programs::run({.name = "viewer",
                        .needs_file = false,
                        .description = programs::kDescription,
                        .work = programs::view},
                       argc, argv);
}
