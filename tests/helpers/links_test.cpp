/*
 * Checks the editor functions for links, which are labels between two marker characters in a pad's
 * text. A test draws text and cursor as one picture, `given` opens it in the pad, `np` runs a
 * function there, and `picture` draws the result, so that tables can show before and after side by
 * side. Some of these functions can be called only while an `Exports` object for them exists.
 */
#include <algorithm>

#include "tests/editor/pad_fixture.h"

namespace helpcore::test {
namespace {

// Texts are written with '[' and ']' for the markers, '_' for a hard space, and '|' in front of the
// cursor's character.
class Links : public PadFixture {
 protected:
  // The picture needs a '|', since erasing at a position that was not found throws. The bar is
  // taken out before the text is opened, and its index plus one is the cursor: "a|b" puts it at 2.
  void given(std::string picture, const Shape& shape = {.wrap_width = 40}) {
    const std::size_t bar = picture.find('|');
    picture.erase(bar, 1);
    for (const auto& [drawn, stored] : kSigns) std::ranges::replace(picture, drawn, stored);
    open(picture, shape, static_cast<int>(bar) + 1);
  }

  std::string picture() {
    std::string content = text();
    for (const auto& [drawn, stored] : kSigns) std::ranges::replace(content, stored, drawn);
    return content.insert(static_cast<std::size_t>(cursor() - 1), "|");
  }

