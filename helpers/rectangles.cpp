#include "helpers/rectangles.h"

#include <algorithm>
#include <cstdlib>

#include "host/primitives.h"

namespace helpcore::helpers {
namespace {

using host::Cell;
using host::Rectangle;

// Hands `change` the cells of the part that is on the screen, and the size of one of its rows.
template <class Change>
void change_cells(const host::Host& host, Rectangle rectangle, Change change) {
  rectangle.bottom = static_cast<Byte>(std::min<int>(rectangle.bottom, host.screen._gtMaxRow()));
  rectangle.right = static_cast<Byte>(std::min<int>(rectangle.right, host.screen._gtMaxCol()));
  if (rectangle.is_inverted()) return;
  const host::FixedBlock cells{host.memory, rectangle.cell_bytes()};
  if (!cells) return;

  host.screen._gtSave(rectangle, cells.bytes());
  change(cells.bytes(), Cell::kSize * static_cast<std::size_t>(rectangle.width()));
  host.screen._gtRest(rectangle, cells.bytes());
}

void blank(Bytes cells, Byte attribute) {
  for (ByteWriter out{cells}; out.remaining() > 0;) Cell{' ', attribute}.encode(out);
}

}  // namespace

void vh_set_attribute(const host::Host& host, Rectangle rectangle, Byte attribute) {
  change_cells(host, rectangle, [&](Bytes cells, std::size_t /*row_size*/) {
    ByteWriter out{cells};
    for (ByteReader in{cells}; in.remaining() > 0;)
      Cell{Cell::decode(in).character, attribute}.encode(out);
  });
}

void vh_scroll(const host::Host& host, Rectangle rectangle, int count, Byte attribute) {
  change_cells(host, rectangle, [&](Bytes cells, std::size_t row_size) {
    const std::size_t distance = row_size * static_cast<std::size_t>(std::abs(count));
    const std::size_t vacated = count == 0 ? cells.size() : std::min(distance, cells.size());
    if (count > 0) {
      far_memmove(cells, cells.subspan(vacated));
      blank(cells.last(vacated), attribute);
    } else {
      far_memmove(cells.subspan(vacated), cells.first(cells.size() - vacated));
      blank(cells.first(vacated), attribute);
    }
  });
}

void vh_save_window(const host::Host& host, Rectangle rectangle) {
  if (rectangle.is_inverted()) return host.results._retclen("");
  const host::FixedBlock saved{host.memory, SavedWindow::kSize + rectangle.cell_bytes()};
  if (saved) {
    far_memmove(saved.bytes(), encoded(SavedWindow{rectangle}));
    host.screen._gtSave(rectangle, saved.bytes().subspan(SavedWindow::kSize));
  }
  host.results._retclen(text_of(saved.bytes()));
}

void vh_restore_window(host::Screen& screen, ByteView saved) {
  if (saved.size() < SavedWindow::kSize) return;
  ByteReader in{saved};
  const Rectangle rectangle = SavedWindow::decode(in).rectangle;
  if (rectangle.is_inverted() || in.remaining() < rectangle.cell_bytes()) return;
  screen._gtRest(rectangle, in.bytes(rectangle.cell_bytes()));
}

}  // namespace helpcore::helpers
