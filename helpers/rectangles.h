// Changing, saving and restoring rectangles of the screen through the run time's screen layer.
// Nothing happens for an inverted rectangle, or when memory is short.
#pragma once

#include <cstddef>

#include "host/host.h"

namespace helpcore::helpers {

// The front of a saved window's string. The rectangle's cells follow it, row by row.
struct SavedWindow {
  static constexpr std::size_t kSize = 4;

  host::Rectangle rectangle;

  static SavedWindow decode(ByteReader& in) { return {{in.u8(), in.u8(), in.u8(), in.u8()}}; }
  void encode(ByteWriter& out) const {
    for (const Byte edge : {rectangle.top, rectangle.left, rectangle.bottom, rectangle.right})
      out.u8(edge);
  }
};

void vh_set_attribute(const host::Host& host, host::Rectangle rectangle, Byte attribute);
// Moves the rows up, or down for a negative count, and blanks those left behind. A count of 0
// blanks them all.
void vh_scroll(const host::Host& host, host::Rectangle rectangle, int count, Byte attribute);

// Returns the saved window, or the empty string, as the running function's result.
void vh_save_window(const host::Host& host, host::Rectangle rectangle);
// Does nothing when `saved` is too short for its rectangle.
void vh_restore_window(host::Screen& screen, ByteView saved);

}  // namespace helpcore::helpers
