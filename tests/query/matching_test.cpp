/*
 * Checks which stored values a search finds, with wildcards, skipped characters, either case rule
 * and terms that lie across the edges of the buffer. Tests store values and compare the pointers
 * that find or find_all answers, where an empty string means not found. For random searches the
 * expected pointers come from occurs_wild, a plain matcher that has the whole value in memory and
 * calls end_of_part for each stretch between stars. The last test holds the byte search against
 * std::string::find.
 */
#include "host/primitives.h"
#include "query/primitives.h"
#include "tests/query/search_fixture.h"

namespace helpcore::test {
namespace {

using Matching = SearchFixture;

constexpr std::size_t kNowhere = std::string::npos;

// Where `part` ends when it starts at `index`.
std::size_t end_of_part(std::string_view value, std::size_t index, std::string_view part,
                        std::string_view skip) {
  // The first character is compared before the skip set is looked at, so "-A" is found in "--A"
  // even when "-" is skipped.
  if (value[index++] != part[0]) return kNowhere;
  for (const char wanted : part.substr(1)) {
    index = value.find_first_not_of(skip, index);
    // A star needs a further character that is not skipped; at the end of the value the answer is
    // kNowhere.
    if (index == kNowhere || wanted == '*') return index;
    if (wanted != '?' && wanted != value[index]) return kNowhere;
    ++index;
  }
  return index;
}

// The wildcard rules, on a value that is whole in memory.
bool occurs_wild(std::string_view value, std::string_view term, std::string_view skip) {
  std::size_t part = term.find_first_not_of("?*");
  // Each question mark in front needs a character before the first literal one: "?ABC" starts at 1
  // and so misses "ABCD".
  auto from = static_cast<std::size_t>(std::ranges::count(term.substr(0, part), '?'));
  // With nothing but wildcards just the length counts: "?*?" needs two characters.
  if (part == kNowhere) return value.size() >= from;
  // Stars at the end ask for nothing. Left in, "AB*" would miss "AB", because end_of_part wants a
  // character for a star.
  term = term.substr(0, term.find_last_not_of('*') + 1);
  // Goes on behind the next star, past any question marks there, so "A*?C" is found in "AC".
  for (; part != kNowhere; part = term.find_first_not_of("?*", term.find('*', part))) {
    std::size_t end = kNowhere;
    // Takes the first place that fits. A later one would not end sooner, so no earlier part has to
    // be tried again.
    while (end == kNowhere && from < value.size())
      end = end_of_part(value, from++, term.substr(part), skip);
    if (end == kNowhere) return false;
    from = end;
  }
  return true;
}

TEST_F(Matching, FollowsTheWildcardRules) {
  const struct {
    const char *term, *value, *skip;
    bool found;
  } cases[] = {
      {"*ABC*", "ABC", "", true},  {"?ABC", "ABCD", "", false}, {"?ABC", ".ABC", "", true},
      {"A?C", "AXC", "", true},    {"A?C", "AC", "", false},    {"A*C", "ABBC", "", true},
      {"A*?C", "AC", "", true},    {"AB?", "AB", "", false},    {"A*?", "A", "", false},
      {"A*??", "AB", "", true},    {"?*?", "A", "", false},     {"??", "AB", "", true},
      {"AAB", "AAAB", "-", true},  {"ABC", "A-B-C", "-", true}, {"A-C", "A-C", "-", false},
      {"A?C", "A-C", "-", false},  {"-A", "--A", "-", true},    {"A*-B", "A-B", "-", false},
      {"AB", "AxB", "x", false},   {"AB", "AxB", "X", true},    {"x", "abc", "", false},
      {"\xE1", "\xC1", "", false}, {"abc", "aBC", "", true},    {"{", "[", "", false}};
  // Without exact case the value is compared in upper case, so skipping "x" does nothing for "AxB"
  // while "X" does. Pairs such as \xE1 and \xC1, or { and [, are not taken for two cases of one
  // letter.
  for (const auto& [term, value, skip, found] : cases) {
    open_new();
    const Value pointer = store(value);
    EXPECT_EQ(find(term, {.skip = skip}), found ? pointer : "") << term << " in " << value;
  }
}

TEST_F(Matching, CountsTheSkipSetInOneByte) {
  const Value pointer = store("A-B");
  // 300 is 44 in one byte, so the characters 0 to 43 count: a hyphen at 44 is ignored, one at 43
  // is used.
  std::string skip(300, '.');
  skip[44] = '-';
  EXPECT_EQ(find("AB", {.skip = skip}), "");
  skip[43] = '-';
  EXPECT_EQ(find("AB", {.skip = skip}), pointer);
}

TEST_F(Matching, AgreesWithAWholeValueMatcher) {
  std::vector<std::pair<Value, std::string>> values;
  for (int count = 0; count < 12; ++count) {
    // The skipped stretches make attempts that are longer than the buffer.
    std::string text = random_text(random(1, 12), "aabB-?");
    for (int pieces = count % 4; pieces > 0; --pieces)
      text += std::string(random_index(7000), "-."[random(0, 1)]) + random_text(6, "aAbB-*");
    values.emplace_back(store(text), text);
  }
  for (int round = 0; round < 400; ++round) {
    const std::string term = random_text(random(1, 6), "aaAbbB-.?*");
    const std::string skip = random_text(random(0, 2), "--.b");
    const bool exact = random(0, 1) == 0;
    const bool wild = random(0, 3) != 0;
    // The skip set is not turned into upper case with them, so a skipped "b" matters just for
    // exact case.
    const auto seen = [&](const std::string& text) { return exact ? text : upper_copy(text); };

    std::vector<Value> expected;
    for (const auto& [pointer, text] : values) {
      // Without wildcards the skip set plays no part. Pointers are gathered in the order of
      // storing, which find_all has to keep.
      if (wild ? occurs_wild(seen(text), seen(term), skip)
               : seen(text).find(seen(term)) != kNowhere)
        expected.push_back(pointer);
    }
    ASSERT_EQ(find_all(term, {.exact_case = exact, .wildcards = wild, .skip = skip}), expected)
        << term << ", skipping " << skip << ", round " << round;
  }
}

TEST_F(Matching, FindsATermAcrossEverySeam) {
  // The second occurrence starts inside a failed attempt.
  const std::string text = "needneedle";
  Value pointer;
  for (const std::size_t seam : {kBufferSize, 2 * kBufferSize}) {
    // The text is 10 long: at seam - 10 it ends right before the seam, at seam it starts right
    // behind it, and in between it is cut. Odd offsets add a dot, so the match is not always at
    // the end of the value.
    for (std::size_t offset = seam - 40; offset <= seam; ++offset) {
      pointer = store(std::string(offset, '.') + text + std::string(offset % 2, '.'), pointer);
      for (const char* term : {"NEEDLE", "n?edle", "d*ee*le"})
        EXPECT_EQ(find(term), pointer) << term << " at " << offset;
      EXPECT_EQ(find("needle", {.wildcards = false}), pointer) << offset;
      // At most one character follows the word, and this asks for two.
      EXPECT_EQ(find("needle??"), "") << offset;
    }
  }
}

TEST_F(Matching, FindsATermLongerThanTheBuffer) {
  const std::string term = random_text(2 * kBufferSize + 7, "abc");
  // Fails at its last byte, after more than two buffers of agreement. The second expected value
  // starts with such a failure, and the real term follows it.
  const std::string near_miss = term.substr(0, term.size() - 1) + "!";
  store(near_miss);
  const std::vector expected{store(term), store(near_miss + term + "!")};
  EXPECT_EQ(find_all(term), expected);
  EXPECT_EQ(find_all(term, {.wildcards = false}), expected);
  EXPECT_EQ(find_all(term, {.skip = "-"}), expected);
}

TEST_F(Matching, FindsBytesAsAStringDoes) {
  for (int round = 0; round < 500; ++round) {
    // Even rounds have texts of up to 8 characters, often shorter than the pattern. Two letters
    // give many partial matches, and an empty pattern must be found at 0.
    const std::string text = random_text(random(0, round % 2 == 0 ? 8 : 1500), "ab");
    const std::string pattern = random_text(random(0, 12), "ab");
    EXPECT_EQ(query::mem_find_bytes(bytes_of(text), bytes_of(pattern)).value_or(kNowhere),
              text.find(pattern));
  }
}

}  // namespace
}  // namespace helpcore::test
