/*
 * Checks the query language from two sides: `V_QRY_CHK` says whether an expression is valid, and a
 * search with `literal` off evaluates it. The first tests use fixed expressions for the syntax,
 * the size limits, doubled quotes and a failed allocation. The last one builds random expressions
 * together with the set of values they must find, so that the engine is compared with a truth
 * table computed apart from it.
 */
#include "tests/query/search_fixture.h"

namespace helpcore::test {
namespace {

using QueryLanguage = SearchFixture;

std::string repeated(std::string_view text, int times) {
  std::string result;
  while (times-- > 0) result += text;
  return result;
}

// Blanks may stand between tokens but a tab may not, an empty term is invalid, and `""""` is a
// term of one quote. A wrong or absent argument gives false without raising an error.
TEST_F(QueryLanguage, AcceptsOnlyWholeExpressions) {
  for (const char* valid : {R"("a")", R"(  "a" &  "b"  )", R"("a"&"b"|!("c"))", R"(!!"a")",
                            R"("""")", R"("a""b")", R"(" ")", R"((("a")))"})
    EXPECT_EQ(call("V_QRY_CHK", valid), true) << valid;
  for (const char* invalid :
       {"",          "   ",  "a",      R"("a" "b")",  R"("a" &)",    R"(& "a")",      R"(("a")",
        R"("a"))",   "()",   "!",      R"("a" !"b")", R"("a"("b"))", "\"a\"\t&\"b\"", R"("abc)",
        R"("abc"")", R"(")", R"(""")", R"("")",       R"("" & "a")", R"("a") | ("b")"})
    EXPECT_EQ(call("V_QRY_CHK", invalid), false) << invalid;
  EXPECT_EQ(call("V_QRY_CHK", 1), false);
  EXPECT_EQ(call("V_QRY_CHK"), false);
  EXPECT_EQ(raised(), "");
}

// Terms and operators both count as entries: fifty terms and 49 `|` make 99, and one `!` more is
// too much. Parentheses have a limit of their own, 100 open at once. The 98 negations cancel out,
// so that query still finds `a`.
TEST_F(QueryLanguage, HoldsNinetyNineEntriesAndAHundredWaiting) {
  const std::string fifty_terms = R"("a")" + repeated(R"(|"a")", 49);
  const auto nested = [](int depth) {
    return repeated("(", depth) + R"("a")" + repeated(")", depth);
  };
  const struct {
    std::string query;
    bool valid;
  } cases[] = {{fifty_terms, true},
               {"!" + fifty_terms, false},
               {nested(100), true},
               {nested(101), false},
               {repeated("!", 98) + R"("a")", true},
               {repeated("!", 99) + R"("a")", false}};
  const Value pointer = store("a");
  for (const auto& [query, valid] : cases) {
    EXPECT_EQ(call("V_QRY_CHK", query), valid) << query;
    EXPECT_EQ(find(query, {.literal = false}), valid ? pointer : "") << query;
  }
}

TEST_F(QueryLanguage, UndoublesQuotesInACopyAndOnlyInQueryMode) {
  const Value doubled = store(R"( "a""b""""c")");
  const Value single = store(R"(a"b""c)");
  const Value query = R"( "a""b""""c")";
  EXPECT_EQ(call("V_QRY_CHK", query), true);
  // As a query the term is `a"b""c`, which only the second value holds. As literal text the quotes
  // and the leading blank count too, so only the first matches.
  EXPECT_EQ(find_all(query, {.literal = false}), std::vector{single});
  EXPECT_EQ(find_all(query), std::vector{doubled});
  EXPECT_EQ(query, R"( "a""b""""c")");
}

TEST_F(QueryLanguage, CheckingIsFramedLikeAnEngineFunction) {
  memory.allocations.arm(1);
  EXPECT_EQ(call("V_QRY_CHK", R"("a")"), false);
  EXPECT_EQ(raised(), "11, 6, 113.1");
  EXPECT_EQ(call("V_QRY_CHK", R"("a")"), true);
  EXPECT_EQ(call("V_ERRNO"), 0);
}

class RandomQueries : public SearchFixture {
 protected:
  // Value number n holds the k-th letter when bit k of n is set. Bit n of `hits` stands for it.
  static constexpr std::string_view kLetters = "abcd";
  // For example, 0xCCCC has bits 2, 3, 6, 7 and so on set: the numbers that hold `b`, whose bit is
  // 1.
  static constexpr std::array<unsigned, 4> kHolders{0xAAAA, 0xCCCC, 0xF0F0, 0xFF00};

  struct Expression {
    std::string text;
    unsigned hits;
    int precedence;
  };

  // Builds the text and its hits side by side. The precedence is 4 for a term, 3 for `!`, 2 for
  // `&` and 1 for `|`. After `~` the bits above 15 are set as well, so only the lower 16 may be
  // read.
  Expression expression(int depth) {
    if (depth == 0) {
      const std::size_t letter = random_index(kLetters.size());
      return {{'"', kLetters[letter], '"'}, kHolders[letter], 4};
    }
    const int precedence = random(1, 3);
    const Expression right = operand(depth, precedence);
    if (precedence == 3) return {std::string{"!"} + right.text, ~right.hits, 3};
    const Expression left = operand(depth, precedence);
    if (precedence == 2) return {left.text + "&" + right.text, left.hits & right.hits, 2};
    return {left.text + " | " + right.text, left.hits | right.hits, 1};
  }

  Expression operand(int depth, int precedence) {
    Expression inner = expression(random(0, depth - 1));
    // Parentheses are needed where the inner operator binds more weakly; one time in ten they are
    // added regardless. Equal operators need none, since their grouping does not change the hits.
    if (inner.precedence < precedence || random(0, 9) == 0)
      inner.text = std::string{"( "} + inner.text + ")";
    return inner;
  }
};

TEST_F(RandomQueries, FindWhatTheirTruthTablesSay) {
  std::vector<Value> pointers;
  for (unsigned number = 0; number < 16; ++number) {
    // Each term reads the value from its start again, and the letters lie in different chunks.
    std::string text = ".";
    for (std::size_t letter = 0; letter < kLetters.size(); ++letter)
      if ((number >> letter & 1) != 0) text += kLetters[letter] + std::string(1900, '.');
    pointers.push_back(store(text));
  }
  for (int round = 0; round < 150; ++round) {
    // Depth 5 gives at most 32 terms and 31 operators, 63 entries, which stays below the limit of
    // 99.
    const Expression query = expression(5);
    std::vector<Value> expected;
    for (unsigned number = 0; number < 16; ++number)
      if ((query.hits >> number & 1) != 0) expected.push_back(pointers[number]);
    ASSERT_EQ(find_all(query.text, {.literal = false}), expected) << query.text;
  }
}

}  // namespace
}  // namespace helpcore::test
