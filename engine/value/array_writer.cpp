#include "engine/value/array_writer.h"

#include <algorithm>
#include <limits>
#include <new>
#include <unordered_map>
#include <utility>

#include "engine/value/array_stream.h"
#include "engine/value/scalars.h"
#include "host/primitives.h"

namespace helpcore::engine {
namespace {

using host::ItemCell;
using host::ItemType;

constexpr int kMostLevels = 256;  // below the top array

constexpr ErrorCode kTooLarge{Generic::kLimit, Subcode::kArrayTooLarge, Site::kReplaceArray, 2};
constexpr ErrorCode kStringTooLong{Generic::kStringOverflow, Subcode::kElementTooLong,
                                   Site::kReplaceArray, 2};
constexpr ErrorCode kHeaderNotWritten = write_failed(Site::kInitFile, 0);
constexpr ErrorCode kWrongLength = corruption(Subcode::kStreamLength, Site::kFlushBuff, 1);

// Where a pass sends the stream. False ends the pass.
class Sink {
 public:
  virtual ~Sink() = default;

  virtual bool put(ByteView bytes) = 0;
  virtual bool put_text(ByteView text) = 0;
  virtual bool end_element() = 0;
  virtual std::string class_name(const ItemCell& object) = 0;
};

class Counter final : public Sink {
 public:
  explicit Counter(PendingError& errors) : errors_(errors) {}

  FilePosition total() const { return total_; }

  // Without tracking, a few arrays that share one another can make a stream of any length.
  bool put(ByteView bytes) override {
    total_ += std::ssize(bytes);
    if (total_ > kLargestFile) errors_.dbv_set_error(kHeaderNotWritten);
    return total_ <= kLargestFile;
  }
  bool put_text(ByteView text) override { return put(text); }
  bool end_element() override { return true; }
  std::string class_name(const ItemCell& /*object*/) override { return {}; }

 private:
  PendingError& errors_;
  FilePosition total_ = 0;
};

// Gathers small items in a buffer, and passes long strings to the file as they are.
class RecordSink final : public Sink {
 public:
  RecordSink(Transaction& transaction, const Classes& classes)
      : transaction_(transaction), classes_(classes) {}

  bool INIT_BUFF(Allocator& allocator) {
    buffer_ = allocator.dbv_alloc(kBufferSize, BlockKind::kWorkArea);
    if (!buffer_) transaction_.fail(out_of_memory(Site::kInitBuff, 1));
    out_ = ByteWriter{buffer_.bytes()};
    return !transaction_.failed();
  }

  bool INIT_FILE(FilePosition position, const DbvRecordHeader& header) {
    start_ = position_ = position + kRecordHeaderSize;
    end_ = start_ + header.length;
    if (end_ > kLargestFile) transaction_.fail(kHeaderNotWritten);
    return transaction_.write(position, encoded(header), kHeaderNotWritten);
  }

  bool FLUSH_BUFF() {
    if (position_ == start_ && out_.written().size() < DbvRecordHeader::kLeastData)
      out_.fill(DbvRecordHeader::kLeastData - out_.written().size(), 0);
    if (flush(write_failed(Site::kFlushBuff, 0)) && position_ != end_)
      transaction_.fail(kWrongLength);
    return !transaction_.failed();
  }

  bool put(ByteView bytes) override {
    if (bytes.size() > out_.remaining() && !flush(kNotWritten)) return false;
    out_.bytes(bytes);
    return true;
  }
  bool put_text(ByteView text) override {
    if (text.size() + kRoomBehindText <= out_.remaining()) return put(text);
    return flush(kWrongLength) && write(text, kWrongLength);
  }
  bool end_element() override { return out_.remaining() >= kRoomForElement || flush(kNotWritten); }
  std::string class_name(const ItemCell& object) override { return classes_.class_name(object); }

 private:
  static constexpr std::size_t kBufferSize = 2048;
  static constexpr std::size_t kRoomForElement = 20;
  static constexpr std::size_t kRoomBehindText = 10;
  static constexpr ErrorCode kNotWritten = write_failed(Site::kArrPutGuts, 0);

  bool flush(ErrorCode code) {
    const ByteView gathered = std::exchange(out_, ByteWriter{buffer_.bytes()}).written();
    return gathered.empty() || write(gathered, code);
  }

  // A class hook could make the array grow after it was measured; the next record must not suffer.
  bool write(ByteView bytes, ErrorCode code) {
    const FilePosition position = std::exchange(position_, position_ + std::ssize(bytes));
    if (position_ > end_) transaction_.fail(kWrongLength);
    return transaction_.write(position, bytes, code);
  }

