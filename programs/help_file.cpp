/*
 * Keeps entries in one DBV file. Each text is stored by itself, and a list of elements with ID,
 * text pointer and link IDs is stored beside them; the file's top pointer leads to that list.
 * Opening reads and checks the whole list, while texts are fetched one at a time on demand. Saving
 * stores the new text and a new list, moves the top pointer, and only then deletes what it
 * replaced. File names are checked and the run time set up for them before a file is looked for,
 * made or opened.
 */
#include "programs/help_file.h"

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <utility>

#include "engine/core/error_codes.h"
#include "engine/value/array_stream.h"
#include "engine/value/scalars.h"
#include "host/link_markup.h"
#include "platform/code_page.h"
#include "platform/dos_path.h"
#include "platform/referents.h"
#include "platform/signals.h"

namespace helpcore::programs {
namespace {

using platform::nil;
using platform::Runtime;
using platform::Value;

void keep_name_as_typed(Runtime& runtime, std::string_view name) {
  const host::SplitName split = platform::split_name(name);
  // When the parts are shorter together than the name, the split has dropped or cut something, and
  // the engine would use another name than the one typed.
  if (split.directory.size() + split.base.size() + split.extension.size() != name.size() ||
      split.extension == "." || name.find('\\') != std::string_view::npos) {
    throw FileError{
        "not a usable name (it may have one dot, with 1 to 3 characters behind it, and no "
        "backslash, drive letter or leading blank)"};
  }
  platform::UpperTable unchanged;
  // Each byte maps to itself, so converting a name to upper case leaves it unchanged. The setting
  // stays in the run time after this call.
  std::iota(unchanged.begin(), unchanged.end(), Byte{0});
  runtime.settings().set_upper_table(unchanged);
  runtime.call("V_SETEXT", "");
}

std::string store(Runtime& runtime, const Value& value) {
  return std::string{call_engine(runtime, "V_REP", value, nil).text()};
}

// When this fails, nothing but space is lost.
void discard(Runtime& runtime, std::string_view pointer) {
  const ErrorTrap ignored{runtime};
  runtime.call("V_DELETE", pointer);
}

// Stores the text, and answers the entry's element for the list.
Value store_entry(Runtime& runtime, const Entry& entry) {
  // The list holds only the pointer to the text, so it can be read without loading the texts.
  return runtime.array({entry.id, store(runtime, entry.text), array_of(runtime, entry.links)});
}

bool is_entry(const Value& element) {
  // The size is tested first, because the other tests reach for three elements.
  return element.size() == 3 && element.at(0).is_string() && element.at(1).is_string() &&
         element.at(2).is_array() &&
         std::ranges::all_of(platform::elements_of(element.at(2).cell()),
                             &host::ItemCell::is_string);
}

// The longest strings can be stored whole, but read only in two pieces.
std::string read_text(Runtime& runtime, std::string_view pointer) {
  // Positions count from 1, and a length of 0 means all the rest.
  const auto piece = [&](std::size_t start, std::size_t length) {
    const Value value = call_engine(runtime, "V_RET", pointer, nil, start, length);
    if (!value.is_string()) throw FileError{FileError::kDamaged};
    return std::string{value.text()};
  };
  try {
    return piece(1, 0);
  } catch (const FileError& error) {
    // Only an overflow is worth a second try; other errors go on to the caller. The first piece
    // ends at kLongestRead, so the second starts one behind it.
    if (error.cause().generic != static_cast<int>(engine::Generic::kStringOverflow)) throw;
    return piece(1, engine::kLongestRead) + piece(1 + engine::kLongestRead, 0);
  }
}

}  // namespace

Value array_of(Runtime& runtime, std::span<const std::string> strings) {
  return runtime.array({strings.begin(), strings.end()});
}

HelpFile::Listed::Listed(Value array)
    : element(std::move(array)), id(element.at(0).text()), pointer(element.at(1).text()) {}

HelpFile::Area::Area(Runtime& runtime, const std::string& name, Access access) : runtime_(runtime) {
  constexpr host::OpenMode kReading = host::kRead | host::kDenyWrite;
  // Readers shut out writers but not each other, while an editor shuts out everybody.
  constexpr host::OpenMode kEditing = host::kReadWrite | host::kDenyAll;
  keep_name_as_typed(runtime, name);
  try {
    call_engine(runtime, "V_USE", name, nil, nil, access == Access::kRead ? kReading : kEditing);
  } catch (const FileError& error) {
    // Unless the system has refused the file, its header is missing or is none.
    if (error.cause().os_code == 0) throw FileError{FileError::kForeign};
    throw;
  }
}

bool HelpFile::exists(Runtime& runtime, const std::string& name) {
  keep_name_as_typed(runtime, name);
  const std::optional<std::filesystem::path> path = platform::resolve_name(name);
  std::error_code ignored;
  // The link itself is examined, not what it leads to, so a dangling symbolic link counts as
  // existing. So does a path that cannot be examined; only a definite absence, or a name that
  // resolves to nothing, answers false.
  return path && symlink_status(*path, ignored).type() != std::filesystem::file_type::not_found;
}

// Needs at least one entry, since decode refuses an empty list.
void HelpFile::create(Runtime& runtime, const std::string& name, std::span<const Entry> entries) {
  keep_name_as_typed(runtime, name);
  // Stands outside the try block, so it covers the removal of a half-made file as well.
  const platform::HeldSignals ending = platform::HeldSignals::ending();
  try {
    call_engine(runtime, "V_CREATE", name);
    const Area area{runtime, name, Access::kEdit};
    std::vector<Listed> listed;
    for (const Entry& entry : entries) listed.emplace_back(store_entry(runtime, entry));
    // The top pointer is set last, when the texts and the list that it leads to are stored.
    call_engine(runtime, "V_TOPPTR", store(runtime, encode(runtime, listed)));
  } catch (const FileError& error) {
    // A file that could not even be opened may be somebody else's.
    const auto generic = static_cast<engine::Generic>(error.cause().generic);
    std::error_code ignored;
    if (generic != engine::Generic::kCreate && generic != engine::Generic::kOpen)
      std::filesystem::remove(platform::resolve_name(name).value_or(""), ignored);
    throw;
  }
}

HelpFile::HelpFile(Runtime& runtime, const std::string& name, Access access)
    : runtime_(runtime),
      name_(name),
      area_(runtime, name, access),
      listed_(decode(call_engine(runtime, "V_RET", call_engine(runtime, "V_TOPPTR")))) {}

Value HelpFile::encode(Runtime& runtime, std::span<const Listed> listed) {
  std::vector<Value> elements;
  for (const Listed& entry : listed) elements.push_back(entry.element);
  return runtime.array(elements);
}

std::vector<HelpFile::Listed> HelpFile::decode(const Value& list) {
  // A single element of the wrong shape is enough to refuse the file, so the rest of the class can
  // rely on ID, pointer and links being there.
  if (list.size() == 0) throw FileError{FileError::kForeign};
  std::vector<Listed> listed;
  for (std::size_t index = 0; index < list.size(); ++index) {
    if (!is_entry(list.at(index))) throw FileError{FileError::kForeign};
    listed.emplace_back(list.at(index));
  }
  return listed;
}

bool HelpFile::has(std::string_view id) const {
  return std::ranges::find(listed_, id, &Listed::id) != listed_.end();
}

bool HelpFile::has_room_for(std::string_view id) const {
  // A full file still takes an entry it has, as saving that one replaces its element and adds
  // none.
  return listed_.size() < engine::kMostElements || has(id);
}

Entry HelpFile::read(std::string_view id) const {
  const auto found = std::ranges::find(listed_, id, &Listed::id);
  if (found == listed_.end()) throw FileError{"no entry \"" + platform::to_utf8(id) + '"'};
  Entry entry{std::string{id}, read_text(runtime_, found->pointer), {}};
  const Value links = found->element.at(2);
  for (std::size_t link = 0; link < links.size(); ++link)
    entry.links.emplace_back(links.at(link).text());
  // Each start marker needs its ID. A text with two markers and one ID is refused here rather than
  // handed to an editor.
  if (std::ranges::count(entry.text, LINK_START) != std::ssize(entry.links))
    throw FileError{FileError::kDamaged};
  return entry;
}

std::optional<std::string> HelpFile::id_of(std::string_view pointer) const {
  const auto found = std::ranges::find(listed_, pointer, &Listed::pointer);
  return found != listed_.end() ? std::optional<std::string>{found->id} : std::nullopt;
}

bool HelpFile::is_in_place() const {
  const auto handle = static_cast<host::FileHandle>(runtime_.call("V_HANDLE").integer());
  // The name may have come to lead to another file since the opening, so it is compared with the
  // handle that is open.
  return runtime_.files().leads_to(name_, handle);
}

void HelpFile::require_in_place() const {
  if (is_in_place()) return;
  throw FileError{exists(runtime_, name_) ? "the file was replaced by another"
                                          : "the file was removed or renamed"};
}

// Up to the switch of the top pointer, a failure leaves the old list and text in force. Afterwards
// the new ones hold, and failing to delete the old ones only costs space.
void HelpFile::save(const Entry& entry) {
  require_in_place();
  const Listed stored{store_entry(runtime_, entry)};
  // Changes go into a copy, so that listed_ still matches the file if a step below throws.
  std::vector<Listed> listed = listed_;
  std::string old_text;
  if (const auto place = std::ranges::find(listed, entry.id, &Listed::id); place != listed.end()) {
    // The entry keeps its place in the list; a new one goes to the end. The exchange hands back
    // the old element, whose text pointer is needed for the deletion later.
    old_text = std::exchange(*place, stored).pointer;
  } else {
    listed.push_back(stored);
  }

  std::string list;
  try {
    list = store(runtime_, encode(runtime_, listed));
  } catch (const FileError&) {
    // No list leads to the new text yet, so it would only take up space.
    discard(runtime_, stored.pointer);
    throw;
  }
  // Should the switch fail, both versions stay: nobody can tell which pointer has reached the disk.
  const Value old_list = call_engine(runtime_, "V_TOPPTR", list);
  // Comes before the lookup by pointer below, which has to search the new list.
  listed_ = std::move(listed);
  discard(runtime_, old_list.text());
  // The old text is kept if an entry in the new list still points to it.
  if (!id_of(old_text)) discard(runtime_, old_text);
  // If the name was led elsewhere during the save, the text went into a file that the name no
  // longer reaches, so the caller gets an error although the writing succeeded.
  require_in_place();
}

}  // namespace helpcore::programs
