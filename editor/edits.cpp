/*
 * Changes the text at the cursor and keeps the marks and the line table in step. An insertion
 * shifts the rest of the text, writes its characters, has the text laid out again and only then
 * moves the cursor. Because the cursor still stands before the new characters during the layout,
 * an insertion that finds no lines can be taken out from the same place. Rows that need drawing
 * are flagged for np_display through set_drawn or redraw_all.
 */
#include "editor/edits.h"

#include <algorithm>

#include "editor/cursor.h"
#include "editor/wrap.h"

namespace helpcore::editor {
namespace {

// Moves all from index `from` on, the end position included, by `distance`. A mark on a character
// that this runs over lands on the cursor.
void move_rest(NotePad& pad, int from, int distance) {
  pad.put(from + distance, pad.piece(from, pad.fill_count - from));
  pad.fill_count += distance;
  // Marks before the cursor stay. Deleting 5 characters at cursor 10 turns a mark of 20 into 15,
  // and one of 12 into max(7, 10) = 10. Inserting 3 there turns 10 into 13, and deleting them
  // again gives 10, so take_back restores the marks exactly.
  for (int& mark : pad.position_marks)
    if (mark >= pad.cursor_index) mark = std::max(mark + distance, pad.cursor_index);
}

enum class Relayout { kWhatChanged, kWholeText };

// Lays out an edit, and answers whether it may stay. Cutting a loaded text often leaves no line for
// the end position, and an edit need not make up for that.
bool fits(NotePad& pad, const TextChange& change, Relayout relayout = Relayout::kWhatChanged) {
  // The text has already changed but the table has not, so the old end is worked out backwards: an
  // end of 21 after one insertion was 20 before. The comparison below has to precede np_rewrap,
  // which renews the table.
  const int old_end = pad.end_position() - change.inserted + change.removed;
  const bool only_end_was_hidden = pad.lines.hidden_from() == old_end;
  const bool has_lines = relayout == Relayout::kWholeText ? np_rewrap(pad) : np_rewrap(pad, change);
  return has_lines || (only_end_was_hidden && !pad.hides_text());
}

EditResult take_back(NotePad& pad, int count) {
  np_delete_gap(pad, count);
  np_rewrap(pad);
  return EditResult::kLineTableFull;
}

EditResult pass_typed_character(NotePad& pad, int line) {
  pad.lines.set_drawn(line, false);
  np_cursor_right(pad, 1);
  return EditResult::kDone;
}

// A return typed there only hardens the end of the line above.
bool is_at_soft_break(const NotePad& pad, int line) {
  // The first line needs no special case: index 0 holds a carriage return, so the answer there is
  // false.
  return pad.cursor_index == pad.lines[line].start && pad.at(pad.cursor_index - 1) != '\r';
}

}  // namespace

bool np_open_gap(NotePad& pad, int count) {
  if (count > pad.capacity() - pad.length()) return false;
  move_rest(pad, pad.cursor_index, count);
  return true;
}

bool np_delete_gap(NotePad& pad, int count) {
  if (count > pad.end_position() - pad.cursor_index) return false;
  move_rest(pad, pad.cursor_index + count, -count);
  pad.put(pad.fill_count, '\0');
  return true;
}

bool splice_in(NotePad& pad, std::string_view characters) {
  // The size is compared before the cast, since a huge one could turn negative as an int and pass
  // the check in np_open_gap.
  if (characters.size() > kMostCharacters || !np_open_gap(pad, static_cast<int>(characters.size())))
    return false;
  pad.put(pad.cursor_index, characters);
  return true;
}

EditResult keep_if_it_fits(NotePad& pad, int count) {
  if (!fits(pad, {.index = pad.cursor_index, .inserted = count}, Relayout::kWholeText))
    return take_back(pad, count);
  np_place_cursor_at_index(pad, pad.cursor_index + count);
  return EditResult::kDone;
}

void remove_at_cursor(NotePad& pad, int count) {
  if (np_delete_gap(pad, count)) np_rewrap(pad, {.index = pad.cursor_index, .removed = count});
}

EditResult np_insert_char(NotePad& pad, int character) {
  if (pad.length() == pad.capacity()) return EditResult::kBufferFull;
  const int line = pad.cursor_line();
  if (character == '\r') {
    if (pad.lines.has(pad.max_lines)) return EditResult::kLineTableFull;
    if (!is_at_soft_break(pad, line)) pad.redraw_all = true;
  }

  // Cannot be refused, as the check at the top has left room for one character.
  np_open_gap(pad, 1);
  pad.put(pad.cursor_index, character);
  if (!fits(pad, {.index = pad.cursor_index, .inserted = 1})) return take_back(pad, 1);
  return pass_typed_character(pad, line);
}

EditResult np_overwrite_char(NotePad& pad, int character) {
  // Overwriting the end position would leave the text without its closing NUL.
  if (pad.is_cursor_at_end()) return np_insert_char(pad, character);
  const int line = pad.cursor_line();
  if (character == '\r' && line == pad.max_lines) return EditResult::kLineTableFull;

  const char replaced = pad.at(pad.cursor_index);
  pad.put(pad.cursor_index, character);
  if (fits(pad, {.index = pad.cursor_index, .removed = 1, .inserted = 1}))
    return pass_typed_character(pad, line);
  pad.put(pad.cursor_index, replaced);
  np_rewrap(pad);
  return EditResult::kLineTableFull;
}

EditResult np_insert_text(NotePad& pad, std::string_view text) {
  text = up_to_nul(text);
  if (!splice_in(pad, text)) return EditResult::kBufferFull;
  return keep_if_it_fits(pad, static_cast<int>(text.size()));
}

int np_delete_char(NotePad& pad) {
  if (pad.is_cursor_at_end()) return 0;
  const int character = np_char_at_cursor(pad);
  if (character == '\r') pad.redraw_all = true;
  remove_at_cursor(pad, 1);
  place_cursor_again(pad);
  pad.lines.set_drawn(pad.cursor_line(), false);
  return character;
}

int np_delete_line(NotePad& pad) {
  const np_line_entry line = pad.lines[pad.cursor_line()];
  // The min keeps the end position out of the count when this is the last line: with a start of 41
  // and an end position of 50, at most 9 characters go.
  const int count = std::min(pad.start_behind(line), pad.end_position()) - line.start;
  np_place_cursor_at_index(pad, line.start);
  remove_at_cursor(pad, count);
  pad.redraw_all = true;
  return count;
}

}  // namespace helpcore::editor
