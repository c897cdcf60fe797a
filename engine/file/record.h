// One record while its value is read. Reading takes no lock, so in a shared file another process
// may release the record meanwhile, or begin to and then take its update back.
#pragma once

#include <optional>

#include "engine/file/dbv_file.h"
#include "engine/file/format.h"

namespace helpcore::engine {

class Record {
 public:
  Record(const DbvFile& file, const DbvRecordRef& ref, const DbvRecordHeader& header)
      : file_(file), ref_(ref), header_(header), shared_(file.is_shared()) {}

  const DbvFile& file() const { return file_; }
  const DbvRecordHeader& header() const { return header_; }
  FilePosition data_position() const { return ref_.data_position(); }
  FilePosition data_end() const { return data_position() + header_.length; }

  // Delivers nothing once the record has been found changing.
  IoResult read(FilePosition position, Bytes destination);
  // Whether what came of the reading, a value or an error, is not to be trusted.
  bool was_disturbed() const;

 private:
  bool has_its_header() const;
  bool reads_again_as(FilePosition position, ByteView bytes, std::size_t wanted) const;

  const DbvFile& file_;
  DbvRecordRef ref_;
  DbvRecordHeader header_;
  bool shared_;
  std::optional<bool> steady_;  // nothing until shared data has been read
};

}  // namespace helpcore::engine
