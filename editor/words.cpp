/*
 * Moves the cursor by words and finds the token around it. Words are whatever lies between
 * delimiters, and each step goes through the cursor functions instead of changing the index
 * directly. `np_token_bounds` also walks with the real cursor, then puts it back.
 */
#include "editor/words.h"

#include "editor/cursor.h"

namespace helpcore::editor {
namespace {

bool is_delimiter(char character, std::string_view delimiters = np_word_delimiters) {
  return np_delimiter_index(character, delimiters, 1) != -1;
}

bool is_on_delimiter(const NotePad& pad, std::string_view delimiters = np_word_delimiters) {
  return is_delimiter(pad.at(pad.cursor_index), delimiters);
}

void pass_word(NotePad& pad, std::string_view delimiters) {
  while (!pad.is_cursor_at_end() && !is_on_delimiter(pad, delimiters)) np_cursor_right(pad, 1);
}

}  // namespace

// `occurrence` counts down only on a match: in "a,b," the second comma is at position 3. An
// occurrence below 1 finds nothing.
int np_delimiter_index(char character, std::string_view set, int occurrence) {
  int position = 0;
  for (const char member : up_to_nul(set)) {
    if (member == character && --occurrence == 0) return position;
    ++position;
  }
  return -1;
}

// The second loop needs no test for the end: the set is cut at its first NUL, so the NUL behind
// the text is never a delimiter.
int np_word_right(NotePad& pad) {
  const int previous = pad.cursor_index;
  pass_word(pad, np_word_delimiters);
  while (is_on_delimiter(pad)) np_cursor_right(pad, 1);
  return previous;
}

int np_word_left(NotePad& pad) {
  const int previous = np_cursor_left(pad, 1);
  while (pad.cursor_index > 1 && is_on_delimiter(pad)) np_cursor_left(pad, 1);
  // Looks at the character in front of the cursor, so it stops on the word's first character and
  // not on the delimiter before it.
  while (pad.cursor_index > 1 && !is_delimiter(pad.at(pad.cursor_index - 1)))
    np_cursor_left(pad, 1);
  return previous;
}

std::optional<Token> np_token_bounds(NotePad& pad, std::string_view delimiters) {
  if (pad.is_cursor_at_end() || is_on_delimiter(pad, delimiters)) return std::nullopt;
  const int origin = pad.cursor_index;

  while (pad.cursor_index > 1 && !is_on_delimiter(pad, delimiters)) np_cursor_left(pad, 1);
  // The walk can also stop at index 1 on a character of the token, which must then not be skipped.
  if (is_on_delimiter(pad, delimiters)) np_cursor_right(pad, 1);
  const int first = pad.cursor_index;
  pass_word(pad, delimiters);
  const int last = pad.cursor_index - 1;

  np_place_cursor_at_index(pad, origin);
  return Token{first, last};
}

}  // namespace helpcore::editor
