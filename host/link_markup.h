// HelpLinkMarkup: a link is its text between two markers, and links do not nest. The k-th link of
// a help text leads to the k-th of the link IDs that the application keeps beside that text.
#pragma once

namespace helpcore {

inline constexpr char LINK_START = '\x11';
inline constexpr char LINK_END = '\x10';
// Stands for a blank in link text, so that the whole link is one word.
inline constexpr char HARD_SPACE = '\xFF';

// The longest link text that can be typed. A text from elsewhere may hold longer ones.
inline constexpr int LINK_TEXT_MAX = 20;

constexpr bool is_link_marker(char character) {
  return character == LINK_START || character == LINK_END;
}

}  // namespace helpcore
