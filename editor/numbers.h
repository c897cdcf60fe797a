// The editor computes in ordinary integers. These are the narrower forms that its callers see.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/bytes.h"

namespace helpcore::editor {

// In place of a number: a setter only reports, and anything else takes its default.
inline constexpr int kNotGiven = -2;

constexpr int given_or(int number, int fallback) { return number == kNotGiven ? fallback : number; }

constexpr Byte low_byte(int number) { return static_cast<Byte>(number); }
constexpr int signed_byte(int number) { return (low_byte(number) ^ 0x80) - 0x80; }
constexpr std::int16_t signed_word(int number) { return static_cast<std::int16_t>(number); }
constexpr std::uint16_t unsigned_word(int number) { return static_cast<std::uint16_t>(number); }

// For a count or an index that is not negative.
constexpr std::size_t to_size(int number) { return static_cast<std::size_t>(number); }

}  // namespace helpcore::editor
