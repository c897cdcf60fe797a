/*
 * Cuts a text into lines that are views into it, taken off the front of what is left. LinkFinder
 * then reads those lines and carries two things from one to the next: how many links have started
 * and whether the last was cut off.
 */
#include "query/layout.h"

#include <algorithm>

#include "host/link_markup.h"

namespace helpcore::query {
namespace {

constexpr std::size_t kNowhere = std::string_view::npos;

}  // namespace

std::optional<std::string_view> LineBreaker::next_line() {
  if (rest_.empty() && !at_paragraph_start_) return std::nullopt;

  // What breaks a line is not on it, so it may stand just behind the width.
  const std::string_view reach = rest_.substr(0, width_ + 1);
  const std::size_t carriage_return = reach.find('\r');
  at_paragraph_start_ = carriage_return != kNowhere;
  // The carriage return is taken but not shown. A text that ends in one, such as "ab" and a
  // return, gives "ab" and then an empty line.
  if (at_paragraph_start_) return take(carriage_return + 1).substr(0, carriage_return);
  if (rest_.size() <= width_) return take(rest_.size());

  const std::size_t blank = reach.rfind(' ');
  // At width 5, "abc defgh" breaks at the blank into "abc" and "defgh". A blank in column 0 would
  // give an empty line, so the cut is then at the width.
  const std::string_view line = take(blank == kNowhere || blank == 0 ? width_ : blank);
  // If nothing but blanks is left, the search gives npos and take() removes them all.
  take(rest_.find_first_not_of(' '));
  return line;
}

std::string_view LineBreaker::take(std::size_t length) {
  const std::string_view front = rest_.substr(0, length);
  rest_.remove_prefix(front.size());
  return front;
}

std::size_t hv_count_lines(std::string_view text, std::size_t width) {
  std::size_t count = 0;
  for (LineBreaker breaker{text, width}; breaker.next_line();) ++count;
  return count;
}

std::vector<LinkPiece> LinkFinder::pieces_of(std::string_view line) {
  std::vector<LinkPiece> pieces;
  // The rest of a cut link keeps its number, as no new start is counted.
  if (cut_) pieces.push_back(piece(line, 0, 0));
  for (std::size_t column = 0; (column = line.find(LINK_START, column)) != kNowhere; ++column) {
    ++links_started_;
    pieces.push_back(piece(line, column, column + 1));
  }
  return pieces;
}

LinkPiece LinkFinder::piece(std::string_view line, std::size_t column, std::size_t text_column) {
  std::size_t end = text_column;
  while (end < line.size() && !is_link_marker(line[end])) ++end;
  // A link that starts in column 2 of a 5-character line and has no end there gives length 3 and
  // goes on in column 0 of the next line.
  cut_ = end == line.size();
  if (!cut_ && line[end] == LINK_END) ++end;
  return {column, end - column, links_started_};
}

// Replaces byte for byte, so the columns of the link pieces still hold.
void hv_mask_markers(Bytes line) {
  const auto is_marker_byte = [](Byte byte) { return is_link_marker(static_cast<char>(byte)); };
  std::ranges::replace_if(line, is_marker_byte, static_cast<Byte>(HARD_SPACE));
}

}  // namespace helpcore::query
