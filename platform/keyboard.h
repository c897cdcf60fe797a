// Keys, and how they are told from the bytes that a terminal sends for them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace helpcore::platform {

// The values are the run time's key codes, which VH_NAVKEY takes.
enum class Key {
  kF4 = -3,
  kF3 = -2,
  kF2 = -1,
  kHome = 1,
  kCtrlRight = 2,
  kPageDown = 3,
  kRight = 4,
  kUp = 5,
  kEnd = 6,
  kDelete = 7,
  kBackspace = 8,
  kTab = 9,
  kEnter = 13,
  kPageUp = 18,
  kLeft = 19,
  kInsert = 22,
  kCtrlEnd = 23,
  kDown = 24,
  kCtrlLeft = 26,
  kEscape = 27,
  kCtrlHome = 29,
  kCtrlPageDown = 30,
  kCtrlPageUp = 31,
  kShiftTab = 271,
  kCtrlUp = 397,
  kCtrlDown = 401,

  // The run time has no codes for these.
  kCharacter = 1000,
  kForeignCharacter,  // one that the code page lacks
  kResize,            // the screen has to be drawn again
};

struct Keystroke {
  Key key;
  char character = 0;  // in code page 437

  bool operator==(const Keystroke&) const = default;
};

// Knows the sequences of xterm, tmux and the Linux console, and passes over those of other keys.
// Ctrl-C counts as Esc.
class KeyDecoder {
 public:
  void feed(std::string_view bytes) { input_ += bytes; }
  // Nothing until the bytes of a key are complete.
  std::optional<Keystroke> next();

  // The Esc key sends the byte that begins the other keys' sequences. Only a pause tells them
  // apart.
  bool is_undecided() const { return input_ == "\x1B"; }
  void note_pause();

 private:
  std::string input_;
};

}  // namespace helpcore::platform
