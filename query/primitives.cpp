#include "query/primitives.h"

#include <algorithm>
#include <array>

namespace helpcore::query {
namespace {

constexpr std::size_t kBatchSize = 512;

// Marks each place at which the first, middle and last byte of the pattern agree with the text.
// Single letters are too common in prose to stop at each; three are rare, and this loop, having no
// branch, is compiled to vector instructions.
void mark_candidates(ByteView text, ByteView pattern, Bytes marks) {
  const std::size_t middle = pattern.size() / 2;
  const std::size_t last = pattern.size() - 1;
  const std::array<Byte, 3> wanted{pattern[0], pattern[middle], pattern[last]};
  for (std::size_t place = 0; place < marks.size(); ++place) {
    const bool starts = text[place] == wanted[0];
    const bool goes_on = text[place + middle] == wanted[1];
    const bool ends = text[place + last] == wanted[2];
    marks[place] = starts & goes_on & ends;
  }
}

}  // namespace

std::size_t mem_count_byte(ByteView buffer, Byte byte) {
  return static_cast<std::size_t>(std::ranges::count(buffer, byte));
}

std::optional<std::size_t> mem_find_byte(ByteView buffer, Byte byte) {
  const std::size_t index = text_of(buffer).find(static_cast<char>(byte));
  if (index == std::string_view::npos) return std::nullopt;
  return index;
}

std::optional<std::size_t> mem_find_bytes(ByteView buffer, ByteView pattern) {
  if (pattern.empty()) return 0;
  if (pattern.size() > buffer.size()) return std::nullopt;

  const std::size_t places = buffer.size() - pattern.size() + 1;
  std::array<Byte, kBatchSize> batch;
  for (std::size_t first = 0; first < places; first += batch.size()) {
    const Bytes marks = Bytes{batch}.first(std::min(batch.size(), places - first));
    mark_candidates(buffer.subspan(first), pattern, marks);
    for (std::size_t place = 0; const auto ahead = mem_find_byte(marks.subspan(place), 1);
         ++place) {
      place += *ahead;
      if (text_of(buffer.subspan(first + place)).starts_with(text_of(pattern)))
        return first + place;
    }
  }
  return std::nullopt;
}

}  // namespace helpcore::query
