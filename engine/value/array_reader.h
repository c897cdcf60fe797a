// Hands the application an array stream item by item; putting the array together is left to it. The
// reader needs only a file handle, keeps its own position, and records errors without raising them.
#pragma once

#include <optional>
#include <utility>

#include "engine/core/pending_error.h"
#include "engine/file/format.h"
#include "engine/file/record.h"
#include "engine/value/array_stream.h"
#include "engine/value/classes.h"
#include "host/host.h"

namespace helpcore::engine {

enum class ItemStatus : std::int16_t {
  kElement = 0,
  kArray = 1,  // an array of NIL elements, whose items come next
  kError = 2,
  kBackReference = 3,  // the number of an array that has begun before
};

struct StreamItem {
  host::ItemCell value;
  ItemStatus status = ItemStatus::kElement;
};

struct StreamPlace {
  host::FileHandle file = host::kNoFile;
  FilePosition start = 0;
  FilePosition end = 0;
};

class ArrayReader {
 public:
  // While it lives, a stream opened at the start of this record is read through the record and ends
  // with it. Otherwise a damaged count would turn the next record's bytes into elements.
  class RecordScope {
   public:
    RecordScope(ArrayReader& reader, Record& record)
        : reader_(reader), outer_(std::exchange(reader.record_, &record)) {}
    ~RecordScope() { reader_.record_ = outer_; }
    RecordScope(const RecordScope&) = delete;
    RecordScope& operator=(const RecordScope&) = delete;

   private:
    ArrayReader& reader_;
    Record* outer_;
  };

  ArrayReader(const host::Host& host, PendingError& errors, const Classes& classes)
      : host_(host), errors_(errors), classes_(classes) {}

  // Ends the stream that was open.
  void open(host::FileHandle file, FilePosition position, bool is_object);
  StreamItem next();
  void close() { stream_.reset(); }

  // The search takes its buffer of the same size.
  int buffer_kilobytes() const { return buffer_kilobytes_; }
  std::size_t buffer_size() const { return static_cast<std::size_t>(buffer_kilobytes_) * 1024; }
  void set_buffer_kilobytes(int kilobytes);

 private:
  struct Stream {
    Stream(host::Memory& memory, std::size_t buffer_size, StreamPlace place, ArrayTag tag)
        : buffer(memory, buffer_size), unread(place), top_tag(tag) {}

    host::Segment buffer;
    StreamPlace unread;
    // The stream has no tag for the top array, which is read like a nested one all the same.
    std::optional<ArrayTag> top_tag;
    std::size_t used = 0;
    std::size_t filled = 0;
  };

  bool has_record_in(host::FileHandle file) const;
  std::optional<ArrayTag> take_tag();
  bool take(Bytes destination);
  std::size_t read_on(Bytes destination);

  StreamItem read_string(std::size_t length);
  StreamItem read_array(ByteReader& head);
  host::ItemCell read_element(ArrayTag tag, ByteReader& payload);
  StreamItem fail(ErrorCode code);

  const host::Host& host_;
  PendingError& errors_;
  const Classes& classes_;
  int buffer_kilobytes_ = 10;
  Record* record_ = nullptr;
  std::optional<Stream> stream_;
};

}  // namespace helpcore::engine
