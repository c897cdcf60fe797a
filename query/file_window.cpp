/*
 * Keeps one stretch of a file in a buffer, loads another when a request is not covered, and folds
 * loaded bytes in place. A short read, an error or the loss of the file pulls the end in, so
 * readers simply see the data stop. ChunkStream limits this to one stretch.
 */
#include "query/file_window.h"

#include <iterator>

#include "host/primitives.h"

namespace helpcore::query {
namespace {

// `count`, or fewer when the distance is shorter.
std::size_t at_most(std::size_t count, FilePosition distance) {
  // A negative distance counts as 0; cast as it is, it would become a huge size.
  return std::min(count, static_cast<std::size_t>(std::max<FilePosition>(distance, 0)));
}

}  // namespace

FileWindow::FileWindow(host::Files& files, host::FileHandle file, Bytes buffer, bool folds)
    : files_(files), file_(file), buffer_(buffer), folds_(folds) {
  if (!has_file()) return;
  end_ = file_size_ = files_.size_of(file_);
  check_for_error();
}

ByteView FileWindow::bytes(FilePosition position, std::size_t wanted) {
  if (position >= end_) return {};
  // With 10 bytes wanted and 4 left in the buffer, this loads if the file has 50 more, but not if
  // it ends after those 4.
  if (position < loaded_begin_ ||
      at_most(wanted, loaded_end_ - position) < at_most(wanted, end_ - position))
    load(position);
  return buffered(position, end_);
}

void FileWindow::fold(FilePosition begin, FilePosition end) {
  if (!folds_) return;
  // folded_end_ is never less than loaded_begin_, so the start is one that buffered() accepts.
  far_upper(buffered(std::max(begin, folded_end_), end));
  folded_end_ = std::max(folded_end_, end);
}

void FileWindow::lose_file() {
  file_ = host::kNoFile;
  end_ = 0;
}

void FileWindow::load(FilePosition position) {
  const Bytes room = buffer_.first(at_most(capacity(), end_ - position));
  const ByteView loaded = room.first(files_.read_at(file_, position, room));
  // Fresh bytes are unfolded, so the fold mark goes back to their start.
  loaded_begin_ = folded_end_ = position;
  loaded_end_ = position + std::ssize(loaded);
  if (loaded.size() < room.size()) end_ = loaded_end_;
  check_for_error();
}

// Must follow the setting of end_, which an error overrides with 0.
void FileWindow::check_for_error() {
  error_ = files_._fsError();
  if (error_ != host::DosError::kNone) end_ = 0;
}

// `begin` is not in front of the buffer.
Bytes FileWindow::buffered(FilePosition begin, FilePosition end) const {
  const FilePosition count = std::min(end, loaded_end_) - begin;
  if (count <= 0) return {};
  return buffer_.subspan(static_cast<std::size_t>(begin - loaded_begin_),
                         static_cast<std::size_t>(count));
}

ByteView ChunkStream::chunk(FilePosition position, std::size_t wanted) const {
  if (position >= end()) return {};
  const ByteView bytes = window_.bytes(position, at_most(wanted, end_ - position));
  // The view shows the folding, as both share the buffer.
  window_.fold(begin_, end_);
  return bytes.first(at_most(bytes.size(), end_ - position));
}

}  // namespace helpcore::query
