// What a search is asked, and what it answers.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/file/format.h"
#include "host/files.h"
#include "query/matching.h"

namespace helpcore::query {

enum class SearchType {
  kValues = 0,   // the records of a DBV file
  kRecords = 1,  // records of one length, each behind a byte that is not searched
  kRaw = 2,      // all bytes as one stream; the query is always literal
};

enum class Verdict {
  kGoOn,
  kStop,      // a hit just found still counts
  kFileGone,  // it was closed meanwhile, so nothing counts
};

// May use the file's handle, and may start another search.
using Progress = std::function<Verdict(FilePosition position, FilePosition file_size)>;

struct Request {
  host::FileHandle file = host::kNoFile;
  std::string_view file_name = {};  // for the error when it cannot be read
  bool shared = false;              // others may be appending to it
  std::string_view query = {};
  bool literal = true;
  bool from_top = true;
  bool case_sensitive = false;
  SearchType type = SearchType::kValues;
  // For `kRecords`: their length, and the position of the first.
  std::uint16_t record_length = 0;
  std::int32_t start = 0;
  bool wildcards = true;
  SkipSet skip_set = {};
  Progress progress = {};
};

enum class Status { kFailure = -1, kNoHit = 0, kHit = 1 };

// Where a search starts.
struct Place {
  FilePosition position = 0;
  std::uint32_t records_passed = 0;  // for `kRecords`
};

struct Answer {
  // A raw search without a hit counts as a failure.
  Status status = Status::kFailure;
  // The hit: for `kValues` a record; otherwise the record's number, from 1, or the position.
  engine::DbvRecordRef record = {};
  std::uint32_t number = 0;
  // Behind the hit.
  Place next = {};
};

}  // namespace helpcore::query
