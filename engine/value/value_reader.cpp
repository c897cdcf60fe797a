/*
 * Turns a stored record back into an item. retrieve loads the header and read_value picks a path
 * by type: strings and scalars fetch their bytes through retrieve_stream, which passes compressed
 * data on to expand, while arrays and objects are rebuilt by a function called in the evaluator.
 * The steps that fail set an error and hand back an empty item or an empty optional. Whether the
 * record was disturbed is asked only after the value has been read.
 */
#include "engine/value/value_reader.h"

#include <algorithm>
#include <utility>

#include "engine/value/scalars.h"

namespace helpcore::engine {
namespace {

using host::ItemCell;

constexpr std::string_view kArrayFunction = "V_ARRAY_RE";

constexpr ErrorCode kWrongRecord = corruption(Subcode::kBadRecordHeader, Site::kVRetrieve, 3);
constexpr ErrorCode kUnreadable = corruption(Subcode::kBadType, Site::kVRetrieve, 8);

// A start beyond the end counts as the first byte, and so does one before the beginning.
Stretch within(Stretch stretch, std::int64_t data_length) {
  // With 10 bytes of data, a start of -2 becomes -2 + 10 + 1 = 9, the last byte, and -1 becomes
  // 10, just past it. A start of 10 is kept and leaves nothing to read; 11 goes back to 0.
  std::int64_t start = stretch.start < 0 ? stretch.start + data_length + 1 : stretch.start;
  if (start < 0 || start > data_length) start = 0;
  const std::int64_t rest = data_length - start;
  // A negative length gives nothing, and one that is too long is cut: 20 bytes from start 4 of 10
  // become 6.
  return {start, stretch.length == 0 ? rest : std::clamp<std::int64_t>(stretch.length, 0, rest)};
}

}  // namespace

ItemCell ValueReader::retrieve(int area, const DbvFile& file, const DbvRecordRef& ref,
                               Stretch stretch) {
  const std::optional<DbvRecordHeader> header = file.dbv_record_header(ref);
  if (!header) return fail(kWrongRecord);
  Record record{file, ref, *header};
  ItemCell value = read_value(area, record, stretch);
  // This check has to follow the read, since a replacement can come at any point during it. A
  // value that was read without trouble is dropped here all the same.
  if (record.was_disturbed()) return fail(kWrongRecord);
  return value;
}

ItemCell ValueReader::read_value(int area, Record& record, Stretch stretch) {
  // A header of default values is taken as a string before its type is looked at, and the caller's
  // stretch does not count.
  if (record.header() == DbvRecordHeader{}) return read_string(record, {});
  if (const auto size = scalar_size(record.header())) return read_scalar(record, *size);
  switch (record.header().kind()) {
    case DbvValueType::kString:
      return read_string(record, stretch);
    case DbvValueType::kOldArray:
    case DbvValueType::kArray:
    case DbvValueType::kObject:
      return rebuild_array(area, record);
    case DbvValueType::kNil:
      return {};
    default:
      return fail(kUnreadable);
  }
}

ItemCell ValueReader::read_string(Record& record, Stretch stretch) {
  const std::optional<Delivery> delivery = retrieve_stream(record, stretch, {});
  if (!delivery) return {};
  host_.results._retclen(text_of(delivery->bytes));
  return host_.results.return_item();
}

ItemCell ValueReader::read_scalar(Record& record, std::size_t size) {
  // Holds the largest size that scalar_size gives, so a plain scalar needs no block from the
  // allocator.
  ScalarBuffer buffer;
  const std::optional<Delivery> delivery =
      retrieve_stream(record, {0, static_cast<std::int64_t>(size)}, buffer);
  if (!delivery) return {};
  // within cuts the stretch to the length in the header, so a damaged record can deliver less than
  // was asked for: an integer record of 4 bytes gives 4 of the 6 needed.
  if (delivery->bytes.size() < size) return fail(kUnreadable);
  return decode_scalar(record.header().kind(), delivery->bytes.first(size),
                       host_.settings.decimals());
}

ItemCell ValueReader::rebuild_array(int area, Record& record) {
  host::Evaluator& evaluator = host_.evaluator;
  const std::optional<host::Symbol> function = evaluator._symFindOrAdd(kArrayFunction);
  if (!function) {
    errors_.dbv_set_error_text(
        {Generic::kMissingFunction, Subcode::kNoArrayFunction, Site::kVRetrieve, 4},
        kArrayFunction);
    return {};
  }
  // The scope must last until the evaluator call returns, because the rebuilding function takes
  // its elements from the array reader while it runs.
  const ArrayReader::RecordScope scope{array_reader_, record};
  evaluator._stackPushSymbol(*function);
  evaluator._stackPushItem({});
  evaluator._stackPushInt(static_cast<std::int16_t>(area));
  evaluator._stackPushLong(static_cast<std::int32_t>(record.data_position()));
  evaluator._stackPushLogical(record.header().kind() == DbvValueType::kObject);
  evaluator._stackPushLogical(record.header().is_compressed());
  // The count must match the arguments pushed after the empty item: area, data position, object
  // flag and compression flag.
  evaluator._stackCall(4);
  if (host_.results.return_item().type == host::ItemType::kLogical)
    return fail({Generic::kDataType, Subcode::kArrayNotRebuilt, Site::kVRetrieve, 5});
  return host_.results.return_item();
}

// A compressed value comes whole, whatever the stretch.
std::optional<ValueReader::Delivery> ValueReader::retrieve_stream(Record& record, Stretch stretch,
                                                                  Bytes destination) {
  stretch = within(stretch, record.header().length);
  const auto length = static_cast<std::size_t>(stretch.length);
  // Tested after the stretch is cut, so a longer string can still be read in parts: of 65535
  // bytes, one read takes 65518 and a second the last 17. The test also comes before the branch
  // for compressed data, whose stored length is therefore bound by it too.
  if (length > kLongestRead) {
    fail({Generic::kStringOverflow, Subcode::kInvalidParameter, Site::kRetrieveStream, 6});
    return std::nullopt;
  }
  if (record.header().is_compressed()) return expand(record);

  Block block;
  if (length > destination.size()) {
    block = allocate(length, 4);
    if (!block) return std::nullopt;
    destination = block.bytes();
  }
  if (!read(record, stretch.start, destination.first(length), 5)) return std::nullopt;
  // The view was taken before the block is moved, so moving a Block must leave its bytes where
  // they are.
  return Delivery{std::move(block), destination.first(length)};
}

std::optional<ValueReader::Delivery> ValueReader::expand(Record& record) {
  const std::size_t length = record.header().length;
  // Refuses a length that cannot hold the prefix, or that exceeds the work area for the longest
  // string, before any memory is taken for it.
  if (length < CompressedValue::kSize || length > Compression::work_area_size(kLongestString)) {
    fail(kUnreadable);
    return std::nullopt;
  }
  const Block stored = allocate(length, 3);
  if (!stored || !read(record, 0, stored.bytes(), 2)) return std::nullopt;

  ByteReader in{stored.bytes()};
  const CompressedValue prefix = CompressedValue::decode(in);
  // The size of the expanded value comes from the prefix in the record, not from the header, which
  // has only the compressed length.
  Block block = allocate(prefix.length, 1);
  if (!block) return std::nullopt;
  const Bytes value = block.bytes();
  if (compression_.dbv_expand_value(value, in.bytes(in.remaining()), prefix.method))
    return Delivery{std::move(block), value};
  if (!errors_.pending()) fail(kUnreadable);  // else the coder was short of memory
  return std::nullopt;
}

Block ValueReader::allocate(std::size_t size, std::int16_t error_position) {
  Block block = allocator_.dbv_alloc(size, BlockKind::kWorkArea);
  if (!block) errors_.dbv_set_error(out_of_memory(Site::kRetrieveStream, error_position));
  return block;
}

bool ValueReader::read(Record& record, std::int64_t start, Bytes destination,
                       std::int16_t error_position) {
  // The start counts from the record's data, not from the beginning of the file. The error
  // position tells the callers' reads apart: 5 for a plain value, 2 for a compressed one.
  const IoResult result = record.read(record.data_position() + start, destination);
  if (!result)
    record.file().set_error(read_failed(Site::kRetrieveStream, error_position), result.error);
  return result.whole;
}

ItemCell ValueReader::fail(ErrorCode code) {
  errors_.dbv_set_error(code);
  return {};
}

}  // namespace helpcore::engine
