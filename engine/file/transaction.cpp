/*
 * Carries out writes to an open file so that they can be undone. A write first stores the bytes it
 * is about to replace, then goes to the disk; taking back restores the old length and puts those
 * copies back. The first failure is held, stops further writes, and ends up as the pending error.
 * A cut only moves the logical end until it is applied.
 */
#include "engine/file/transaction.h"

#include <algorithm>
#include <utility>

namespace helpcore::engine {
namespace {

// Enough for the record of any string. Only arrays grow larger.
constexpr FilePosition kMostSavedFromCut = 65 * 1024;

}  // namespace

IoResult Transaction::read(FilePosition position, Bytes destination) const {
  // Bytes behind a pending cut are still on the disk but no longer count as part of the file.
  if (position < 0 || position + std::ssize(destination) > end_) return {};
  return file_.read(position, destination);
}

bool Transaction::write(FilePosition position, ByteView source, ErrorCode code) {
  const FilePosition behind = position + std::ssize(source);
  if (behind > kLargestFile) fail(code);
  if (!remember(position, std::ssize(source), code)) return false;

  // Raised before the write, since a failed one may already have made the file longer.
  size_ = std::max(size_, behind);
  end_ = std::max(end_, behind);
  if (!files_.write_at(file_.handle(), position, source)) fail(code, files_._fsError());
  return !failed();
}

bool Transaction::remember(FilePosition position, FilePosition count, ErrorCode code) {
  // Only bytes within the old size need saving: with 1000 bytes at the start, a write of 40 at 980
  // saves 20.
  count = std::min(count, old_size_ - position);
  if (failed() || count <= 0) return !failed();

  std::vector<Byte> bytes(static_cast<std::size_t>(count));
  if (const IoResult result = file_.read(position, bytes); !result) {
    fail(code, result.error);
    return false;
  }
  overwritten_.push_back({position, std::move(bytes)});
  return true;
}

void Transaction::save_from_cut(FilePosition position, FilePosition count, ErrorCode code) {
  if (count > kMostSavedFromCut) {
    has_unsaved_ = true;
  } else {
    remember(position, count, code);
  }
}

void Transaction::apply_cut(ErrorCode code) {
  if (failed() || end_ == size_) return;
  if (files_.cut_at(file_.handle(), end_)) {
    size_ = end_;
  } else {
    fail(code, files_._fsError());
  }
}

void Transaction::fail(ErrorCode code, host::DosError dos_error) {
  if (!failed()) failure_ = {code, dos_error};
}

// A write that fails here too is not reported: the first failure says more, and the rest is still
// worth restoring.
void Transaction::take_back() {
  // The file may be longer than at the start or, after an applied cut, shorter.
  if (size_ != old_size_) files_.cut_at(file_.handle(), old_size_);
  // Newest first, so that where writes overlap the oldest bytes are put down last.
  for (; !overwritten_.empty(); overwritten_.pop_back())
    files_.write_at(file_.handle(), overwritten_.back().position, overwritten_.back().bytes);

  if (!failure_) return;
  if (failure_->dos_error == host::DosError::kNone) {
    errors_.dbv_set_error(failure_->code);
  } else {
    file_.set_error(failure_->code, failure_->dos_error);
  }
}

}  // namespace helpcore::engine
