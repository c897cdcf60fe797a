// The marked block. It exists whenever its two marks lie in order inside the text, whatever the
// mark state says.
#pragma once

#include <optional>
#include <string_view>

#include "editor/edits.h"
#include "editor/note_pad.h"

namespace helpcore::editor {

// From the beginning to the end of marking, the block reaches from the anchor to the cursor.
void np_begin_mark(NotePad& pad);
void np_end_mark(NotePad& pad);
void np_unmark(NotePad& pad);

// 0, or empty, without a block.
int np_block_start(const NotePad& pad);
int np_block_end(const NotePad& pad);
int np_block_size(const NotePad& pad);
std::string_view np_copy_block(const NotePad& pad);

// Inserts `text` up to its first NUL, or else the block buffer, and makes that the fixed block.
// When there are no lines for it, the character at the cursor is the block afterwards.
EditResult np_insert_block(NotePad& pad, std::optional<std::string_view> text);
// Answers the number of characters removed. The cursor stays with its character, if that stays.
int np_delete_block(NotePad& pad);

}  // namespace helpcore::editor