 private:
  // These are the codes 17, 16 and 255 that the tables below expect for neighbouring characters.
  static constexpr std::pair<char, char> kSigns[] = {{'[', '\x11'}, {']', '\x10'}, {'_', '\xFF'}};
};

TEST_F(Links, AreToldFromTheCursorsPlace) {
  const host::Exports others{host.evaluator, links.unregistered_functions()};
  // `previous` is the character before the cursor and `next` the one after the cursor's own; -1
  // stands for none. A label of 20 characters still counts as a link, while one of 21 has no width
  // and is not entered, though its marker is counted in the ordinal.
  const struct {
    const char* picture;
    bool on_start, on_end, inside;
    int ordinal, width, previous, next;
  } cases[] = {{"|", false, false, false, 0, -1, -1, -1},
               {"|a[b]", false, false, false, 0, -1, -1, 17},
               {"a|[_b]", true, false, true, 1, 2, 'a', 255},
               {"[a][_|b]", false, false, true, 2, 2, 255, 16},
               {"[|]", false, true, true, 1, 0, 17, -1},
               {"[a]|", false, false, false, 1, -1, 16, -1},
               {"[|12345678901234567890]", false, false, true, 1, 20, 17, '2'},
               {"[|123456789012345678901]", false, false, false, 1, -1, 17, '2'},
               {"|a]", false, false, true, 0, -1, -1, 16}};
  for (const auto& [before, on_start, on_end, inside, ordinal, width, previous, next] : cases) {
    given(before);
    EXPECT_EQ((std::vector{np("VH_LSTART"), np("VH_LEND"), np("VH_LDELIM"), np("VH_ISLINK"),
                           np("VH_LPOS"), np("VH_LWIDTH"), np("VH_PREVCH"), np("VH_NEXTCH")}),
              (std::vector<Value>{on_start, on_end, on_start || on_end, inside, ordinal, width,
                                  previous, next}))
        << before;
  }
}

TEST_F(Links, AreWalkedAndRemoved) {
  // This has to come before the object below, which makes the names callable until the test ends.
  for (const char* name : {"VH_LEND", "VH_LGOBEG", "VH_LGOEND"})
    EXPECT_THROW(call(name), platform::UndefinedFunction);
  const host::Exports others{host.evaluator, links.unregistered_functions()};
  // VH_LNEXT puts the cursor behind the next opening marker and goes round to the first link after
  // the last. VH_LDELETE turns both markers into blanks and stops behind the second, keeping a
  // hard space hard. Where a marker is missing or a second one opens inside, text and cursor stay
  // as they were.
  const struct {
    const char *name, *before, *after;
  } cases[] = {{"VH_LNEXT", "|a[b]", "a[|b]"},
               {"VH_LNEXT", "|[a][]", "[a][|]"},
               {"VH_LNEXT", "[a][b]|", "[|a][b]"},
               {"VH_LNEXT", "|[a]", "[|a]"},
               {"VH_LNEXT", "a|b", "a|b"},
               {"VH_LGOBEG", "[a]b|c[d]", "|[a]bc[d]"},
               {"VH_LGOEND", "[a]b|c[d]", "[a]bc[d|]"},
               {"VH_LGOBEG", "a|b]", "a|b]"},
               {"VH_LGOEND", "[a|b", "[a|b"},
               {"VH_LDELETE", "x[a|_b]y", "x a_b |y"},
               {"VH_LDELETE", "[a][|]", "[a]  |"},
               {"VH_LDELETE", "|x[a]", "|x[a]"},
               {"VH_LDELETE", "|[a", "|[a"},
               {"VH_LDELETE", "|[a[b]", "|[a[b]"},
               {"VH_LDELETE", "[a]|b]", "[a]|b]"}};
  for (const auto& [name, before, after] : cases) {
    given(before);
    EXPECT_EQ(np(name), nil);
    EXPECT_EQ(picture(), after) << name;
  }
}

TEST_F(Links, LoseBothMarkersOrNeither) {
  int refused = 0;
  for (int round = 0; round < 400; ++round) {
    const std::string front = random_text(random(0, 8), "abcd \t");
    const std::string label = random_text(random(0, 5), "ab_");
    const std::string back = random_text(random(0, 8), "abcd \t");
    const auto joined = [&](const char* start, const char* end) {
      return std::string{front}.append(start).append(label).append(end).append(back);
    };
    // With lines this narrow, putting blanks in place of markers can change where the text wraps
    // and so how many lines it takes.
    Shape shape{.wrap_width = random(3, 7), .in_holder = true};
    given(joined("[|", "]"), shape);
    // The text is opened once just to count its lines, and then again with that count as the
    // limit, which leaves no room for another line.
    shape.max_lines = number("NPLINECOUN");
    given(joined("[|", "]"), shape);

    np("VH_LDELETE");
    // Two outcomes are allowed: both markers are blanks with the cursor behind the second, or
    // neither text nor cursor has changed. One lost marker fails the assertion.
    if (picture() == joined(" ", " |")) continue;
    ASSERT_EQ(picture(), joined("[|", "]"));
    ++refused;
  }
  // Without a single refusal the rounds would have tested only half of the rule.
  EXPECT_GT(refused, 0);
}

TEST_F(Links, RuleWhatAKeyTypes) {
  // A blank typed inside a link becomes a hard space, but with the cursor on the opening marker it
  // is still outside and stays a blank. The label takes a twentieth character and ignores a
  // twenty-first. When overwriting, a key on either marker does nothing, which protects the pair,
  // and nil counts as overwriting.
  const struct {
    const char* before;
    char key;
    Value inserting;
    const char* after;
  } cases[] = {{"a|b", ' ', true, "a |b"},
               {"|[a]", ' ', true, " |[a]"},
               {"[|a]", ' ', true, "[_|a]"},
               {"[a|]", 'x', true, "[ax|]"},
               {"[1234567890123456789|]", 'x', true, "[1234567890123456789x|]"},
               {"[12345678901234567890|]", 'x', true, "[12345678901234567890|]"},
               {"|[12345678901234567890]", 'x', true, "x|[12345678901234567890]"},
               {"a|", '\x11', true, "a[|"},
               {"|[a]", 'x', false, "|[a]"},
               {"[a|]", 'x', nil, "[a|]"},
               {"[|a]", ' ', false, "[_|]"},
               {"|a[b]", ' ', false, " |[b]"},
               {"[a]|", 'x', false, "[a]x|"}};
  for (const auto& [before, key, inserting, after] : cases) {
    given(before);
    EXPECT_EQ(np("VH_REGKEY", key, inserting), nil);
    EXPECT_EQ(picture(), after);
  }
}

}  // namespace
}  // namespace helpcore::test
