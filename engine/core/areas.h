// The ten work areas: which file is open in which, and which is the current one. Areas count from
// 0 here and from 1 in the application.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/allocator.h"
#include "engine/core/pending_error.h"
#include "engine/core/serial_counter.h"
#include "host/host.h"

namespace helpcore::engine {

inline constexpr int kAreaCount = 10;
inline constexpr std::size_t kAliasLength = 10;
// In place of an area's number.
inline constexpr int kFirstFreeArea = -1;

struct DbvArea {
  host::FileHandle handle = host::kNoFile;
  std::string alias;
  Block file_name;
  bool shared = false;
  // Differs for every open, as handles do not; 0 without a file. Whoever has let application code
  // run compares it to learn whether the file is still the same.
  std::uint64_t opening = 0;

  bool holds_file() const { return handle != host::kNoFile; }
};

// They exist from the first attempt to open a file until the last one is closed.
using DbvTables = std::array<DbvArea, kAreaCount>;

// Keeps every reference to an area valid, even if a nested call closes the last file.
using TablesLock = std::shared_ptr<const DbvTables>;

// The area that a work-area argument names. It is the current one as long as this object lives.
// False when the argument names none.
class AreaScope {
 public:
  AreaScope(int& current, std::optional<int> area)
      : current_(current), remembered_(current), area_(area) {
    current_ = area.value_or(current);
  }
  ~AreaScope() { current_ = remembered_; }
  AreaScope(const AreaScope&) = delete;
  AreaScope& operator=(const AreaScope&) = delete;

  explicit operator bool() const { return area_.has_value(); }
  int operator*() const { return *area_; }

 private:
  int& current_;
  int remembered_;
  std::optional<int> area_;
};

class Areas {
 public:
  // `on_first_start` runs once, before the tables are made for the first time.
  Areas(const host::Host& host, PendingError& errors, Allocator& allocator, SerialCounter& serials,
        std::function<void()> on_first_start);

  // Makes the tables unless they exist.
  bool init_cache();
  TablesLock dbv_lock_tables() const { return tables_; }
  void dbv_drop_tables() { tables_.reset(); }
  bool have_tables() const { return tables_ != nullptr; }

  // Null without tables, or for a number that is no area's.
  DbvArea* find(int area) const;
  // The same, and null for an area without a file.
  DbvArea* find_open(int area) const;

  // An alias ends at its first blank; an empty one means the current area.
  std::optional<int> dbv_alias_area(std::string_view text) const;
  std::optional<int> dbv_first_free_area() const;

  int current() const { return current_; }
  // Answers the previous current area, or nothing when nothing was selected.
  std::optional<int> select(int area);

  // What parameter `n` names: an alias, a number, or else the current area. Nothing for an unknown
  // alias; the range of a number is not checked.
  std::optional<int> named_by(int n) const;
  // The same, but a parameter passed by reference means the current area.
  std::optional<int> named_exactly_by(int n) const;

  // The work-area argument: the strict form records an error where the lenient one only fails.
  AreaScope dbv_area_param_err(int n, Site site, std::int16_t position);
  AreaScope dbv_area_param(int n);

 private:
  bool dbv_create_tables();

  const host::Host& host_;
  PendingError& errors_;
  Allocator& allocator_;
  SerialCounter& serials_;
  std::function<void()> on_first_start_;
  std::shared_ptr<DbvTables> tables_;
  int current_ = 0;
};

}  // namespace helpcore::engine
