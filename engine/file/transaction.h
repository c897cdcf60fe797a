// Writes to a file that can be taken back. Each goes to the file at once, and what it overwrote is
// remembered in memory. That survives a full disk, but not a crash.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/pending_error.h"
#include "engine/file/dbv_file.h"

namespace helpcore::engine {

class Transaction {
 public:
  // `size` is the file's size now.
  Transaction(host::Files& files, PendingError& errors, const DbvFile& file, FilePosition size)
      : files_(files), errors_(errors), file_(file), old_size_(size), size_(size), end_(size) {}

  // Where the next item is appended.
  FilePosition end() const { return end_; }
  IoResult read(FilePosition position, Bytes destination) const;
  // When the write fails, or the file would grow too large, the transaction fails with `code`.
  bool write(FilePosition position, ByteView source, ErrorCode code);

  // Ends the file at `position`. The disk follows only in `apply_cut`: space that has been given
  // back might not be there when it is needed for taking back. Of the bytes behind the cut, only
  // those passed to `save_from_cut` come back, and if they are too many the cut is final.
  void cut(FilePosition position) { end_ = position; }
  void save_from_cut(FilePosition position, FilePosition count, ErrorCode code);
  bool is_cut_final() const { return has_unsaved_ && end_ != size_; }
  void apply_cut(ErrorCode code);

  // Only the first failure counts, and nothing is written after it.
  void fail(ErrorCode code, host::DosError dos_error = host::DosError::kNone);
  bool failed() const { return failure_.has_value(); }
  // Puts the file back as it was, and leaves the failure as the pending error.
  void take_back();

 private:
  struct Overwritten {
    FilePosition position;
    std::vector<Byte> bytes;
  };
  struct Failure {
    ErrorCode code;
    host::DosError dos_error;
  };

  bool remember(FilePosition position, FilePosition count, ErrorCode code);

  host::Files& files_;
  PendingError& errors_;
  const DbvFile& file_;
  FilePosition old_size_;
  FilePosition size_;  // on the disk
  FilePosition end_;
  std::vector<Overwritten> overwritten_;
  bool has_unsaved_ = false;
  std::optional<Failure> failure_;
};

}  // namespace helpcore::engine
