// The text screen as the run time offers it, and the PC beneath: its BIOS and its video hardware.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "host/bytes.h"

namespace helpcore::host {

// One place on the screen, as video memory and the screen layer both keep it.
struct Cell {
  static constexpr std::size_t kSize = 2;

  Byte character = ' ';
  Byte attribute = 7;

  static Cell decode(ByteReader& in) { return {in.u8(), in.u8()}; }
  void encode(ByteWriter& out) const {
    out.u8(character);
    out.u8(attribute);
  }
  bool operator==(const Cell&) const = default;
};

// Rows and columns count from 0, and all four edges belong to the rectangle.
struct Rectangle {
  Byte top = 0;
  Byte left = 0;
  Byte bottom = 0;
  Byte right = 0;

  bool is_inverted() const { return bottom < top || right < left; }
  int height() const { return bottom - top + 1; }
  int width() const { return right - left + 1; }
  std::size_t cell_bytes() const {
    return Cell::kSize * static_cast<std::size_t>(height() * width());
  }
};

class Screen {
 public:
  virtual ~Screen() = default;

  virtual int _gtMaxRow() = 0;
  virtual int _gtMaxCol() = 0;

  // `cells` has room for the whole rectangle, row by row. Those outside the screen are passed over.
  virtual void _gtSave(Rectangle rectangle, Bytes cells) = 0;
  virtual void _gtRest(Rectangle rectangle, ByteView cells) = 0;
};

// Offsets in the BIOS data area.
inline constexpr std::size_t kBiosColumns = 0x4A;      // a word
inline constexpr std::size_t kBiosPageOffset = 0x4E;   // a word
inline constexpr std::size_t kBiosModeControl = 0x65;  // a byte
inline constexpr std::size_t kBiosLastRow = 0x84;      // a byte, kept by an EGA and later adapters

inline constexpr Byte kBlinkEnabled = 0x20;                  // in the mode control byte
inline constexpr std::uint16_t kMonochromeEquipment = 0x30;  // in the equipment list
inline constexpr std::uint16_t kHiddenCursor = 0x2000;       // in the cursor shape
inline constexpr Byte kMonochromeMode = 7;

enum ShiftFlag : Byte { kRightShift = 1, kLeftShift = 2, kControl = 4, kAlt = 8 };

enum class Port : std::uint16_t { kCrtcIndex = 0x3D4, kCrtcData = 0x3D5, kStatus = 0x3DA };
inline constexpr Byte kInRetrace = 1;  // in the status port

enum class VideoSegment : std::uint16_t { kMonochrome = 0xB000, kColour = 0xB800 };

struct VideoMode {
  Byte number = 0;
  Byte columns = 0;
};

using VideoStateTable = std::array<Byte, 64>;
inline constexpr std::size_t kStateColumns = 0x05;  // a word
inline constexpr std::size_t kStateRows = 0x22;     // a byte

class Bios {
 public:
  virtual ~Bios() = default;

  // INT 10h, AX=1A00h: the code of the active display. Nothing when the BIOS lacks the call.
  virtual std::optional<Byte> display_combination() = 0;
  // INT 10h, AH=12h, BL=10h: whether the BIOS answers the request for EGA information.
  virtual bool has_ega_information() = 0;
  // INT 10h, AH=0Fh.
  virtual VideoMode video_mode() = 0;
  // INT 10h, AH=1Bh. Nothing when the BIOS lacks the call.
  virtual std::optional<VideoStateTable> video_state() = 0;
  // INT 10h, AH=01h.
  virtual void set_cursor_shape(std::uint16_t shape) = 0;
  // INT 11h.
  virtual std::uint16_t equipment() = 0;
  // INT 16h, AH=02h.
  virtual Byte shift_flags() = 0;

  // The 256 bytes at segment 40h.
  virtual Bytes data_area() = 0;
  // All 64 KB of a segment. They never move.
  virtual Bytes video_memory(VideoSegment segment) = 0;

  virtual Byte read_port(Port port) = 0;
  virtual void write_port(Port port, Byte value) = 0;
  virtual void disable_interrupts() = 0;
  virtual void enable_interrupts() = 0;

  std::uint16_t data_word(std::size_t offset) {
    return ByteReader{data_area().subspan(offset)}.u16();
  }
};

// No interrupt is served for as long as this object lives.
class InterruptMask {
 public:
  explicit InterruptMask(Bios& bios) : bios_(bios) { bios_.disable_interrupts(); }
  ~InterruptMask() { bios_.enable_interrupts(); }
  InterruptMask(const InterruptMask&) = delete;
  InterruptMask& operator=(const InterruptMask&) = delete;

 private:
  Bios& bios_;
};

}  // namespace helpcore::host
