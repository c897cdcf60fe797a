/*
 * Works on raw bytes in the caller's buffers, and shifts 32-bit words by distances that C++ itself
 * leaves undefined.
 */
#include "host/primitives.h"

#include <algorithm>
#include <cstring>

namespace helpcore {
namespace {

constexpr int kWordBits = 32;

// The mask makes a count of 256 shift by 0 and one of -1 by 255.
int shift_distance(int count) { return count & 0xFF; }

}  // namespace

int far_memcmp(ByteView a, ByteView b, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i)
    if (a[i] != b[i]) return a[i] - b[i];
  return 0;
}

Bytes far_memset(Bytes destination, int value) {
  std::ranges::fill(destination, static_cast<Byte>(value));
  return destination;
}

void far_memmove(Bytes destination, ByteView source) {
  // memmove must not get the null pointer that an empty view may hold.
  if (source.empty()) return;
  std::memmove(destination.first(source.size()).data(), source.data(), source.size());
}

// Every search folds a whole file with this. Reckoned in bytes, and not through `ascii_upper`, it
// is compiled to four times fewer vector instructions.
Bytes far_upper(Bytes text) {
  constexpr Byte kCaseBit = 'a' ^ 'A';
  // The subtraction wraps around for bytes below 'a', so one comparison tests both ends: 'A' gives
  // 224, above 25, and stays.
  for (Byte& byte : text) byte ^= static_cast<Byte>(byte - 'a') <= 'z' - 'a' ? kCaseBit : Byte{0};
  return text;
}

std::string upper_copy(std::string_view text) {
  std::string copy{text};
  for (char& character : copy) character = static_cast<char>(ascii_upper(character));
  return copy;
}

// Capping the distance at 31 leaves only copies of the sign bit: 0, or -1 for a negative value.
std::int32_t dbv_sar32(std::int32_t value, int count) {
  return value >> std::min(shift_distance(count), kWordBits - 1);
}

std::uint32_t dbv_shr32(std::uint32_t value, int count) {
  return shift_distance(count) < kWordBits ? value >> shift_distance(count) : 0;
}

std::uint32_t dbv_shl32(std::uint32_t value, int count) {
  return shift_distance(count) < kWordBits ? value << shift_distance(count) : 0;
}

}  // namespace helpcore
