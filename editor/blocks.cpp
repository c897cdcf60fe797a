/*
 * Keeps the marked block as two inclusive text positions in the pad, and copies, inserts or
 * deletes through them. One test decides whether the marks form a block, and the size, copy and
 * delete functions depend on it. Changes of the text itself go through the shared edit functions,
 * and each change of the marks asks for a full redraw.
 */
#include "editor/blocks.h"

#include <algorithm>

#include "editor/cursor.h"

namespace helpcore::editor {
namespace {

bool has_block(const NotePad& pad) {
  const auto& marks = pad.position_marks;
  // Both ways of clearing fail this test: 0 and 0 after a deletion, and a start above an end of 0
  // after np_unmark().
  return marks[kBlockStart] != 0 && marks[kBlockStart] <= marks[kBlockEnd] &&
         marks[kBlockEnd] <= pad.fill_count;
}

void set_block(NotePad& pad, MarkState state, int start, int end) {
  pad.mark_state = state;
  pad.position_marks[kBlockStart] = start;
  pad.position_marks[kBlockEnd] = end;
  pad.redraw_all = true;
}

// Deletions can leave a block's marks on the end position, which is not a character to remove.
int remove_block(NotePad& pad) {
  // A block from 5 to 9 gives 10 here and a count of 5. With both marks on an end position of 21
  // it gives 21 and a count of 0.
  const int behind = std::min(np_block_end(pad) + 1, pad.end_position());
  pad.cursor_index = std::min(np_block_start(pad), behind);
  const int count = behind - pad.cursor_index;
  remove_at_cursor(pad, count);
  // Read from the marks only after the removal, since the cursor index was moved to the block
  // meanwhile.
  np_place_cursor_at_index(pad, pad.position_marks[kSavedCursor]);
  return count;
}

}  // namespace

void np_begin_mark(NotePad& pad) {
  const int anchor = marked_index(pad);
  pad.position_marks[kAnchor] = anchor;
  set_block(pad, MarkState::kMarking, anchor, anchor);
}

void np_end_mark(NotePad& pad) {
  pad.mark_state = MarkState::kFixed;
  pad.redraw_all = true;
}

void np_unmark(NotePad& pad) { set_block(pad, MarkState::kNone, pad.capacity_plus_3, 0); }

int np_block_start(const NotePad& pad) {
  return has_block(pad) ? pad.position_marks[kBlockStart] : 0;
}

int np_block_end(const NotePad& pad) { return has_block(pad) ? pad.position_marks[kBlockEnd] : 0; }

int np_block_size(const NotePad& pad) {
  return has_block(pad) ? np_block_end(pad) - np_block_start(pad) + 1 : 0;
}

std::string_view np_copy_block(const NotePad& pad) {
  return pad.piece(np_block_start(pad), np_block_size(pad));
}

EditResult np_insert_block(NotePad& pad, std::optional<std::string_view> text) {
  if (!text) text = pad.block_buffer;
  if (!text) return EditResult::kDone;
  const std::string_view characters = up_to_nul(*text);
  if (!splice_in(pad, characters)) return EditResult::kBufferFull;

  const int count = static_cast<int>(characters.size());
  // Four characters at 10 mark 10 to 13. Empty text puts the end before the start, which is no
  // block.
  set_block(pad, MarkState::kFixed, pad.cursor_index, pad.cursor_index + count - 1);
  return keep_if_it_fits(pad, count);
}

int np_delete_block(NotePad& pad) {
  pad.position_marks[kSavedCursor] = pad.cursor_index;
  const int removed = has_block(pad) ? remove_block(pad) : 0;
  set_block(pad, MarkState::kNone, 0, 0);
  return removed;
}

}  // namespace helpcore::editor
