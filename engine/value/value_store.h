// Stores, replaces and deletes values. Each is one update: where it fails, the old value is still
// there and its pointer still good.
#pragma once

#include <optional>
#include <string_view>

#include "engine/compress/compression.h"
#include "engine/core/allocator.h"
#include "engine/core/pending_error.h"
#include "engine/core/serial_counter.h"
#include "engine/file/open_files.h"
#include "engine/file/update.h"
#include "engine/space/space.h"
#include "engine/value/array_writer.h"
#include "host/items.h"

namespace helpcore::engine {

// How a string is to be stored.
struct StorageChoice {
  CompressionMethod method = CompressionMethod::kPlain;
  std::optional<std::string_view> table;
};

class ValueStore {
 public:
  struct Needs {
    host::Items& items;
    PendingError& errors;
    Allocator& allocator;
    SerialCounter& serials;
    OpenFiles& files;
    Updates& updates;
    Compression& compression;
    const Classes& classes;
    const ArrayWriter& array_writer;
  };

  explicit ValueStore(const Needs& needs) : use_(needs) {}

  // Stores `value` in place of `old`, whose offset is 0 when there is none. An error may be pending
  // although the value was stored.
  std::optional<DbvRecordRef> dbv_store_value(int area, const host::ItemCell& value,
                                              const DbvRecordRef& old, const StorageChoice& choice);
  bool remove(int area, const DbvRecordRef& ref);

  // Answers the top pointer, and replaces it when `replacement` is given.
  std::optional<DbvRecordRef> topptr(int area, std::optional<std::string_view> replacement);

 private:
  std::optional<DbvRecordRef> replace_stream(int area, DbvValueType type, ByteView data,
                                             const DbvRecordRef& old, const StorageChoice& choice);
  std::optional<DbvRecordRef> write_scalar(const DbvFile& file, DbvValueType type, ByteView data,
                                           const DbvRecordRef& old);
  std::optional<DbvRecordRef> REPLACE_ARRAY(int area, const host::ItemCell& array,
                                            const DbvRecordRef& old);
  void recover(int area);
  Space space_in(Update& update) { return {use_.errors, use_.allocator, update, index_corrupt_}; }

  Needs use_;
  // Never cleared: once set, every scalar store ends by resetting the index of its file.
  bool index_corrupt_ = false;
};

}  // namespace helpcore::engine
