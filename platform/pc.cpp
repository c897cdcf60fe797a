/*
 * Emulates the screen memory, BIOS answers and video ports of a PC in text mode. Saving,
 * restoring, direct writes and `cell` all work on the same bytes, so each sees what the others
 * did. The installed adapter decides where the screen begins in that memory and what a program
 * learns about the hardware. Installing an adapter or resizing also brings the BIOS data area up
 * to date.
 */
#include "platform/pc.h"

#include <algorithm>

#include "host/primitives.h"

namespace helpcore::platform {
namespace {

using host::Cell;
using host::Port;

// Row and column counts are handed out in single bytes.
constexpr int kLongestSide = 255;
constexpr Byte kColourMode = 3;
constexpr std::uint16_t kColourEquipment = 0x20;
// What a port gives when no device answers.
constexpr Byte kOpenBus = 0xFF;

void put_word(Bytes bytes, std::size_t offset, int word) {
  ByteWriter{bytes.subspan(offset)}.u16(static_cast<std::uint16_t>(word));
}

}  // namespace

void Pc::install(const Adapter& adapter) {
  adapter_ = adapter;
  data_area_[host::kBiosModeControl] = host::kBlinkEnabled;
  // Comes after the adapter is set, since both the start of the screen and the BIOS row depend on
  // it.
  resize(rows_, columns_);
}

void Pc::resize(int rows, int columns) {
  constexpr int kMostCells = kSegmentSize / Cell::kSize;
  columns_ = std::clamp(columns, 1, kLongestSide);
  // Needs the clamped columns, which are never 0. At two bytes a cell the segment holds 32768
  // cells, so 255 columns leave at most 128 rows.
  rows_ = std::clamp(rows, 1, std::min(kLongestSide, kMostCells / columns_));
  put_word(data_area_, host::kBiosColumns, columns_);
  // The number of the last row, thus 24 for 25 rows, whereas `video_state` gives the count itself.
  data_area_[host::kBiosLastRow] = static_cast<Byte>(adapter_.has_ega_bios ? rows_ - 1 : 0);

  ByteWriter screen{Bytes{memory_}.subspan(offset_of(0, 0))};
  for (int i = 0; i < rows_ * columns_; ++i) Cell{}.encode(screen);
}

std::size_t Pc::offset_of(int row, int column) const {
  return (adapter_.is_monochrome ? 0 : kColourStart) +
         Cell::kSize * static_cast<std::size_t>(row * columns_ + column);
}

// The caller must keep to the screen; neither row nor column is checked.
Cell Pc::cell(int row, int column) const {
  return decoded<Cell>(ByteView{memory_}.subspan(offset_of(row, column)));
}

// Hands over each row's cells on the screen, and where that row begins among the rectangle's.
template <class Visit>
void Pc::for_each_visible_row(host::Rectangle rectangle, Visit visit) {
  // Cuts off what lies beyond the right edge. A rectangle 10 wide at column 75 of 80 shows 5
  // cells.
  const int width = std::min(rectangle.width(), columns_ - rectangle.left);
  if (width <= 0) return;
  for (int row = rectangle.top; row <= rectangle.bottom && row < rows_; ++row) {
    // Counts with the full width, not the visible one, so that a clipped rectangle keeps its
    // layout in the buffer: with a width of 10, its second row begins 10 cells in.
    const int cells_above = (row - rectangle.top) * rectangle.width();
    visit(Bytes{memory_}.subspan(offset_of(row, rectangle.left),
                                 Cell::kSize * static_cast<std::size_t>(width)),
          Cell::kSize * static_cast<std::size_t>(cells_above));
  }
}

// Places in the buffer that stand for cells off the screen are left as they were.
void Pc::_gtSave(host::Rectangle rectangle, Bytes cells) {
  for_each_visible_row(
      rectangle, [&](Bytes shown, std::size_t start) { far_memmove(cells.subspan(start), shown); });
}

void Pc::_gtRest(host::Rectangle rectangle, ByteView cells) {
  for_each_visible_row(rectangle, [&](Bytes shown, std::size_t start) {
    far_memmove(shown, cells.subspan(start, shown.size()));
  });
}

host::VideoMode Pc::video_mode() {
  return {adapter_.is_monochrome ? host::kMonochromeMode : kColourMode,
          static_cast<Byte>(columns_)};
}

std::optional<host::VideoStateTable> Pc::video_state() {
  if (!adapter_.display_code) return std::nullopt;
  host::VideoStateTable table{};
  put_word(table, host::kStateColumns, columns_);
  table[host::kStateRows] = static_cast<Byte>(rows_);
  return table;
}

std::uint16_t Pc::equipment() {
  return adapter_.is_monochrome ? host::kMonochromeEquipment : kColourEquipment;
}

Bytes Pc::video_memory(host::VideoSegment segment) {
  // The two segments overlap: offset 0x8000 of the monochrome one is offset 0 of the colour one.
  return Bytes{memory_}.subspan(segment == host::VideoSegment::kColour ? kColourStart : 0,
                                kSegmentSize);
}

Byte Pc::read_port(Port port) {
  // Answered before the check for colour ports, so a monochrome adapter has a retrace too.
  if (port == Port::kStatus) {
    // The beam is as fast as its observer, so that a wait for it always ends.
    in_retrace_ = !in_retrace_;
    return in_retrace_ ? host::kInRetrace : 0;
  }
  if (!adapter_.has_colour_ports) return kOpenBus;
  // A byte cannot index beyond the 256 registers.
  return port == Port::kCrtcIndex ? crtc_index_ : crtc_registers_[crtc_index_];
}

void Pc::write_port(Port port, Byte value) {
  if (port == Port::kCrtcIndex) crtc_index_ = value;
  if (port == Port::kCrtcData) crtc_registers_[crtc_index_] = value;
}

}  // namespace helpcore::platform
