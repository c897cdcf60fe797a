/*
 * Turns a name given by the application into the full upper-case name to open, and cuts aliases
 * out of names. A name is split, given the default extension if it has none, and searched for only
 * when it has neither drive nor directory. The search never fails: without a match it answers the
 * name in the default directory.
 */
#include "engine/file/names.h"

#include <algorithm>

#include "host/primitives.h"

namespace helpcore::engine {
namespace {

constexpr std::size_t kExtensionLength = 3;
constexpr std::size_t kBaseLength = 8;

std::string in_directory(std::string_view directory, std::string_view name) {
  std::string path{directory};
  if (!path.empty() && !path.ends_with('\\')) path += '\\';
  return path.append(name);
}

}  // namespace

std::string FileNames::dbv_build_filename(std::string_view name, PathSearch search) const {
  const host::SplitName split = files_._fsSplitName(up_to_nul(name));
  std::string completed{split.drive};
  completed.append(split.directory).append(split.base).append(split.extension);
  if (split.extension.empty() && !extension_.empty()) completed.append(".").append(extension_);
  if (split.drive.empty() && split.directory.empty()) completed = locate(completed, search);
  return settings_._natUpperCopy(completed);
}

std::string FileNames::locate(const std::string& name, PathSearch search) const {
  std::string in_default = in_directory(settings_.default_directory(), name);
  std::string_view path = settings_.search_path();
  if (search == PathSearch::kNotAllowed || path.empty() || files_._fsFindFirst(in_default))
    return in_default;

  while (!path.empty()) {
    const std::string_view entry = path.substr(0, path.find_first_of(";,"));
    // The minimum covers the last entry, which has no separator behind it: for "A;B" this removes
    // two characters, then one.
    path.remove_prefix(std::min(entry.size() + 1, path.size()));
    std::string candidate = in_directory(entry, name);
    // An empty entry, as in "A;;B", is passed over, since it would mean a bare name.
    if (!entry.empty() && files_._fsFindFirst(candidate)) return candidate;
  }
  return in_default;
}

void FileNames::dbv_set_extension(std::string_view text) {
  text = up_to_nul(text);
  if (text.starts_with('.')) text.remove_prefix(1);
  // ".DBVX" becomes "DBV". An empty text leaves no extension, and names are then not completed.
  extension_ = text.substr(0, std::min(text.find(' '), kExtensionLength));
}

std::string dbv_alias_from_name(std::string_view name) {
  // '/' is no separator here, and applications know their files by the aliases that result.
  name.remove_prefix(name.find_last_of("\\:") + 1);
  // "C:\DATA\CUSTOMERS.DBV" gives "CUSTOMER". Without a separator, npos + 1 wraps to 0 and nothing
  // is removed above.
  return upper_copy(name.substr(0, std::min(name.find_first_of(". "), kBaseLength)));
}

}  // namespace helpcore::engine
