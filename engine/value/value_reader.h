// Reads values back. It takes no lock: in a shared file it notices instead that a record was
// replaced while it was being read.
#pragma once

#include <optional>

#include "engine/compress/compression.h"
#include "engine/core/allocator.h"
#include "engine/core/pending_error.h"
#include "engine/file/dbv_file.h"
#include "engine/file/record.h"
#include "engine/value/array_reader.h"
#include "host/host.h"

namespace helpcore::engine {

// Which bytes of a plain string to read.
struct Stretch {
  std::int64_t start = 0;   // from 0, or from the end with -2 for the last byte
  std::int64_t length = 0;  // 0 for all the rest
};

class ValueReader {
 public:
  ValueReader(const host::Host& host, PendingError& errors, Allocator& allocator,
              Compression& compression, ArrayReader& array_reader)
      : host_(host),
        errors_(errors),
        allocator_(allocator),
        compression_(compression),
        array_reader_(array_reader) {}

  // `file` is the one open in `area`. NIL, with an error, on failure.
  host::ItemCell retrieve(int area, const DbvFile& file, const DbvRecordRef& ref, Stretch stretch);

 private:
  // The bytes lie in the block, or in the caller's own buffer.
  struct Delivery {
    Block block;
    ByteView bytes;
  };

  host::ItemCell read_value(int area, Record& record, Stretch stretch);
  host::ItemCell read_string(Record& record, Stretch stretch);
  host::ItemCell read_scalar(Record& record, std::size_t size);
  host::ItemCell rebuild_array(int area, Record& record);

  std::optional<Delivery> retrieve_stream(Record& record, Stretch stretch, Bytes destination);
  std::optional<Delivery> expand(Record& record);
  Block allocate(std::size_t size, std::int16_t error_position);
  static bool read(Record& record, std::int64_t start, Bytes destination,
                   std::int16_t error_position);
  host::ItemCell fail(ErrorCode code);

  const host::Host& host_;
  PendingError& errors_;
  Allocator& allocator_;
  Compression& compression_;
  ArrayReader& array_reader_;
};

}  // namespace helpcore::engine
