#include "query/matching.h"

#include <algorithm>
#include <iterator>

#include "query/primitives.h"

namespace helpcore::query {
namespace {

constexpr Byte kAnyOne = '?';
constexpr Byte kAnyRun = '*';

bool is_wildcard(Byte byte) { return byte == kAnyOne || byte == kAnyRun; }

ByteView behind_wildcards(ByteView term) {
  return {std::ranges::find_if_not(term, is_wildcard), term.end()};
}

FilePosition advanced(FilePosition position, std::size_t count) {
  return position + static_cast<FilePosition>(count);
}

bool stands_at(const ChunkStream& stream, FilePosition position, ByteView text) {
  while (!text.empty()) {
    const ByteView chunk = stream.chunk(position);
    const std::size_t count = std::min(chunk.size(), text.size());
    if (count == 0 || !std::ranges::equal(chunk.first(count), text.first(count))) return false;
    position = advanced(position, count);
    text = text.subspan(count);
  }
  return true;
}

std::optional<FilePosition> find_text(const ChunkStream& stream, FilePosition position,
                                      ByteView text, const Watcher& watcher) {
  // Chunks overlap by what is looked for in them, which must leave them room to move on.
  const ByteView head = text.first(std::min(text.size(), stream.largest_chunk() / 2));
  for (;;) {
    const ByteView chunk = stream.chunk(position, head.size() + 1);
    if (chunk.empty()) return std::nullopt;
    const FilePosition chunk_end = position + std::ssize(chunk);
    const std::optional<std::size_t> index = mem_find_bytes(chunk, head);
    const FilePosition place = index ? advanced(position, *index) : chunk_end;
    const bool found =
        index && stands_at(stream, place + std::ssize(head), text.subspan(head.size()));

    const bool stopped = watcher && !watcher(chunk_end);
    if (found) return place;
    if (stopped || place >= stream.end()) return std::nullopt;
    position = index ? place + 1 : chunk_end - std::ssize(head);
  }
}

std::optional<FilePosition> find_byte(const ChunkStream& stream, FilePosition position, Byte byte) {
  for (ByteView chunk; !(chunk = stream.chunk(position)).empty(); position += std::ssize(chunk))
    if (const auto index = mem_find_byte(chunk, byte)) return advanced(position, *index);
  return std::nullopt;
}

enum class Comparison {
  kMismatch,
  kAgreed,  // up to a star, or to the end of the term
  kOutOfData,
};

// Leaves both at the place where it stopped. Skipped bytes are passed over even in front of a
// star, so the part behind the star cannot start with one of them.
Comparison qry_wild_compare(ByteView& data, ByteView& term, const SkipSet& skip_set) {
  for (; !term.empty(); data = data.subspan(1)) {
    if (data.empty()) return Comparison::kOutOfData;
    if (skip_set.qry_in_skipset(data.front())) continue;
    if (term.front() == kAnyRun) break;
    if (term.front() != kAnyOne && term.front() != data.front()) return Comparison::kMismatch;
    term = term.subspan(1);
  }
  return Comparison::kAgreed;
}

struct Attempt {
  Comparison outcome;
  FilePosition reached;
  ByteView unmatched;
};

Attempt compare_at(const ChunkStream& stream, FilePosition position, ByteView term,
                   const SkipSet& skip_set) {
  for (;;) {
    const ByteView chunk = stream.chunk(position);
    ByteView unread = chunk;
    const Comparison outcome = qry_wild_compare(unread, term, skip_set);
    position += std::ssize(chunk) - std::ssize(unread);
    if (outcome != Comparison::kOutOfData || chunk.empty()) return {outcome, position, term};
  }
}

// Attempts that start within one run of skipped bytes all compare the same data, so when one has
// failed the next starts behind the run.
FilePosition behind_skipped(const ChunkStream& stream, FilePosition position,
                            const SkipSet& skip_set) {
  return compare_at(stream, position, {&kAnyRun, 1}, skip_set).reached;
}

// Each part between stars takes the leftmost place behind the part before it. That leaves the most
// room for the others, so no part is ever tried again.
std::optional<FilePosition> find_parts(const ChunkStream& stream, FilePosition position,
                                       ByteView core, const SkipSet& skip_set,
                                       const Watcher& watcher) {
  std::optional<FilePosition> first;
  while (const std::optional<FilePosition> place = find_byte(stream, position, core.front())) {
    const Attempt attempt = compare_at(stream, *place + 1, core.subspan(1), skip_set);
    const bool stopped = watcher && !watcher(attempt.reached);
    if (attempt.outcome == Comparison::kAgreed) {
      first = first.value_or(*place);
      position = attempt.reached;
      core = behind_wildcards(attempt.unmatched);
      if (core.empty()) return first;
    } else {
      position = *place + 1;
      if (skip_set.qry_in_skipset(core.front()))
        position = behind_skipped(stream, position, skip_set);
    }
    if (stopped || attempt.outcome == Comparison::kOutOfData) break;
  }
  return std::nullopt;
}

}  // namespace

SkipSet::SkipSet(std::string_view characters) {
  const auto count = static_cast<Byte>(characters.size());
  for (const Byte character : bytes_of(characters).first(count)) members_.set(character);
}

WildTerm::WildTerm(ByteView term) : core(behind_wildcards(term)) {
  const ByteView leading = term.first(term.size() - core.size());
  leading_marks = std::ranges::count(leading, kAnyOne);
  leading_star = leading_marks < std::ssize(leading);
  while (!core.empty() && core.back() == kAnyRun) core = core.first(core.size() - 1);
}

std::optional<FilePosition> qry_match_plain(const ChunkStream& stream, ByteView term,
                                            const Watcher& watcher) {
  return find_text(stream, stream.begin(), term, watcher);
}

std::optional<FilePosition> qry_match_wild(const ChunkStream& stream, const WildTerm& term,
                                           const SkipSet& skip_set, const Watcher& watcher) {
  const FilePosition start = stream.begin() + term.leading_marks;
  if (start > stream.end()) return std::nullopt;
  if (term.core.empty()) return start;

  // Most terms are mere text, which is found much faster as a whole than attempt by attempt.
  if (!watcher && skip_set.empty() && std::ranges::none_of(term.core, is_wildcard))
    return find_text(stream, start, term.core, {});
  return find_parts(stream, start, term.core, skip_set, watcher);
}

}  // namespace helpcore::query
