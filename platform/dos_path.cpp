/*
 * Splits DOS file names into parts and turns them into paths of the real file system. resolve_name
 * walks a name from left to right, looking up one component at a time in the directory found so
 * far, and gives up at a directory that is not there. Both entry points use up a view of the name
 * piece by piece through take_front and take_drive.
 */
#include "platform/dos_path.h"

#include <algorithm>
#include <string>

#include "host/primitives.h"

namespace helpcore::platform {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSeparators = "\\/";
constexpr std::size_t kExtensionLength = 4;

// The count may run past the end: a search that finds nothing gives npos, and then all the text is
// taken.
std::string_view take_front(std::string_view& text, std::size_t count) {
  const std::string_view front = text.substr(0, count);
  text.remove_prefix(front.size());
  return front;
}

std::string_view take_drive(std::string_view& name) {
  if (name.size() < 2 || name[1] != ':') return {};
  const int letter = ascii_upper(name[0]);
  return take_front(name, letter >= 'A' && letter <= 'Z' ? 2 : 0);
}

// Among several spellings the first in byte order wins, so that the choice is always the same.
std::optional<fs::path> find_entry(const fs::path& directory, std::string_view name) {
  std::error_code ignored;
  if (fs::exists(fs::symlink_status(directory / name, ignored))) return directory / name;

  const std::string wanted = upper_copy(name);
  std::optional<fs::path> found;
  // A directory that cannot be read gives the end iterator at once and so has no match.
  for (fs::directory_iterator entry{directory, ignored}; entry != fs::directory_iterator{};
       entry.increment(ignored)) {
    if (upper_copy(entry->path().filename().native()) != wanted) continue;
    if (!found || entry->path() < *found) found = entry->path();
  }
  return found;
}

fs::path find_last_component(const fs::path& directory, std::string_view name) {
  if (auto found = find_entry(directory, name)) return *std::move(found);
  // To DOS, a name with an empty extension is the name without one.
  if (name.ends_with('.')) name.remove_suffix(1);
  return find_entry(directory, name).value_or(directory / name);
}

}  // namespace

// C:\DATA\FILE.HTML gives C:, \DATA\, FILE and .HTM, as the extension holds four characters with
// its dot.
host::SplitName split_name(std::string_view name) {
  take_front(name, name.find_first_not_of(" \t\r\n"));
  host::SplitName split;
  split.drive = take_drive(name);
  // Without a separator npos + 1 is 0, and the directory stays empty.
  split.directory = take_front(name, name.find_last_of(kSeparators) + 1);
  split.base = take_front(name, name.find('.'));
  split.extension = take_front(name, kExtensionLength);
  return split;
}

std::optional<fs::path> resolve_name(std::string_view name) {
  name = up_to_nul(name);
  const std::string_view drive = take_drive(name);
  if (!drive.empty() && ascii_upper(drive[0]) != 'A' + kOnlyDrive) return std::nullopt;

  fs::path directory = name.find_first_of(kSeparators) == 0 ? "/" : ".";
  for (std::size_t end = 0; (end = name.find_first_of(kSeparators)) != std::string_view::npos;) {
    // A leading or doubled separator gives an empty component, which find_entry resolves to the
    // directory itself.
    const std::optional<fs::path> next = find_entry(directory, take_front(name, end));
    if (!next) return std::nullopt;
    directory = *next;
    name.remove_prefix(1);
  }
  return find_last_component(directory, name);
}

}  // namespace helpcore::platform
