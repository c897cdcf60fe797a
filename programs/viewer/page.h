// One entry as the viewer shows it: laid out by V_HELPVIEW, scrolled, and with a chosen link.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "programs/console.h"
#include "programs/help_file.h"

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

  // Highlights where the phrases stand on a line, and brings the first such line into view.
  void point_out(std::vector<std::string> phrases);

  void draw(Console& console) const;

 private:
  struct Stretch {
    int line = 0;
    int column = 0;
    int length = 0;
  };
  struct Link {
    std::string target;
    std::vector<Stretch> pieces;
  };

  void lay_out();
  void add_link_piece(Stretch piece, std::string_view target);
  std::vector<Stretch> phrases_on(int line) const;
  bool shows(int line) const { return line >= top_ && line < top_ + size_.rows; }
  std::size_t links_above(int line) const;
  void choose(std::size_t link);

  platform::Runtime* runtime_;
  Entry entry_;
  platform::Size size_;
  std::vector<std::string> lines_;
  std::vector<Link> links_;
  std::vector<std::string> phrases_;
  int top_ = 0;
  std::optional<std::size_t> chosen_;
};

}  // namespace helpcore::programs
