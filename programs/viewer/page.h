// One entry as the viewer shows it: laid out by V_HELPVIEW, scrolled, and with a chosen link.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "programs/console.h"
#include "programs/help_file.h"
#include "programs/viewer/occurrences.h"

namespace helpcore::programs {

// What it takes to return to a page, also on a screen of another size.
struct Bookmark {
  std::string id;
  int top = 0;
  int line_count = 1;
  std::optional<std::size_t> chosen;
};

class Page {
 public:
  Page(platform::Runtime& runtime, Entry entry, platform::Size size);

  void resize(platform::Size size);
  Bookmark bookmark() const { return {entry_.id, top_, line_count(), chosen_}; }
  void return_to(const Bookmark& bookmark);

  int line_count() const { return static_cast<int>(lines_.size()); }
  // As far as the text goes. A link that leaves the screen is no longer chosen.
  void scroll(int lines);

  bool has_links() const { return !links_.empty(); }
  // Both go round, and start from what is on the screen.
  void choose_next_link();
  void choose_previous_link();
  std::optional<std::string> chosen_target() const;

  // Highlights the occurrences, if any, and brings the one that is the hit into view.
  void point_out(const std::vector<Occurrence>& occurrences, std::size_t hit);
  // Where the cursor tells the hit from the others.
  std::optional<platform::Place> hit_on_screen() const;

  void draw(Console& console) const;

 private:
  struct Stretch {
    int line = 0;
    int column = 0;
    int length = 0;
  };
  struct Line {
    platform::Value cells;
    std::size_t start = 0;  // in the entry's text
  };
  struct Link {
    platform::Value target;  // shared, since a link that spans paragraphs counts once in each
    std::vector<Stretch> pieces;
  };

  void lay_out();
  void add_link_piece(Stretch piece, const platform::Value& target);
  const Line& line_at(int line) const { return lines_[static_cast<std::size_t>(line)]; }
  platform::Place place_of(std::size_t offset) const;
  std::vector<Stretch> found_on(int line) const;
  bool shows(int line) const { return line >= top_ && line < top_ + size_.rows; }
  std::size_t links_above(int line) const;
  void choose(std::size_t link);

  platform::Runtime* runtime_;
  Entry entry_;
  platform::Size size_;
  std::vector<Line> lines_;
  std::vector<Link> links_;
  std::vector<bool> found_;  // for each character of the text
  std::optional<std::size_t> hit_;
  int top_ = 0;
  std::optional<std::size_t> chosen_;
};

}  // namespace helpcore::programs
