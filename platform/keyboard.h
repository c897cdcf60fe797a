// Keys, and how they are told from the bytes that a terminal sends for them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "host/keys.h"

namespace helpcore::platform {

using host::Key;

struct Keystroke {
  Key key;
  char character = 0;  // in code page 437

  bool operator==(const Keystroke&) const = default;
};

// Knows the sequences of xterm, tmux and the Linux console, and passes over those of other keys.
// Ctrl-C counts as Esc, CR LF as one Enter, and a control code that is no key as a foreign
// character.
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
  bool follows_return_ = false;
};

}  // namespace helpcore::platform
