// Drawing the window, one display line to a row, and the settings that only affect its look.
#pragma once

#include "editor/note_pad.h"
#include "editor/video.h"

namespace helpcore::editor {

// Draws the rows that are out of date. The hardware cursor is left to the application.
void np_display(NotePad& pad, Video& video);

// Each answers the previous setting. A new colour has the window drawn afresh; a new character
// shows in the rows that are drawn from now on.
int np_text_attr(NotePad& pad, int attribute);
int np_block_attr(NotePad& pad, int attribute);
int np_eof_char(NotePad& pad, int character);
int np_eol_char(NotePad& pad, int character);
int np_tab_char(NotePad& pad, int character);

}  // namespace helpcore::editor
