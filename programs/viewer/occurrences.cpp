/*
 * Finds the places of search terms in a text by comparing folded copies of both. A term is cut at
 * its stars into parts, which are looked for one behind the other, and the finds of all terms are
 * then merged into one list in text order.
 */
#include "programs/viewer/occurrences.h"

#include <algorithm>
#include <optional>

#include "host/link_markup.h"
#include "host/primitives.h"

namespace helpcore::programs {
namespace {

// The copy has to keep the length of the text, because offsets found in it are used on the
// original.
std::string as_it_reads(std::string_view text) {
  std::string folded = upper_copy(text);
  std::ranges::replace(folded, HARD_SPACE, ' ');
  return folded;
}

// As in the search, a ? behind a star adds nothing.
std::vector<std::string_view> wildcard_parts(std::string_view term) {
  // For "a*?b" the parts "a" and "?b" become "a" and "b". The first part keeps its question marks,
  // as no star precedes it.
  std::vector<std::string_view> parts = parts_between_stars(term);
  for (std::string_view& part : std::span{parts}.subspan(1))
    part.remove_prefix(std::min(part.find_first_not_of('?'), part.size()));
  std::erase(parts, "");
  return parts;
}

// Each part takes the leftmost place behind the one before it.
std::optional<Occurrence> find_from(std::string_view text, std::size_t from,
                                    std::span<const std::string_view> parts, bool wildcards) {
  const auto matches = [&](char found, char wanted) {
    return found == wanted || (wildcards && wanted == '?');
  };
  Occurrence occurrence;
  for (const std::string_view part : parts) {
    const auto found =
        std::search(text.begin() + from, text.end(), part.begin(), part.end(), matches);
    if (found == text.end()) return std::nullopt;
    from = static_cast<std::size_t>(found - text.begin()) + part.size();
    occurrence.push_back({from - part.size(), from});
  }
  return occurrence;
}

}  // namespace

std::vector<Occurrence> occurrences_in(std::string_view text, std::span<const std::string> terms,
                                       bool wildcards) {
  const std::string folded = as_it_reads(text);
  std::vector<Occurrence> all;
  for (const std::string& term : terms) {
    const std::string wanted = as_it_reads(term);
    // The parts are views into wanted, which must outlive them.
    const auto parts = wildcards ? wildcard_parts(wanted) : std::vector<std::string_view>{wanted};
    // A term such as "*" has no part left and marks nothing.
    if (parts.empty()) continue;
    std::size_t from = 0;
    while (const std::optional<Occurrence> found = find_from(folded, from, parts, wildcards)) {
      all.push_back(*found);
      // Going on behind the whole find keeps those of one term apart: "aa" in "aaaa" gives 0-2 and
      // 2-4.
      from = found->back().end;
    }
  }

  // Of those that begin at one place, the longest stands for all.
  const auto begin_of = [](const Occurrence& occurrence) { return occurrence.front().begin; };
  // The longer comes first because unique keeps the first of equals. In "help file", "help" ends
  // at 4 and "help*file" at 9, so the latter stays.
  std::ranges::sort(all, [&](const Occurrence& a, const Occurrence& b) {
    return begin_of(a) != begin_of(b) ? begin_of(a) < begin_of(b) : a.back().end > b.back().end;
  });
  const auto begin_together = [&](const Occurrence& a, const Occurrence& b) {
    return begin_of(a) == begin_of(b);
  };
  all.erase(std::unique(all.begin(), all.end(), begin_together), all.end());
  return all;
}

// There is one part more than there are stars: "a*" gives "a" and "", and an empty term gives one
// empty part.
std::vector<std::string_view> parts_between_stars(std::string_view term) {
  std::vector<std::string_view> parts;
  for (std::size_t at = 0; at <= term.size(); at += parts.back().size() + 1)
    parts.push_back(term.substr(at, term.find('*', at) - at));
  return parts;
}

}  // namespace helpcore::programs
