/*
 * Writes a colour attribute as text, with the foreground before the slash and the background after
 * it.
 */
#include "helpers/colours.h"

#include <array>

namespace helpcore::helpers {
namespace {

std::string colour_name(unsigned colour, char bright_sign) {
  constexpr std::array kLetters{"N", "B", "G", "BG", "R", "RB", "GR", "W"};
  // 0x9E gives GR+/B*: 14 is 6 past the eight letters, and 9 is 1 past them.
  std::string name = kLetters[colour % kLetters.size()];
  if (colour >= kLetters.size()) name += bright_sign;
  return name;
}

}  // namespace

std::string vh_colour_string(Byte attribute) {
  return colour_name(attribute % 16U, '+') + '/' + colour_name(attribute / 16U, '*');
}

}  // namespace helpcore::helpers
