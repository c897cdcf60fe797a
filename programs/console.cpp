/*
 * Lays out the screen in three parts and reads keys for it. Title, status and message all end in
 * one routine that paints a bar, with text at the left and, if given, at the right. Characters
 * that were refused are counted, and while the count is above zero the status line gives way to
 * their reason and number. Both ways of reading a key pass through one wait that shows the screen
 * and adapts it to a new size first.
 */
#include "programs/console.h"

#include <algorithm>

namespace helpcore::programs {
namespace {

using platform::Key;
using platform::nil;
using platform::Place;

// Between the left and the right text of a line.
constexpr std::size_t kGap = 2;
constexpr std::size_t kWideBar = 64;

// A right text of 5 characters takes 7 columns with its gap; an empty one takes none.
std::size_t room_for(std::string_view right) { return right.empty() ? 0 : kGap + right.size(); }

// Ten characters in a width of 8 become the first 5 and three dots. Below 3 columns nothing is
// left, not even part of the dots.
std::string shortened(std::string_view text, std::size_t width) {
  constexpr std::string_view kDots = "...";
  if (text.size() <= width) return std::string{text};
  if (width < kDots.size()) return {};
  return std::string{text.substr(0, width - kDots.size())}.append(kDots);
}

}  // namespace

platform::Size Console::text_size() const {
  // On 25 rows and 80 columns this gives 23 by 78: the two bars and the two margins are taken off.
  return {last_row() - kTextOrigin.row, runtime_.pc().columns() - 2 * kTextOrigin.column};
}

void Console::clear_text() {
  runtime_.call("VH_CLEAR", kTextOrigin.row, nil, last_row() - 1, nil, int{kTextColour});
}

void Console::write_text(Place place, std::string_view text) { write(on_screen(place), text); }

void Console::colour_text(Place place, int length, Colour colour) {
  const auto [row, column] = on_screen(place);
  // The end column is inclusive, hence the 1 taken off.
  runtime_.call("VH_ATTRSCR", row, column, row, column + length - 1, int{colour});
}

void Console::title(std::string_view id, std::string_view state) { bar(0, id, state, kBarColour); }

void Console::status(std::initializer_list<std::string_view> keys, std::string_view note) {
  if (left_out_ > 0) return message(left_out_reason_);
  const auto fits = [&](std::string_view wording) {
    return wording.size() + room_for(note) <= bar_width();
  };
  // The search stops short of the last wording, so when nothing fits the result is that last one.
  // The list must hold at least one wording.
  const std::string_view wording = *std::find_if(keys.begin(), keys.end() - 1, fits);
  // The minimum keeps the unsigned subtraction from wrapping. With a bar of 78 and a wording of
  // 70, 6 columns remain, and a note of 10 becomes 3 characters and the dots.
  const std::size_t rest = bar_width() - std::min(wording.size() + kGap, bar_width());
  bar(last_row(), wording, shortened(note, rest), kBarColour);
}

void Console::message(std::string_view text) {
  bar(last_row(), text, left_out_note(), kMessageColour);
}

void Console::leave_out(std::string_view reason) {
  ++left_out_;
  left_out_reason_ = reason;
}

std::string Console::left_out_note() const {
  if (left_out_ == 0) return {};
  const char* unit = left_out_ == 1 ? " character" : " characters";
  return std::to_string(left_out_) + (bar_width() < kWideBar ? "" : unit) + " left out";
}

platform::Keystroke Console::read_key(std::optional<Place> cursor) {
  const platform::Keystroke stroke = wait_for_key(cursor);
  // The count is dropped before the caller handles the key, so if this very key is refused,
  // counting starts again at 1.
  if (stroke.key != Key::kResize && terminal_.came_after_pause()) forget_left_out();
  return stroke;
}

platform::Keystroke Console::wait_for_key(std::optional<Place> cursor) {
  terminal_.show(cursor);
  const platform::Keystroke stroke = terminal_.read_key();
  // Runs before the caller sees the key, so whatever it draws next already uses the new size.
  if (stroke.key == Key::kResize && adapt_) adapt_();
  return stroke;
}

std::optional<std::string> Console::ask(std::string_view question, const Action& draw) {
  forget_left_out();
  std::string answer;
  while (true) {
    // Worked out anew for each key, since a resize or a growing note changes the room. Only the
    // end of a long answer is shown; the whole of it is kept.
    const std::size_t room = bar_width() - question.size() - room_for(left_out_note());
    const std::size_t shown = std::min(answer.size(), room);
    const std::string line = std::string{question} + answer.substr(answer.size() - shown);
    draw();
    message(line);
    const int end = kTextOrigin.column + static_cast<int>(line.size());
    // Not read_key, which would forget after a pause what the answer could not take.
    const auto [key, character] = wait_for_key(Place{last_row(), end});

    if (key == Key::kEnter && !answer.empty()) return answer;
    if (key == Key::kEnter || key == Key::kEscape) return std::nullopt;
    if (key == Key::kBackspace && !answer.empty()) answer.pop_back();
    if (key == Key::kCharacter) answer += character;
    if (key == Key::kTab) answer += ' ';
    if (key == Key::kForeignCharacter) leave_out("The code page lacks that character.");
  }
}

void Console::write(Place place, std::string_view text) {
  for (const Byte code : bytes_of(text))
    runtime_.call("VH_CHARAT", place.row, place.column++, code);
}

void Console::bar(int row, std::string_view left, std::string_view right, Colour colour) {
  runtime_.call("VH_CLEAR", row, nil, row, nil, int{colour});
  write({row, kTextOrigin.column}, shortened(left, bar_width() - room_for(right)));
  write({row, kTextOrigin.column + static_cast<int>(bar_width() - right.size())}, right);
}

}  // namespace helpcore::programs
