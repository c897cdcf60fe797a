// Creates DBV files, opens them into areas and closes them again.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "engine/core/allocator.h"
#include "engine/core/areas.h"
#include "engine/core/pending_error.h"
#include "engine/file/dbv_file.h"
#include "engine/file/format.h"
#include "host/host.h"

namespace helpcore::engine {

inline constexpr host::OpenMode kDefaultOpenMode = host::kReadWrite | host::kDenyAll;

class OpenFiles {
 public:
  OpenFiles(const host::Host& host, PendingError& errors, Allocator& allocator, Areas& areas)
      : host_(host), errors_(errors), allocator_(allocator), areas_(areas) {}
  ~OpenFiles() { dbv_close_all(); }
  OpenFiles(const OpenFiles&) = delete;
  OpenFiles& operator=(const OpenFiles&) = delete;

  // Writes a file without values, and leaves it closed.
  bool create(std::string_view name);

  // Opens a file in `area`, which may be `kFirstFreeArea`, and answers the area. The file that was
  // open there is closed even if the new one cannot be opened. Without an alias the name gives one.
  // A failed commit of the old file is the error that stays pending.
  std::optional<int> use(int area, std::string_view name, std::optional<std::string_view> alias,
                         host::OpenMode mode);

  // False when the area holds no file. A failed commit is recorded, and the file is closed all the
  // same. The tables go with the last file.
  bool dbv_close_area(int area);
  void dbv_close_all();

  // False also when the area holds no file.
  bool commit(int area);

  // The area's file, or nothing with one of the two errors.
  std::optional<DbvFile> require(int area, ErrorCode without_tables, ErrorCode without_file);

 private:
  struct Closed {
    Block file_name;
    host::DosError commit_error = host::DosError::kNone;
  };

  bool open(int area, std::string_view name, std::string alias, host::OpenMode mode);
  std::optional<DbvHeader> read_header(host::FileHandle file, std::string_view name, bool shared);
  bool accepts(DbvHeader& header);
  bool alias_is_free(std::string_view alias);
  Closed dbv_release_area(int area);
  void report(const Closed& closed);
  void dbv_release_tables();
  DbvFile file_in(int area);

  const host::Host& host_;
  PendingError& errors_;
  Allocator& allocator_;
  Areas& areas_;
  std::array<DbvHeader, kAreaCount> headers_;
  std::uint64_t openings_ = 0;
};

}  // namespace helpcore::engine
