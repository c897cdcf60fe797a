/*
 * Walks a file from a starting place to the first hit, in one of three ways: typed records behind
 * headers, records of one fixed length, or the bytes as one stream. The two record walks step from
 * record to record, put the bytes of each to the whole postfix expression and then report
 * progress, which may end the walk. The stream search looks for the text of the first token alone
 * and reports from within the matcher. A hit carries the place behind it, from which a later run
 * can go on.
 */
#include "query/scan.h"

#include <algorithm>
#include <array>

#include "query/matching.h"
#include "query/primitives.h"

namespace helpcore::query {
namespace {

using engine::DbvRecordHeader;
using engine::DbvValueType;
using engine::kRecordHeaderSize;

constexpr std::size_t kSmallestRecord = DbvRecordHeader::kSize + DbvRecordHeader::kLeastData;
constexpr Answer kNoHit{.status = Status::kNoHit};

// Types 6 and 19 are never written here, but are searched in a file that has them.
bool qry_is_text_type(DbvValueType type) {
  using enum DbvValueType;
  constexpr std::array kSearched{kString, kArray, kObject, DbvValueType{6}, DbvValueType{19}};
  return std::ranges::find(kSearched, type) != kSearched.end();
}

bool qry_is_valid_type(DbvValueType kind) {
  using enum DbvValueType;
  // Known types without searched text, which the walk steps over. A type on neither list is
  // reported as corruption, since its length could not be relied on to find the next record.
  constexpr std::array kPassedOver{kFree,         kOldArray,  kDate,    kInteger,
                                   kOldIndexNode, kIndexNode, kLogical, kNumeric};
  return qry_is_text_type(kind) || std::ranges::find(kPassedOver, kind) != kPassedOver.end();
}

// The length field is signed here: with its top bit set, the record has no data.
FilePosition data_length(const DbvRecordHeader& header) {
  return std::max(static_cast<std::int32_t>(header.length), 0);
}

FilePosition qry_next_value(FilePosition position, const DbvRecordHeader& header) {
  // In the place of a length, a node has its link in the freed-node list.
  if (header.is_index_node()) return position + FilePosition{engine::FreeSpaceNode::kSize};
  // Data shorter than kLeastData still takes up that much room, so even a length of 0 moves the
  // walk on to the next header.
  return position + kRecordHeaderSize +
         std::max<FilePosition>(data_length(header), DbvRecordHeader::kLeastData);
}

}  // namespace

Answer Scan::run(Place start) {
  if (request_.type == SearchType::kValues) return qry_scan_values(start.position);
  if (request_.type == SearchType::kRecords) return qry_scan_records(start);
  return qry_scan_raw(start.position);
}

Answer Scan::qry_scan_values(FilePosition position) {
  while (const std::optional<DbvRecordHeader> header = header_at(position)) {
    const FilePosition data = position + kRecordHeaderSize;
    const FilePosition next = qry_next_value(position, *header);
    const bool is_whole = next <= file_.file_size();
    if (!qry_is_valid_type(header->kind()) || (!is_whole && !request_.shared)) {
      errors_.dbv_set_error(corruption(engine::Subcode::kBadRecordHeader, engine::Site::kQuery, 3));
      return {.status = Status::kFailure};
    }
    // Reached only in a shared file, where a record that is not all there yet ends the search
    // without an error.
    if (!is_whole) break;
    // The file may turn out to have been cut since it was measured.
    const bool hit = qry_is_text_type(header->type) &&
                     satisfies_query(data, data + data_length(*header)) && next <= file_.end();
    // The callback hears of the hit record too, but its wish to stop matters only when there was
    // no hit.
    const bool go_on = report(position);
    if (hit) {
      return {.status = Status::kHit,
              .record = {static_cast<std::uint32_t>(position), header->serial, header->type},
              .next = {next}};
    }
    if (!go_on) break;
    position = next;
  }
  return kNoHit;
}

// Nothing where the file has no room left for a record.
std::optional<DbvRecordHeader> Scan::header_at(FilePosition position) {
  const ByteView record = file_.bytes(position, kSmallestRecord);
  if (record.size() < kSmallestRecord) return std::nullopt;
  return decoded<DbvRecordHeader>(record);
}

Answer Scan::qry_scan_records(Place place) {
  const auto size = static_cast<std::int32_t>(std::min(file_.file_size(), engine::kLargestFile));
  // Counts whole records: a size of 105, a start of 5 and a length of 30 give 3, and the last 10
  // bytes are not searched. The length must not be 0.
  const FilePosition record_count = long_div(size - request_.start, request_.record_length);

  while (place.records_passed < record_count && place.position < file_.end()) {
    const Place next = qry_next_record(place);
    const bool hit = satisfies_query(place.position + 1, next.position);
    const bool go_on = report(place.position);
    if (hit) {
      const std::uint32_t number = next.records_passed;
      // Worked out from the number, not from the walk: with a start of 5 and a length of 30, a hit
      // in the third record gives 95.
      const FilePosition behind =
          FilePosition{request_.start} + long_mul(number, request_.record_length);
      return {.status = Status::kHit, .number = number, .next = {behind, number}};
    }
    if (!go_on) break;
    place = next;
  }
  return kNoHit;
}

Place Scan::qry_next_record(Place place) const {
  return {place.position + request_.record_length, place.records_passed + 1};
}

Answer Scan::qry_scan_raw(FilePosition start) {
  const ChunkStream stream{file_, start, file_.file_size()};
  // A raw query is literal, so its list is a single term; front() needs that term to be there.
  const ByteView term = postfix_.tokens().front().text;
  const std::optional<FilePosition> hit = request_.wildcards
                                              ? qry_scan_raw_wild(stream, WildTerm{term})
                                              : qry_scan_raw_plain(stream, term);
  if (!hit) return kNoHit;
  // Goes on behind the term as written, wildcards included: a hit at 10 with a term of three bytes
  // resumes at 13.
  return {.status = Status::kHit,
          .number = static_cast<std::uint32_t>(*hit),
          .next = {*hit + std::ssize(term)}};
}

std::optional<FilePosition> Scan::qry_scan_raw_plain(const ChunkStream& stream, ByteView term) {
  return qry_match_plain(stream, term, [this](FilePosition reached) { return report(reached); });
}

std::optional<FilePosition> Scan::qry_scan_raw_wild(const ChunkStream& stream,
                                                    const WildTerm& term) {
  // Without a core there is nothing to look for, so the start of the stream is the hit and no
  // progress is reported.
  if (term.core.empty()) return stream.begin();

  // Progress counts in whole chunks, although a failed attempt may step back across a seam.
  const auto report_chunk = [&](FilePosition reached) {
    const auto chunk_size = static_cast<FilePosition>(stream.largest_chunk());
    // Rounds up to the end of the chunk: from 0 with chunks of 1000, reaching 1500 reports 2000,
    // or the file size if that is less.
    const FilePosition chunks = (reached - stream.begin() + chunk_size - 1) / chunk_size;
    return report(std::min(stream.begin() + chunks * chunk_size, file_.file_size()));
  };
  const std::optional<FilePosition> core =
      qry_match_wild(stream, term, request_.skip_set, report_chunk);
  if (!core) return std::nullopt;
  // The matcher finds the core, but the hit begins at the marks in front of it: a core at 12
  // behind two marks gives 10. A leading star gives 0.
  return term.leading_star ? 0 : *core - term.leading_marks;
}

bool Scan::satisfies_query(FilePosition begin, FilePosition end) {
  const ChunkStream value{file_, begin, end};
  // Each term is looked for from the beginning of the value, so the terms may occur in any order
  // and may overlap.
  return postfix_.evaluate([&](ByteView term) {
    return (request_.wildcards ? qry_match_wild(value, WildTerm{term}, request_.skip_set)
                               : qry_match_plain(value, term))
        .has_value();
  });
}

bool Scan::report(FilePosition position) {
  if (!request_.progress) return true;
  const Verdict verdict = request_.progress(position, file_.file_size());
  // The window learns of the loss here, before the walk can ask it for more bytes.
  if (verdict == Verdict::kFileGone) file_.lose_file();
  return verdict == Verdict::kGoOn;
}

}  // namespace helpcore::query
