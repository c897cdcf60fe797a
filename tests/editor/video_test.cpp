/*
 * Tests direct writing to video memory on a simulated PC: finding the adapter, waiting for the
 * retrace, clipping, and choosing attributes. A test installs an adapter or sets BIOS data first,
 * then writes through Video and reads the cells back. The order matters, as Video keeps what it
 * found out about the adapter. The attribute for text comes from a separate object that the
 * fixture shares with Video.
 */
#include "editor/video.h"

#include "tests/support/fixture.h"

namespace helpcore::test {
namespace {

using host::Cell;

// Keeps a log: '(' and ')' around masked interrupts, the status bit at each read, and with ')' the
// first character of the screen.
class WatchedPc final : public platform::Pc {
 public:
  std::string log;

  Byte read_port(host::Port port) override {
    const Byte value = Pc::read_port(port);
    // The bit is logged with the screen as it is at that moment, which shows whether a cell was
    // stored before or after the read.
    if (port == host::Port::kStatus) log += std::to_string(value) + first_character();
    return value;
  }
  void disable_interrupts() override { log += '('; }
  void enable_interrupts() override { log += {first_character(), ')'}; }

 private:
  char first_character() const { return static_cast<char>(cell(0, 0).character); }
};

class Video : public testing::Test {
 protected:
  // The characters in a stretch of colour video memory, counted in cells.
  std::string characters(std::size_t first, std::size_t count) {
    // Reads from the start of the segment, not of the visible page, so cells before and behind the
    // page show up as well.
    ByteReader in{pc.video_memory(host::VideoSegment::kColour).subspan(first * Cell::kSize)};
    std::string text;
    while (text.size() < count) text += static_cast<char>(Cell::decode(in).character);
    return text;
  }

