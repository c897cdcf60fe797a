/*
 * Lays an entry out in lines for a given width and keeps the view of it: the top line, the chosen
 * link and the search finds. The engine does the layout, and each line is then traced back to its
 * offset in the text, which ties finds to places on the screen. Lines and links depend on the
 * width and are rebuilt on a resize, while finds are kept as text offsets and stay valid. Drawing
 * only reads this state.
 */
#include "programs/viewer/page.h"

#include <algorithm>
#include <cstdint>

namespace helpcore::programs {
namespace {

using platform::Value;

// Answers where a line starts in the text, and moves `position` behind it. The layout drops only
// blanks and carriage returns, so the first other character of a line gives its place away.
std::size_t locate(std::string_view line, std::string_view text, std::size_t& position) {
  // A blank line has no character to go by, so it gets the current position and leaves it unmoved.
  // For "  Hi" at position 10, the H is found at 12, the line starts at 10 and the position
  // becomes 14.
  const std::size_t indent = line.find_first_not_of(' ');
  if (indent == std::string_view::npos) return position;
  const std::size_t start = text.find_first_not_of(" \r", position) - indent;
  position = start + line.find_last_not_of(' ') + 1;
  return start;
}

}  // namespace

Page::Page(platform::Runtime& runtime, Entry entry, platform::Size size)
    : runtime_(&runtime), entry_(std::move(entry)), size_(size) {
  lay_out();
}

void Page::lay_out() {
  // The top line and chosen link still belong to the old layout after this; resize puts them right
  // through return_to.
  lines_.clear();
  links_.clear();
  // Each row holds its cells and its link pieces, and each piece its column, length and target.
  const Value rows =
      runtime_->call("V_HELPVIEW", entry_.text, size_.columns, array_of(*runtime_, entry_.links));
  for (std::size_t row = 0, position = 0; row < rows.size(); ++row) {
    const Value pieces = rows.at(row).at(1);
    for (std::size_t index = 0; index < pieces.size(); ++index) {
      const Value piece = pieces.at(index);
      // The row is not in lines_ yet, so the line count is its index; the pieces must be added
      // before the line.
      add_link_piece({line_count(), piece.at(0).integer(), piece.at(1).integer()}, piece.at(2));
    }
    const Value cells = rows.at(row).at(0);
    lines_.push_back({cells, locate(cells.text(), entry_.text, position)});
  }
}

// A link that the right edge has cut goes on at the start of the next line.
void Page::add_link_piece(Stretch piece, const Value& target) {
  // At 80 columns, a piece of length 10 at column 70 is continued by one at column 0 of the next
  // line with the same target.
  const auto goes_on = [&](const Link& link) {
    const Stretch& last = link.pieces.back();
    return last.column + last.length == size_.columns && piece.line == last.line + 1 &&
           piece.column == 0 && link.target == target;
  };
  if (links_.empty() || !goes_on(links_.back())) links_.push_back({target, {}});
  links_.back().pieces.push_back(piece);
}

void Page::resize(platform::Size size) {
  // Taken first, since it must describe the old layout.
  const Bookmark before = bookmark();
  size_ = size;
  lay_out();
  return_to(before);
}

void Page::return_to(const Bookmark& bookmark) {
  top_ = static_cast<int>(std::int64_t{bookmark.top} * line_count() / bookmark.line_count);
  // Cleared before scrolling, because scroll looks the chosen link up and the old index may be
  // beyond the new links.
  chosen_.reset();
  scroll(0);
  if (bookmark.chosen && *bookmark.chosen < links_.size()) choose(*bookmark.chosen);
}

void Page::scroll(int lines) {
  top_ = std::clamp(top_ + lines, 0, std::max(line_count() - size_.rows, 0));
  // A link whose first line has left the view is given up, so that Tab starts again from what is
  // visible.
  if (chosen_ && !shows(links_[*chosen_].pieces.front().line)) chosen_.reset();
}

// As links_ is in line order, this is also the index of the first link that begins at the line or
// below it.
std::size_t Page::links_above(int line) const {
  const auto is_above = [&](const Link& link) { return link.pieces.front().line < line; };
  return static_cast<std::size_t>(std::ranges::count_if(links_, is_above));
}

void Page::choose_next_link() {
  // With no link at or below the top line the index equals the number of links, and the remainder
  // wraps it to the first.
  if (has_links()) choose((chosen_ ? *chosen_ + 1 : links_above(top_)) % links_.size());
}

void Page::choose_previous_link() {
  // Without a choice, this is the index behind the last link that begins above the bottom edge. If
  // 3 of 5 do, (3 + 4) % 5 chooses index 2. Adding the size before taking 1 away keeps the
  // unsigned value from going below 0.
  const std::size_t behind = chosen_.value_or(links_above(top_ + size_.rows));
  if (has_links()) choose((behind + links_.size() - 1) % links_.size());
}

void Page::choose(std::size_t link) {
  const int line = links_[link].pieces.front().line;
  top_ = std::clamp(top_, line - size_.rows + 1, line);
  chosen_ = link;
}

std::optional<std::string> Page::chosen_target() const {
  return chosen_ ? std::optional<std::string>{links_[*chosen_].target.text()} : std::nullopt;
}

void Page::point_out(const std::vector<Occurrence>& occurrences, std::size_t hit) {
  // One flag for each byte of the text, so overlapping finds simply merge.
  found_.assign(entry_.text.size(), false);
  for (const Occurrence& occurrence : occurrences)
    for (const auto& [begin, end] : occurrence)
      for (std::size_t offset = begin; offset < end; ++offset) found_[offset] = true;
  hit_.reset();
  // An entry can match without any occurrence; then the view stays where it is.
  if (occurrences.empty()) return;

  hit_ = occurrences[hit].front().begin;
  const int first = place_of(*hit_).row;
  const int last = place_of(occurrences[hit].back().end - 1).row;
  if (!shows(first) || !shows(last))
    scroll(first - top_ - std::max(size_.rows - (last - first + 1), 0) / 2);
}

std::optional<platform::Place> Page::hit_on_screen() const {
  if (!hit_) return std::nullopt;
  const auto [line, column] = place_of(*hit_);
  if (!shows(line)) return std::nullopt;
  return Console::on_screen({line - top_, column});
}

// What the layout has dropped counts as the end of the line before it.
platform::Place Page::place_of(std::size_t offset) const {
  // The line sought is the one before the first that starts behind the offset.
  const auto behind = std::ranges::upper_bound(lines_, offset, {}, &Line::start);
  const int line = std::max(static_cast<int>(behind - lines_.begin()) - 1, 0);
  const int column = static_cast<int>(offset) - static_cast<int>(line_at(line).start);
  return {line, std::clamp(column, 0, size_.columns - 1)};
}

std::vector<Page::Stretch> Page::found_on(int line) const {
  const auto& [cells, start] = line_at(line);
  // Blanks that fill up the row need not exist in the text, so the flags are read only up to the
  // last other character. A blank line gives npos + 1, which is 0.
  const std::size_t length = cells.text().find_last_not_of(' ') + 1;
  std::vector<Stretch> found;
  // Without a hit there is nothing to mark, and found_ may not have been filled yet.
  for (std::size_t column = 0; hit_ && column < length; ++column)
    if (found_[start + column]) found.push_back({line, static_cast<int>(column), 1});
  return found;
}

void Page::draw(Console& console) const {
  const auto highlight = [&](const std::vector<Stretch>& stretches, Colour colour) {
    for (const Stretch& stretch : stretches)
      if (shows(stretch.line))
        console.colour_text({stretch.line - top_, stretch.column}, stretch.length, colour);
  };
  // The end is exclusive, but counts from 1 as the last line shown: top 20 with 20 rows reads
  // "21-40".
  const int end = std::min(top_ + size_.rows, line_count());
  const std::string position =
      std::to_string(top_ + 1) + '-' + std::to_string(end) + " of " + std::to_string(line_count());
  console.title(entry_.id, line_count() > size_.rows ? position : "");

  console.clear_text();
  // The order decides which colour wins: a find over a link, and the chosen link over both.
  for (const Link& link : links_) highlight(link.pieces, kLinkColour);
  for (int line = top_; line < end; ++line) {
    console.write_text({line - top_, 0}, line_at(line).cells.text());
    highlight(found_on(line), kFoundColour);
  }
  if (chosen_) highlight(links_[*chosen_].pieces, kChosenLinkColour);
}

}  // namespace helpcore::programs
