// One open file as DOS sees it: a position, a sharing mode, locked ranges and DOS error codes.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "host/files.h"
#include "platform/read_cache.h"
#include "platform/sharing.h"

namespace helpcore::platform {

struct Transfer {
  std::size_t count = 0;
  host::DosError error = host::DosError::kNone;
};

class DiskFile {
 public:
  DiskFile() = default;
  ~DiskFile();
  DiskFile(const DiskFile&) = delete;
  DiskFile& operator=(const DiskFile&) = delete;

  host::DosError open(const std::filesystem::path& path, const Sharing& sharing);
  // Empties the file only once nobody else has it open, and keeps everybody out.
  host::DosError create(const std::filesystem::path& path);

  Transfer read(Bytes destination);
  Transfer write(ByteView source);
  host::DosError cut();
  host::DosError seek(host::FilePosition offset, host::SeekFrom origin);
  host::FilePosition position() const { return position_; }
  host::DosError commit();
  bool is_at(const std::filesystem::path& path) const;

  host::DosError lock(ByteRange range);
  host::DosError unlock(ByteRange range);

 private:
  host::DosError open(const std::filesystem::path& path, const Sharing& sharing, int flags);
  void start_cache(host::FilePosition file_size);
  Transfer read_from_disk(host::FilePosition position, Bytes destination) const;
  std::optional<host::FilePosition> size() const;

  int descriptor_ = -1;
  Sharing sharing_;
  host::FilePosition position_ = 0;
  bool uncommitted_ = false;
  std::vector<ByteRange> locked_;
  std::unique_ptr<ReadCache> cache_;  // where the sharing mode keeps other writers out
};

}  // namespace helpcore::platform
