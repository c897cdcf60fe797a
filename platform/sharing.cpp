#include "platform/sharing.h"

#include <fcntl.h>
#include <unistd.h>

namespace helpcore::platform {
namespace {

using host::FilePosition;

// An open announces itself with read locks on marker bytes, far behind any DOS position.
constexpr FilePosition kMarkers = FilePosition{1} << 40;
constexpr ByteRange kReader{kMarkers, 1};
constexpr ByteRange kWriter{kMarkers + 1, 1};
constexpr ByteRange kReadDenier{kMarkers + 2, 1};
constexpr ByteRange kWriteDenier{kMarkers + 3, 1};
// One byte for each process that has the file open in compatibility mode.
constexpr ByteRange kProcesses{kMarkers + 4, FilePosition{1} << 32};

struct flock request(int type, ByteRange range) {
  struct flock lock {};
  lock.l_type = static_cast<short>(type);
  lock.l_whence = SEEK_SET;
  lock.l_start = range.offset;
  lock.l_len = range.length;
  return lock;
}

bool set_lock(int descriptor, int type, ByteRange range) {
  struct flock lock = request(type, range);
  return ::fcntl(descriptor, F_OFD_SETLK, &lock) == 0;
}

bool held_by_another(int descriptor, ByteRange range) {
  struct flock lock = request(F_WRLCK, range);
  return ::fcntl(descriptor, F_OFD_GETLK, &lock) != 0 || lock.l_type != F_UNLCK;
}

// A descriptor can take only the kinds of lock that its access allows, and DiskFile opens every
// file for reading. Announcing before looking means that of two rivals at least one sees the other.
bool announce(int descriptor, ByteRange marker, ByteRange rival) {
  return set_lock(descriptor, F_RDLCK, marker) && !held_by_another(descriptor, rival);
}

bool claim_compatibility(int descriptor) {
  const ByteRange own{kProcesses.offset + ::getpid(), 1};
  return announce(descriptor, own, {kMarkers, own.offset - kMarkers}) &&
         !held_by_another(descriptor, {own.offset + 1, kProcesses.length});
}

}  // namespace

std::optional<Sharing> Sharing::of(host::OpenMode mode) {
  const int access = mode & 0x07;
  const int denial = mode & 0x70;
  if (access > host::kReadWrite || denial > host::kDenyNone) return std::nullopt;
  return Sharing{.reads = access != host::kWrite,
                 .writes = access != host::kRead,
                 .denies_reading = denial == host::kDenyAll || denial == host::kDenyRead,
                 .denies_writing = denial == host::kDenyAll || denial == host::kDenyWrite,
                 .compatibility = denial == host::kCompatibility};
}

bool claim_sharing(int descriptor, const Sharing& sharing) {
  if (sharing.compatibility) return claim_compatibility(descriptor);
  return (!sharing.reads || announce(descriptor, kReader, kReadDenier)) &&
         (!sharing.writes || announce(descriptor, kWriter, kWriteDenier)) &&
         (!sharing.denies_reading || announce(descriptor, kReadDenier, kReader)) &&
         (!sharing.denies_writing || announce(descriptor, kWriteDenier, kWriter)) &&
         !held_by_another(descriptor, kProcesses);
}

bool lock_range(int descriptor, const Sharing& sharing, ByteRange range) {
  if (range.length == 0) return true;  // to the system, no length means all the rest
  if (sharing.writes) return set_lock(descriptor, F_WRLCK, range);
  if (announce(descriptor, range, range)) return true;
  unlock_range(descriptor, range);
  return false;
}

void unlock_range(int descriptor, ByteRange range) {
  if (range.length != 0) set_lock(descriptor, F_UNLCK, range);
}

}  // namespace helpcore::platform
