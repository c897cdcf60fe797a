// Code page 437 as a PC shows it: every byte has a picture, the control codes too.
#pragma once

#include <bit>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace helpcore::platform {

// How many bytes the UTF-8 character takes that begins with `first`; 1 when none begins so.
constexpr std::size_t utf8_length(char first) {
  const int ones = std::countl_one(static_cast<unsigned char>(first));
  return ones >= 2 && ones <= 4 ? static_cast<std::size_t>(ones) : 1;
}

// The pictures of the bytes, so never a control code. NUL and the hard space come out as blanks.
std::string to_utf8(std::string_view text);

// Nothing when `text` holds anything but the UTF-8 of characters that the code page has.
std::optional<std::string> from_utf8(std::string_view text);

}  // namespace helpcore::platform
