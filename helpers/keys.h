// What the author's keys do in an editor object that holds a help text.
#pragma once

#include "editor/note_pad.h"

namespace helpcore::helpers {

// Types the low byte of `key`. A key that would overwrite a marker or make a link's text too long
// is dropped, as is one that the editor refuses.
void vh_regular_key(editor::NotePad& pad, int key, bool inserting);

// False, and nothing done, when `key` is not the run time's code of a navigation key.
bool vh_navigation_key(editor::NotePad& pad, int key);

}  // namespace helpcore::helpers
