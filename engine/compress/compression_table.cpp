/*
 * Reads a prefix code from the application's string and checks it, and holds the built-in one.
 * parse() takes the codes from the front of the string, then has StoredTree walk the decode tree
 * behind them and collect the code that leads to each leaf. The table is handed out only when both
 * agree. That also rules out a code that begins another, since codes end at the leaves of one
 * tree.
 */
#include "engine/compress/compression_table.h"

#include <utility>

namespace helpcore::engine {
namespace {

constexpr std::size_t kTextSize = 1802;
constexpr std::size_t kCodesOffset = 1;
// The 258 codes of three bytes each fill 774 bytes from offset 1 on, and so end in front of the
// tree.
constexpr std::size_t kTreeOffset = 779;

// clang-format off
constexpr std::pair<std::size_t, PrefixCode> kBuiltInCodes[] = {
    {' ', {1, 0x0000}}, {'e', {5, 0x8000}}, {'t', {5, 0xB000}}, {'i', {5, 0xB800}},
    {'s', {5, 0xC800}}, {'r', {5, 0xD000}}, {'a', {5, 0xD800}}, {'n', {5, 0xE800}},
    {'o', {5, 0xF800}}, {'l', {6, 0x8C00}}, {'u', {6, 0xAC00}}, {'d', {6, 0xC400}},
    {'c', {6, 0xE400}}, {'p', {6, 0xF000}}, {'m', {7, 0x8A00}}, {'g', {7, 0xA200}},
    {'h', {7, 0xC000}}, {'E', {7, 0xE000}}, {'y', {7, 0xE200}}, {'v', {8, 0x8800}},
    {'b', {8, 0x8900}}, {'I', {8, 0xA000}}, {'T', {8, 0xA400}}, {'f', {8, 0xA500}},
    {'S', {8, 0xA600}}, {'A', {8, 0xA700}}, {'w', {8, 0xA800}}, {'R', {8, 0xAA00}},
    {'N', {8, 0xAB00}}, {'O', {8, 0xC300}}, {'k', {8, 0xF400}}, {'L', {8, 0xF500}},
    {'D', {9, 0xA100}}, {'U', {9, 0xA180}}, {'C', {9, 0xA900}}, {'P', {9, 0xC280}},
    {'M', {9, 0xF600}}, {'G', {9, 0xF680}}, {'H', {9, 0xF700}}, {'z', {9, 0xF780}},
    {'Y', {10, 0xA980}}, {'-', {10, 0xA9C0}}, {'B', {10, 0xC240}},
    {CompressionTable::kEscape, {4, 0x9000}}, {CompressionTable::kRun, {10, 0xC200}},
};
// clang-format on

constexpr CompressionTable kBuiltIn = [] {
  CompressionTable table;
  // Symbols that are not listed keep length 0, which means no code. A listed word is read from its
  // top bit: 'e', with 5 bits of 0x8000, is 10000.
  for (const auto& [symbol, code] : kBuiltInCodes) table.codes[symbol] = code;
  return table;
}();

// A stored tree is made of pairs of words, for bit 0 and bit 1. A word is a leaf or the distance to
// the next pair.
class StoredTree {
 public:
  explicit StoredTree(ByteView bytes) : bytes_(bytes) {}

  // Nothing when a branch leads nowhere, or two lead to one symbol.
  std::optional<CompressionTable> codes() {
    // The walk fills `found_`, so an object serves for one call: a second walk would find its
    // symbols taken.
    if (!walk_pair(0, {})) return std::nullopt;
    return found_;
  }

 private:
  static constexpr std::size_t kWordSize = 2;
  static constexpr std::uint16_t kLeastLeaf = 0x1000;
  static constexpr Byte kByteLeaf = 0x80;

  bool walk_pair(std::size_t offset, PrefixCode way) {
    // The limit on the length also ends a walk whose distances lead in a circle.
    if (offset + 2 * kWordSize > bytes_.size() || way.length == PrefixCode::kMostBits) return false;
    ++way.length;
    // The bit that this step can add: 0x8000 for the first, 0x1000 for the fourth, so the way 1,
    // 0, 0, 1 gives 0x9000.
    const auto one = static_cast<std::uint16_t>(1U << (PrefixCode::kMostBits - way.length));
    return walk_word(offset, way) &&
           walk_word(offset + kWordSize, {way.length, static_cast<std::uint16_t>(way.word | one)});
  }

  bool walk_word(std::size_t offset, PrefixCode way) {
    const std::uint16_t word = ByteReader{bytes_.subspan(offset)}.u16();
    // The distance counts in bytes from this word, not from the start of its pair.
    if (word < kLeastLeaf) return walk_pair(offset + word, way);
    // 0x8041 is the leaf of byte 0x41. Other high bytes count from kRun: 0x1001 gives 257, the
    // escape, and 0x1002 gives 258, which is out of range.
    const std::size_t symbol =
        (word & 0xFFU) + (word >> 8 == kByteLeaf ? 0 : CompressionTable::kRun);
    // The exchange stores the code and hands back the one before; a length other than 0 there
    // means that the symbol was reached twice.
    return symbol < found_.codes.size() && std::exchange(found_.codes[symbol], way).length == 0;
  }

  ByteView bytes_;
  CompressionTable found_;
};

}  // namespace

std::optional<CompressionTable> CompressionTable::parse(ByteView text) {
  if (text.size() < kTextSize) return std::nullopt;
  CompressionTable table;
  ByteReader in{text.subspan(kCodesOffset)};
  for (PrefixCode& code : table.codes) {
    code = {in.u8(), in.u16()};
    // The tree leaves such a symbol all zero, so a leftover word would spoil the comparison below.
    if (code.length == 0) code = {};
  }
  if (table.codes[kRun].length == 0 || table.codes[kEscape].length == 0) return std::nullopt;
  if (StoredTree{text.first(kTextSize).subspan(kTreeOffset)}.codes() != table) return std::nullopt;
  return table;
}

const CompressionTable& CompressionTable::built_in() { return kBuiltIn; }

}  // namespace helpcore::engine
