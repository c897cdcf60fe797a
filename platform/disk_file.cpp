/*
 * Carries out DOS file calls on one POSIX descriptor. An open claims the sharing mode before
 * anything touches the contents, and starts a read cache only if other writers are kept out. Reads
 * and writes go by position_, not by the descriptor's own offset, and move it by the bytes really
 * transferred. A write or cut reaches the disk first and is then noted in the cache, so that both
 * agree.
 */
#include "platform/disk_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <new>

namespace helpcore::platform {
namespace {

using host::DosError;
using host::FilePosition;

// Reads errno, so it has to follow the failed call directly, before another one can change it.
DosError last_error(DosError otherwise) {
  switch (errno) {
    case ENOENT:
      return DosError::kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return DosError::kPathNotFound;
    case EMFILE:
    case ENFILE:
      return DosError::kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return DosError::kAccessDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return DosError::kDiskFull;
    default:
      return otherwise;
  }
}

// Repeats `pread` or `pwrite` until all is moved, the file ends or the call fails.
template <class SystemCall, class Range>
Transfer transfer(SystemCall move, int descriptor, FilePosition position, Range bytes,
                  DosError fault) {
  std::size_t count = 0;
  while (count < bytes.size()) {
    const ssize_t moved = move(descriptor, bytes.data() + count, bytes.size() - count,
                               position + static_cast<FilePosition>(count));
    // For a read this is the end of the file, so a short count without an error is how the caller
    // learns of it.
    if (moved == 0) break;
    if (moved > 0) count += static_cast<std::size_t>(moved);
    // An interrupted call is repeated; another failure still reports the bytes moved before it.
    if (moved < 0 && errno != EINTR) return {count, last_error(fault)};
  }
  return {count};
}

}  // namespace

DiskFile::~DiskFile() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

DosError DiskFile::open(const std::filesystem::path& path, const Sharing& sharing) {
  return open(path, sharing, sharing.writes ? O_RDWR : O_RDONLY);
}

DosError DiskFile::create(const std::filesystem::path& path) {
  // O_TRUNC is left out because it would empty the file before the sharing claim could refuse;
  // cut() does it afterwards, at position 0.
  const DosError error = open(path, Sharing{}, O_RDWR | O_CREAT);
  return error == DosError::kNone ? cut() : error;
}

DosError DiskFile::open(const std::filesystem::path& path, const Sharing& sharing, int flags) {
  // Without O_NONBLOCK a named pipe would hang the open before it can be refused.
  descriptor_ = ::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
  if (descriptor_ < 0) return last_error(DosError::kGeneralFailure);

  struct stat status {};
  // A directory can be opened for reading, so the type is checked on the descriptor itself.
  if (::fstat(descriptor_, &status) != 0 || !S_ISREG(status.st_mode))
    return DosError::kAccessDenied;
  if (!claim_sharing(descriptor_, sharing)) return DosError::kSharingViolation;
  sharing_ = sharing;
  uncommitted_ = sharing.writes;  // an earlier handle may have left writes behind
  if (const std::optional<FilePosition> length = size(); length && sharing.denies_writing)
    start_cache(*length);
  return DosError::kNone;
}

void DiskFile::start_cache(FilePosition file_size) {
  try {
    cache_ =
        std::make_unique<ReadCache>(file_size, [this](FilePosition position, Bytes destination) {
          return read_from_disk(position, destination).count == destination.size();
        });
  } catch (const std::bad_alloc&) {
    // Without it the file is only slower.
  }
}

Transfer DiskFile::read(Bytes destination) {
  if (!sharing_.reads) return {0, DosError::kAccessDenied};
  const bool worth_caching = cache_ && destination.size() <= ReadCache::kLongestRead;
  const std::optional<std::size_t> cached =
      worth_caching ? cache_->read(position_, destination) : std::nullopt;
  // Where reading ahead has failed, the bytes asked for may still be readable.
  const Transfer done = cached ? Transfer{*cached} : read_from_disk(position_, destination);
  position_ += static_cast<FilePosition>(done.count);
  return done;
}

Transfer DiskFile::read_from_disk(FilePosition position, Bytes destination) const {
  return transfer(::pread, descriptor_, position, destination, DosError::kReadFault);
}

Transfer DiskFile::write(ByteView source) {
  if (!sharing_.writes) return {0, DosError::kAccessDenied};
  // Set before the write, because one that fails halfway has still left bytes to commit.
  uncommitted_ = true;
  const Transfer done = transfer(::pwrite, descriptor_, position_, source, DosError::kWriteFault);
  // Only the bytes that reached the disk are noted, and at the old position, so this comes before
  // the move.
  if (cache_) cache_->note_write(position_, source.first(done.count));
  position_ += static_cast<FilePosition>(done.count);
  return done;
}

DosError DiskFile::cut() {
  if (!sharing_.writes) return DosError::kAccessDenied;
  uncommitted_ = true;
  // The position becomes the length: at 40, a file of 100 bytes keeps 40; at 150, it grows by 50
  // zeros.
  if (::ftruncate(descriptor_, position_) != 0) return last_error(DosError::kWriteFault);
  if (cache_) cache_->note_cut(position_);
  return DosError::kNone;
}

DosError DiskFile::seek(FilePosition offset, host::SeekFrom origin) {
  std::optional<FilePosition> base = 0;
  if (origin == host::SeekFrom::kCurrent) base = position_;
  if (origin == host::SeekFrom::kEnd) base = size();
  // With 100 bytes, -10 from the end gives 90 and -101 is refused, leaving the position as it was.
  // A place past the end is allowed.
  if (!base || *base + offset < 0) return DosError::kSeekError;
  position_ = *base + offset;
  return DosError::kNone;
}

std::optional<FilePosition> DiskFile::size() const {
  if (cache_) return cache_->file_size();
  // This moves the descriptor's own offset, which pread and pwrite ignore.
  const FilePosition end = ::lseek(descriptor_, 0, SEEK_END);
  if (end < 0) return std::nullopt;
  return end;
}

DosError DiskFile::commit() {
  // A failure leaves the flag set, so the next commit tries again.
  if (uncommitted_ && ::fdatasync(descriptor_) != 0) return last_error(DosError::kWriteFault);
  uncommitted_ = false;
  return DosError::kNone;
}

bool DiskFile::is_at(const std::filesystem::path& path) const {
  struct stat own {};
  struct stat named {};
  // Device and inode identify the file, so another link to it counts as the same one.
  return ::fstat(descriptor_, &own) == 0 && ::stat(path.c_str(), &named) == 0 &&
         own.st_dev == named.st_dev && own.st_ino == named.st_ino;
}

DosError DiskFile::lock(ByteRange range) {
  const auto in_the_way = [&](const ByteRange& held) { return held.overlaps(range); };
  // A range that overlaps one held by this object is refused before lock_range is asked.
  if (std::ranges::any_of(locked_, in_the_way) || !lock_range(descriptor_, sharing_, range))
    return DosError::kLockViolation;
  locked_.push_back(range);
  return DosError::kNone;
}

DosError DiskFile::unlock(ByteRange range) {
  // Only a range equal to a locked one can be released, not a part of it.
  if (std::erase(locked_, range) == 0) return DosError::kLockViolation;
  unlock_range(descriptor_, range);
  return DosError::kNone;
}

}  // namespace helpcore::platform
