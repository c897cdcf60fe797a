/*
 * Compares the PC's cells with those sent before and writes escape sequences for the ones that
 * differ. On the first call no cell counts as shown, so the terminal is cleared and the whole
 * visible part is sent. `paint` puts the cursor commands around what `changed_cells` finds, and
 * answers an empty string when neither cells nor cursor have changed.
 */
#include "platform/painter.h"

#include <algorithm>
#include <utility>

#include "platform/code_page.h"

namespace helpcore::platform {
namespace {

constexpr std::string_view kClear = "\x1B[0m\x1B[2J";
constexpr std::string_view kHideCursor = "\x1B[?25l";
constexpr std::string_view kShowCursor = "\x1B[?25h";

std::string move_to(Place place) {
  return "\x1B[" + std::to_string(place.row + 1) + ';' + std::to_string(place.column + 1) + 'H';
}

// A PC has blue in the lowest bit of a colour, a terminal red.
int terminal_colour(int colour) { return (colour & 1) << 2 | (colour & 2) | (colour & 4) >> 2; }

// The leading 0 ends an earlier blink. Attribute 0x1F, bright white on blue, gives 97 and 44.
std::string select_colours(Byte attribute) {
  const bool bright = (attribute & 0x08) != 0;
  const bool blinks = (attribute & 0x80) != 0;
  const int foreground = (bright ? 90 : 30) + terminal_colour(attribute);
  const int background = 40 + terminal_colour(attribute >> 4);
  return "\x1B[0;" + std::to_string(foreground) + ';' + std::to_string(background) +
         (blinks ? ";5m" : "m");
}

}  // namespace

std::string Painter::paint(const Pc& pc, std::optional<Place> cursor) {
  if (pc.is_cursor_hidden()) cursor.reset();
  // Must come before `changed_cells`, which fills `shown_`.
  std::string output{shown_.empty() ? kClear : ""};
  output += changed_cells(pc);
  if (std::exchange(cursor_, cursor) == cursor && output.empty()) return output;

  // Hidden first, so that it is not seen running over the changed cells.
  output.insert(0, kHideCursor);
  if (cursor) output.append(move_to(*cursor)).append(kShowCursor);
  return output;
}

std::string Painter::changed_cells(const Pc& pc) {
  const int rows = std::min(pc.rows(), terminal_.rows);
  const int columns = std::min(pc.columns(), terminal_.columns);
  // Sets the size on the first call only; the new entries are empty and differ from any cell.
  shown_.resize(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns));

  std::string output;
  std::optional<Place> pen;
  std::optional<Byte> ink;
  auto shown = shown_.begin();
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const host::Cell cell = pc.cell(row, column);
      if (std::exchange(*shown++, cell) == cell) continue;
      if (pen != Place{row, column}) output += move_to({row, column});
      if (ink != cell.attribute) output += select_colours(cell.attribute);
      output += to_utf8(text_of({&cell.character, 1}));
      // The terminal moves on by itself, so a changed neighbour needs no `move_to`. Behind the
      // last column this matches no place, so a new row gets one.
      pen = {row, column + 1};
      ink = cell.attribute;
    }
  }
  return output;
}

}  // namespace helpcore::platform
