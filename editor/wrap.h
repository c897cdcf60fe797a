// Word wrapping: what fills the line table, and the settings that it depends on.
#pragma once

#include "editor/note_pad.h"

namespace helpcore::editor {

// At `index`, `removed` characters of the text have given way to `inserted` new ones.
struct TextChange {
  int index = 0;
  int removed = 0;
  int inserted = 0;
};

// Lays out the whole text, to be drawn afresh. False when it needs more than `max_lines`.
bool np_rewrap(NotePad& pad);
// Gives the same table and answer, but lays out and has redrawn only what the change can reach.
bool np_rewrap(NotePad& pad, const TextChange& change);

// The nearest tab size that suits a wrap width.
int fitting_tab_size(int size, int wrap_width);

// Both answer the previous setting, and leave the cursor's place in the window to the next cursor
// operation. A width of 0 only reports.
int np_line_length(NotePad& pad, int width);
int np_tab_size(NotePad& pad, int size);

inline int np_line_count(const NotePad& pad) { return pad.lines.count(); }

}  // namespace helpcore::editor
