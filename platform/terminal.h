// The terminal on standard input and output as the monitor and keyboard of a PC.
#pragma once

#include <termios.h>

#include <deque>
#include <optional>

#include "platform/keyboard.h"
#include "platform/painter.h"
#include "platform/pc.h"
#include "platform/signals.h"

namespace helpcore::platform {

// Takes the terminal over, and gives it back as it was. A signal that asks the program to end or to
// stop takes effect only after that, so it never lands in the middle of other work.
class Terminal {
 public:
  // The PC's screen follows the terminal's size, but is never smaller than this.
  static constexpr Size kLeastSize{10, 40};

  static bool is_present();

  explicit Terminal(Pc& pc);
  ~Terminal();
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  void show(std::optional<Place> cursor = std::nullopt);

  // Waits. Throws std::runtime_error when the program is asked to end or the terminal is gone.
  Keystroke read_key();
  // Only their pace tells the keys of a paste from typed ones. Whether the key last read came after
  // time enough to look at the screen, and whether another follows it at once.
  bool came_after_pause() const { return came_after_pause_; }
  bool has_keys_coming();
  // For long work: whether Esc has been pressed or `read_key` is about to throw. Without an Esc,
  // keys typed ahead are kept.
  bool is_asked_to_stop();

 private:
  void take_over();
  void give_back();
  void sit_out_stop();
  bool receive(int milliseconds);
  void read_input();
  void decode_keys();
  void follow_size();

  HeldSignals ending_ = HeldSignals::ending();
  HeldSignals resizing_{SIGWINCH};
  HeldSignals stopping_{SIGTSTP};
  HeldSignals continuing_{SIGCONT};
  Pc& pc_;
  termios modes_before_{};
  Painter painter_{{}};
  KeyDecoder decoder_;
  std::deque<Keystroke> typed_;
  bool came_after_pause_ = false;
  bool resized_ = false;
  bool over_ = false;
};

}  // namespace helpcore::platform
