// The run time's file layer, and the DOS services that are called past it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "host/bytes.h"

namespace helpcore::host {

using FileHandle = std::int16_t;
inline constexpr FileHandle kNoFile = -1;

// Wider than any stored position, so that sums of positions and lengths never wrap.
using FilePosition = std::int64_t;

enum class DosError {
  kNone = 0,
  kInvalidFunction = 1,
  kFileNotFound = 2,
  kPathNotFound = 3,
  kTooManyOpenFiles = 4,
  kAccessDenied = 5,
  kInvalidHandle = 6,
  kInvalidAccess = 12,
  kSeekError = 25,
  kWriteFault = 29,
  kReadFault = 30,
  kGeneralFailure = 31,
  kSharingViolation = 32,
  kLockViolation = 33,
  kDiskFull = 39,
};

// An open mode is one access and one sharing value.
using OpenMode = std::uint16_t;
inline constexpr OpenMode kRead = 0x00;
inline constexpr OpenMode kWrite = 0x01;
inline constexpr OpenMode kReadWrite = 0x02;
inline constexpr OpenMode kCompatibility = 0x00;
inline constexpr OpenMode kDenyAll = 0x10;
inline constexpr OpenMode kDenyWrite = 0x20;
inline constexpr OpenMode kDenyRead = 0x30;
inline constexpr OpenMode kDenyNone = 0x40;

enum class SeekFrom { kStart, kCurrent, kEnd };

// Adjoining stretches of a file name; each may be empty.
struct SplitName {
  std::string_view drive;      // a letter and ':'
  std::string_view directory;  // up to the last '\' or '/'
  std::string_view base;       // up to the first '.'
  std::string_view extension;  // that '.' and at most three more characters
};

class Files {
 public:
  virtual ~Files() = default;

  // `kNoFile` on failure. Creating empties a file that exists.
  virtual FileHandle _fsCreate(std::string_view name) = 0;
  // Only the low byte of the mode counts.
  virtual FileHandle _fsOpen(std::string_view name, OpenMode mode) = 0;
  virtual void _fsClose(FileHandle file) = 0;

  // The number of bytes moved. Writing none cuts the file at the current position.
  virtual std::size_t _fsRead(FileHandle file, Bytes destination) = 0;
  virtual std::size_t _fsWrite(FileHandle file, ByteView source) = 0;
  // The new position.
  virtual FilePosition _fsSeek(FileHandle file, FilePosition offset, SeekFrom origin) = 0;
  virtual void _fsCommit(FileHandle file) = 0;

  // How the last of the calls above went. The end of the file is no error.
  virtual DosError _fsError() = 0;

  virtual bool _fsFindFirst(std::string_view name) = 0;
  // Skips leading white space.
  virtual SplitName _fsSplitName(std::string_view name) = 0;

  std::size_t read_at(FileHandle file, FilePosition position, Bytes destination) {
    return seek_to(file, position) ? _fsRead(file, destination) : 0;
  }
  bool write_at(FileHandle file, FilePosition position, ByteView source) {
    return seek_to(file, position) && _fsWrite(file, source) == source.size() && succeeded();
  }
  bool cut_at(FileHandle file, FilePosition position) { return write_at(file, position, {}); }
  FilePosition size_of(FileHandle file) { return _fsSeek(file, 0, SeekFrom::kEnd); }
  bool succeeded() { return _fsError() == DosError::kNone; }

 private:
  bool seek_to(FileHandle file, FilePosition position) {
    _fsSeek(file, position, SeekFrom::kStart);
    return succeeded();
  }
};

// INT 21h. These calls leave the file layer's `_fsError` alone.
class Dos {
 public:
  virtual ~Dos() = default;

  // Function 5Ch. A range is unlocked exactly as it was locked.
  virtual DosError lock(FileHandle file, std::uint32_t offset, std::uint32_t length) = 0;
  virtual DosError unlock(FileHandle file, std::uint32_t offset, std::uint32_t length) = 0;
  // Function 68h.
  virtual DosError commit(FileHandle file) = 0;

  // Functions 19h and 0Eh; drive 0 is A:.
  virtual Byte current_drive() = 0;
  virtual void select_drive(Byte drive) = 0;
  // Functions 47h and 3Bh. The current directory comes without a drive or a leading backslash.
  virtual std::string current_directory() = 0;
  virtual DosError change_directory(std::string_view name) = 0;
};

}  // namespace helpcore::host
