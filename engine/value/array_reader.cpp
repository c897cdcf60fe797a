#include "engine/value/array_reader.h"

#include <algorithm>

#include "engine/value/scalars.h"
#include "host/primitives.h"

namespace helpcore::engine {
namespace {

using host::ItemCell;
using host::ItemType;

constexpr int kLeastKilobytes = 5;
constexpr int kMostKilobytes = 50;
constexpr std::uint16_t kOrdinalWidth = 4;

constexpr ErrorCode kBadItem = corruption(Subcode::kBadElement, Site::kVArrNext, 2);

// The bytes behind a tag, without those of a string. Nothing for a byte that is no tag.
std::optional<std::size_t> payload_size(ArrayTag tag) {
  using enum ArrayTag;
  switch (tag) {
    case kNil:
    case kEmptyString:
    case kTrue:
    case kFalse:
      return 0;
    case kOldUnsigned8:
    case kOldSigned8:
    case kOldLogical:
      return 1;
    case kOldSigned16:
    case kOldUnsigned16:
    case kUnsigned8:
    case kSigned8:
    case kString:
    case kArray:
    case kBackReference:
      return 2;
    case kSigned16:
    case kUnsigned16:
      return 3;
    case kOldSigned32:
    case kOldUnsigned32:
    case kDate:
      return 4;
    case kSigned32:
      return 5;
    case kOldDouble:
    case kOldDate:
      return 8;
    case kDouble:
      return 10;
    case kObject:
      return 2 + kClassNameSize;
  }
  return std::nullopt;
}

// Widths and decimals are stored as one byte, and come back signed.
std::uint16_t read_width(ByteReader& in) { return static_cast<std::uint16_t>(in.i8()); }

// The older tags carry no width.
ItemCell integer_with_width(std::int32_t value, ByteReader& rest) {
  return ItemCell::integer(value,
                           rest.remaining() > 0 ? read_width(rest) : ItemCell::kDefaultWidth);
}

}  // namespace

void ArrayReader::set_buffer_kilobytes(int kilobytes) {
  buffer_kilobytes_ = std::clamp(kilobytes, kLeastKilobytes, kMostKilobytes);
}

void ArrayReader::open(host::FileHandle file, FilePosition position, bool is_object) {
  const bool is_record = has_record_in(file) && position == record_->data_position();
  const StreamPlace place{file, position, is_record ? record_->data_end() : kLargestFile};
  stream_.emplace(host_.memory, buffer_size(), place,
                  is_object ? ArrayTag::kObject : ArrayTag::kArray);
  if (stream_->buffer) return;
  close();
  errors_.dbv_set_error(kAllocationFailed);
}

StreamItem ArrayReader::next() {
  const std::optional<ArrayTag> tag = take_tag();
  const std::optional<std::size_t> size = tag ? payload_size(*tag) : std::nullopt;
  std::array<Byte, kLongestItem> buffer{};
  if (!size || !take(Bytes{buffer}.first(*size))) return fail(kBadItem);

  ByteReader payload{Bytes{buffer}.first(*size)};
  switch (*tag) {
    case ArrayTag::kString:
      return read_string(payload.u16());
    case ArrayTag::kEmptyString:
      return read_string(0);
    case ArrayTag::kArray:
    case ArrayTag::kObject:
      return read_array(payload);
    case ArrayTag::kBackReference:
      return {ItemCell::integer(payload.i16(), kOrdinalWidth), ItemStatus::kBackReference};
    default:
      return {read_element(*tag, payload)};
  }
}

StreamItem ArrayReader::read_string(std::size_t length) {
  if (length > kLongestRead)
    return fail({Generic::kStringOverflow, Subcode::kElementTooLong, Site::kVArrNext, 1});
  if (!take(host_.results._stringNewReturn(length))) return fail(kBadItem);
  return {host_.results.return_item()};
}

StreamItem ArrayReader::read_array(ByteReader& head) {
  const std::size_t count = head.u16();
  if (count > kMostElements) {
    errors_.dbv_set_error({Generic::kLimit, Subcode::kArrayTooLarge, Site::kVArrNext, 0});
    host_.results._arrayNewReturn(0);
    return {host_.results.return_item(), ItemStatus::kError};
  }
  host_.results._arrayNewReturn(count);
  const ItemCell array = host_.results.return_item();
  const std::string_view class_name = text_of(head.bytes(head.remaining()));
  const bool ready = class_name.empty() || classes_.set_class(array, up_to_nul(class_name));
  return {array, ready ? ItemStatus::kArray : ItemStatus::kError};
}

ItemCell ArrayReader::read_element(ArrayTag tag, ByteReader& payload) {
  using enum ArrayTag;
  switch (tag) {
    case kOldUnsigned8:
    case kUnsigned8:
      return integer_with_width(payload.u8(), payload);
    case kOldSigned8:
    case kSigned8:
      return integer_with_width(payload.i8(), payload);
    case kOldUnsigned16:
    case kUnsigned16:
      return integer_with_width(payload.u16(), payload);
    case kOldSigned16:
    case kSigned16:
      return integer_with_width(payload.i16(), payload);
    case kOldSigned32:
    case kOldUnsigned32:
    case kSigned32:
      return integer_with_width(payload.i32(), payload);
    case kOldDouble:
      return {ItemType::kDouble, 0, host_.settings.decimals(), payload.u64()};
    case kDouble:
      return {ItemType::kDouble, read_width(payload), read_width(payload), payload.u64()};
    case kOldDate:
      host_.results._retds(text_of(payload.bytes(payload.remaining())));
      return host_.results.return_item();
    case kDate:
      return ItemCell::date(payload.u32());
    case kOldLogical:
      return ItemCell::logical(payload.u8() != 0);
    case kTrue:
    case kFalse:
      return ItemCell::logical(tag == kTrue);
    default:
      return {};
  }
}

StreamItem ArrayReader::fail(ErrorCode code) {
  errors_.dbv_set_error(code);
  return {{}, ItemStatus::kError};
}

bool ArrayReader::has_record_in(host::FileHandle file) const {
  return record_ != nullptr && record_->file().handle() == file;
}

std::optional<ArrayTag> ArrayReader::take_tag() {
  if (!stream_) return std::nullopt;
  if (stream_->top_tag) return std::exchange(stream_->top_tag, std::nullopt);
  std::array<Byte, 1> tag{};
  if (!take(tag)) return std::nullopt;
  return ArrayTag{tag[0]};
}

// False when the stream ends before `destination` is full.
bool ArrayReader::take(Bytes destination) {
  Stream& stream = *stream_;
  const host::SegmentLock lock{host_.memory, stream.buffer.handle()};
  if (!lock) return false;
  const Bytes buffer = lock.bytes();
  while (!destination.empty()) {
    if (stream.used == stream.filled) {
      if (destination.size() >= buffer.size()) return read_on(destination) == destination.size();
      stream.used = 0;
      stream.filled = read_on(buffer);
      if (stream.filled == 0) return false;
    }
    const std::size_t count = std::min(destination.size(), stream.filled - stream.used);
    far_memmove(destination, buffer.subspan(stream.used, count));
    stream.used += count;
    destination = destination.subspan(count);
  }
  return true;
}

std::size_t ArrayReader::read_on(Bytes destination) {
  StreamPlace& unread = stream_->unread;
  const auto wanted = std::min<FilePosition>(std::ssize(destination), unread.end - unread.start);
  destination = destination.first(static_cast<std::size_t>(wanted));
  const bool is_record = has_record_in(unread.file) && unread.end == record_->data_end();
  const std::size_t count = is_record ? record_->read(unread.start, destination).count
                                      : host_.files.read_at(unread.file, unread.start, destination);
  unread.start += static_cast<FilePosition>(count);
  return count;
}

}  // namespace helpcore::engine
