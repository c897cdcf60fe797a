// Changing the text at the cursor. Every edit leaves the position marks and the line table in step
// with the text; a refused one leaves text, cursor and marks as they were.
#pragma once

#include <string_view>

#include "editor/note_pad.h"

namespace helpcore::editor {

enum class EditResult { kDone = 0, kLineTableFull = 1, kBufferFull = 2 };

// Both move the rest of the text and its marks, and leave the line table to the caller. False, and
// nothing done, when the text would outgrow its buffer or lose its end position.
bool np_open_gap(NotePad& pad, int count);
bool np_delete_gap(NotePad& pad, int count);
// Opens a gap and fills it.
bool splice_in(NotePad& pad, std::string_view characters);
// Lays out the whole text and passes the `count` characters spliced in at the cursor, or takes them
// out again when there are no lines for them.
EditResult keep_if_it_fits(NotePad& pad, int count);
// Removes characters at the cursor, which is not placed again. That is never refused, even when the
// words then fall so that the line table overflows.
void remove_at_cursor(NotePad& pad, int count);

// The low byte of `character` is stored.
EditResult np_insert_char(NotePad& pad, int character);
EditResult np_overwrite_char(NotePad& pad, int character);
// Up to the first NUL.
EditResult np_insert_text(NotePad& pad, std::string_view text);

// Answers the character as a signed byte, or 0 on the end position.
int np_delete_char(NotePad& pad);
// Removes the cursor's display line with its carriage return, and answers the number of characters.
int np_delete_line(NotePad& pad);

}  // namespace helpcore::editor
