// Small stateless routines on bytes and words that the subsystems share.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "host/bytes.h"
#include "host/items.h"
#include "host/timer.h"

namespace helpcore {

// The difference of the first two bytes that differ among the first `count`, or 0.
int far_memcmp(ByteView a, ByteView b, std::size_t count);
// Fills with the low byte of `value`.
Bytes far_memset(Bytes destination, int value);
// Copies `source` to the front of `destination`; the two may overlap.
void far_memmove(Bytes destination, ByteView source);

// Only a to z change: national letters differ between code pages.
constexpr int ascii_upper(int character) {
  return character >= 'a' && character <= 'z' ? character - ('a' - 'A') : character;
}
Bytes far_upper(Bytes text);
std::string upper_copy(std::string_view text);

// Shifts by the low byte of `count`; from 32 on, every bit is shifted out.
std::int32_t dbv_sar32(std::int32_t value, int count);
std::uint32_t dbv_shr32(std::uint32_t value, int count);
std::uint32_t dbv_shl32(std::uint32_t value, int count);

inline void copy_item14(host::ItemCell& destination, const host::ItemCell& source) {
  destination = source;
}

inline std::uint32_t bios_tick_count(host::Timer& timer) { return timer.ticks(); }

}  // namespace helpcore
