// Small stateless routines that the search and the layout share.
#pragma once

#include <cstdint>
#include <optional>

#include "host/bytes.h"

namespace helpcore::query {

std::size_t mem_count_byte(ByteView buffer, Byte byte);
// The index of the first occurrence. An empty pattern stands at 0.
std::optional<std::size_t> mem_find_byte(ByteView buffer, Byte byte);
std::optional<std::size_t> mem_find_bytes(ByteView buffer, ByteView pattern);

// The quotient is cut towards zero, and both results to their low 32 bits.
constexpr std::int32_t long_div(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(std::int64_t{a} / b);
}
constexpr std::uint32_t long_mul(std::uint32_t a, std::uint32_t b) { return a * b; }

}  // namespace helpcore::query
