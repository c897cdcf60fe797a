/*
 * Keeps blocks of a file in a fixed table, where the block number modulo the number of slots
 * decides the place. `read` copies block by block and loads what is absent. The owner must report
 * each write and cut, or later reads would give old bytes.
 */
#include "platform/read_cache.h"

#include <algorithm>
#include <utility>

#include "host/primitives.h"

namespace helpcore::platform {
namespace {

using host::FilePosition;

// A negative count becomes 0, so a read behind the end of the file yields no bytes rather than an
// error.
template <class Range>
Range at_most(Range range, FilePosition count) {
  return range.first(
      static_cast<std::size_t>(std::clamp<FilePosition>(count, 0, std::ssize(range))));
}

}  // namespace

ReadCache::ReadCache(FilePosition file_size, Loader loader)
    : loader_(std::move(loader)), file_size_(file_size) {
  blocks_.fill(kNoBlock);
}

std::optional<std::size_t> ReadCache::read(FilePosition position, Bytes destination) {
  ByteWriter out{at_most(destination, file_size_ - position)};
  while (out.remaining() > 0) {
    const FilePosition block = position / kBlockSize;
    // Blocks 808 and 9000 share slot 808, so loading one drives out the other.
    if (block_in_slot_of(block) != block && !load(block)) return std::nullopt;
    // Stops at the end of the block: 100 bytes from position 500 come as 12 and then 88.
    const Bytes cached =
        at_most(rest_of_block(position), static_cast<FilePosition>(out.remaining()));
    out.bytes(cached);
    position += std::ssize(cached);
  }
  return out.written().size();
}

// Reads ahead, since one longer read costs less than two short ones.
bool ReadCache::load(FilePosition first_block) {
  const FilePosition first_slot = first_block % kSlots;
  // Stops at the last slot to keep the room in one piece: from block 8190 only two are loaded.
  const FilePosition count = std::min(kBlocksPerLoad, kSlots - first_slot);
  const FilePosition position = first_block * kBlockSize;
  const Bytes room =
      at_most(Bytes{*bytes_}.subspan(static_cast<std::size_t>(first_slot * kBlockSize)),
              count * kBlockSize);
  const Bytes stored = at_most(room, file_size_ - position);
  // A write may later grow the file past a gap, and the cached gap must then read as zeros.
  far_memset(room.subspan(stored.size()), 0);
  const bool loaded = loader_(position, stored);
  // After a failure the room may be partly overwritten, so whatever these slots held is given up
  // too.
  for (FilePosition block = first_block; block < first_block + count; ++block)
    block_in_slot_of(block) = loaded ? block : kNoBlock;
  return loaded;
}

void ReadCache::note_write(FilePosition position, ByteView written) {
  while (!written.empty()) {
    const Bytes cached = at_most(rest_of_block(position), std::ssize(written));
    const FilePosition block = position / kBlockSize;
    // Blocks that are not cached need nothing; a later read loads them from the disk.
    if (block_in_slot_of(block) == block) far_memmove(cached, written.first(cached.size()));
    written = written.subspan(cached.size());
    position += std::ssize(cached);
    file_size_ = std::max(file_size_, position);
  }
}

void ReadCache::note_cut(FilePosition new_size) {
  file_size_ = new_size;
  // The block with the new end goes too, as its tail is no longer zero. A cut to 1000 bytes keeps
  // only block 0.
  std::ranges::replace_if(
      blocks_, [&](FilePosition block) { return block >= new_size / kBlockSize; }, kNoBlock);
}

FilePosition& ReadCache::block_in_slot_of(FilePosition block) {
  return blocks_[static_cast<std::size_t>(block % kSlots)];
}

Bytes ReadCache::rest_of_block(FilePosition position) {
  return Bytes{*bytes_}.subspan(static_cast<std::size_t>(position % (kSlots * kBlockSize)),
                                static_cast<std::size_t>(kBlockSize - position % kBlockSize));
}

}  // namespace helpcore::platform