  Transaction& transaction_;
  const Classes& classes_;
  Block buffer_;
  ByteWriter out_{{}};
  FilePosition start_ = 0;
  FilePosition position_ = 0;
  FilePosition end_ = 0;
};

using ItemBuffer = std::array<Byte, kLongestItem>;

void put_tag(ByteWriter& out, ArrayTag tag) { out.u8(static_cast<Byte>(tag)); }

bool fits_in_bits(std::int32_t value, int bits) {
  const std::uint32_t shifted = dbv_shl32(static_cast<std::uint32_t>(value), 32 - bits);
  return dbv_sar32(static_cast<std::int32_t>(shifted), 32 - bits) == value;
}

void encode_integer(ByteWriter& out, const ItemCell& cell) {
  const std::int32_t value = cell.as_integer();
  if (fits_in_bits(value, 8)) {
    put_tag(out, value < 0 ? ArrayTag::kSigned8 : ArrayTag::kUnsigned8);
    out.u8(static_cast<Byte>(value));
  } else if (fits_in_bits(value, 16)) {
    put_tag(out, value < 0 ? ArrayTag::kSigned16 : ArrayTag::kUnsigned16);
    out.u16(static_cast<std::uint16_t>(value));
  } else {
    put_tag(out, ArrayTag::kSigned32);
    out.i32(value);
  }
  out.u8(static_cast<Byte>(cell.width));
}

// Anything but a string or an array.
ByteView encode_item(const ItemCell& cell, ItemBuffer& buffer) {
  ByteWriter out{buffer};
  switch (cell.type) {
    case ItemType::kInteger:
      encode_integer(out, cell);
      break;
    case ItemType::kDouble:
      put_tag(out, ArrayTag::kDouble);
      out.u8(static_cast<Byte>(cell.width));
      out.u8(static_cast<Byte>(cell.decimals));
      out.u64(cell.value);
      break;
    case ItemType::kDate:
      put_tag(out, ArrayTag::kDate);
      out.u32(cell.as_day_number());
      break;
    case ItemType::kLogical:
      put_tag(out, cell.as_logical() ? ArrayTag::kTrue : ArrayTag::kFalse);
      break;
    default:
      put_tag(out, ArrayTag::kNil);
  }
  return out.written();
}

// One walk over an array. Both passes are this walk, so they cannot disagree.
class Pass {
 public:
  Pass(host::Items& items, PendingError& errors, const Classes& classes, bool tracking, Sink& sink)
      : items_(items), errors_(errors), classes_(classes), tracking_(tracking), sink_(sink) {}

  bool ARRPUT_GUTS(const ItemCell& array, int level = 0) {
    const std::size_t count = items_._arrayLen(array);
    if (count > kMostElements || level > kMostLevels) return refuse(kTooLarge);
    arr_seen_add(array);
    if (!put_number(count) || (classes_.dbv_is_object(array) && !put_class_name(array)))
      return false;
    for (std::size_t element = 1; element <= count; ++element)
      if (!put_element(items_._arrayGetItem(array, element), level) || !sink_.end_element())
        return false;
    return true;
  }

 private:
  bool put_element(const ItemCell& cell, int level) {
    if (cell.is_string()) return put_string(items_._itemStringPtr(cell));
    if (cell.type == ItemType::kArray) return put_nested(cell, level + 1);
    ItemBuffer buffer;
    return sink_.put(encode_item(cell, buffer));
  }

  bool put_string(std::string_view text) {
    if (text.empty()) return put(ArrayTag::kEmptyString);
    if (text.size() > kLongestRead) return refuse(kStringTooLong);
    return put(ArrayTag::kString) && put_number(text.size()) && sink_.put_text(bytes_of(text));
  }

  bool put_nested(const ItemCell& array, int level) {
    if (const std::optional<std::size_t> ordinal = arr_seen_find(array)) {
      if (*ordinal > std::numeric_limits<std::uint16_t>::max()) return refuse(kTooLarge);
      return put(ArrayTag::kBackReference) && put_number(*ordinal);
    }
    return put(classes_.dbv_is_object(array) ? ArrayTag::kObject : ArrayTag::kArray) &&
           ARRPUT_GUTS(array, level);
  }

  bool put_class_name(const ItemCell& object) {
    const std::string name = sink_.class_name(object);
    std::array<Byte, kClassNameSize> field{};
    far_memmove(field, bytes_of(up_to_nul(name).substr(0, field.size() - 1)));
    return sink_.put(field);
  }

  bool put(ArrayTag tag) { return sink_.put(std::array{static_cast<Byte>(tag)}); }

  bool put_number(std::size_t number) {
    std::array<Byte, sizeof(std::uint16_t)> field{};
    ByteWriter{field}.u16(static_cast<std::uint16_t>(number));
    return sink_.put(field);
  }

  void arr_seen_add(const ItemCell& array) {
    if (tracking_) seen_.emplace(array.identity(), seen_.size() + 1);
  }

  std::optional<std::size_t> arr_seen_find(const ItemCell& array) const {
    const auto found = seen_.find(array.identity());
    if (found == seen_.end()) return std::nullopt;
    return found->second;
  }

  bool refuse(ErrorCode code) {
    errors_.dbv_set_error(code);
    return false;
  }

  host::Items& items_;
  PendingError& errors_;
  const Classes& classes_;
  bool tracking_;
  Sink& sink_;
  std::unordered_map<const void*, std::size_t> seen_;
};

}  // namespace

std::optional<std::uint32_t> ArrayWriter::arr_measure(const ItemCell& array) const {
  Counter counter{errors_};
  try {
    if (!Pass{items_, errors_, classes_, tracking_, counter}.ARRPUT_GUTS(array))
      return std::nullopt;
  } catch (const std::bad_alloc&) {
    errors_.dbv_set_error(kAllocationFailed);
    return std::nullopt;
  }
  return std::max(static_cast<std::uint32_t>(counter.total()), DbvRecordHeader::kLeastData);
}

bool ArrayWriter::arr_write_record(Transaction& transaction, FilePosition position,
                                   const DbvRecordHeader& header, const ItemCell& array) const {
  RecordSink sink{transaction, classes_};
  return sink.INIT_BUFF(allocator_) && sink.INIT_FILE(position, header) &&
         Pass{items_, errors_, classes_, tracking_, sink}.ARRPUT_GUTS(array) && sink.FLUSH_BUFF();
}

}  // namespace helpcore::engine
