/*
 * Reads from the file of one area and checks a reference against the record header found at its
 * offset, reporting failures under the file's name.
 */
#include "engine/file/dbv_file.h"

namespace helpcore::engine {

IoResult DbvFile::read(FilePosition position, Bytes destination) const {
  const std::size_t count = files_.read_at(handle(), position, destination);
  return {count == destination.size(), files_._fsError(), count};
}

void DbvFile::set_error(ErrorCode code, host::DosError dos_error) const {
  errors_.dbv_set_error_file(code, text_of(area_.file_name.bytes()), dos_error);
}

std::optional<DbvRecordHeader> DbvFile::dbv_record_header(const DbvRecordRef& ref) const {
  if (ref.is_empty()) return DbvRecordHeader{};
  if (ref.is_nil()) return DbvRecordHeader{.type = DbvValueType::kNil};
  return vlftoken(ref);
}

std::optional<DbvRecordHeader> DbvFile::vlftoken(const DbvRecordRef& ref) const {
  Image<DbvRecordHeader> image{};
  if (const IoResult result = read(ref.offset, image); !result) {
    set_error(read_failed(Site::kVlfToken, 1), result.error);
    return std::nullopt;
  }
  const auto record = decoded<DbvRecordHeader>(image);
  // A serial that differs means that the reference is not to the record now at this offset. Unlike
  // a failed read, this records no error. The limit applies to the kind, so a compressed string,
  // 0x83, passes as 3.
  if (record.serial != ref.serial || record.type == DbvValueType::kFree ||
      record.kind() > DbvValueType::kHighest)
    return std::nullopt;
  return record;
}

}  // namespace helpcore::engine
