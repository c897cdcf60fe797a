/*
 * Reports and moves the edges of the window. The pad stores a top, a left column and a size, so
 * the bottom and right edges are computed. Moving one edge therefore passes the opposite one along
 * to `set_rows` or `set_columns`, which work out the size anew, ask for a full redraw and place
 * the cursor again.
 */
#include "editor/window.h"

#include <algorithm>

#include "editor/cursor.h"

namespace helpcore::editor {
namespace {

int top_row(const NotePad& pad) { return pad.win_top_m1 + 1; }
int bottom_row(const NotePad& pad) { return pad.win_top_m1 + pad.win_height; }
int right_column(const NotePad& pad) { return pad.win_left + pad.win_width - 1; }

void set_pan_step(NotePad& pad, int step) {
  // The lower bound is applied last, so the step stays at least 1 even for a width of 0, as
  // `NotePad::open` demands.
  pad.pan_step = std::max(std::min(step, pad.win_width), 1);
}

void set_rows(NotePad& pad, int top, int bottom) {
  pad.win_top_m1 = signed_word(top - 1);
  // Both edges belong to the window: rows 5 to 14 give a `win_top_m1` of 4 and a height of 10.
  pad.win_height = signed_word(bottom - top + 1);
  pad.redraw_all = true;
  place_cursor_again(pad);
}

void set_columns(NotePad& pad, int left, int right) {
  pad.win_left = left;
  pad.win_width = signed_word(right - left + 1);
  // Needs the new width, as a narrower window can force a smaller step.
  set_pan_step(pad, pad.pan_step);
  pad.redraw_all = true;
  place_cursor_again(pad);
}

}  // namespace

int np_window_top(NotePad& pad, int row) {
  const int previous = top_row(pad);
  if (row != kNotGiven) set_rows(pad, row, bottom_row(pad));
  return previous;
}

int np_window_bottom(NotePad& pad, int row) {
  const int previous = bottom_row(pad);
  if (row != kNotGiven) set_rows(pad, top_row(pad), row);
  return previous;
}

int np_window_left(NotePad& pad, int column) {
  const int previous = pad.win_left;
  if (column != kNotGiven) set_columns(pad, column, right_column(pad));
  return previous;
}

int np_window_right(NotePad& pad, int column) {
  const int previous = right_column(pad);
  if (column != kNotGiven) set_columns(pad, pad.win_left, column);
  return previous;
}

int np_pan_step(NotePad& pad, int step) {
  const int previous = pad.pan_step;
  if (step != kNotGiven) set_pan_step(pad, step);
  return previous;
}

}  // namespace helpcore::editor
