/*
 * Turns a value into a stream of prefix codes and back, working from the front of the value. The
 * compressor asks repeated_pairs at each position whether a run starts there, then has an Encoder
 * write the run or a single symbol. The expander follows a DecodeTree bit by bit through a Decoder
 * until the output is full. Both sides must agree on the table, the bit order and the byte
 * boundary at which a run's operands start, so a change to one needs its mirror in the other.
 */
#include "engine/compress/table_coder.h"

#include <algorithm>

namespace helpcore::engine {
namespace {

constexpr unsigned kByteBits = 8;

// A run is looked for only while this many bytes are left.
constexpr std::size_t kLeastRestForRun = 30;
// The front of a longer value is coded byte by byte until this much is left: of 40000 bytes, the
// first 7233.
constexpr std::size_t kMostRestForRun = 32767;
// The number of pairs is written as one byte, so it cannot go higher.
constexpr std::size_t kMostRunPairs = 255;
// Within both of these, a run is written byte by byte.
constexpr std::size_t kCheapRunBytes = 20;
constexpr std::size_t kCheapRunBits = 40;

std::size_t whole_bytes(std::size_t bits) { return (bits + kByteBits - 1) / kByteBits; }

// Bits go from the top of a byte down.
Byte bit_mask(std::size_t bit) { return static_cast<Byte>(0x80U >> bit % kByteBits); }

// How often the first two bytes stand in a row; 1 where no run is looked for.
std::size_t repeated_pairs(ByteView rest) {
  if (rest.size() < kLeastRestForRun || rest.size() > kMostRestForRun) return 1;
  const std::size_t most = std::min(rest.size() / 2, kMostRunPairs);
  std::size_t pairs = 1;
  while (pairs < most && rest[2 * pairs] == rest[0] && rest[2 * pairs + 1] == rest[1]) ++pairs;
  return pairs;
}

class Encoder {
 public:
  Encoder(Bytes body, const CompressionTable& table) : body_(body), table_(table) {}

  std::size_t size() const { return whole_bytes(bits_); }

  bool put_symbols(ByteView bytes) {
    return std::ranges::all_of(bytes, [&](Byte byte) { return put_symbol(byte); });
  }

  bool put_repeats(ByteView run) {
    const std::size_t pairs = run.size() / 2;
    // Four pairs at 5 bits a byte cost 40 bits and go out as plain symbols; five such pairs cost
    // 50 and become a run.
    if (run.size() <= kCheapRunBytes && pairs * (cost(run[0]) + cost(run[1])) <= kCheapRunBits)
      return put_symbols(run);

    const std::array<Byte, 3> operands{static_cast<Byte>(pairs), run[0], run[1]};
    if (!tbl_put_bits(table_.codes[CompressionTable::kRun])) return false;
    if (size() + operands.size() > body_.size()) return false;
    // The operands start at the next whole byte: with 13 bits used after the run code, they fill
    // bytes 2 to 4 and bits_ becomes 40.
    ByteWriter{body_.subspan(size())}.bytes(operands);
    bits_ = (size() + operands.size()) * kByteBits;
    return true;
  }

 private:
  std::size_t cost(Byte byte) const {
    const Byte length = table_.codes[byte].length;
    return length != 0 ? length : table_.codes[CompressionTable::kEscape].length + kByteBits;
  }

  bool put_symbol(Byte byte) {
    if (table_.codes[byte].length != 0) return tbl_put_bits(table_.codes[byte]);
    // A byte without a code goes out whole behind the escape code. It is shifted to the upper half
    // of the 16-bit code, and read_escaped takes the same eight bits back.
    return tbl_put_bits(table_.codes[CompressionTable::kEscape]) &&
           tbl_put_bits({kByteBits, static_cast<std::uint16_t>(byte << kByteBits)});
  }

  bool tbl_put_bits(PrefixCode code) {
    // Two bytes must be left from the current one on, even for a code that would fit in one: at
    // bit 32, a body of 5 bytes is refused.
    if (bits_ / kByteBits + 2 > body_.size() || whole_bytes(bits_ + code.length) > body_.size())
      return false;
    for (unsigned index = 0; index < code.length; ++index, ++bits_)
      if (code.bit(index)) body_[bits_ / kByteBits] |= bit_mask(bits_);
    return true;
  }

