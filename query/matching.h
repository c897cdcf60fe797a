// Whether a term occurs in a stream of bytes: as it stands, or with wildcards and a skip set. The
// answer never depends on where the stream's chunks end.
#pragma once

#include <bitset>
#include <functional>
#include <optional>
#include <string_view>

#include "host/bytes.h"
#include "query/file_window.h"

namespace helpcore::query {

// The characters of the data that a wildcard match passes over.
class SkipSet {
 public:
  SkipSet() = default;
  // The number of characters is kept in a byte, so only its low 8 bits count.
  explicit SkipSet(std::string_view characters);

  bool qry_in_skipset(Byte character) const { return members_[character]; }
  bool empty() const { return members_.none(); }

 private:
  std::bitset<256> members_;
};

// A term in which ? stands for one character and * for any run of them.
struct WildTerm {
  explicit WildTerm(ByteView term);

  // Of the wildcards that the term starts with.
  FilePosition leading_marks = 0;
  bool leading_star = false;
  // The rest, less the stars at its end. Empty for a term of wildcards alone.
  ByteView core;
};

// Hears how far a match has read, and ends it by answering false. A match just found still counts.
using Watcher = std::function<bool(FilePosition reached)>;

// The position of the leftmost match. The watcher is called after each chunk.
std::optional<FilePosition> qry_match_plain(const ChunkStream& stream, ByteView term,
                                            const Watcher& watcher = {});

// The position at which the core starts to match. The watcher is called after each attempt.
std::optional<FilePosition> qry_match_wild(const ChunkStream& stream, const WildTerm& term,
                                           const SkipSet& skip_set, const Watcher& watcher = {});

}  // namespace helpcore::query
