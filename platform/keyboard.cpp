/*
 * Cuts the byte stream of a terminal into keys. `key_length` measures the key at the front of the
 * buffer, `next` takes that many bytes off, and `key_of` gives them a meaning. A length of 0
 * leaves the bytes where they are, so a key may arrive in several pieces. A lone Esc stays
 * undecided until more bytes come or the caller reports a pause.
 */
#include "platform/keyboard.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "host/bytes.h"
#include "platform/code_page.h"

namespace helpcore::platform {
namespace {

constexpr char kEscape = '\x1B';
constexpr char kCtrlC = '\x03';
constexpr char kRubout = '\x7F';

// A sequence without its introduction and its modifiers.
struct Sequence {
  // What is left of Esc [ 1 ; 5 A or of Esc O A is in both cases just A.
  std::string_view name;
  Key key;
  // Rows without a third value answer the same key whether or not Ctrl is held.
  Key with_control = key;
};

// Names must match exactly. Those with a bracket belong to sequences that begin with Esc [ [, of
// which only the first two bytes are cut off.
constexpr Sequence kSequences[] = {
    {"A", Key::kUp, Key::kCtrlUp},
    {"B", Key::kDown, Key::kCtrlDown},
    {"C", Key::kRight, Key::kCtrlRight},
    {"D", Key::kLeft, Key::kCtrlLeft},
    {"H", Key::kHome, Key::kCtrlHome},
    {"1~", Key::kHome, Key::kCtrlHome},
    {"7~", Key::kHome, Key::kCtrlHome},
    {"F", Key::kEnd, Key::kCtrlEnd},
    {"4~", Key::kEnd, Key::kCtrlEnd},
    {"8~", Key::kEnd, Key::kCtrlEnd},
    {"5~", Key::kPageUp, Key::kCtrlPageUp},
    {"6~", Key::kPageDown, Key::kCtrlPageDown},
    {"2~", Key::kInsert},
    {"3~", Key::kDelete},
    {"Z", Key::kShiftTab},
    {"Q", Key::kF2},
    {"12~", Key::kF2},
    {"[B", Key::kF2},
    {"R", Key::kF3},
    {"13~", Key::kF3},
    {"[C", Key::kF3},
    {"S", Key::kF4},
    {"14~", Key::kF4},
    {"[D", Key::kF4},
};

// Without the cast, the bytes of a UTF-8 character would be negative where `char` is signed, and
// would pass for control codes.
bool is_control(char byte) { return static_cast<Byte>(byte) < ' ' || byte == kRubout; }

// The functions that measure the front of `input` answer 0 as long as it is incomplete.
std::size_t character_length(std::string_view input) {
  const auto continues = [](char byte) { return (byte & 0xC0) == 0x80; };
  const std::size_t length = utf8_length(input.front());
  for (std::size_t at = 1; at < length; ++at) {
    if (at == input.size()) return 0;
    // A broken character ends before the byte that does not continue it, and that byte begins the
    // next key.
    if (!continues(input[at])) return at;
  }
  return length;
}

std::size_t sequence_length(std::string_view input) {
  // The search starts behind the introducer. A second bracket is skipped as well, since it is not
  // below '@' and would end the sequence too early.
  for (std::size_t at = input.starts_with("\x1B[[") ? 3 : 2; at < input.size(); ++at) {
    // A control byte breaks the sequence off and is left for the next key: Esc [ 1 Esc measures 3.
    if (is_control(input[at])) return at;
    // Digits and semicolons lie below '@', so the first byte from there on is the last one: Esc [
    // 1 ; 5 A measures 6.
    if (input[at] >= '@') return at + 1;
  }
  return 0;
}

std::size_t key_length(std::string_view input) {
  if (input.empty()) return 0;
  if (input.front() != kEscape) return character_length(input);
  if (input.size() == 1) return 0;
  if (input[1] == '[' || input[1] == 'O') return sequence_length(input);
  // The first Esc is a key by itself; the second may still begin a sequence.
  if (input[1] == kEscape) return 1;
  // Esc before an ordinary character is how Alt arrives. Both are taken as one key, so that the
  // character is not mistaken for typed text.
  const std::size_t with_alt = character_length(input.substr(1));
  return with_alt == 0 ? 0 : 1 + with_alt;
}

// Behind a semicolon stands one more than the sum of Shift (1), Alt (2) and Ctrl (4).
bool has_control(std::string_view modifiers) {
  // `from_chars` leaves this 1 when it finds no number, which means no modifiers. From "5A" it
  // reads 5, and 5 - 1 = 4 is Ctrl alone.
  int number = 1;
  std::from_chars(modifiers.data(), modifiers.data() + modifiers.size(), number);
  return ((static_cast<unsigned>(number) - 1) & 4U) != 0;
}

std::optional<Keystroke> sequence_key(std::string_view body) {
  std::string name{body};
  bool control = false;
  if (const std::size_t semicolon = body.find(';'); semicolon != std::string_view::npos) {
    // Before a tilde the number names the key, so "5;5~" becomes "5~". Before a letter it says
    // nothing, so "1;5A" becomes "A".
    name = body.ends_with('~') ? body.substr(0, semicolon) : "";
    name += body.back();
    control = has_control(body.substr(semicolon + 1));
  }
  const auto* found = std::ranges::find(kSequences, name, &Sequence::name);
  if (found == std::end(kSequences)) return std::nullopt;
  return Keystroke{control ? found->with_control : found->key};
}

Keystroke control_key(char code) {
  switch (code) {
    case '\r':
    case '\n':
      return Keystroke{Key::kEnter};
    case '\t':
      return Keystroke{Key::kTab};
    case '\b':
    case kRubout:
      return Keystroke{Key::kBackspace};
    case kEscape:
    case kCtrlC:
      return Keystroke{Key::kEscape};
    default:
      return Keystroke{Key::kForeignCharacter};
  }
}

std::optional<Keystroke> key_of(std::string_view bytes) {
  if (bytes.front() == kEscape && bytes.size() > 1) {
    const bool is_sequence = bytes[1] == '[' || bytes[1] == 'O';
    return is_sequence ? sequence_key(bytes.substr(2)) : Keystroke{Key::kForeignCharacter};
  }
  if (is_control(bytes.front())) return control_key(bytes.front());
  const std::optional<std::string> code = from_utf8(bytes);
  return code ? Keystroke{Key::kCharacter, code->front()} : Keystroke{Key::kForeignCharacter};
}

}  // namespace

std::optional<Keystroke> KeyDecoder::next() {
  while (const std::size_t length = key_length(input_)) {
    // A copy, because the next line removes these bytes from the buffer.
    const std::string bytes = input_.substr(0, length);
    input_.erase(0, length);
    // The exchange runs for every key, so the flag tells about the one just before. This works
    // even when CR and LF arrive in separate feeds, while two LFs remain two Enters.
    if (std::exchange(follows_return_, bytes == "\r") && bytes == "\n") continue;
    // A sequence that is not in the table yields nothing, and the loop goes on to the key behind
    // it.
    if (const std::optional<Keystroke> stroke = key_of(bytes)) return stroke;
  }
  return std::nullopt;
}

void KeyDecoder::note_pause() {
  // The same key, in a form that begins no sequence.
  if (is_undecided()) input_.front() = kCtrlC;
}

}  // namespace helpcore::platform
