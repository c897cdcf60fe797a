// DOS sharing modes and byte-range locks, built on the locks of an open file description. Those
// hold between processes and between descriptors of one process, and end with the descriptor, also
// when its process is killed. They bind only programs that use them too.
#pragma once

#include <optional>

#include "host/files.h"

namespace helpcore::platform {

// What an open mode does with a file, and what it denies to others.
struct Sharing {
  bool reads = true;
  bool writes = true;
  bool denies_reading = true;
  bool denies_writing = true;
  // Admits nothing but further opens in compatibility mode by the same process.
  bool compatibility = false;

  // Nothing for a mode that DOS does not know.
  static std::optional<Sharing> of(host::OpenMode mode);
};

// False when another open of the file and this one cannot both have their way.
bool claim_sharing(int descriptor, const Sharing& sharing);

struct ByteRange {
  host::FilePosition offset = 0;
  host::FilePosition length = 0;

  bool overlaps(const ByteRange& other) const {
    return offset < other.offset + other.length && other.offset < offset + length;
  }
  bool operator==(const ByteRange&) const = default;
};

bool lock_range(int descriptor, const Sharing& sharing, ByteRange range);
void unlock_range(int descriptor, ByteRange range);

}  // namespace helpcore::platform
