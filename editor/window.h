// Where the window lies on the screen, and where the cursor shows in it.
#pragma once

#include "editor/note_pad.h"

namespace helpcore::editor {

// In the text, from 1.
inline int np_get_cursor_column(const NotePad& pad) { return pad.pan_offset + pad.win_col; }
inline int np_get_cursor_line(const NotePad& pad) { return pad.top_line + pad.win_row - 1; }
// On the screen and in the window, from 0.
inline int np_get_screen_column(const NotePad& pad) { return pad.win_left + pad.win_col - 1; }
inline int np_get_screen_row(const NotePad& pad) { return pad.win_top_m1 + pad.win_row; }
inline int np_get_window_cursor_col(const NotePad& pad) { return pad.win_col - 1; }
inline int np_get_window_cursor_row(const NotePad& pad) { return pad.win_row - 1; }

inline int np_get_window_left(const NotePad& pad) { return pad.win_left; }
// The left column, despite its name.
inline int np_get_row(const NotePad& pad) { return pad.win_left; }
inline int np_get_width(const NotePad& pad) { return pad.win_width; }
inline int np_get_height(const NotePad& pad) { return pad.win_height; }

// Each answers the previous setting. The opposite edge stays, and so does the text's layout.
int np_window_top(NotePad& pad, int row);
int np_window_bottom(NotePad& pad, int row);
int np_window_left(NotePad& pad, int column);
int np_window_right(NotePad& pad, int column);
int np_pan_step(NotePad& pad, int step);

}  // namespace helpcore::editor
