/*
 * Turns keystrokes into moves within a page, between entries and between search hits. Each round
 * of the loop draws, waits for a key and handles it, and what the handler leaves in message_ takes
 * the place of the key help at the next draw. Moving to another entry replaces page_ as a whole
 * and keeps a bookmark of the old one for the way back.
 */
#include "programs/viewer/browser.h"

#include <utility>

namespace helpcore::programs {

using platform::Key;

Browser::Browser(platform::Runtime& runtime, const HelpFile& file, Entry first)
    : runtime_(runtime),
      file_(file),
      console_(runtime),
      page_(runtime, std::move(first), console_.text_size()) {
  // The callback holds this object's address, so a Browser must stay where it was built.
  console_.on_resize([this] { page_.resize(console_.text_size()); });
}

void Browser::run() {
  while (true) {
    draw();
    const platform::Keystroke stroke = console_.read_key(page_.hit_on_screen());
    if (stroke.key == Key::kEscape || stroke.character == 'q') return;
    // A resize is no answer to the message, which therefore stays on the screen.
    if (stroke.key == Key::kResize) continue;
    message_.clear();
    // A file error ends only the action at hand; the reader keeps the page and can go elsewhere.
    try {
      handle(stroke);
    } catch (const FileError& error) {
      message_ = std::string{"Cannot go on: "} + error.what() + '.';
    }
  }
}

void Browser::draw() {
  page_.draw(console_);
  if (!message_.empty()) return console_.message(message_);
  console_.status(
      {"\x18\x19 Scroll  Tab Link  Enter Follow  Backspace Back  / Search  n Next  q Quit",
       "Tab Link  Enter Go  Bksp Back  / Find  n Next  q Quit",
       "Tab Enter Bksp  / Find  n Next  q Quit"});
}

void Browser::handle(platform::Keystroke stroke) {
  if (stroke.character == '/') return start_search();
  if (stroke.character == 'n') return go_to_next_hit();

  // One line stays in view, to read on from.
  const int page_lines = console_.text_size().rows - 1;
  switch (stroke.key) {
    case Key::kUp:
      return page_.scroll(-1);
    case Key::kDown:
      return page_.scroll(1);
    case Key::kPageUp:
      return page_.scroll(-page_lines);
    case Key::kPageDown:
      return page_.scroll(page_lines);
    case Key::kHome:
      // A whole line count is more than enough in either direction, as scroll stops at the ends.
      return page_.scroll(-page_.line_count());
    case Key::kEnd:
      return page_.scroll(page_.line_count());
    case Key::kTab:
      return page_.choose_next_link();
    case Key::kShiftTab:
      return page_.choose_previous_link();
    case Key::kEnter:
      return follow_link();
    case Key::kBackspace:
      return go_back();
    default:
      return;
  }
}

Page Browser::page_of(std::string_view id) {
  return {runtime_, file_.read(id), console_.text_size()};
}

void Browser::visit(std::string_view id) {
  // The new page is complete before the exchange, so an entry that cannot be read leaves the old
  // page and the way back as they were.
  const Bookmark left = std::exchange(page_, page_of(id)).bookmark();
  if (left.id != id) way_back_.push_back(left);
}

void Browser::follow_link() {
  const std::optional<std::string> target = page_.chosen_target();
  if (!target) {
    message_ = page_.has_links() ? "Choose a link with Tab first." : "This entry has no links.";
  } else if (!file_.has(*target)) {
    message_ = "There is no entry \"" + *target + "\".";
  } else {
    visit(*target);
  }
}

void Browser::go_back() {
  if (way_back_.empty()) {
    message_ = "There is nothing to go back to.";
    return;
  }
  // The bookmark is taken off last; if reading throws, Backspace can try it again.
  page_ = page_of(way_back_.back().id);
  page_.return_to(way_back_.back());
  way_back_.pop_back();
}

void Browser::start_search() {
  const std::optional<std::string> input = console_.ask("Search: ", [this] { draw(); });
  if (!input) return;
  // Built aside, so that an invalid query does not cost the reader the search already under way.
  Finder finder{runtime_, file_, *input};
  if (!finder.is_valid()) {
    message_ = R"(Invalid query. Try: "one" & !"other")";
    return;
  }
  finder_ = std::move(finder);
  go_to_next_hit();
}

void Browser::go_to_next_hit() {
  if (!finder_) {
    message_ = "Start a search with / first.";
    return;
  }
  // Asked beforehand, because a search that finds nothing sets the count back to 0.
  const bool had_hits = finder_->hit_count() > 0;
  bool stopped = false;
  const std::optional<std::string> id = finder_->next([&](int percent) {
    console_.message("Searching... " + std::to_string(percent) + "%  Esc Stop");
    console_.terminal().show();
    stopped = console_.terminal().is_asked_to_stop();
    return !stopped;
  });

  if (id) {
    // Further hits in the entry on screen keep its page, and leave no bookmark for each press of
    // n.
    if (*id != page_.bookmark().id) visit(*id);
    page_.point_out(finder_->occurrences(), finder_->current());
    message_ = "Hit " + std::to_string(finder_->hit_count()) + ". Press n for the next.";
  } else if (stopped) {
    message_ = "Search stopped.";
  } else {
    message_ = had_hits ? "No more hits. Press n to start over." : "Nothing found.";
  }
}

}  // namespace helpcore::programs
