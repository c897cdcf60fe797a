/*
 * Makes the English-like text that the benchmarks work on. One step draws a word by its rank in a
 * fixed list, another strings such words into sentences. Both advance the same generator, which
 * starts from its default seed, so a new object repeats the same sequence and the order of calls
 * decides the text.
 */
#include <cmath>
#include <string_view>

#include "bench.h"

namespace helpcore::bench {
namespace {

// clang-format off
constexpr std::string_view kWords[] = {
    "the", "of", "and", "to", "a", "in", "is", "that", "for", "it", "you", "with", "as", "on",
    "be", "this", "are", "or", "by", "from", "at", "not", "when", "which", "can", "each", "all",
    "will", "your", "has", "into", "more", "record", "field", "press", "key", "file", "screen",
    "enter", "value", "menu", "list", "report", "number", "name", "select", "window", "change",
    "first", "next", "before", "after", "customer", "order", "invoice", "print", "search", "table",
    "index", "cursor", "column", "should", "between", "without", "through", "another", "program",
    "question", "address", "balance", "quantity", "delivery", "message", "automatically", "zero"};
// clang-format on

}  // namespace

// The n-th word comes about 1/n as often as the first.
std::string Prose::word() {
  const double share = std::uniform_real_distribution{}(generator_);
  // The share lies in [0, 1), so the rank lies from 1 to just below the number of words. With 75
  // words, a share of 0.5 gives 8.66, cut to 8: the eighth word, "that".
  const double rank = std::pow(static_cast<double>(std::size(kWords)), share);
  return std::string{kWords[static_cast<std::size_t>(rank) - 1]};
}

std::string Prose::text(std::size_t length) {
  std::string result;
  while (result.size() < length) {
    std::string sentence = word();
    // Works because the listed words are lower-case ASCII and not empty.
    sentence[0] = static_cast<char>(sentence[0] - 'a' + 'A');
    for (std::size_t more = pick(5, 18); more > 0; --more) sentence.append(" ").append(word());
    result.append(sentence).append(". ");
  }
  // The last sentence usually overshoots, and is cut even within a word.
  result.resize(length);
  return result;
}

}  // namespace helpcore::bench
