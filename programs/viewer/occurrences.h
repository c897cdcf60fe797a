// Where the terms of a search stand in a text. The search itself tells only which texts match.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace helpcore::programs {

// A stretch of a text, by offsets.
struct Passage {
  std::size_t begin = 0;
  std::size_t end = 0;
};

// One passage for each part of the term between stars.
using Occurrence = std::vector<Passage>;

// In the order of the text. A to Z equal a to z, and a blank equals a hard space.
std::vector<Occurrence> occurrences_in(std::string_view text, std::span<const std::string> terms,
                                       bool wildcards);

// Empty parts included.
std::vector<std::string_view> parts_between_stars(std::string_view term);

}  // namespace helpcore::programs
