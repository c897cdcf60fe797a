// One of the programs, run on a pseudo-terminal by a user who looks at the screen before going on.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/painter.h"

namespace helpcore::test {

// It knows just the sequences that the programs should send, and fails the test on any other.
class PseudoTerminal {
 public:
  using Command = std::vector<std::string>;

  // `prepare` runs in the program's process, before the program does.
  explicit PseudoTerminal(const Command& command, platform::Size size = {24, 80},
                          const std::function<void()>& prepare = {});
  ~PseudoTerminal();
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  void type(std::string_view keys) const;
  void resize(platform::Size size);
  void send_signal(int signal) const;

  // Both wait until it is so. Rows count from 0, and from -1 at the bottom.
  testing::AssertionResult shows(int row, std::string_view text);
  testing::AssertionResult highlights(std::string_view text, std::string_view colours);

  // Waits until the program has stopped, and expects the terminal as it was.
  void expect_stop();
  // Waits for the end, and expects the terminal as it was. Minus the signal for a death by one.
  int exit_status();
  // What was written while the program did not have the screen.
  const std::string& printed() const { return printed_; }

 private:
  struct Cell {
    std::string picture = " ";
    std::string colours;
  };

  testing::AssertionResult wait_until(const std::function<bool()>& is_so);
  void expect_given_back() const;
  bool receive();
  std::size_t interpret(std::string_view output);
  void obey(std::string_view sequence);
  void blank(platform::Size size);
  std::string text_in(std::size_t row, std::string_view colours = {}) const;

  int master_ = -1;
  int process_ = 0;
  std::string unread_;
  std::string printed_;
  std::vector<std::vector<Cell>> cells_;
  std::size_t row_ = 0;
  std::size_t column_ = 0;
  std::string colours_ = "0";
  bool on_alternate_screen_ = false;
  bool cursor_visible_ = true;
  bool wraps_ = true;
};

}  // namespace helpcore::test
