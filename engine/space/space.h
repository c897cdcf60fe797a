// Finds a place for a record and gives it back, during one update. Sizes are those of the data,
// without the record header.
#pragma once

#include <optional>

#include "engine/core/allocator.h"
#include "engine/core/pending_error.h"
#include "engine/file/format.h"
#include "engine/file/update.h"
#include "engine/space/free_space_index.h"

namespace helpcore::engine {

class Space {
 public:
  Space(PendingError& errors, Allocator& allocator, Update& update, bool& index_corrupt)
      : errors_(errors),
        update_(update),
        transaction_(update.transaction()),
        index_(errors, allocator, update, index_corrupt) {}

  // A free extent of just that size, else the front of the smallest one that leaves a free extent
  // over, else the end of the file.
  FilePosition dbv_allocate(std::uint32_t length);
  bool ins_data(FilePosition position, const DbvRecordHeader& header, ByteView data);

  // Merges the record with its free neighbours, and indexes the result or cuts it off the end of
  // the file. False, and nothing changes, when the record is not the one that `ref` names.
  bool free(const DbvRecordRef& ref);

 private:
  // Wider than a key, since lengths from a damaged file add up to anything.
  struct Extent {
    FilePosition position = 0;
    FilePosition size = 0;

    FilePosition tag_position() const { return position + size; }
    FilePosition end() const { return position + kRecordHeaderSize + size; }
    FreeSpaceKey key() const;
  };

  FilePosition take_whole(const Extent& extent);
  FilePosition take_front(const Extent& extent, std::uint32_t size);
  std::optional<Extent> smallest_extent(std::uint32_t size);
  bool is_tagged(const Extent& extent);
  bool dbv_check_free_extent(const Extent& extent);

  bool TESTTOKEN(const DbvRecordHeader& header, const DbvRecordRef& ref);
  void merge_with_next(Extent& extent);
  void merge_with_previous(Extent& extent, const DbvRecordHeader& tag);
  bool claim(const Extent& neighbour);
  void set_free(const Extent& extent);
  bool write_token(const Extent& extent);
  std::optional<DbvRecordHeader> header_at(FilePosition position);

  PendingError& errors_;
  Update& update_;
  Transaction& transaction_;
  FreeSpaceIndex index_;
};

}  // namespace helpcore::engine