  WatchedPc pc;
  // Declared before video, which is built from it and from pc.
  editor::DefaultAttributes defaults;
  editor::Video video{pc, defaults};
};

TEST_F(Video, KnowsTheAdapterByItsDisplayCode) {
  // The index is the display code and the value the class, with -1 for none. Only code 2 turns on
  // the wait against snow.
  const int classes[] = {-1, 0, 1, -1, 2, -1, 5, 3, 3, -1, 4, 4, 4, -1};
  for (std::size_t code = 0; code < std::size(classes); ++code) {
    pc.install({.display_code = static_cast<Byte>(code)});
    const editor::VideoState state = editor::np_video_init(pc);
    EXPECT_EQ(static_cast<int>(state.adapter_class), classes[code]) << code;
    EXPECT_EQ(state.snow_wait, code == 2 ? 1 : 0) << code;
  }
}

TEST_F(Video, FindsOlderAdaptersAndTheirScreens) {
  const struct {
    platform::Adapter adapter;
    int adapter_class;
    // The last row in the BIOS data counts for an EGA, where 0 means 24, but not for an MDA or
    // CGA, which have 25 rows whatever it says.
    Byte reported_last_row;
    int last_row;
  } cases[] = {{platform::kEga, 2, 42, 42},
               {platform::kEga, 2, 0, 24},
               {platform::kMda, 0, 42, 24},
               {platform::kCga, 1, 42, 24},
               {{.has_colour_ports = false}, -1, 42, 42},
               {{.display_code = 7, .is_monochrome = true}, 3, 42, 42}};
  pc.resize(43, 40);
  // Register 0x0F is given a value that must still be there after the search for a CGA.
  pc.write_port(host::Port::kCrtcIndex, 0x0F);
  pc.write_port(host::Port::kCrtcData, 0x12);
  for (const auto& [adapter, adapter_class, reported_last_row, last_row] : cases) {
    pc.install(adapter);
    pc.data_area()[host::kBiosLastRow] = reported_last_row;
    // Built anew for each case, after the adapter and the last row are set.
    editor::Video fresh{pc, defaults};
    for (int row = 0; row < 43; ++row) fresh.np_video_write_cell(row, 39, 'x', 7);
    EXPECT_EQ(static_cast<int>(editor::np_video_adapter(pc)), adapter_class);
    for (int row = 0; row < 43; ++row)
      EXPECT_EQ(pc.cell(row, 39).character == 'x', row <= last_row);
    if (adapter_class == 1) {
      EXPECT_EQ(pc.read_port(host::Port::kCrtcData), 0x12);
    }
  }
}

TEST_F(Video, StoresEachCellAtTheStartOfARetraceOnACga) {
  // video exists already, so it can look for the adapter no earlier than its first write.
  pc.install(platform::kCga);
  video.np_video_write(0, 0, "ab", 7);
  // The first cell meets a retrace under way (1), waits for its end (0) and for the next one (1),
  // and then stores the a. The second starts outside a retrace and needs only 0 and 1. Interrupts
  // are masked anew for each cell.
  EXPECT_EQ(pc.log, "(1 0 1 a)(0a1aa)");

  pc.log.clear();
  // The call answers the old flag, and without the wait the status port is not read at all.
  EXPECT_EQ(video.np_video_snow_flag(0), 1);
  video.np_video_fill(0, 0, 'c', 7, 2);
  EXPECT_EQ(pc.log, "");

  pc.install(platform::kMda);
  editor::Video monochrome{pc, defaults};
  // The wait cannot be turned on for an MDA: asked with -1, the flag is still 0.
  monochrome.np_video_snow_flag(1);
  EXPECT_EQ(monochrome.np_video_snow_flag(-1), 0);
}

TEST_F(Video, RunsOnIntoTheNextRowButNotBeyondThePage) {
  pc.resize(3, 4);
  // The page starts two cells into video memory, so those two must stay blank.
  pc.data_area()[host::kBiosPageOffset] = 2 * Cell::kSize;
  video.np_video_fill(0, -5, '.', 7, 99);
  video.np_video_write(0, 3, "abc", 7);
  video.np_video_write(2, 3, "def", 7);
  for (const auto& [row, column] : {std::pair{-1, 0}, {3, 0}, {0, 4}}) {
    video.np_video_write(row, column, "no", 7);
    video.np_video_goto(row, column);
    video.np_video_put('!');
  }
  // The page has 3 * 4 = 12 cells, from 2 to 13. "abc" starts at the end of row 0 and runs on into
  // row 1, while "def" at the last cell keeps only its d. The starts outside the screen write
  // nothing.
  EXPECT_EQ(characters(0, 15), "  ...abc.....d ");

  video.np_video_goto(2, 2);
  for (const char character : {'x', 'y', 'z'}) video.np_video_put(character);
  EXPECT_EQ(characters(12, 3), "xy ");
}

TEST_F(Video, ClipsToTheRowWhenAskedTo) {
  pc.resize(3, 4);
  video.np_video_write_cstring(0, 2, "abc", 7);
  video.np_video_write_cstring(2, 0, hex("64 00 65"), 7);
  video.np_video_fill_clipped(1, 3, 'f', 7, 5);
  video.np_video_fill_clipped(1, -1, 'g', 7, 5);
  video.np_video_write_cell(1, 4, 'h', 7);
  // Row 0 keeps "ab" of "abc", and the fill of five keeps the one f that fits. The string in row 2
  // ends at its NUL. Starting at column -1 or 4 draws nothing.
  EXPECT_EQ(characters(0, 12), "  ab   fd   ");
}

TEST_F(Video, FallsBackOnTheDefaultAttribute) {
  EXPECT_EQ(defaults.np_default_text_attr(0x1E), 7);
  video.np_video_write(0, 0, "a", 0x9F);
  video.np_video_write(0, 1, "a", -1);
  // np_video_write takes 0x9F as it is and only -1 as the default. The fill and the string call
  // already use the default 0x1E for 0x9F.
  video.np_video_fill(0, 2, 'a', 0x9F, 1);
  video.np_video_write_cstring(0, 3, "a", 0x9F);
  // Answers the earlier attribute and keeps the low byte, 0xA0, which np_video_put then uses.
  EXPECT_EQ(video.np_video_attr(0x1A0), 7);
  EXPECT_EQ(video.np_video_attr(-1), 0xA0);
  video.np_video_goto(0, 4);
  video.np_video_put('a');
  int column = 0;
  for (const int attribute : {0x9F, 0x1E, 0x1E, 0x1E, 0xA0})
    EXPECT_EQ(pc.cell(0, column++).attribute, attribute);
}

TEST_F(Video, ReversesAnAttributeWithoutMakingItBlink) {
  // Swapping the halves of 1F gives F1. While the top bit means blinking it is dropped, which
  // leaves 71. With the mode byte at 0 it stays, and only the low byte of 0x31F counts.
  EXPECT_EQ(editor::np_reverse_attr(pc, 0x1F), 0x71);
  pc.data_area()[host::kBiosModeControl] = 0;
  EXPECT_EQ(editor::np_reverse_attr(pc, 0x31F), 0xF1);
}

}  // namespace
}  // namespace helpcore::test
