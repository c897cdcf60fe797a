// A look at a DBV file from outside.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

#include "engine/file/format.h"

namespace helpcore::test {

// Whether the items tile the file, every free extent is tagged at both ends, the index is a sound
// tree of exactly the free extents, every other node is on the freed-node list, and `records` are
// all the records there are.
testing::AssertionResult audit(std::string_view file, std::size_t records);

engine::DbvHeader header_of(std::string_view file);

// Pins bytes that are too many to spell out.
inline std::uint64_t fingerprint(std::string_view bytes) {
  std::uint64_t hash = 0xCBF29CE484222325;
  for (const Byte byte : bytes_of(bytes)) hash = (hash ^ byte) * 0x100000001B3;
  return hash;
}

}  // namespace helpcore::test
