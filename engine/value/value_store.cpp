/*
 * Stores values as records and hands back the references to them. dbv_store_value picks the record
 * type, then sends arrays to REPLACE_ARRAY and the rest through replace_stream, which may compress
 * a string, to write_scalar. Changes are made in a function passed to the updates object, and a
 * new reference goes out only when that run succeeds. The space objects share index_corrupt_; if
 * it is set after a scalar store, recover resets the free space index in a second update.
 */
#include "engine/value/value_store.h"

#include "engine/file/pointer.h"
#include "engine/value/scalars.h"

namespace helpcore::engine {
namespace {

using host::ItemCell;
using host::ItemType;

// A code block is stored as NIL. Nothing for a type that has no stored form.
std::optional<DbvValueType> record_type_of(const ItemCell& value) {
  switch (value.type) {
    case ItemType::kNil:
    case ItemType::kBlock:
      return DbvValueType::kNil;
    case ItemType::kCharacter:
    case ItemType::kMemo:
      return DbvValueType::kString;
    case ItemType::kInteger:
      return DbvValueType::kInteger;
    case ItemType::kDouble:
      return DbvValueType::kNumeric;
    case ItemType::kDate:
      return DbvValueType::kDate;
    case ItemType::kLogical:
      return DbvValueType::kLogical;
    case ItemType::kArray:
      return DbvValueType::kArray;
  }
  // Reached when the cell's type is a number that none of the cases names.
  return std::nullopt;
}

// A replacement takes the serial after that of the old record, so 7 is followed by 8. The new
// serial goes into both the header and the reference, and a pointer kept from before the change no
// longer matches even if the record lands at the same offset.
Byte next_serial(Byte serial) { return static_cast<Byte>(serial + 1); }

DbvRecordRef ref_to(FilePosition position, const DbvRecordHeader& header) {
  return {static_cast<std::uint32_t>(position), header.serial, header.type};
}

}  // namespace

std::optional<DbvRecordRef> ValueStore::dbv_store_value(int area, const ItemCell& value,
                                                        const DbvRecordRef& old,
                                                        const StorageChoice& choice) {
  const std::optional<DbvValueType> type = record_type_of(value);
  if (!type) {
    use_.errors.dbv_set_error_item(invalid_parameter(Site::kVReplace, 2), value);
    return std::nullopt;
  }
  // Arrays leave here without the storage choice, which only strings use.
  if (type == DbvValueType::kArray) return REPLACE_ARRAY(area, value, old);

  // Must outlive the call to replace_stream, because the data of a scalar is a view into it.
  ScalarBuffer buffer;
  const ByteView data =
      value.is_string() ? bytes_of(use_.items._itemStringPtr(value)) : encode_scalar(value, buffer);
  // The limit is on the string before compression: 65535 bytes pass and 65536 are refused, however
  // well they would compress.
  if (data.size() > kLongestString) {
    use_.errors.dbv_set_error(
        {Generic::kStringOverflow, Subcode::kInvalidParameter, Site::kVReplace, 2});
    return std::nullopt;
  }
  return replace_stream(area, *type, data, old, choice);
}

std::optional<DbvRecordRef> ValueStore::replace_stream(int area, DbvValueType type, ByteView data,
                                                       const DbvRecordRef& old,
                                                       const StorageChoice& choice) {
  const std::optional<DbvFile> file = use_.files.require(
      area, no_open_file(Site::kReplaceStream, 0), area_without_file(Site::kReplaceStream, 1));
  if (!file) return std::nullopt;

  // Declared outside the branch because data may point into it until write_scalar has finished.
  Block work_area;
  if (type == DbvValueType::kString && !data.empty() &&
      choice.method != CompressionMethod::kPlain) {
    work_area =
        use_.allocator.dbv_alloc(Compression::work_area_size(data.size()), BlockKind::kWorkArea);
    // Without memory for the work area the store fails; it does not fall back to the plain form.
    // That fallback is kept for a compressed result that is too long to be read.
    if (!work_area) {
      use_.errors.dbv_set_error(out_of_memory(Site::kReplaceStream, 2));
      return std::nullopt;
    }
    const ByteView compressed =
        use_.compression.dbv_compress_value(work_area.bytes(), data, choice.method, choice.table);
    // A compressed record is read in one go or not at all; a plain one can be read in stretches.
    if (compressed.size() <= kLongestRead) {
      type = DbvValueType::kCompressedString;
      data = compressed;
    }
  }
  const std::optional<DbvRecordRef> stored = write_scalar(*file, type, data, old);
  // Runs after the store's own update has ended, so trouble in the recovery does not take the new
  // reference away.
  if (stored && index_corrupt_) recover(area);
  return stored;
}

std::optional<DbvRecordRef> ValueStore::write_scalar(const DbvFile& file, DbvValueType type,
                                                     ByteView data, const DbvRecordRef& old) {
  DbvRecordRef stored;
  const bool done = use_.updates.run(file, [&](Update& update) {
    Space space = space_in(update);
    // An old record that cannot be released leaves its error, and the new value is still saved.
    if (old.offset != 0) space.free(old);
    // A replacement goes on from the old record's serial; only a value without an old record draws
    // a new one from the counter.
    const Byte serial = old.offset != 0 ? old.serial : use_.serials.advance();
    use_.serials.restart_at_top();

    // NIL takes no record. Its reference has a reserved offset instead, and remove knows to free
    // nothing for it.
    if (type == DbvValueType::kNil) stored = {DbvRecordRef::kNilOffset, serial, type};
    // For an empty string the reference stays in its default state and no record is written. The
    // old record has been released by now, so replacing a value with an empty one still gives its
    // space back.
    if (data.empty()) return true;
    const DbvRecordHeader header{static_cast<std::uint32_t>(data.size()), next_serial(serial),
                                 type};
    const FilePosition position = space.dbv_allocate(header.length);
    stored = ref_to(position, header);
    return space.ins_data(position, header, data);
  });
  return done ? std::optional{stored} : std::nullopt;
}

std::optional<DbvRecordRef> ValueStore::REPLACE_ARRAY(int area, const ItemCell& array,
                                                      const DbvRecordRef& old) {
  const std::optional<DbvFile> file = use_.files.require(area, no_open_file(Site::kReplaceArray, 1),
                                                         area_without_file(Site::kReplaceArray, 0));
  // Measured before the update starts, so an array that cannot be stored is refused while the old
  // record is still untouched.
  const std::optional<std::uint32_t> length =
      file ? use_.array_writer.arr_measure(array) : std::nullopt;
  if (!length) return std::nullopt;
  const DbvValueType type =
      use_.classes.dbv_is_object(array) ? DbvValueType::kObject : DbvValueType::kArray;

  DbvRecordRef stored;
  const bool done = use_.updates.run(*file, [&](Update& update) {
    Space space = space_in(update);
    // Stricter than write_scalar: if the old record cannot be released, the array is not stored.
    if (old.offset != 0 && !space.free(old)) return false;
    const Byte serial = old.offset != 0 ? old.serial : use_.serials.advance();

    const DbvRecordHeader header{*length, next_serial(serial), type};
    const FilePosition position = space.dbv_allocate(header.length);
    stored = ref_to(position, header);
    // The header already holds the measured length, so the array must not change between measuring
    // and writing.
    return use_.array_writer.arr_write_record(update.transaction(), position, header, array);
  });
  return done ? std::optional{stored} : std::nullopt;
}

bool ValueStore::remove(int area, const DbvRecordRef& ref) {
  const std::optional<DbvFile> file =
      use_.files.require(area, no_open_file(Site::kFree, 0), area_without_file(Site::kFree, 0));
  return file && use_.updates.run(*file, [&](Update& update) {
    // Empty and NIL references own no record. Deleting one succeeds without freeing anything,
    // though an update is still run and can fail.
    return ref.is_empty() || ref.is_nil() || space_in(update).free(ref);
  });
}

std::optional<DbvRecordRef> ValueStore::topptr(int area,
                                               std::optional<std::string_view> replacement) {
  const std::optional<DbvFile> file =
      use_.files.require(area, no_open_file(Site::kTopPtr, 3), area_without_file(Site::kTopPtr, 2));
  DbvRecordRef previous;
  const bool done = file && use_.updates.run(*file, [&](Update& update) {
    // Taken before any change, so the answer is the former pointer even when a new one is set.
    previous = update.header().top;
    if (!replacement) return true;
    const std::optional<DbvRecordRef> top = dbv_decode_pointer(replacement, use_.serials);
    if (top) {
      update.changed_header().top = *top;
    } else {
      use_.errors.dbv_set_warning(corruption(Subcode::kInvalidPointer, Site::kTopPtr, 1));
    }
    // An undecodable replacement leaves the top pointer as it was. It sets only a warning, but the
    // false answer still makes the whole call return nothing.
    return top.has_value();
  });
  return done ? std::optional{previous} : std::nullopt;
}

// Finds the file again by its area. The outcome is not passed on, because by this time the value
// has been stored.
void ValueStore::recover(int area) {
  const std::optional<DbvFile> file = use_.files.require(area, no_open_file(Site::kRecover, 0),
                                                         area_without_file(Site::kRecover, 1));
  if (!file) return;
  use_.updates.run(*file, [&](Update& update) {
    FreeSpaceIndex{use_.errors, use_.allocator, update, index_corrupt_}.reset();
    return true;
  });
}

}  // namespace helpcore::engine
