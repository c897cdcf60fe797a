/*
 * Pins down how a pad breaks its text into lines and how the editing calls change text, cursor and
 * line table. Each test opens a pad of a given shape, makes calls by name, and compares the
 * answers with the text, the lines or a later call. In expected lines '$' is the end position,
 * which takes a place of its own. An insertion answers 0 when done, 1 when lines run out and 2
 * when room for text does.
 */
#include "tests/editor/pad_fixture.h"

namespace helpcore::test {
namespace {

using Wrap = PadFixture;
using Edits = PadFixture;

// Words move down whole, a word longer than the line is cut, and spaces may hang over the edge: at
// width 6, "ab  cd ef" begins with an entry of seven characters, "ab  cd ".
TEST_F(Wrap, BreaksLinesBetweenWords) {
  const struct {
    int width;
    const char* content;
    Texts lines;
  } cases[] = {{4, "", {"$"}},
               {4, "abcd", {"abcd", "$"}},
               {4, "abcd\rx", {"abcd", "x$"}},
               {5, "ab cd\r", {"ab ", "cd", "$"}},
               {5, "ab cd", {"ab ", "cd$"}},
               {6, "ab  cd ef", {"ab  cd ", "ef$"}},
               {11, "word1 word2 word3", {"word1 word2 ", "word3$"}},
               {4, "abcdefghij", {"abcd", "efgh", "ij$"}},
               {4, "xy   ", {"xy   ", "$"}},
               {5, "a\r  b", {"a", "  b$"}},
               {6, "abc\tX", {"abc\tX$"}},
               {6, "ab \tX", {"ab \t", "X$"}},
               {8, "abcd\tX", {"abcd", "\tX$"}}};
  for (const auto& [width, content, expected] : cases) {
    open(content, {.wrap_width = width});
    EXPECT_EQ(lines(), expected) << content;
  }
}

TEST_F(Wrap, OverflowsOnATabThatNeverFits) {
  open("\tx", {.max_lines = 2});
  // The tab is four cells wide and does not fit a line length of 4, so the entries stay empty
  // until the table is full, while the text stays whole.
  np("NPLINELENG", 4);
  EXPECT_EQ(lines(), (Texts{"", "", ""}));
  EXPECT_EQ(np("NPLINECOUN"), 2);
  EXPECT_EQ(np("NPRETRIEVE", 1), "\tx");
  np("NPDELETE");
  EXPECT_EQ(lines(), Texts{"x$"});
}

TEST_F(Wrap, GoesOnUntilTheNewLayoutTrulyMeetsTheOld) {
  open("and in help you press and", {}, 9);
  np("NPINSERT", 13);
  EXPECT_EQ(np("NPRETRIEVE", 1), "and in h\r\nelp you\r\npress\r\nand");

  open("abc def", {.wrap_width = 5}, 5);
  // With false the key replaces the character at the cursor, here the d.
  np("VH_REGKEY", 13, false);
  EXPECT_EQ(np("NPRETRIEVE"), "abc \r\nef");
}

TEST_F(Edits, AreRefusedWithoutRoomOrLines) {
  const struct {
    Shape shape;
    const char* name;
    Value passed;
    int answer;
  } cases[] = {
      {{.capacity = 8}, "NPINSERT", 'x', 2},           {{.capacity = 9}, "NPINSERTTE", "xy", 2},
      {{.capacity = 8, .rows = 1}, "NPINSERT", 13, 2}, {{.max_lines = 1}, "NPINSERT", 13, 1},
      {{.max_lines = 1}, "NPINSERT", 'x', 1},          {{.max_lines = 2}, "NPINSERTTE", "\r\r", 1}};
  for (const auto& [shape, name, passed, answer] : cases) {
    open("abcd efg", shape, 3);
    // The mark starts at 3 and the cursor moves on to 4, so a refused call must leave "cd" as the
    // block.
    np("NPBEGINMAR");
    np("NPCSRRIGHT");
    EXPECT_EQ(np(name, passed), answer) << name;
    EXPECT_EQ(lines(), Texts{"abcd efg$"});
    EXPECT_EQ(cursor(), 4);
    EXPECT_EQ(np("NPGETBLOCK"), "cd");
  }
}

TEST_F(Edits, RefuseAReturnOnceAllLinesAreInUseEvenIfItWouldFit) {
  open("abcdef ghijk", {.max_lines = 2}, 8);
  EXPECT_EQ(np("NPINSERT", 13), 1);
  np("VH_REGKEY", 13, false);
  EXPECT_EQ(text(), "abcdef ghijk");
  // Only the exact value 13 is held to the line limit. 269 passes, and its low byte, 13, is what
  // gets stored.
  EXPECT_EQ(np("NPINSERT", 256 + 13), 0);
  EXPECT_EQ(text(), "abcdef \rghijk");
}

TEST_F(Edits, NeedNotFindALineForAnEndPositionThatHadNone) {
  open("\x11x\x10\rabcd efgh more text", {.max_lines = 2});
  ASSERT_EQ(lines(), (Texts{"\x11x\x10", "abcd efgh ", "$"}));
  // The link's two marker bytes turn into spaces, so no position shifts.
  np("VH_LDELETE");
  EXPECT_EQ(np("NPINSERT", 'a'), 0);
  EXPECT_EQ(np("NPINSERTTE", "bc"), 0);
  np("NPCSRRIGHT");
  np("VH_REGKEY", 'A', false);
  EXPECT_EQ(text(), " x abc\rAbcd efgh ");

  EXPECT_EQ(np("NPINSERTTE", "yz"), 1);
  np("NPCSRINDEX", 99);
  EXPECT_EQ(np("NPINSERT", 'y'), 1);
  EXPECT_EQ(text(), " x abc\rAbcd efgh ");
}

TEST_F(Edits, AnswerWhatTheyDelete) {
  open("\xFF\rab\rcdefgh ijkl mn");
  EXPECT_EQ(np("NPGETCHAR"), -1);
  EXPECT_EQ(np("NPDELETE"), -1);
  EXPECT_EQ(np("NPDELETE"), 13);
  np("NPCSRRIGHT");
  // The cursor's whole line goes, with its return: "ab\r" is 3, "cdefgh " and "ijkl mn" are 7
  // each.
  for (const int removed : {3, 7, 7, 0}) EXPECT_EQ(np("NPDELETELI"), removed);
  EXPECT_EQ(np("NPDELETE"), 0);
  EXPECT_EQ(text(), "");
}

TEST_F(Edits, TakeTheLineFromTheCursorWhileTheWindowLagsBehind) {
  open("ab abcd abcd", {.wrap_width = 5}, 10);
  // The text is laid out anew at once, but the window's row stays 3 until the next edit.
  np("NPLINELENG", 20);
  EXPECT_EQ(np("NPCSRROW"), 3);
  EXPECT_EQ(np("NPGETLINE"), "ab abcd abcd");
  EXPECT_EQ(np("NPDELETE"), int{'b'});
  EXPECT_EQ(np("NPCSRROW"), 1);

  np("NPLINELENG", 5);
  np("NPCSRHOME");
  EXPECT_EQ(cursor(), 9);
}

TEST_F(Edits, DeleteNoMoreThanTheLastLineOfAnOverflowedTable) {
  open("abc def ghi", {.wrap_width = 20, .max_lines = 2}, 5);
  // Three lines are needed and two allowed. Deleting at the d must take "def " alone, not the rest
  // of the text.
  np("NPLINELENG", 4);
  EXPECT_EQ(np("NPINSERT", 'x'), 1);
  EXPECT_EQ(np("NPDELETELI"), 4);
  EXPECT_EQ(text(), "abc ghi");
}

}  // namespace
}  // namespace helpcore::test
