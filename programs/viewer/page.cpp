#include "programs/viewer/page.h"

#include <algorithm>
#include <cstdint>

#include "host/link_markup.h"
#include "host/primitives.h"

namespace helpcore::programs {
namespace {

using platform::Value;

std::string as_it_reads(std::string_view text) {
  std::string folded = upper_copy(text);
  std::ranges::replace(folded, HARD_SPACE, ' ');
  return folded;
}

}  // namespace

Page::Page(platform::Runtime& runtime, Entry entry, platform::Size size)
    : runtime_(&runtime), entry_(std::move(entry)), size_(size) {
  lay_out();
}

void Page::lay_out() {
  const Value rows =
      runtime_->call("V_HELPVIEW", entry_.text, size_.columns, array_of(*runtime_, entry_.links));
  lines_.clear();
  links_.clear();
  for (std::size_t row = 0; row < rows.size(); ++row) {
    const Value pieces = rows.at(row).at(1);
    for (std::size_t index = 0; index < pieces.size(); ++index) {
      const Value piece = pieces.at(index);
      add_link_piece({line_count(), piece.at(0).integer(), piece.at(1).integer()},
                     piece.at(2).text());
    }
    lines_.emplace_back(rows.at(row).at(0).text());
  }
}

// A link that the right edge has cut goes on at the start of the next line.
void Page::add_link_piece(Stretch piece, std::string_view target) {
  const auto goes_on = [&](const Link& link) {
    const Stretch& last = link.pieces.back();
    return link.target == target && last.column + last.length == size_.columns &&
           piece.line == last.line + 1 && piece.column == 0;
  };
  if (links_.empty() || !goes_on(links_.back())) links_.push_back({std::string{target}, {}});
  links_.back().pieces.push_back(piece);
}

void Page::resize(platform::Size size) {
  const Bookmark before = bookmark();
  size_ = size;
  lay_out();
  return_to(before);
}

void Page::return_to(const Bookmark& bookmark) {
  top_ = static_cast<int>(std::int64_t{bookmark.top} * line_count() / bookmark.line_count);
  chosen_.reset();
  scroll(0);
  if (bookmark.chosen && *bookmark.chosen < links_.size()) choose(*bookmark.chosen);
}

void Page::scroll(int lines) {
  top_ = std::clamp(top_ + lines, 0, std::max(line_count() - size_.rows, 0));
  if (chosen_ && !shows(links_[*chosen_].pieces.front().line)) chosen_.reset();
}

std::size_t Page::links_above(int line) const {
  const auto is_above = [&](const Link& link) { return link.pieces.front().line < line; };
  return static_cast<std::size_t>(std::ranges::count_if(links_, is_above));
}

void Page::choose_next_link() {
  if (has_links()) choose((chosen_ ? *chosen_ + 1 : links_above(top_)) % links_.size());
}

void Page::choose_previous_link() {
  const std::size_t behind = chosen_.value_or(links_above(top_ + size_.rows));
  if (has_links()) choose((behind + links_.size() - 1) % links_.size());
}

void Page::choose(std::size_t link) {
  const int line = links_[link].pieces.front().line;
  top_ = std::clamp(top_, line - size_.rows + 1, line);
  chosen_ = link;
}

std::optional<std::string> Page::chosen_target() const {
  return chosen_ ? std::optional{links_[*chosen_].target} : std::nullopt;
}

void Page::point_out(std::vector<std::string> phrases) {
  phrases_ = std::move(phrases);
  std::erase(phrases_, "");
  for (int line = 0; line < line_count(); ++line) {
    if (phrases_on(line).empty()) continue;
    if (!shows(line)) scroll(line - top_ - size_.rows / 2);
    return;
  }
}

std::vector<Page::Stretch> Page::phrases_on(int line) const {
  std::string text = as_it_reads(lines_[static_cast<std::size_t>(line)]);
  text.erase(std::min(text.find_last_not_of(' ') + 2, text.size()));
  std::vector<Stretch> found;
  for (const std::string& phrase : phrases_) {
    const std::string wanted = as_it_reads(phrase);
    for (std::size_t at = 0; (at = text.find(wanted, at)) != std::string::npos; at += wanted.size())
      found.push_back({line, static_cast<int>(at), static_cast<int>(wanted.size())});
  }
  return found;
}

void Page::draw(Console& console) const {
  const auto highlight = [&](const std::vector<Stretch>& stretches, Colour colour) {
    for (const Stretch& stretch : stretches)
      if (shows(stretch.line))
        console.colour_text({stretch.line - top_, stretch.column}, stretch.length, colour);
  };
  const int end = std::min(top_ + size_.rows, line_count());
  const std::string position =
      std::to_string(top_ + 1) + '-' + std::to_string(end) + " of " + std::to_string(line_count());
  console.title(entry_.id, line_count() > size_.rows ? position : "");

  console.clear_text();
  for (const Link& link : links_) highlight(link.pieces, kLinkColour);
  for (int line = top_; line < end; ++line) {
    console.write_text({line - top_, 0}, lines_[static_cast<std::size_t>(line)]);
    highlight(phrases_on(line), kFoundColour);
  }
  if (chosen_) highlight(links_[*chosen_].pieces, kChosenLinkColour);
}

}  // namespace helpcore::programs
