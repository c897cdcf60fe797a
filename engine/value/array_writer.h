// Writes an array or an object as one record. A first pass measures the stream, so that space is
// taken once, and refuses what could not be read back.
#pragma once

#include <optional>

#include "engine/core/allocator.h"
#include "engine/core/pending_error.h"
#include "engine/file/format.h"
#include "engine/file/transaction.h"
#include "engine/value/classes.h"
#include "host/items.h"

namespace helpcore::engine {

class ArrayWriter {
 public:
  ArrayWriter(host::Items& items, PendingError& errors, Allocator& allocator,
              const Classes& classes)
      : items_(items), errors_(errors), allocator_(allocator), classes_(classes) {}

  // The length of the record's data, or nothing with an error.
  std::optional<std::uint32_t> arr_measure(const host::ItemCell& array) const;
  // `header` carries the measured length.
  bool arr_write_record(Transaction& transaction, FilePosition position,
                        const DbvRecordHeader& header, const host::ItemCell& array) const;

  // Whether an array met again becomes a back-reference, or is written in full once more.
  bool tracking() const { return tracking_; }
  void set_tracking(bool on) { tracking_ = on; }

 private:
  host::Items& items_;
  PendingError& errors_;
  Allocator& allocator_;
  const Classes& classes_;
  bool tracking_ = true;
};

}  // namespace helpcore::engine
