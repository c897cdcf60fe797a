// The cursor is a text index and a place in the window. The two placements keep them in step: they
// scroll and pan the window after the cursor, and let a block that is being marked follow it.
#pragma once

#include "editor/note_pad.h"

namespace helpcore::editor {

// Both take the nearest place that exists. `row` and `column` are the window's, and may lie
// outside it.
void np_place_cursor_at_index(NotePad& pad, int index);
void np_place_cursor_at_row_col(NotePad& pad, int row, int column);
// Brings the window in step with the cursor index, after a change of the window or of the layout.
inline void place_cursor_again(NotePad& pad) { np_place_cursor_at_index(pad, pad.cursor_index); }

// The character that the cursor adds to a block: the end position never belongs to one.
inline int marked_index(const NotePad& pad) { return std::min(pad.cursor_index, pad.length()); }

// The movers answer the cursor index from before the move. An index of 0 only reports.
int np_cursor_index(NotePad& pad, int index);
int np_cursor_left(NotePad& pad, int count);
int np_cursor_right(NotePad& pad, int count);
int np_cursor_up(NotePad& pad, int count);
int np_cursor_down(NotePad& pad, int count);
int np_cursor_text_start(NotePad& pad);
int np_cursor_text_end(NotePad& pad);
int np_cursor_line_home(NotePad& pad);
int np_cursor_line_end(NotePad& pad);
int np_cursor_window_top(NotePad& pad);
int np_cursor_window_bottom(NotePad& pad);
int np_page_up(NotePad& pad);
int np_page_down(NotePad& pad);

// Scrolls towards the end of the text, or back for a negative count, and answers how far it got.
// The cursor keeps its line while that stays in the window.
int np_scroll_lines(NotePad& pad, int count);

}  // namespace helpcore::editor