  Bytes body_;
  const CompressionTable& table_;
  std::size_t bits_ = 0;
};

// Each step answers false when the body ends in it.
class Decoder {
 public:
  Decoder(ByteView body, const DecodeTree& tree) : body_(body), tree_(tree) {}

  bool read_symbol(ByteWriter& out) {
    DecodeTree::Branch branch;
    while (!branch.is_leaf) {
      if (!has_bits(1)) return false;
      branch = tree_.branch(branch.target, read_bit());
    }
    if (branch.target == CompressionTable::kRun) return read_run(out);
    if (branch.target == CompressionTable::kEscape) return read_escaped(out);
    out.u8(static_cast<Byte>(branch.target));
    return true;
  }

 private:
  bool read_escaped(ByteWriter& out) {
    if (!has_bits(kByteBits)) return false;
    out.u8(read_byte());
    return true;
  }

  bool read_run(ByteWriter& out) {
    bits_ = whole_bytes(bits_) * kByteBits;
    if (!has_bits(3 * kByteBits)) return false;
    const std::size_t pairs = read_byte();
    const std::array<Byte, 2> pair{read_byte(), read_byte()};
    // Checked before the first pair is written, so a run that is too long leaves the output
    // untouched.
    if (pairs * pair.size() > out.remaining()) return false;
    for (std::size_t written = 0; written < pairs; ++written) out.bytes(pair);
    return true;
  }

  bool has_bits(std::size_t count) const { return bits_ + count <= body_.size() * kByteBits; }

  bool read_bit() {
    const std::size_t bit = bits_++;
    return (body_[bit / kByteBits] & bit_mask(bit)) != 0;
  }

  Byte read_byte() {
    Byte byte = 0;
    for (unsigned bit = 0; bit < kByteBits; ++bit)
      if (read_bit()) byte |= bit_mask(bit);
    return byte;
  }

  ByteView body_;
  const DecodeTree& tree_;
  std::size_t bits_ = 0;
};

}  // namespace

DecodeTree::DecodeTree(const CompressionTable& table) {
  for (std::size_t symbol = 0; symbol < table.codes.size(); ++symbol) {
    const PrefixCode code = table.codes[symbol];
    std::size_t node = 0;
    // For the code 10, the first bit makes node 1 under the root and the second puts the leaf at
    // side 0 of node 1. A symbol of length 0 adds nothing.
    for (unsigned index = 0; index < code.length; ++index) {
      const std::size_t side = code.bit(index) ? 1 : 0;
      if (index + 1 == code.length) {
        nodes_[node][side] = {true, symbol};
      } else if (nodes_[node][side].target == 0) {
        nodes_[node][side].target = nodes_.size();
        nodes_.emplace_back();
      }
      node = nodes_[node][side].target;
    }
  }
}

std::size_t TableCoder::tbl_compress(Bytes body, ByteView value, const CompressionTable* table) {
  tbl_load_codes(table);
  Encoder encoder{body, codes()};
  while (!value.empty()) {
    const std::size_t pairs = repeated_pairs(value);
    // Without a run only one byte is taken, so pairs that start at an odd offset are found too.
    const ByteView next = value.first(pairs > 1 ? 2 * pairs : 1);
    if (!(pairs > 1 ? encoder.put_repeats(next) : encoder.put_symbols(next))) return 0;
    value = value.subspan(next.size());
  }
  return encoder.size();
}

bool TableCoder::tbl_expand(Bytes value, ByteView body, const CompressionTable* table) {
  tbl_load_tree(table);
  Decoder decoder{body, tree_};
  for (ByteWriter out{value}; out.remaining() > 0;)
    if (!decoder.read_symbol(out)) return false;
  return true;
}

bool TableCoder::is_true_to(const CompressionTable* table) const {
  const CompressionTable& expected = table != nullptr ? *table : CompressionTable::built_in();
  // A decoder that has no table of its own yet either takes the given one on its next call or
  // stays with the built-in one, and both match.
  return codes() == expected && (!decoding_ || *decoding_ == expected);
}

void TableCoder::tbl_load_codes(const CompressionTable* table) {
  // Null does not settle the choice: a later call may still bring the first table.
  if (table != nullptr && !coding_) coding_ = *table;
}

void TableCoder::tbl_load_tree(const CompressionTable* table) {
  if (table == nullptr || decoding_) return;
  decoding_ = *table;
  tree_ = DecodeTree{*table};
}

}  // namespace helpcore::engine
