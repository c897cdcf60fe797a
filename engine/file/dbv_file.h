// The file that is open in one area, for the length of one call. Reading takes no lock; changing
// it takes an Update.
#pragma once

#include <optional>

#include "engine/core/areas.h"
#include "engine/core/pending_error.h"
#include "engine/file/format.h"

namespace helpcore::engine {

// False when fewer bytes were moved than asked for. The end of the file is no DOS error.
struct IoResult {
  bool whole = false;
  host::DosError error = host::DosError::kNone;
  std::size_t count = 0;

  explicit operator bool() const { return whole; }
};

class DbvFile {
 public:
  DbvFile(host::Files& files, PendingError& errors, const DbvArea& area, DbvHeader& header)
      : files_(files), errors_(errors), area_(area), header_(header), opening_(area.opening) {}

  host::FileHandle handle() const { return area_.handle; }
  bool is_shared() const { return area_.shared; }
  // Application code that ran meanwhile may have closed it.
  bool is_still_open() const { return area_.opening == opening_; }
  DbvHeader& header() const { return header_; }

  IoResult read(FilePosition position, Bytes destination) const;
  // Records an error with this file's name.
  void set_error(ErrorCode code, host::DosError dos_error) const;

  // The header of the value that `ref` names; for NIL and the empty value, which have no record,
  // one that says so. Nothing when the reference does not fit what is in the file.
  std::optional<DbvRecordHeader> dbv_record_header(const DbvRecordRef& ref) const;

 private:
  std::optional<DbvRecordHeader> vlftoken(const DbvRecordRef& ref) const;

  host::Files& files_;
  PendingError& errors_;
  const DbvArea& area_;
  DbvHeader& header_;
  std::uint64_t opening_;
};

}  // namespace helpcore::engine
