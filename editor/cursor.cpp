/*
 * Moves the cursor and makes the window follow. A mover works out a target, as a text index or as
 * a row and column of the window, and hands it to one of two placements. Both end in the same
 * step, which sets the index, scrolls, pans and stretches a block being marked. Movers that start
 * from the window's row first place the cursor again, because the window may be out of step with
 * the index.
 */
#include "editor/cursor.h"

#include <algorithm>

namespace helpcore::editor {
namespace {

// Stands for the end of a line: the placement stops at the last position before it gets this far.
constexpr int kFarRight = 30000;

void scroll_to(NotePad& pad, int line) {
  if (line >= pad.top_line + pad.win_height) {
    pad.top_line = line - pad.win_height + 1;
    pad.redraw_all = true;
  } else if (line < pad.top_line) {
    pad.top_line = line;
    pad.redraw_all = true;
  }
  pad.win_row = line - pad.top_line + 1;
}

// By whole steps, and no further than it takes.
void pan_to(NotePad& pad, int column) {
  if (column > pad.pan_offset + pad.win_width) {
    // With a width of 78 and a step of 4, column 80 pans from 0 to 4 and shows at 76. The step
    // must not be 0.
    pad.pan_offset = ((column - pad.win_width - 1) / pad.pan_step + 1) * pad.pan_step;
    pad.redraw_all = true;
  } else if (column <= pad.pan_offset) {
    pad.pan_offset = (column - 1) / pad.pan_step * pad.pan_step;
    pad.redraw_all = true;
  }
  pad.win_col = column - pad.pan_offset;
}

void stretch_block(NotePad& pad, int line) {
  auto& marks = pad.position_marks;
  // The cursor may be on either side of the anchor: with the anchor at 10 and the cursor at 4, the
  // block is 4 to 10.
  marks[kBlockStart] = std::min(marks[kAnchor], marked_index(pad));
  marks[kBlockEnd] = std::max(marks[kAnchor], marked_index(pad));
  pad.redraw_all = true;
  for (const int near : {line - 1, line, line + 1}) pad.lines.set_drawn(near, false);
}

void place(NotePad& pad, int index, int line, int column) {
  // Set first, because stretching the block reads it.
  pad.cursor_index = index;
  scroll_to(pad, line);
  pan_to(pad, column);
  if (pad.mark_state == MarkState::kMarking) stretch_block(pad, line);
}

int move_to_index(NotePad& pad, int index) {
  const int previous = pad.cursor_index;
  np_place_cursor_at_index(pad, index);
  return previous;
}

int move_to(NotePad& pad, int row, int column) {
  const int previous = pad.cursor_index;
  np_place_cursor_at_row_col(pad, row, column);
  return previous;
}

int move_to_window_row(NotePad& pad, int row) {
  if (pad.mark_state != MarkState::kNone) pad.redraw_all = true;
  return move_to(pad, row, pad.win_col);
}

int show_from(NotePad& pad, int top_line, int cursor_row) {
  // Set before the move, which counts the row from the top line.
  pad.top_line = top_line;
  pad.redraw_all = true;
  return move_to(pad, cursor_row, pad.win_col);
}

}  // namespace

void np_place_cursor_at_index(NotePad& pad, int index) {
  index = std::clamp(index, 1, pad.end_position());
  const int line = pad.lines.line_at(index);
  const np_line_entry entry = pad.lines[line];
  // Behind an overflowed table, the cursor shows on the last character that has a line.
  const int shown = index <= entry.end() ? index : entry.end() - 1;

  int column = 1;
  // The column depends on the characters before it, so it is summed from the start of the line.
  for (int passed = entry.start; passed < shown; ++passed)
    column = pad.column_behind(pad.at(passed), column);
  place(pad, index, line, column);
}

void np_place_cursor_at_row_col(NotePad& pad, int row, int column) {
  const int wanted_line = pad.top_line + row - 1;
  const int wanted_column = pad.pan_offset + column;
  if (wanted_line < 1) pad.redraw_all = true;
  const int line = std::clamp(wanted_line, 1, pad.lines.count());
  const np_line_entry entry = pad.lines[line];

  // The last index that belongs to this line. Going further would put the cursor on the next one.
  const int last_position = pad.start_behind(entry) - 1;
  int index = entry.start;
  int reached = 1;
  for (; index < last_position && reached < wanted_column; ++index) {
    const int next = pad.column_behind(pad.at(index), reached);
    // For a character that fills columns 5 to 8, a wanted column 7 stays on it at 5, while 8 goes
    // on to the character behind it at 9.
    if (next - 1 > wanted_column) break;
    reached = next;
  }
  place(pad, index, line, reached);
}

int np_cursor_index(NotePad& pad, int index) {
  return index == 0 ? pad.cursor_index : move_to_index(pad, unsigned_word(index));
}

int np_cursor_left(NotePad& pad, int count) {
  return move_to_index(pad, pad.cursor_index - given_or(count, 1));
}

int np_cursor_right(NotePad& pad, int count) {
  const int index = pad.cursor_index + given_or(count, 1);
  // A negative count that passes the start comes round to the end.
  return move_to_index(pad, index < 0 ? unsigned_word(index) : index);
}

int np_cursor_up(NotePad& pad, int count) {
  // Brings the row and column up to date, since the target is counted from them.
  place_cursor_again(pad);
  return move_to(pad, pad.win_row - given_or(count, 1), pad.win_col);
}

int np_cursor_down(NotePad& pad, int count) {
  place_cursor_again(pad);
  const int row = unsigned_word(pad.win_row + given_or(count, 1));
  // Rows below the text are no error: the placement takes the last line instead.
  return move_to(pad, std::min(row, pad.max_lines), pad.win_col);
}

int np_cursor_text_start(NotePad& pad) { return move_to_index(pad, 1); }

int np_cursor_text_end(NotePad& pad) { return move_to_index(pad, pad.end_position()); }

int np_cursor_line_home(NotePad& pad) {
  place_cursor_again(pad);
  // Cancels the pan offset, so the wanted column is 0 and the placement stays on the first
  // character of the line.
  return move_to(pad, pad.win_row, -pad.pan_offset);
}

int np_cursor_line_end(NotePad& pad) {
  place_cursor_again(pad);
  return move_to(pad, pad.win_row, kFarRight);
}

int np_cursor_window_top(NotePad& pad) { return move_to_window_row(pad, 1); }

int np_cursor_window_bottom(NotePad& pad) { return move_to_window_row(pad, pad.win_height); }

int np_page_up(NotePad& pad) {
  place_cursor_again(pad);
  const int top_line = pad.top_line - pad.win_height;
  // Short of a whole page, the cursor goes to the line that was on top.
  return top_line >= 1 ? show_from(pad, top_line, pad.win_row) : show_from(pad, 1, pad.top_line);
}

int np_page_down(NotePad& pad) {
  place_cursor_again(pad);
  // Keeps the cursor's line within max_lines. If the text ends earlier, the placement takes its
  // last line and scrolls back to it.
  const int last_top_line = pad.max_lines - pad.win_row + 1;
  return show_from(pad, std::min(pad.top_line + pad.win_height, last_top_line), pad.win_row);
}

int np_scroll_lines(NotePad& pad, int count) {
  place_cursor_again(pad);
  const int top_line = std::clamp(pad.top_line + count, 1, pad.lines.count());
  const int scrolled = top_line - pad.top_line;
  // Moves the row against the scrolling, so the cursor keeps its line: row 5 becomes 2 after three
  // lines. Row 2 would become -1, and is held at the top row.
  const int row = pad.win_row - scrolled;
  show_from(pad, top_line, row > 0 ? std::min(row, pad.win_height) : 1);
  return scrolled;
}

}  // namespace helpcore::editor
