/*
 * Checks the three parts between a terminal and the emulated PC: text conversion to and from the
 * code page, decoding of key bytes and painting of the screen. The decoder is fed each input whole
 * and byte by byte, because a terminal may deliver a key in pieces. The painter remembers what it
 * has sent, so its calls are compared in sequence and an unchanged screen must yield no bytes.
 */
#include "platform/code_page.h"
#include "platform/keyboard.h"
#include "platform/painter.h"
#include "tests/support/fixture.h"

namespace helpcore::test {
namespace {

using platform::Key;
using platform::Keystroke;
using Keystrokes = std::vector<Keystroke>;

TEST(CodePage, GivesEveryByteAPictureThatLeadsBackToIt) {
  // Codes 0 and 255 are left out: both show as a blank, which cannot lead back to them.
  for (int code = 1; code < 255; ++code) {
    const std::string byte(1, static_cast<char>(code));
    const std::string picture = platform::to_utf8(byte);
    const auto first = static_cast<Byte>(picture.front());
    // In UTF-8, C2 80 to C2 9F are control codes as well.
    const bool is_high_control = first == 0xC2 && static_cast<Byte>(picture[1]) < 0xA0;
    EXPECT_TRUE(first >= ' ' && first != 0x7F && !is_high_control) << code;
    EXPECT_EQ(platform::from_utf8(picture), byte);
  }
  EXPECT_EQ(platform::to_utf8(hex("00 1B 41 7F 81 9B B3 E1 FE FF")), " ←A⌂ü¢│ß■ ");
  // A character outside the code page, a line feed, a cut sequence and a stray continuation byte.
  for (const char* foreign : {"€", "a\n", "\xC3", "\x81"})
    EXPECT_EQ(platform::from_utf8(foreign), std::nullopt) << foreign;
}

Keystrokes decoded_in_pieces(std::string_view bytes, std::size_t piece) {
  platform::KeyDecoder decoder;
  Keystrokes strokes;
  for (std::size_t at = 0; at < bytes.size(); at += piece) {
    decoder.feed(bytes.substr(at, piece));
    while (const auto stroke = decoder.next()) strokes.push_back(*stroke);
  }
  // An escape byte at the end may start a longer sequence; the pause settles that it was a key of
  // its own.
  decoder.note_pause();
  while (const auto stroke = decoder.next()) strokes.push_back(*stroke);
  return strokes;
}

TEST(KeyDecoder, TellsKeysHoweverTheirBytesArrive) {
  const Keystroke x{Key::kCharacter, 'x'};
  // Modifier 2, Shift, is ignored, while 5 and 6 both give the Ctrl key. A carriage return with a
  // line feed is one Enter, so the six line ends below make four. A sequence broken off by Enter
  // is dropped, but the Enter counts.
  const struct {
    std::string_view bytes;
    Keystrokes strokes;
  } cases[] = {
      {"\033[A\033OB\033[1;2C", {{Key::kUp}, {Key::kDown}, {Key::kRight}}},
      {"\033[1;5D\033[1;6A\033[6;5~", {{Key::kCtrlLeft}, {Key::kCtrlUp}, {Key::kCtrlPageDown}}},
      {"\033[H\033[1~\033OF\033[4~", {{Key::kHome}, {Key::kHome}, {Key::kEnd}, {Key::kEnd}}},
      {"\033OQ\033[13~\033[[D", {{Key::kF2}, {Key::kF3}, {Key::kF4}}},
      {"\033[2~\033[3~\033[Z", {{Key::kInsert}, {Key::kDelete}, {Key::kShiftTab}}},
      {"\r\t\x7F\b", {{Key::kEnter}, {Key::kTab}, {Key::kBackspace}, {Key::kBackspace}}},
      {"\033\033[Ax\x03\033", {{Key::kEscape}, {Key::kUp}, x, {Key::kEscape}, {Key::kEscape}}},
      {"ä░€", {{Key::kCharacter, '\x84'}, {Key::kCharacter, '\xB0'}, {Key::kForeignCharacter}}},
      {"\xE2\x96x", {{Key::kForeignCharacter}, x}},
      // Other keys, with Alt or Ctrl too, must not turn into text.
      {"\033[15~\033[99999999999;99999999999ux", {x}},
      {"\033n\033ä\x11\x10", Keystrokes(4, {Key::kForeignCharacter})},
      {"\r\n\n\r\r\n", Keystrokes(4, {Key::kEnter})},
      {"\033[1;\rx", {{Key::kEnter}, x}},
  };
  for (const auto& [bytes, strokes] : cases)
    for (const std::size_t piece : {bytes.size(), std::size_t{1}})
      EXPECT_EQ(decoded_in_pieces(bytes, piece), strokes) << testing::PrintToString(bytes);
}

TEST(Painter, SendsOnlyWhatHasChangedAndFitsTheTerminal) {
  platform::Pc pc;
  platform::Painter painter{{2, 3}};
  EXPECT_EQ(painter.paint(pc, std::nullopt),
            "\033[?25l\033[0m\033[2J\033[1;1H\033[0;37;40m   \033[2;1H   ");
  EXPECT_EQ(painter.paint(pc, std::nullopt), "");

  // The third cell lies in column 3, off the three-column terminal, and is not sent. The other two
  // touch, so one cursor move is enough. Attribute 1E is bright yellow on blue: 93 and 44.
  pc._gtRest({1, 1, 1, 3}, bytes_of(hex("1B 1E  81 C3  41 07")));
  EXPECT_EQ(painter.paint(pc, std::nullopt), "\033[?25l\033[2;2H\033[0;93;44m←\033[0;36;41;5mü");
  EXPECT_EQ(painter.paint(pc, {{0, 2}}), "\033[?25l\033[1;3H\033[?25h");
  EXPECT_EQ(painter.paint(pc, {{0, 2}}), "");
}

}  // namespace
}  // namespace helpcore::test
