#include "platform/terminal.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <stdexcept>
#include <utility>

namespace helpcore::platform {
namespace {

// The alternate screen, and no wrapping: the last cell of the last row must not scroll it.
constexpr std::string_view kTakeOver = "\x1B[?1049h\x1B[?7l";
constexpr std::string_view kGiveBack = "\x1B[0m\x1B[?25h\x1B[?7h\x1B[?1049l";

constexpr Size kUsualSize{24, 80};
constexpr int kForever = -1;
// Bytes that were sent together arrive with shorter gaps than this.
constexpr int kGapMilliseconds = 50;
constexpr std::chrono::milliseconds kPause{250};

// A terminal that is gone is noticed at the next read.
void send(std::string_view bytes) {
  while (!bytes.empty()) {
    pollfd output{STDOUT_FILENO, POLLOUT, 0};
    ::poll(&output, 1, kForever);
    const ssize_t count = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (count > 0) bytes.remove_prefix(static_cast<std::size_t>(count));
    if (count < 0 && errno != EINTR && errno != EAGAIN) return;
  }
}

Size terminal_size() {
  winsize size{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0)
    return kUsualSize;
  return {size.ws_row, size.ws_col};
}

bool is_in_background() {
  const pid_t foreground = ::tcgetpgrp(STDIN_FILENO);
  return foreground > 0 && foreground != ::getpgrp();
}

}  // namespace

bool Terminal::is_present() { return ::isatty(STDIN_FILENO) != 0 && ::isatty(STDOUT_FILENO) != 0; }

Terminal::Terminal(Pc& pc) : pc_(pc) {
  if (::tcgetattr(STDIN_FILENO, &modes_before_) != 0) throw std::runtime_error("no terminal");
  follow_size();
  take_over();
}

Terminal::~Terminal() { give_back(); }

void Terminal::take_over() {
  termios raw = modes_before_;
  ::cfmakeraw(&raw);
  ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  send(kTakeOver);
}

void Terminal::give_back() {
  if (is_in_background()) return;
  send(kGiveBack);
  ::tcsetattr(STDIN_FILENO, TCSANOW, &modes_before_);
}

// After a stop that could not be held back, only the taking over is left to do. In the background
// there is nothing to do at all, but to end when asked.
void Terminal::sit_out_stop() {
  if (stopping_.is_waiting()) give_back();
  // A signal to continue takes the one to stop away.
  while (stopping_.is_waiting() || (is_in_background() && !ending_.is_waiting())) ::raise(SIGSTOP);
  continuing_.discard();
  if (ending_.is_waiting()) over_ = true;
  if (!is_in_background()) take_over();
  resized_ = true;
}

void Terminal::show(std::optional<Place> cursor) { send(painter_.paint(pc_, cursor)); }

Keystroke Terminal::read_key() {
  receive(0);
  const auto start = std::chrono::steady_clock::now();
  while (!over_ && !resized_ && typed_.empty()) receive(kForever);
  came_after_pause_ = std::chrono::steady_clock::now() - start >= kPause;
  if (over_) throw std::runtime_error("interrupted");
  if (std::exchange(resized_, false)) {
    follow_size();
    return {Key::kResize};
  }
  const Keystroke stroke = typed_.front();
  typed_.pop_front();
  return stroke;
}

bool Terminal::has_keys_coming() {
  while (!over_ && typed_.empty() && receive(kGapMilliseconds)) {
  }
  return !typed_.empty();
}

bool Terminal::is_asked_to_stop() {
  receive(0);
  const auto escape = std::ranges::find(typed_, Key::kEscape, &Keystroke::key);
  if (escape == typed_.end()) return over_;
  typed_.erase(typed_.begin(), escape + 1);
  return true;
}

// Takes note of all that has happened, waiting at most so long for the first of it. False when
// nothing has.
bool Terminal::receive(int milliseconds) {
  std::array<pollfd, 5> sources{{{ending_.descriptor(), POLLIN, 0},
                                 {resizing_.descriptor(), POLLIN, 0},
                                 {stopping_.descriptor(), POLLIN, 0},
                                 {continuing_.descriptor(), POLLIN, 0},
                                 {STDIN_FILENO, POLLIN, 0}}};
  if (::poll(sources.data(), sources.size(), milliseconds) <= 0) return false;
  const auto& [ending, resizing, stopping, continuing, input] = sources;
  if (stopping.revents != 0 || continuing.revents != 0) {
    sit_out_stop();
    return true;
  }
  if (ending.revents != 0) over_ = true;
  if (resizing.revents != 0) {
    resizing_.discard();
    resized_ = true;
  }
  if (input.revents == 0) return true;

  read_input();
  pollfd more = input;
  while (!over_ && decoder_.is_undecided() && ::poll(&more, 1, kGapMilliseconds) > 0) read_input();
  decoder_.note_pause();
  decode_keys();
  return true;
}

void Terminal::read_input() {
  std::array<char, 4096> bytes;
  const ssize_t count = ::read(STDIN_FILENO, bytes.data(), bytes.size());
  if (count > 0) {
    decoder_.feed({bytes.data(), static_cast<std::size_t>(count)});
    decode_keys();
  } else if (count == 0 || (errno != EINTR && errno != EAGAIN)) {
    over_ = true;
  }
}

void Terminal::decode_keys() {
  while (const std::optional<Keystroke> stroke = decoder_.next()) typed_.push_back(*stroke);
}

void Terminal::follow_size() {
  const Size size = terminal_size();
  pc_.resize(std::max(size.rows, kLeastSize.rows), std::max(size.columns, kLeastSize.columns));
  painter_ = Painter{size};
}

}  // namespace helpcore::platform
