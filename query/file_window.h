// How a search sees a file: through one buffer that is moved to wherever bytes are wanted. Every
// read names its position, so the handle may be used by others in between.
#pragma once

#include <algorithm>

#include "host/bytes.h"
#include "host/files.h"

namespace helpcore::query {

using host::FilePosition;

class FileWindow {
 public:
  // `kNoFile` reads as an empty file.
  FileWindow(host::Files& files, host::FileHandle file, Bytes buffer, bool folds);

  // As measured when the window was made.
  FilePosition file_size() const { return file_size_; }
  // Where reading ends: sooner once the file has shrunk, failed or been closed.
  FilePosition end() const { return end_; }
  std::size_t capacity() const { return buffer_.size(); }

  // What the buffer holds from `position` on: at least `wanted` bytes, unless the file ends first.
  // Valid until the next call.
  ByteView bytes(FilePosition position, std::size_t wanted);
  // Folds the buffered bytes between two positions, if this window folds. Stretches come in file
  // order, so that no byte is folded twice and those between them, the headers, not at all.
  void fold(FilePosition begin, FilePosition end);

  // The first failure of the file layer, after which nothing more is read.
  host::DosError error() const { return error_; }
  // The handle is not used again; it may be another file's by now.
  void lose_file();
  bool has_file() const { return file_ != host::kNoFile; }

 private:
  void load(FilePosition position);
  void check_for_error();
  Bytes buffered(FilePosition begin, FilePosition end) const;

  host::Files& files_;
  host::FileHandle file_;
  Bytes buffer_;
  bool folds_;
  host::DosError error_ = host::DosError::kNone;
  FilePosition file_size_ = 0;
  FilePosition end_ = 0;
  FilePosition loaded_begin_ = 0;
  FilePosition loaded_end_ = 0;
  FilePosition folded_end_ = 0;
};

// A stretch of a file as the matchers read it: in chunks, folded, and never past the file's end.
class ChunkStream {
 public:
  ChunkStream(FileWindow& window, FilePosition begin, FilePosition end)
      : window_(window), begin_(begin), end_(end) {}

  FilePosition begin() const { return begin_; }
  FilePosition end() const { return std::min(end_, window_.end()); }
  std::size_t largest_chunk() const { return window_.capacity(); }

  // At least `wanted` bytes, unless the stream ends first. Valid until the next call.
  ByteView chunk(FilePosition position, std::size_t wanted = 1) const;

 private:
  FileWindow& window_;
  FilePosition begin_;
  FilePosition end_;
};

}  // namespace helpcore::query
