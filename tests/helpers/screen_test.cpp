/*
 * Checks the VH_ functions on an emulated PC: a test sets up the screen, calls a function by name
 * and compares the entire screen with a string. The fixture shrinks the screen to nine cells, so
 * 18 bytes show both what changed and what had to stay. reset() and cells() go through the screen
 * layer, not through the functions under test. Calls within a test build on what the earlier ones
 * left behind, so their order matters.
 */
#include "helpers/screen_helpers.h"
#include "tests/support/fixture.h"

namespace helpcore::test {
namespace {

// A screen of three rows and columns. Each cell is a small letter in the colour of its capital.
class Screen : public Fixture {
 protected:
  static constexpr std::string_view kCells = "aAbBcCdDeEfFgGhHiI";

  // The size comes first: the 18 bytes of kCells fill three rows of three cells.
  Screen() {
    pc.resize(3, 3);
    reset();
  }

  void reset() { host.screen._gtRest({0, 0, 2, 2}, bytes_of(kCells)); }
  std::string cells() {
    std::vector<Byte> saved(kCells.size());
    host.screen._gtSave({0, 0, 2, 2}, saved);
    return std::string{text_of(saved)};
  }

  platform::Pc& pc = runtime.pc();
  const helpers::ScreenHelpers functions{host};
};

TEST_F(Screen, ReadsACellAndChangesItGivenExactlyThreeParameters) {
  // A row counts by its low byte: 257 is 0x101, so this reads row 1, column 2.
  EXPECT_EQ(call("VH_CHARAT", 257, 2), int{'f'});
  // With a fourth parameter the call still reads but writes nothing: b is there at the end.
  EXPECT_EQ(call("VH_CHARAT", 0, 1, 'x', 0), int{'b'});
  EXPECT_EQ(call("VH_CHARAT", 0, 2, 256 + 'y'), int{'c'});
  // nil counts as column 0. The answer is the attribute before the change.
  EXPECT_EQ(call("VH_ATTRAT", 1, nil, 0xF0), int{'D'});
  EXPECT_EQ(call("VH_ATTRAT", 1, 0), 0xF0);
  EXPECT_EQ(call("VH_CHARAT", 0, 3, 'z'), 0);
  // The literal is split because a hex escape would swallow the e after F0.
  EXPECT_EQ(cells(),
            "aAbByCd\xF0"
            "eEfFgGhHiI");
}

TEST_F(Screen, RecoloursAndClearsRectangles) {
  // The far corner is cut to row 2, column 2, so four cells change.
  call("VH_ATTRSCR", 1, 1, 200, 200, '!');
  EXPECT_EQ(cells(), "aAbBcCdDe!f!gGh!i!");
  call("VH_CLEAR", nil, "x", 1, 0, '?');
  EXPECT_EQ(cells(), " ?bBcC ?e!f!gGh!i!");
  call("VH_ATTRSCR");
  call("VH_CLEAR", 2);
  EXPECT_EQ(cells(), " \7b\7c\7 \7e\7f\7 \7 \7 \7");
}

TEST_F(Screen, ScrollsARectangle) {
  const std::pair<int, const char*> cases[] = {
      {1, "aAeEfFdDhHiIgG . ."}, {-1, "aA . .dDbBcCgGeEfF"}, {2, "aAhHiIdD . .gG . ."},
      {0, "aA . .dD . .gG . ."}, {4, "aA . .dD . .gG . ."},  {-32768, "aA . .dD . .gG . ."}};
  for (const auto& [count, expected] : cases) {
    reset();
    // Bottom 9 is cut to 2 and a nil right edge means the last column. Count 1 lifts e and f to
    // row 0, h and i to row 1, and blanks row 2.
    call("VH_SCROLL", 0, 1, 9, nil, count, '.');
    EXPECT_EQ(cells(), expected) << count;
  }
}

TEST_F(Screen, SavesAndRestoresAWindow) {
  const Value whole = call("VH_WINSAVE");
  // Column 3 is off the screen, yet the header keeps it and its cells are saved as zeros.
  const Value corner = call("VH_WINSAVE", 1, 2, 2, 3);
  EXPECT_EQ(whole, hex("00 00 02 02").append(kCells));
  EXPECT_EQ(corner, hex("01 02 02 03  6646 0000  6949 0000"));
  call("VH_CLEAR", 0, 0, 2, 2, '.');
  call("VH_WINREST", corner);
  EXPECT_EQ(cells(), " . . . . .fF . .iI");
  call("VH_WINREST", whole);
  EXPECT_EQ(cells(), kCells);
}

TEST_F(Screen, IsLeftAloneForABadRectangleOrWithoutMemory) {
  for (const std::string name : {"VH_ATTRSCR", "VH_CLEAR", "VH_SCROLL", "VH_WINSAVE"}) {
    const Value answer = name == "VH_WINSAVE" ? Value{""} : nil;
    EXPECT_EQ(call(name, 2, 0, 1, 2), answer);
    EXPECT_EQ(call(name, 2, 2, 0, 0), answer);
    memory.allocations.arm(1);
    EXPECT_EQ(call(name), answer);
  }
  // One string lacks a corner byte, one is a byte short of two cells, one has its corners
  // reversed.
  for (const Value& saved : {nil, Value{"\1\1\1"}, Value{"\1\1\1\2xXy"}, Value{"\2\2\1\1xX"}})
    call("VH_WINREST", saved);
  EXPECT_EQ(cells(), kCells);
}

TEST_F(Screen, ConvertsColoursAndMasksBits) {
  const std::pair<int, const char*> names[] = {{7, "W/N"},       {0x1F, "W+/B"}, {0x8F, "W+/N*"},
                                               {0x3E, "GR+/BG"}, {0x142, "G/R"}, {0xED, "RB+/GR*"}};
  for (const auto& [attribute, name] : names) EXPECT_EQ(call("VH_COLORN2", attribute), name);
  // The low byte 0x1F moves up four bits to 0x1F0, and its high digit 1 is added.
  EXPECT_EQ(call("VH_REVCOLN", 0x21F), 0x1F1);
  EXPECT_EQ(call("VH_REVCOLN", 7), 0x70);
  EXPECT_EQ(call("VH_AND", 0x7F00FF, -16), 0x7F00F0);
}

TEST_F(Screen, AsksTheBios) {
  const auto adapter = [&] {
    return std::vector{call("VH_ISVGA"), call("VH_VGAROWS"), call("VH_VGACOLS")};
  };
  pc.resize(50, 132);
  EXPECT_EQ(adapter(), (std::vector<Value>{true, 50, 132}));
  pc.install(platform::kEga);
  EXPECT_EQ(adapter(), (std::vector<Value>{false, 0, 0}));

  for (const Byte flags : {host::kRightShift, host::kLeftShift, host::kControl, host::kAlt}) {
    pc.set_shift_flags(flags);
    EXPECT_EQ(call("VH_SHIFTST"), flags <= 2);
  }
  EXPECT_FALSE(pc.is_cursor_hidden());
  call("VH_NOCURSO");
  EXPECT_TRUE(pc.is_cursor_hidden());
}

TEST_F(Screen, ChangesTheDirectoryByANameOfAtMost64Bytes) {
  const std::string start{call("VH_GETDIR").text()};
  const std::string longest(64, 'D');
  for (const std::string& name : {longest + 'D', longest}) std::filesystem::create_directory(name);
  // VH_SETDIR answers nil on success too, so only VH_GETDIR tells which name worked.
  for (const Value& name : {nil, Value{""}, Value{"MISSING"}, Value{longest + 'D'}, Value{longest}})
    EXPECT_EQ(call("VH_SETDIR", name), nil);
  EXPECT_EQ(call("VH_GETDIR"), start + '\\' + longest);
  call("VH_SETDIR", "\\");
  EXPECT_EQ(call("VH_GETDIR"), "\\");

  call("VH_SETDRIV", 0);
  EXPECT_EQ(call("VH_GETDRIV"), 2) << "there is no drive but C:";
}

}  // namespace
}  // namespace helpcore::test
