/*
 * Translates between code page 437 and UTF-8 through one table, indexed by the byte one way and
 * searched the other, so that NUL and the hard space, shown as blanks, come back as 0x20.
 */
#include "platform/code_page.h"

#include <algorithm>
#include <array>

#include "host/bytes.h"
#include "host/link_markup.h"

namespace helpcore::platform {
namespace {

constexpr std::string_view kPictures =
    " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"
    " !\"#$%&'()*+,-./0123456789:;<=>?"
    "@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_"
    "`abcdefghijklmnopqrstuvwxyz{|}~⌂"
    "ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒ"
    "áíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
    "└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
    "αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";

// Cuts the literal into one view per code, by the length that each lead byte announces; the views
// point into the literal and own nothing.
constexpr std::array<std::string_view, 256> kPictureOf = [] {
  std::array<std::string_view, 256> pictures;
  std::string_view rest = kPictures;
  for (std::string_view& picture : pictures) {
    picture = rest.substr(0, utf8_length(rest.front()));
    rest.remove_prefix(picture.size());
  }
  return pictures;
}();

}  // namespace

std::string to_utf8(std::string_view text) {
  std::string shown;
  for (const char code : text)
    shown += code == HARD_SPACE ? " " : kPictureOf[static_cast<Byte>(code)];
  return shown;
}

std::optional<std::string> from_utf8(std::string_view text) {
  std::string codes;
  while (!text.empty()) {
    // For é the lead byte 0xC3 gives 2 bytes, found at 0x82. A sequence cut short by the end of
    // the text matches no picture and fails.
    const std::string_view picture = text.substr(0, utf8_length(text.front()));
    // A blank is never meant as NUL, which looks the same.
    const auto* found = std::find(kPictureOf.begin() + 1, kPictureOf.end(), picture);
    if (found == kPictureOf.end()) return std::nullopt;
    codes += static_cast<char>(found - kPictureOf.begin());
    text.remove_prefix(picture.size());
  }
  return codes;
}

}  // namespace helpcore::platform
