// An array as the data of a record: the number of elements, for an object the class's name, then a
// tag and a payload for each element, with nested arrays in place. See docs/formats.md.
#pragma once

#include <cstddef>

#include "host/bytes.h"

namespace helpcore::engine {

// The tags named old are read but no longer written.
enum class ArrayTag : Byte {
  kNil = 0,
  kOldUnsigned8 = 1,
  kOldSigned8 = 2,
  kOldSigned16 = 3,
  kOldUnsigned16 = 4,
  kOldSigned32 = 5,
  kOldUnsigned32 = 6,  // read as signed
  kString = 7,
  kOldDouble = 9,
  kOldDate = 10,
  kOldLogical = 11,
  kArray = 12,
  kDate = 14,
  kDouble = 15,
  kBackReference = 16,  // arrays are numbered from 1 in the order in which they begin
  kUnsigned8 = 17,
  kSigned8 = 18,
  kSigned16 = 19,
  kUnsigned16 = 20,
  kSigned32 = 21,
  kObject = 23,
  kEmptyString = 24,
  kTrue = 25,
  kFalse = 26,
};

inline constexpr std::size_t kMostElements = 4096;
// With a NUL behind the longest name.
inline constexpr std::size_t kClassNameSize = 11;
// The most that an item other than a string takes: the head of an object.
inline constexpr std::size_t kLongestItem = 1 + 2 + kClassNameSize;

}  // namespace helpcore::engine
