/*
 * Checks how the emulated PC keeps its screen in video memory, which cells it passes over and
 * which sizes it accepts. Cells are written through the screen layer and read back from memory or
 * from the PC.
 */
#include "tests/support/fixture.h"

namespace helpcore::test {
namespace {

class Pc : public Fixture {
 protected:
  platform::Pc& pc = runtime.pc();
};

TEST_F(Pc, KeepsTheScreenLayersCellsInTheAdaptersVideoMemory) {
  for (const auto& [adapter, segment] : {std::pair{platform::kVga, host::VideoSegment::kColour},
                                         {platform::kMda, host::VideoSegment::kMonochrome}}) {
    pc.install(adapter);
    host.screen._gtRest({1, 2, 1, 2}, bytes_of("A\x1F"));
    // On 80 columns, row 1, column 1 starts at (80 + 1) * 2 = 162, so the blank before the written
    // cell is compared too.
    EXPECT_EQ(text_of(host.bios.video_memory(segment).subspan(162, 4)), " \aA\x1F");
    EXPECT_EQ(pc.cell(1, 2), (host::Cell{'A', 0x1F}));
  }
}

TEST_F(Pc, PassesOverCellsOutsideTheScreen) {
  pc.resize(2, 3);
  // Of six cells, a and c fall on the screen. Skipped cells still use up their bytes.
  host.screen._gtRest({0, 2, 2, 3}, bytes_of("aAbBcCdDeEfF"));
  std::vector<Byte> saved(24, '.');
  host.screen._gtSave({0, 0, 2, 3}, saved);
  EXPECT_EQ(text_of(saved), " \a \aaA.. \a \acC..........");
}

TEST_F(Pc, TakesOnlySizesThatFitTheVideoSegment) {
  // 128 rows of 255 cells take 65280 bytes; one more row would exceed 64 KB.
  const struct {
    int rows, columns, fitting_rows, fitting_columns;
  } cases[] = {{43, 132, 43, 132}, {0, -1, 1, 1}, {300, 40, 255, 40}, {200, 300, 128, 255}};
  for (const auto& [rows, columns, fitting_rows, fitting_columns] : cases) {
    pc.resize(rows, columns);
    EXPECT_EQ(host.screen._gtMaxRow() + 1, fitting_rows);
    EXPECT_EQ(host.screen._gtMaxCol() + 1, fitting_columns);
    EXPECT_EQ(pc.cell(fitting_rows - 1, fitting_columns - 1), host::Cell{});
  }
}

}  // namespace
}  // namespace helpcore::test
