// Recently read blocks of a file that nobody else can write. It spares system calls to a reader of
// small, neighbouring stretches; writes are never held back, only noted.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "host/files.h"

namespace helpcore::platform {

class ReadCache {
 public:
  // Longer reads gain nothing by going through the cache.
  static constexpr std::size_t kLongestRead = 4096;

  // Fills all of its range from the disk, or answers false.
  using Loader = std::function<bool(host::FilePosition, Bytes)>;

  ReadCache(host::FilePosition file_size, Loader loader);

  host::FilePosition file_size() const { return file_size_; }
  // The number of bytes read; nothing when the disk failed.
  std::optional<std::size_t> read(host::FilePosition position, Bytes destination);
  void note_write(host::FilePosition position, ByteView written);
  void note_cut(host::FilePosition new_size);

 private:
  static constexpr host::FilePosition kBlockSize = 512;
  static constexpr host::FilePosition kSlots = 8192;
  static constexpr host::FilePosition kBlocksPerLoad = 5;
  static constexpr host::FilePosition kNoBlock = -1;

  host::FilePosition& block_in_slot_of(host::FilePosition block);
  Bytes rest_of_block(host::FilePosition position);
  bool load(host::FilePosition first_block);

  Loader loader_;
  host::FilePosition file_size_;
  // Each block has one slot, by its number. What lies behind the end of the file is zero.
  std::array<host::FilePosition, kSlots> blocks_;
  std::unique_ptr<std::array<Byte, kSlots* kBlockSize>> bytes_ =
      std::make_unique_for_overwrite<std::array<Byte, kSlots * kBlockSize>>();
};

}  // namespace helpcore::platform
