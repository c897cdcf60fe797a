// The prefix code of the table coder: one code for each byte value that has one, one for a run and
// one that escapes any other byte. See docs/formats.md.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "host/bytes.h"

namespace helpcore::engine {

struct PrefixCode {
  static constexpr unsigned kMostBits = 16;

  Byte length = 0;         // 0 for no code
  std::uint16_t word = 0;  // the code is in the top bits

  bool bit(unsigned index) const { return (word >> (kMostBits - 1 - index) & 1) != 0; }
  bool operator==(const PrefixCode&) const = default;
};

struct CompressionTable {
  // The symbols behind the 256 byte values.
  static constexpr std::size_t kRun = 256;
  static constexpr std::size_t kEscape = 257;

  std::array<PrefixCode, 258> codes{};

  // From the application's string, which also carries a decode tree. Nothing when the string is too
  // short or its tree does not decode exactly its codes; a tree that does adds nothing to them.
  static std::optional<CompressionTable> parse(ByteView text);
  // Made for English text.
  static const CompressionTable& built_in();

  bool operator==(const CompressionTable&) const = default;
};

}  // namespace helpcore::engine
