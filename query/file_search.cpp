/*
 * Carries a query from request to answer: it is copied, folded to upper case unless case counts,
 * parsed into postfix order and scanned over the file through a window. A place is saved for each
 * search type, so repeating a request walks from hit to hit until the end puts it back to the top.
 * A default Answer means that the call failed, kNoHit that the scan found nothing.
 */
#include "query/file_search.h"

#include "host/primitives.h"
#include "query/file_window.h"
#include "query/parser.h"
#include "query/scan.h"

namespace helpcore::query {
namespace {

using engine::Site;
using engine::Subcode;

// No table has a shorter header in front of its records.
constexpr std::int32_t kLeastRecordStart = 22;

// A record search that starts at 34 begins at position 34, a raw one at 0.
Place top_of(const Request& request) {
  if (request.type == SearchType::kValues) return {engine::kFirstRecordPosition};
  return {request.type == SearchType::kRecords ? request.start : 0};
}

}  // namespace

Answer FileSearch::query(const Request& request, std::size_t buffer_size) {
  if (request.type == SearchType::kRecords && !check_record_format(request)) return {};

  // Folding and unescaping write into this copy, and the parsed terms point into it, so it must
  // outlive the search.
  const engine::Block text = copy_query(allocator_, request.query);
  if (!request.case_sensitive) far_upper(text.bytes());
  const bool raw = request.type == SearchType::kRaw;
  const std::optional<Postfix> postfix = qry_parse(text.bytes(), request.literal || raw);
  if (!postfix) return {};

  const engine::Block buffer = allocator_.dbv_alloc(buffer_size, engine::BlockKind::kWorkArea);
  if (!buffer) return {};
  const Answer answer = search(request, *postfix, buffer.bytes());
  return raw && answer.status == Status::kNoHit ? Answer{} : answer;
}

// A start of 22 passes, while 21 sets an error.
bool FileSearch::check_record_format(const Request& request) {
  if (request.record_length == 0) {
    errors_.dbv_set_error(corruption(Subcode::kBadRecordSize, Site::kQuery, 1));
    return false;
  }
  if (request.start < kLeastRecordStart) {
    errors_.dbv_set_error(corruption(Subcode::kBadRecordStart, Site::kQuery, 2));
    return false;
  }
  return true;
}

Answer FileSearch::search(const Request& request, const Postfix& postfix, Bytes buffer) {
  std::optional<Place>& saved = saved_.at(static_cast<std::size_t>(request.type));
  if (request.from_top || !saved) saved = top_of(request);
  // A search that the progress function starts changes what is saved.
  const Place start = *saved;

  FileWindow file{files_, request.file, buffer, !request.case_sensitive};
  const Answer answer = Scan{request, postfix, file, errors_}.run(start);
  // Tested before the error and the seek, since the handle may be another file's by now.
  if (!file.has_file()) {
    saved = top_of(request);
    return {.status = Status::kNoHit};
  }
  if (file.error() != host::DosError::kNone) {
    saved = start;  // so that a retry is the same search
    errors_.dbv_set_error_file(read_failed(Site::kQuery, 4), request.file_name, file.error());
    return {};
  }
  saved = answer.status == Status::kHit ? answer.next : top_of(request);
  // The window reads by position, so the handle is moved here to where the next search would
  // begin.
  files_._fsSeek(request.file, saved->position, host::SeekFrom::kStart);
  return answer;
}

}  // namespace helpcore::query
