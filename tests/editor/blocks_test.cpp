/*
 * Tests the marked block of the editor pad: its bounds, how edits shift it, and how it is deleted,
 * inserted and copied. The tests open a text, mark or insert a block and compare bounds, text and
 * cursor, with indices counted from 1.
 */
#include "tests/editor/pad_fixture.h"

namespace helpcore::test {
namespace {

class Blocks : public PadFixture {
 protected:
  // Marking works through the cursor, which stands on `to` when the block is closed.
  void mark(int from, int to) {
    np("NPCSRINDEX", from);
    np("NPBEGINMAR");
    np("NPCSRINDEX", to);
    np("NPENDMARK");
  }
  std::vector<int> bounds() {
    return {number("NPBLOCKSTA"), number("NPBLOCKEND"), number("NPBLOCKSIZ")};
  }
};

TEST_F(Blocks, ReachFromTheAnchorToTheCursorButNotTheEndPosition) {
  // From 4 back to 2 covers 2 to 4. In a text of five characters the end position is 6, so a block
  // that reaches it is drawn back to 5.
  const struct {
    const char* content;
    int from, to;
    std::vector<int> bounds;
  } cases[] = {{"abcde", 4, 2, {2, 4, 3}},
               {"abcde", 4, 6, {4, 5, 2}},
               {"abcde", 6, 6, {5, 5, 1}},
               {"", 1, 1, {0, 0, 0}}};
  for (const auto& [content, from, to, expected] : cases) {
    open(content);
    mark(from, to);
    EXPECT_EQ(bounds(), expected);
    np("NPUNMARK");
    EXPECT_EQ(bounds(), (std::vector{0, 0, 0}));
  }
}

TEST_F(Blocks, MoveWithTheTextUntilANewOneIsLoaded) {
  open("abcde");
  mark(3, 2);
  // Two characters inserted at 2 shift the block from 2-3 to 4-5; the deletion then takes the b,
  // leaving c.
  np("NPINSERTTE", "xy");
  EXPECT_EQ(bounds(), (std::vector{4, 5, 2}));
  np("NPDELETE");
  EXPECT_EQ(np("NPGETBLOCK"), "c");
  // The text is the same as at first, so it is the loading alone that drops the block.
  np("NPSTORE", 0, "abcde");
  EXPECT_EQ(np("NPGETBLOCK"), "");
}

TEST_F(Blocks, AreDeletedFromUnderTheCursor) {
  // The block covers five characters, 2 to 6. A cursor in front of it stays, one inside goes to
  // its start at 2, and one behind moves back by five, from 8 to 3.
  for (const auto& [before, after] : {std::pair{1, 1}, {4, 2}, {8, 3}}) {
    open("ab\rcd\ref");
    mark(2, 6);
    np("NPCSRINDEX", before);
    EXPECT_EQ(np("NPDELETEBL"), 5);
    EXPECT_EQ(lines(), Texts{"aef$"});
    EXPECT_EQ(cursor(), after);
    EXPECT_EQ(np("NPDELETEBL"), 0);
  }

  open("abc");
  mark(2, 3);
  np("NPDELETE");
  EXPECT_EQ(np("NPBLOCKSIZ"), 2) << "the block ends on the end position";
  EXPECT_EQ(np("NPDELETEBL"), 1);
  EXPECT_EQ(text(), "a");
}

TEST_F(Blocks, AreWhatWasInsertedOrTheCharacterThatRefusedIt) {
  open("ad", {.max_lines = 1, .capacity = 6}, 2);
  EXPECT_EQ(np("NPINSERTBL"), 0);
  EXPECT_EQ(np("NPINSERTBL", "bc"), 0);
  EXPECT_EQ(cursor(), 4);
  // Three more characters would make 7 in a capacity of 6: the answer is 2 and the block stays.
  // The x with a line break would fit, but makes a second line: the answer is 1 and the block
  // becomes the d under the cursor.
  EXPECT_EQ(np("NPINSERTBL", "xyz"), 2);
  EXPECT_EQ(np("NPGETBLOCK"), "bc");
  EXPECT_EQ(np("NPINSERTBL", "x\r"), 1);
  EXPECT_EQ(np("NPGETBLOCK"), "d");
  EXPECT_EQ(np("NPINSERTBL", ""), 0);
  EXPECT_EQ(np("NPBLOCKSIZ"), 0);
  EXPECT_EQ(text(), "abcd");
}

TEST_F(Blocks, TravelThroughTheBlockBuffer) {
  for (const bool in_holder : {true, false}) {
    open("abc", {.in_holder = in_holder});
    mark(2, 1);
    const Value copy = np("NPCOPYBLOC");
    np("NPUNMARK");
    // A copy without a block answers 0 yet leaves the buffer filled, as the two insertions after
    // it show.
    EXPECT_EQ(np("NPCOPYBLOC"), 0);
    for (const Value& own : {nil, Value{999}}) np("NPINSERTBL", own);
    EXPECT_EQ(text(), "abababc");

    const Value source = in_holder ? pad.at(2) : copy;
    open("");
    np("NPINSERTBL", source);
    EXPECT_EQ(text(), "ab");
  }
}

TEST_F(Blocks, LoseTheirBufferWhenANewOneCannotBeMade) {
  for (const auto& [fault, n] : {std::pair{&memory.allocations, 1}, {&memory.locks, 3}}) {
    open("abc");
    mark(1, 2);
    np("NPCOPYBLOC");
    // The first copy has filled the buffer. After the failed one an insertion adds nothing, so the
    // old content is gone too.
    fault->arm(n);
    EXPECT_EQ(np("NPCOPYBLOC"), 0);
    np("NPINSERTBL");
    EXPECT_EQ(text(), "abc");
  }
}

}  // namespace
}  // namespace helpcore::test
