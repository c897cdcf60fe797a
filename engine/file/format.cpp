/*
 * Converts index nodes and the file header between their bytes in the file and their structures.
 * Each decode must read the same fields, in the same order and widths, as its encode writes,
 * because nothing in the bytes marks where a field begins. The gaps are skipped on reading and
 * written as zeros.
 */
#include "engine/file/format.h"

namespace helpcore::engine {
namespace {

// Stretches of the header that are zero in the file.
constexpr std::size_t kGapBehindHandle = 15;
constexpr std::size_t kGapBehindFreedNodes = 1;

}  // namespace

FreeSpaceNode FreeSpaceNode::decode(ByteReader& in) {
  // Braces evaluate their elements from left to right, which keeps the reads in file order; a call
  // with parentheses would not promise that.
  FreeSpaceNode node{in.u32(), in.u8(), DbvValueType{in.u8()}, in.u32(), in.u16(), in.u16()};
  for (FreeSpaceKey& key : node.slots) key = FreeSpaceKey::decode(in);
  return node;
}

void FreeSpaceNode::encode(ByteWriter& out) const {
  // A node starts like any record, with `link` where the length would be. With 8 bytes of fields
  // and 84 keys of 12 bytes this makes 6 + 8 + 1008 = 1022.
  DbvRecordHeader{link, serial, type}.encode(out);
  out.u32(position);
  out.u16(count);
  out.u16(level);
  for (const FreeSpaceKey& key : slots) key.encode(out);
}

// The sentinel is the only key, so a search of the empty index still ends at an entry.
FreeSpaceNode FreeSpaceNode::first_root() {
  return {.serial = 1,
          .position = kFirstNodePosition,
          .count = 1,
          .slots = {{{.size = FreeSpaceKey::kSentinelSize}}}};
}

DbvHeader DbvHeader::decode(ByteReader& in) {
  DbvHeader header;
  header.magic = in.u32();
  header.version = in.i32();
  header.top = DbvRecordRef::decode(in);
  header.writer_handle = in.i16();
  in.skip(kGapBehindHandle);
  for (Byte& byte : header.reserved) byte = in.u8();
  header.error_seen = in.u8();
  header.index_reset = in.u8();
  header.levels = in.u16();
  header.freed_nodes = in.u32();
  in.skip(kGapBehindFreedNodes);
  header.reserved_byte = in.u8();
  for (IndexStep& step : header.path) step = {in.u32(), in.i16()};
  header.writer_sharing = in.u16();
  return header;
}

void DbvHeader::encode(ByteWriter& out) const {
  out.u32(magic);
  out.i32(version);
  top.encode(out);
  out.i16(writer_handle);
  out.fill(kGapBehindHandle, 0);
  out.bytes(reserved);
  out.u8(error_seen);
  out.u8(index_reset);
  out.u16(levels);
  out.u32(freed_nodes);
  out.fill(kGapBehindFreedNodes, 0);
  out.u8(reserved_byte);
  for (const IndexStep& step : path) {
    out.u32(step.node);
    out.i16(step.entry);
  }
  out.u16(writer_sharing);
}

}  // namespace helpcore::engine
