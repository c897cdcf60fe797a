/*
 * Tests what the pad writes to the screen. The content tests fill the window with '#', let the pad
 * display and read the cells back, so they see both the text and which rows were left alone.
 * Others read the colour attributes, or check that a window without columns is not drawn.
 */
#include "tests/editor/pad_fixture.h"

namespace helpcore::test {
namespace {

class Display : public PadFixture {
 protected:
  // Gives line ends, tabs and the end of the text marks of their own, so that rows compare as
  // plain strings.
  void open_legibly(std::string_view content, const Shape& shape, int cursor_index = 1) {
    open(content, shape, cursor_index);
    np("NPEOLCHAR", '<');
    np("NPTABCHAR", '>');
    np("NPEOFCHAR", '$');
  }

  // Whatever the display leaves alone shows as '#'.
  Texts drawn() {
    scribble();
    np("NPDISPLAY");
    return window();
  }
};

TEST_F(Display, ShowsLinesTabsAndEnds) {
  const struct {
    const char* content;
    Texts rows;
  } cases[] = {{"", {"$     ", "      ", "      "}},
               {"ab\ra\tb", {"ab<   ", "a> b$ ", "      "}},
               {"abc\tX\rabcdef\r", {"abc>  ", "abcdef", "$     "}},
               {"abc defghijk\rl\rm", {"abc   ", "defghi", "l<    "}}};
  // Tab stops lie three columns apart: the tab behind a fills columns 2 and 3, and the one behind
  // abc fills 4 to 6 and pushes the X out of the window.
  for (const auto& [content, rows] : cases) {
    open_legibly(content, {.columns = 6});
    EXPECT_EQ(drawn(), rows);
    // One cell beyond each edge of the window: above, left, right and below.
    for (const auto& [row, column] : {std::pair{0, 2}, {1, 1}, {1, 8}, {4, 2}})
      EXPECT_EQ(runtime.pc().cell(row, column).character, '#');
  }
}

TEST_F(Display, HidesWhatIsPannedAway) {
  const Texts rows_by_pan[] = {{"cd< ", ">x< ", ">y< "},
                               {"d<  ", "x<  ", "y<  "},
                               {"<   ", "<   ", "<   "},
                               {"    ", "    ", "    "}};
  open_legibly("abcd\r\tx\r\ty\r0123456789", {.wrap_width = 20, .rows = 4, .columns = 4}, 9);
  np("NPINSERT", 0);
  for (int pan = 2; pan <= 5; ++pan) {
    // The character inserted at 9 moves the digits to 13 and on. Index 18 is thus column 6, the
    // last one in sight of a four-column window panned by 2, and each further index pans by one
    // more.
    np("NPCSRINDEX", 16 + pan);
    Texts rows = drawn();
    rows.pop_back();
    EXPECT_EQ(rows, rows_by_pan[pan - 2]) << pan;
  }
}

TEST_F(Display, ColoursTheBlockAndBlanksInAColourThatDoesNotBlink) {
  open_legibly("a\tb\rcd", {.rows = 2, .columns = 6}, 2);
  np("NPCOLOR", 't');
  np("NPBLOCKCOL", 'B');
  np("NPBEGINMAR");
  np("NPCSRINDEX", 5);
  np("NPDISPLAY");
  // The block runs from the tab to the c, so it colours both cells of the tab, the b and the line
  // end, but not the blank behind.
  EXPECT_EQ(window(&host::Cell::attribute), (Texts{"tBBBBt", "Bttttt"}));

  np("NPUNMARK");
  np("NPCOLOR", 0x9F);
  np("NPDISPLAY");
  // 9F has the blink bit set. The c, the d and the end mark keep it; the three blanks take 07.
  EXPECT_EQ(window(&host::Cell::attribute)[1], hex("9F 9F 9F 07 07 07"));
}

TEST_F(Display, WritesOnlyTheRowsThatChangedAndTheOneBelowTheText) {
  open_legibly("stu vw xy\rz", {.wrap_width = 5, .rows = 6, .columns = 5}, 5);
  // Brings the screen up to date, so that the next call shows what is written when nothing has
  // changed.
  drawn();
  EXPECT_EQ(drawn(), (Texts{"#####", "#####", "#####", "#####", "     ", "#####"}));
  np("NPINSERT", '1');
  EXPECT_EQ(drawn(), (Texts{"#####", "1vw  ", "#####", "#####", "     ", "#####"}));
  np("NPCSRINDEX", 14);
  np("NPINSERT", '2');
  // The new mark does not show at once, as the row of xy is not redrawn until the line break below
  // rewrites the window.
  np("NPEOLCHAR", '!');
  EXPECT_EQ(drawn(), (Texts{"#####", "#####", "#####", "z2$  ", "     ", "#####"}));
  np("NPINSERT", 13);
  EXPECT_EQ(drawn(), (Texts{"stu  ", "1vw  ", "xy!  ", "z2!  ", "$    ", "     "}));
}

TEST_F(Display, DrawsNothingInAWindowWithoutColumns) {
  open("ab", {.columns = 0});
  np("NPDISPLAY");
  EXPECT_EQ(runtime.pc().cell(1, 2), host::Cell{});
  // The full redraw is still pending, not used up on a window that can show nothing.
  inspect([](editor::NotePad& object) { EXPECT_TRUE(object.redraw_all); });
}

}  // namespace
}  // namespace helpcore::test
