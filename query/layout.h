// How a help text falls into display lines of a given width, and where its links lie on them.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "host/bytes.h"

namespace helpcore::query {

// Breaks at a carriage return, else at the last blank that fits, else in the middle of a word.
class LineBreaker {
 public:
  LineBreaker(std::string_view text, std::size_t width) : rest_(text), width_(width) {}

  // Nothing behind the last line. An empty text has one line.
  std::optional<std::string_view> next_line();

 private:
  std::string_view take(std::size_t length);

  std::string_view rest_;
  std::size_t width_;
  // A paragraph has a line even when it has no text.
  bool at_paragraph_start_ = true;
};

std::size_t hv_count_lines(std::string_view text, std::size_t width);

// As much of a link as lies on one line, markers included.
struct LinkPiece {
  std::size_t column = 0;
  std::size_t length = 0;
  std::size_t link = 0;  // its number in the text, from 1
};

// Is shown the lines of a text in order. A link without its end stops in front of the next link.
class LinkFinder {
 public:
  std::vector<LinkPiece> pieces_of(std::string_view line);

 private:
  LinkPiece piece(std::string_view line, std::size_t column, std::size_t text_column);

  std::size_t links_started_ = 0;
  bool cut_ = false;
};

// Link markers show as hard spaces.
void hv_mask_markers(Bytes line);

}  // namespace helpcore::query
