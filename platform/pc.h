// A PC in text mode. The run time's screen layer and those who write video memory directly see the
// same cells, and a front end reads them from here.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "host/pc.h"

namespace helpcore::platform {

// A display adapter, by what a program can find out about it.
struct Adapter {
  std::optional<Byte> display_code = std::nullopt;
  bool has_ega_bios = false;
  bool is_monochrome = false;
  bool has_colour_ports = true;
};

inline constexpr Adapter kMda{.is_monochrome = true, .has_colour_ports = false};
inline constexpr Adapter kCga{};
inline constexpr Adapter kEga{.has_ega_bios = true};
inline constexpr Adapter kVga{.display_code = 0x08, .has_ega_bios = true};

// Starts as a VGA with a blank screen of 25 rows and 80 columns.
class Pc : public host::Screen, public host::Bios {
 public:
  static constexpr std::uint16_t kNormalCursor = 0x0607;

  Pc() { install(kVga); }

  // Both blank the screen. `resize` takes the nearest size that has 1 to 255 rows and columns and
  // fits the video segment, giving up rows rather than columns.
  void install(const Adapter& adapter);
  void resize(int rows, int columns);

  int rows() const { return rows_; }
  int columns() const { return columns_; }
  // Of a place on the screen.
  host::Cell cell(int row, int column) const;
  bool is_cursor_hidden() const { return (cursor_shape_ & host::kHiddenCursor) != 0; }
  void set_shift_flags(Byte flags) { shift_flags_ = flags; }

  int _gtMaxRow() override { return rows_ - 1; }
  int _gtMaxCol() override { return columns_ - 1; }
  void _gtSave(host::Rectangle rectangle, Bytes cells) override;
  void _gtRest(host::Rectangle rectangle, ByteView cells) override;

  std::optional<Byte> display_combination() override { return adapter_.display_code; }
  bool has_ega_information() override { return adapter_.has_ega_bios; }
  host::VideoMode video_mode() override;
  std::optional<host::VideoStateTable> video_state() override;
  void set_cursor_shape(std::uint16_t shape) override { cursor_shape_ = shape; }
  std::uint16_t equipment() override;
  Byte shift_flags() override { return shift_flags_; }
  Bytes data_area() override { return data_area_; }
  Bytes video_memory(host::VideoSegment segment) override;
  Byte read_port(host::Port port) override;
  void write_port(host::Port port, Byte value) override;
  // Nothing here raises an interrupt.
  void disable_interrupts() override {}
  void enable_interrupts() override {}

 private:
  static constexpr std::size_t kSegmentSize = 0x10000;
  // The colour segment begins in the middle of the monochrome one.
  static constexpr std::size_t kColourStart = 0x8000;

  std::size_t offset_of(int row, int column) const;
  template <class Visit>
  void for_each_visible_row(host::Rectangle rectangle, Visit visit);

  Adapter adapter_;
  int rows_ = 25;
  int columns_ = 80;
  std::vector<Byte> memory_ = std::vector<Byte>(kColourStart + kSegmentSize);
  std::array<Byte, 256> data_area_{};
  std::array<Byte, 256> crtc_registers_{};
  Byte crtc_index_ = 0;
  bool in_retrace_ = false;
  std::uint16_t cursor_shape_ = kNormalCursor;
  Byte shift_flags_ = 0;
};

}  // namespace helpcore::platform
