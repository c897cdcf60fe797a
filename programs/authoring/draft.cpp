#include "programs/authoring/draft.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "host/link_markup.h"

namespace helpcore::programs {
namespace {

// The most that an editor object takes.
constexpr int kCapacity = 65000;
constexpr int kMostLines = 13000;
constexpr int kDefault = -2;
// The conversion mode that exchanges a text byte for byte.
constexpr int kUnconverted = 0;

constexpr char kMarkerPair[] = {LINK_START, LINK_END, '\0'};
// Their pictures can be typed, but in a text these bytes mean something else.
constexpr std::array kReserved{LINK_START, LINK_END, '\r', '\n', '\t', '\0'};

bool has_paired_markers(std::string_view text) {
  bool in_link = false;
  for (const char character : text) {
    if (!is_link_marker(character)) continue;
    if (in_link != (character == LINK_END)) return false;
    in_link = !in_link;
  }
  return !in_link;
}

Refusal refusal_in(const platform::Value& answer) {
  constexpr int kDone = 0;
  constexpr int kLineTableFull = 1;
  if (answer == kDone) return Refusal::kNone;
  return answer == kLineTableFull ? Refusal::kTooManyLines : Refusal::kBufferFull;
}

}  // namespace

Draft::Pad::Pad(platform::Runtime& runtime, const Window& window) : runtime_(runtime) {
  const auto& [origin, size, colour] = window;
  handle_ = runtime.call("NPCREATE", origin.row, origin.column, origin.row + size.rows - 1,
                         origin.column + size.columns, colour, kCapacity, kMostLines, size.columns,
                         kDefault);
  if (handle_ == 0) throw std::runtime_error{"out of memory"};
}

Draft::Draft(platform::Runtime& runtime, const Entry& entry, const Window& window)
    : runtime_(runtime),
      origin_(window.origin),
      pad_(runtime, window),
      id_(entry.id),
      links_(entry.links) {
  if (!has_paired_markers(entry.text)) throw FileError{"the links of this entry are damaged"};
  call("NPEOLCHAR", int{' '});
  call("NPEOFCHAR", int{' '});
  call("NPSTORE", kUnconverted, entry.text);
  if (text() != entry.text) {
    throw FileError{"the editor would cut this entry (it takes " + std::to_string(kCapacity) +
                    " characters in " + std::to_string(kMostLines) + " lines, and no NUL)"};
  }
}

std::string Draft::text() const { return std::string{call("NPRETRIEVE", kUnconverted).text()}; }

std::optional<std::string> Draft::target() const {
  if (!is_on_marker() && !is_inside_link()) return std::nullopt;
  return links_.at(static_cast<std::size_t>(link_index()));
}

// VH_ISLINK looks only so far ahead as a typed link can reach, and a text from elsewhere may hold
// longer ones.
bool Draft::is_inside_link() const {
  const platform::Value rest = call("NPGETTEXT", kCapacity);
  const std::size_t marker = rest.text().find_first_of(kMarkerPair);
  return marker != std::string_view::npos && rest.text()[marker] == LINK_END;
}

void Draft::resize(platform::Size size) {
  editor_.emplace(runtime_);  // an Editor measures the screen only once
  const platform::Value old_width = call("NPLINELENG", size.columns);
  // A text with too many lines for the new width keeps the old, and the window pans instead.
  if (call("NPLINECOUN") == kMostLines) call("NPLINELENG", old_width);
  call("NPWINBOTTO", origin_.row + size.rows - 1);
  call("NPWINRIGHT", origin_.column + size.columns);

  // Coming from the start, the window shows as much as it can in front of the cursor.
  call("NPCSRINDEX", call("NPCSRINDEX", 1));
}

platform::Place Draft::draw() {
  call("NPDISPLAY");
  return {call("NPSCRROW").integer(), call("NPSCRCOL").integer()};
}

Refusal Draft::type(char character, bool inserting) {
  if (std::ranges::find(kReserved, character) != kReserved.end())
    return Refusal::kReservedCharacter;
  const int before = cursor();
  inserting = inserting || is_on_marker() || at_cursor() == '\r';
  call("VH_REGKEY", static_cast<Byte>(character), inserting);
  if (cursor() != before) return Refusal::kNone;

  if (inserting && is_inside_link() && call("VH_LWIDTH").integer() >= LINK_TEXT_MAX)
    return Refusal::kLinkFull;
  return call("NPBUFFSIZE") == kCapacity ? Refusal::kBufferFull : Refusal::kTooManyLines;
}

Refusal Draft::break_line() {
  if (!is_inside_link()) return refusal_in(call("NPINSERT", int{'\r'}));
  while (at_cursor() != LINK_END) call("NPCSRRIGHT");
  call("NPCSRRIGHT");
  return Refusal::kNone;
}

void Draft::delete_forward() {
  if (!delete_at_cursor()) call("NPCSRRIGHT");
}

void Draft::delete_backward() {
  if (cursor() == 1) return;
  call("NPCSRLEFT");
  delete_at_cursor();
}

bool Draft::delete_at_cursor() {
  if (is_on_marker()) return call("VH_LWIDTH") == 0 && remove_link() == Refusal::kNone;
  call("NPDELETE");
  return true;
}

Refusal Draft::open_link(const std::string& target) {
  if (is_inside_link()) return Refusal::kInsideLink;
  const Refusal refusal = refusal_in(call("NPINSERTTE", std::string_view{kMarkerPair}));
  if (refusal != Refusal::kNone) return refusal;
  call("NPCSRLEFT");
  links_.insert(links_.begin() + link_index(), target);
  return Refusal::kNone;
}

Refusal Draft::remove_link() {
  if (!target()) return Refusal::kNoLink;
  while (!is_on_marker()) call("NPCSRRIGHT");
  const int index = link_index();
  const int width = call("VH_LWIDTH").integer();
  const std::string before = text();
  call("VH_LDELETE");
  if (text() == before) return Refusal::kTooManyLines;
  links_.erase(links_.begin() + index);

  // What is left is a blank for each marker, and a text held together by hard spaces.
  call("NPCSRLEFT", width + 2);
  call("NPDELETE");
  for (const int end = cursor() + width; cursor() < end;) {
    const int next = cursor() + 1;
    if (at_cursor() == HARD_SPACE) type(' ', false);
    call("NPCSRINDEX", next);
  }
  call("NPDELETE");
  return Refusal::kNone;
}

}  // namespace helpcore::programs
