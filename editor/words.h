// Words are the runs of characters between delimiters. The cursor crosses them one character at a
// time, so the window follows it all the way, also when it only goes to look and comes back.
#pragma once

#include <optional>
#include <string_view>

#include "editor/note_pad.h"

namespace helpcore::editor {

inline constexpr std::string_view np_word_delimiters =
    " .,-\t\n\r\x8A\x8D!?/;:{}[]()^#&%+*\"<>|='\x1A";

// Where `character` stands in `set` for the `occurrence`-th time, from 0; or -1. A set ends at its
// first NUL, which is therefore never a delimiter.
int np_delimiter_index(char character, std::string_view set, int occurrence);

// Both go to the first character of a word, and answer the cursor index from before the move.
int np_word_right(NotePad& pad);
int np_word_left(NotePad& pad);

// The indices of a word's first and last character.
struct Token {
  int first = 0;
  int last = 0;
};

// The word under the cursor.
std::optional<Token> np_token_bounds(NotePad& pad, std::string_view delimiters);
inline bool np_is_token(NotePad& pad, std::string_view delimiters) {
  return np_token_bounds(pad, delimiters).has_value();
}

}  // namespace helpcore::editor
