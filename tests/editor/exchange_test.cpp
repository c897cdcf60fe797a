/*
 * Checks how text gets into a pad and out of it: whole through NPSTORE and NPRETRIEVE, and in
 * pieces through the calls that answer a line, token, block or stretch. A soft line end is the
 * byte 8D, mostly with a line feed behind it, and the mode passed decides what becomes of it. The
 * limits on capacity, lines and memory are tested along the same paths.
 */
#include "tests/editor/pad_fixture.h"

namespace helpcore::test {
namespace {

using Exchange = PadFixture;

TEST_F(Exchange, ConvertsLineEndsOnTheWayIn) {
  // Mode 1 turns a soft end into a return, 2 and -1 turn it into a space, and one space before it
  // is absorbed. With "0 \x8D\n23456789" mode 1 keeps seven characters, not eight, so the absorbed
  // space still costs a place. A NUL ends the source, and a number stores nothing.
  const struct {
    Value mode, source;
    std::string stored;
  } cases[] = {{nil, "a\x8D\nb\r\n", "a\x8D\nb\r\n"},
               {1, "ab\x8D\ncd\r\n", "ab\rcd\r"},
               {1, "ab \x8D\ncd", "ab\rcd"},
               {2, "ab\x8D\ncd", "ab cd"},
               {-1, "ab \x8D\ncd", "ab cd"},
               {1, "\x8Dx", "\rx"},
               {2, "\x8Dx", " x"},
               {0, "0123456789", "01234567"},
               {2, "0 \x8D\n23456789", "0 234567"},
               {1, "0 \x8D\n23456789", "0\r23456"},
               {0, hex("61 00 62"), "a"},
               {0, 5, ""}};
  open("old", {.capacity = 8}, 3);
  for (const auto& [mode, source, stored] : cases) {
    EXPECT_EQ(np("NPSTORE", mode, source), stored.size());
    EXPECT_EQ(text(), stored);
    EXPECT_EQ(cursor(), 1);
  }
}

TEST_F(Exchange, CutsATextBehindTheLastLineButCountsItWhole) {
  open("", {.max_lines = 2});
  // The answer is the length before the cut, so it can't be used as the size of what was kept.
  EXPECT_EQ(np("NPSTORE", 0, "a\rb\rc"), 5);
  EXPECT_EQ(text(), "a\rb");
  EXPECT_EQ(np("NPSTORE", 0, "a\rbcdefg hijkl"), 14);
  EXPECT_EQ(text(), "a\rbcdefg ");
}

TEST_F(Exchange, ConvertsLineEndsOnTheWayOut) {
  open("one  two lengthy\r", {.wrap_width = 5});
  EXPECT_EQ(np("NPRETRIEVE", nil), "one  two lengthy\r");
  EXPECT_EQ(np("NPRETRIEVE", 1), "one \r\ntwo\r\nlengt\r\nhy\r\n");
  EXPECT_EQ(np("NPRETRIEVE"), "one \x8D\ntwo\x8D\nlengt\x8D\nhy\r\n");
  np("NPCSRINDEX", 3);
  // The default form ends at the first NUL in the text, here behind "on".
  np("NPINSERT", 0);
  EXPECT_EQ(np("NPRETRIEVE"), "on");
}

TEST_F(Exchange, ReturnsTheTextBehindAnOverflowedTable) {
  open("stuvwxy stuvwx stuv\rz", {.max_lines = 4});
  np("NPLINELENG", 3);
  // Behind the last entry the text follows without soft ends, so "stuv" stays in one piece though
  // the line length is 3.
  EXPECT_EQ(np("NPRETRIEVE"), "stu\x8D\nvwx\x8D\ny\x8D\nstu\x8D\nvwx\x8D\nstuv\r\nz");
}

TEST_F(Exchange, HandsOutPieces) {
  open("abc     de\rfg", {.wrap_width = 5}, 2);
  EXPECT_EQ(np("NPGETTEXT", 2), "bc");
  // -1 asks for all the text from the cursor on.
  EXPECT_EQ(np("NPGETTEXT", -1), "bc     de\rfg");
  for (const char* line : {"abc  ", "de", "fg"}) {
    EXPECT_EQ(np("NPGETLINE"), line);
    np("NPCSRDOWN");
  }
  np("NPCSRINDEX", 99);
  EXPECT_EQ(np("NPGETTEXT", 1), "");
}

TEST_F(Exchange, NeedsMemoryOnlyForLongPiecesAndTheWholeText) {
  for (const int size : {1024, 1025}) {
    const std::string word(static_cast<std::size_t>(size), 'x');
    open(word, {.wrap_width = size, .capacity = size}, size);
    // Marking at the last character and then going to 1 puts the whole word in the block.
    np("NPBEGINMAR");
    np("NPCSRINDEX", 1);
    for (const char* name : {"NPGETTEXT", "NPGETLINE", "NPGETTOKEN", "NPGETBLOCK"}) {
      EXPECT_EQ(np(name, 2000), word) << name;
      // The first allocation fails from here. Pieces of up to 1024 characters come through without
      // one, and a longer piece gives the empty string.
      memory.allocations.arm(1);
      EXPECT_EQ(np(name, 2000), size == 1024 ? word : "") << name;
      memory.allocations.disarm();
    }
  }
  memory.allocations.arm(1);
  EXPECT_EQ(np("NPRETRIEVE"), "");
}

}  // namespace
}  // namespace helpcore::test
