// The bytes of a DBV file: a header, the first index node, and then records, free extents and
// further index nodes without gaps up to the end. See docs/formats.md.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <span>

#include "host/bytes.h"
#include "host/files.h"

namespace helpcore::engine {

using host::FilePosition;

enum class DbvValueType : Byte {
  kFree = 0,
  kOldArray = 1,
  kEmpty = 2,  // only in a reference
  kString = 3,
  kDate = 4,
  kArray = 7,
  kInteger = 9,
  kOldIndexNode = 10,
  kIndexNode = 11,
  kLogical = 12,
  kNumeric = 14,
  kObject = 15,
  kBadPointer = 21,  // only in a reference
  kNil = 24,         // only in a reference
  kHighest = 32,
  kCompressedString = 0x83,
};

// The six bytes in front of every record, free extent and index node. A free extent repeats them
// as its last six bytes, its boundary tag.
struct DbvRecordHeader {
  static constexpr std::size_t kSize = 6;
  // Shorter data is filled up, so that every record can become a free extent.
  static constexpr std::uint32_t kLeastData = 6;
  static constexpr Byte kFreeSerial = 0xFF;
  static constexpr Byte kCompressedBit = 0x80;

  std::uint32_t length = 0;
  Byte serial = 0;
  DbvValueType type = DbvValueType::kFree;

  static DbvRecordHeader decode(ByteReader& in) {
    return {in.u32(), in.u8(), DbvValueType{in.u8()}};
  }
  void encode(ByteWriter& out) const {
    out.u32(length);
    out.u8(serial);
    out.u8(static_cast<Byte>(type));
  }

  static DbvRecordHeader of_free_extent(std::uint32_t size) {
    return {size, kFreeSerial, DbvValueType::kFree};
  }

  // The space behind the header.
  std::uint32_t data_size() const { return std::max(length, kLeastData); }
  // The type without the compressed bit.
  DbvValueType kind() const {
    return static_cast<DbvValueType>(static_cast<Byte>(type) & ~kCompressedBit);
  }
  bool is_compressed() const { return kind() != type; }
  bool is_free() const { return serial == kFreeSerial && type == DbvValueType::kFree; }
  bool is_index_node() const {
    return kind() == DbvValueType::kIndexNode || kind() == DbvValueType::kOldIndexNode;
  }

  bool operator==(const DbvRecordHeader&) const = default;
};

// For sums with positions.
inline constexpr FilePosition kRecordHeaderSize = DbvRecordHeader::kSize;

// Names a record, or a value that needs none: what a pointer string says.
struct DbvRecordRef {
  static constexpr std::size_t kSize = 6;
  static constexpr std::uint32_t kNilOffset = 0xFFFFFFFF;

  std::uint32_t offset = 0;
  Byte serial = 0;
  // In a decoded pointer, its flag byte.
  DbvValueType type = DbvValueType::kEmpty;

  static DbvRecordRef decode(ByteReader& in) { return {in.u32(), in.u8(), DbvValueType{in.u8()}}; }
  void encode(ByteWriter& out) const { DbvRecordHeader{offset, serial, type}.encode(out); }

  bool is_empty() const { return type == DbvValueType::kEmpty; }
  bool is_nil() const { return offset == kNilOffset; }
  FilePosition data_position() const { return offset + kRecordHeaderSize; }
};

// In a leaf, a free extent. In any other node, the largest key below the child.
struct FreeSpaceKey {
  static constexpr std::size_t kSize = 12;
  // The size of the last key on every level, so that every search finds an entry.
  static constexpr std::uint32_t kSentinelSize = 0x7FFFFFFF;

  std::uint32_t size = 0;
  std::uint32_t position = 0;
  std::uint32_t child = 0;

  static FreeSpaceKey decode(ByteReader& in) { return {in.u32(), in.u32(), in.u32()}; }
  void encode(ByteWriter& out) const {
    out.u32(size);
    out.u32(position);
    out.u32(child);
  }

  bool operator==(const FreeSpaceKey&) const = default;
};

// A node of the free-space index, a B-tree ordered by size and then position.
struct FreeSpaceNode {
  static constexpr std::size_t kSize = 1022;
  static constexpr std::uint16_t kCapacity = 84;

  std::uint32_t link = 0;  // the next node of the freed-node list
  Byte serial = 0;
  DbvValueType type = DbvValueType::kIndexNode;
  std::uint32_t position = 0;
  std::uint16_t count = 0;
  std::uint16_t level = 0;  // 0 for a leaf
  // Those behind `count` are left-overs, which go back to the file as they are.
  std::array<FreeSpaceKey, kCapacity> slots{};

  static FreeSpaceNode decode(ByteReader& in);
  void encode(ByteWriter& out) const;

  // The whole index of a new file.
  static FreeSpaceNode first_root();

  std::span<FreeSpaceKey> keys() { return std::span{slots}.first(count); }
  std::span<const FreeSpaceKey> keys() const { return std::span{slots}.first(count); }
};

struct IndexStep {
  std::uint32_t node = 0;
  std::int16_t entry = 0;
};

// The last descent, by level. The step of the top level is also what names the root.
using IndexPath = std::array<IndexStep, 6>;

struct DbvHeader {
  static constexpr std::size_t kSize = 86;
  static constexpr std::uint32_t kMagic = 0xFADC;
  static constexpr std::int32_t kVersion = 1;

  std::uint32_t magic = kMagic;
  std::int32_t version = kVersion;
  DbvRecordRef top;
  host::FileHandle writer_handle = 0;  // read by nobody
  std::array<Byte, 7> reserved{};
  Byte error_seen = 0;
  Byte index_reset = 0;
  std::uint16_t levels = 1;
  std::uint32_t freed_nodes = 0;  // the head of the list, or 0
  Byte reserved_byte = 0;
  IndexPath path{{{kSize, -1}}};
  host::OpenMode writer_sharing = 0;  // read by nobody

  static DbvHeader decode(ByteReader& in);
  void encode(ByteWriter& out) const;
};

inline constexpr std::uint32_t kFirstNodePosition = DbvHeader::kSize;
inline constexpr std::uint32_t kFirstRecordPosition = kFirstNodePosition + FreeSpaceNode::kSize;
inline constexpr FilePosition kLargestFile = std::numeric_limits<std::int32_t>::max();

inline bool may_hold_node(std::uint32_t position) {
  return position == kFirstNodePosition || position >= kFirstRecordPosition;
}

}  // namespace helpcore::engine
