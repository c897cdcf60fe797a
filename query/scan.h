// One pass through a file, from a given place to the first hit, in the way of the search type.
#pragma once

#include <optional>

#include "engine/core/pending_error.h"
#include "query/file_window.h"
#include "query/postfix.h"
#include "query/request.h"

namespace helpcore::query {

class Scan {
 public:
  Scan(const Request& request, const Postfix& postfix, FileWindow& file,
       engine::PendingError& errors)
      : request_(request), postfix_(postfix), file_(file), errors_(errors) {}

  Answer run(Place start);

 private:
  Answer qry_scan_values(FilePosition position);
  Answer qry_scan_records(Place place);
  Answer qry_scan_raw(FilePosition start);
  std::optional<FilePosition> qry_scan_raw_plain(const ChunkStream& stream, ByteView term);
  std::optional<FilePosition> qry_scan_raw_wild(const ChunkStream& stream, const WildTerm& term);

  std::optional<engine::DbvRecordHeader> header_at(FilePosition position);
  Place qry_next_record(Place place) const;
  bool satisfies_query(FilePosition begin, FilePosition end);
  // Answers whether to go on.
  bool report(FilePosition position);

  const Request& request_;
  const Postfix& postfix_;
  FileWindow& file_;
  engine::PendingError& errors_;
};

}  // namespace helpcore::query
