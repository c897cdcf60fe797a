/*
 * Tests where counted moves and keys take the editor's cursor, and how the window over the text
 * follows it by lines and columns. Indices count from 1, a line break counts as one character, and
 * the position behind the last character is valid too. The tables give a start, a move and the
 * expected place. Later tests move the window's edges, go beyond index 32767 and pick out the word
 * at the cursor.
 */
#include "editor/words.h"
#include "tests/editor/pad_fixture.h"

namespace helpcore::test {
namespace {

class Cursor : public PadFixture {
 protected:
  int top_line() { return number("NPCSRROW") - number("NPWINCSRRO"); }
  // Both columns must be compared from the same base, hence the 1: column 11 in window column 9 is
  // a pan of 1.
  int pan() { return number("NPCSRCOL") - number("NPWINCSRCO") - 1; }
};

TEST_F(Cursor, MovesByCountsAndAnswersWhereItWas) {
  // Each move starts on the e, index 6. Counts that are too large stop at the ends, 1 and 12. An
  // explicit nil moves left by nothing, whereas a call without a count moves by one.
  const struct {
    const char* name;
    Value count;
    int index;
  } cases[] = {{"NPCSRINDEX", 0, 6},   {"NPCSRINDEX", -1, 12}, {"NPCSRLEFT", -2, 5},
               {"NPCSRLEFT", 9, 1},    {"NPCSRLEFT", nil, 6},  {"NPCSRLEFT", -3, 9},
               {"NPCSRRIGHT", 99, 12}, {"NPCSRRIGHT", -1, 5},  {"NPCSRRIGHT", -7, 12},
               {"NPCSRDOWN", -2, 10},  {"NPCSRDOWN", -1, 2},   {"NPCSRDOWN", -3, 10},
               {"NPCSRHOME", nil, 5},  {"NPWORDRIGH", nil, 9}};
  for (const auto& [name, count, index] : cases) {
    open("abc\rdef\rghi", {}, 6);
    EXPECT_EQ(np(name, count), 6);
    EXPECT_EQ(cursor(), index) << name << ' ' << count.integer();
  }
}

TEST_F(Cursor, FollowsTheKeysWithinAndBetweenLines) {
  // Among the edge cases: a long line ends at its wrap, here on the space at 7; moving down to a
  // shorter line lands on its line break; below, a tab takes the cursor from column 2, but the x
  // behind it takes it from column 3; and the byte FF does not part words.
  const struct {
    const char* content;
    int from, key, to;
  } cases[] = {{"abcdef ghijk", 2, kEnd, 7}, {"ab\rcd", 1, kEnd, 3},
               {"ab\rcd", 4, kEnd, 6},       {"ab\rcd", 5, kHome, 4},
               {"ab\rcd", 2, kUp, 2},        {"ab\rcd", 5, kDown, 5},
               {"abcd\rx\r", 4, kDown, 7},   {"abc\r\tx", 2, kDown, 5},
               {"abc\r\tx", 3, kDown, 6},    {"ab\rcd", 4, kLeft, 3},
               {"ab\rcd", 3, kRight, 4},     {"ab, cd", 1, kCtrlRight, 5},
               {"ab, cd", 5, kCtrlRight, 7}, {"ab, cd", 6, kCtrlLeft, 5},
               {"ab, cd", 5, kCtrlLeft, 1},  {"see\xFFit x", 1, kCtrlRight, 8},
               {"ab\rcd", 5, kCtrlPgUp, 1},  {"ab\rcd", 2, kCtrlPgDn, 6},
               {"ab\rcd", 5, kCtrlHome, 1},  {"a\rb\rcd\re", 1, kCtrlEnd, 7}};
  for (const auto& [content, from, key, to] : cases) {
    open(content, {}, from);
    EXPECT_EQ(np("VH_NAVKEY", key), true);
    EXPECT_EQ(cursor(), to) << content << " from " << from << " by " << key;
  }
  for (const int key : {0, 7, 20, 27}) EXPECT_EQ(np("VH_NAVKEY", key), false);
}

TEST_F(Cursor, TakesTheWindowAlongByLinesAndPages) {
  open("1\r2\r3\r4\r5\r6\r7\r8", {.max_lines = 9});
  const struct {
    int key, top_line, line;
  } steps[] = {{kCtrlUp, 1, 1},   {kDown, 1, 2}, {kPgDn, 4, 5},     {kCtrlDown, 5, 5},
               {kCtrlDown, 6, 6}, {kUp, 5, 5},   {kCtrlUp, 4, 5},   {kCtrlUp, 3, 5},
               {kCtrlUp, 2, 4},   {kPgUp, 1, 2}, {kPgUp, 1, 1},     {kCtrlPgDn, 6, 8},
               {kPgDn, 7, 8},     {kPgDn, 8, 8}, {kCtrlDown, 8, 8}, {kPgUp, 5, 5}};
  for (const auto& step : steps) {
    np("VH_NAVKEY", step.key);
    EXPECT_EQ(std::pair(top_line(), number("NPCSRROW")), std::pair(step.top_line, step.line))
        << "step " << &step - steps;
  }
}

TEST_F(Cursor, PansByWholeSteps) {
  for (const int step : {1, 8}) {
    open("abcdefghijklmnop", {.wrap_width = 30}, 10);
    np("NPPANCOUNT", step);
    np("NPCSRRIGHT");
    EXPECT_EQ(pan(), step);
    // The window's left edge is at screen column 2, so text column 11 stands at 11 after a pan of
    // 1 and at 4 after a pan of 8.
    EXPECT_EQ(np("NPSCRCOL"), 12 - step);
    np("NPCSRHOME");
    EXPECT_EQ(pan(), 0);
  }
}

TEST_F(Cursor, StaysInSightWhenAnEdgeOfTheWindowMoves) {
  open("a\rb\rcdefgh", {}, 10);
  np("NPPANCOUNT", 8);
  EXPECT_EQ(np("NPWINTOP", 3), 1);
  EXPECT_EQ(np("NPWINLEFT", 8), 2);
  EXPECT_EQ((std::vector{number("NPWINBOTTO"), number("NPWINRIGHT"), number("NPPANCOUNT"),
                         top_line(), pan()}),
            (std::vector{3, 11, 4, 3, 4}));

  // A right edge at 5 lies left of the left edge at 8. The pan count falls to 1 and stays there
  // though 3 is asked for, while the cursor keeps its column.
  EXPECT_EQ(np("NPWINRIGHT", 5), 11);
  EXPECT_EQ(np("NPPANCOUNT", 3), 1);
  EXPECT_EQ(np("NPPANCOUNT"), 1);
  EXPECT_EQ(np("NPCSRCOL"), 6);
}

TEST_F(Cursor, ReachesIndicesAndColumnsBeyondASignedWord) {
  open("a" + std::string(50000, ' '), {.capacity = 60000}, 50000);
  np("NPCSRLEFT");
  EXPECT_EQ(cursor(), 49999);
  EXPECT_EQ(np("NPWINCSRCO"), 8);
  // The text has 50001 characters, so the move stops at the end position, 50002.
  np("NPCSRRIGHT", 20000);
  EXPECT_EQ(cursor(), 50002);
  np("NPCSRLEFT");
  // This answer is a signed 16-bit word, in which index 50001 reads as -15535.
  EXPECT_EQ(np("NPDELETELI"), 50001 - 65536);
}

TEST_F(Cursor, FindsTheWordThatItStandsOn) {
  // Nil and the number 7 both fall back on the default delimiters, which part words at the space
  // and the comma. With a comma alone, the space belongs to the word.
  const struct {
    int index;
    Value delimiters;
    std::string token;
  } cases[] = {{2, nil, "ab"}, {3, nil, ""},      {5, 7, "cd"},       {7, nil, "ef"},
               {9, nil, ""},   {2, ",", "ab cd"}, {6, "", "ab cd,ef"}};
  for (const auto& [index, delimiters, token] : cases) {
    open("ab cd,ef", {}, index);
    EXPECT_EQ(np("NPGETTOKEN", delimiters), token);
    EXPECT_EQ(np("NPISTOKEN", delimiters), !token.empty());
    EXPECT_EQ(cursor(), index);
  }

  open("abcdefghijklm", {.rows = 1}, 12);
  EXPECT_EQ(np("NPGETTOKEN"), "abcd") << "no longer than the cursor's line";
  EXPECT_EQ(editor::np_word_delimiters.size(), 33U);
  EXPECT_EQ(editor::np_delimiter_index('a', "aba", 2), 2);
  EXPECT_EQ(editor::np_delimiter_index('a', "aba", 0), -1);
}

}  // namespace
}  // namespace helpcore::test
