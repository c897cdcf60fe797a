/*
 * Builds pads for the editor tests and looks into them. open() creates a pad, directly or in a
 * holder array, and makes it the one that np() calls. inspect() reaches the object behind it
 * through a function lent to the evaluator for one call, and text() and lines() copy what they
 * need from there. window() and scribble() work on the screen instead.
 */
#include "tests/editor/pad_fixture.h"

#include "editor/frame.h"

namespace helpcore::test {

PadFixture::~PadFixture() {
  for (const Value& object : opened_) call("NPFREE", object);
}

void PadFixture::open(std::string_view content, const Shape& shape, int cursor_index) {
  const auto create = [&](auto... holder) {
    // The window starts at column 2, so its last column is columns + 1. With a holder the answer
    // is only a success code, and the array itself is the pad.
    return call("NPCREATE", 1, 2, shape.rows, shape.columns + 1, -2, shape.capacity,
                shape.max_lines, shape.wrap_width, 4, holder...);
  };
  pad = shape.in_holder ? runtime.array({nil, nil, nil}) : create();
  if (shape.in_holder) create(pad);
  opened_.push_back(pad);
  np("NPSTORE", 0, content);
  // Has to come after NPSTORE, which puts the cursor back to 1.
  np("NPCSRINDEX", cursor_index);
}

void PadFixture::inspect(const std::function<void(editor::NotePad&)>& look) {
  // Returns true only if it ran. When the pad is not a valid object, INSPECT gives another answer
  // and the expectation below fails.
  const auto visit = [&](editor::NotePad& object) {
    look(object);
    return true;
  };
  const host::Exports exports{
      host.evaluator,
      {{"INSPECT", editor::Frame{host}.with_pad<bool>(editor::Access::kLines, visit)}}};
  EXPECT_EQ(np("INSPECT"), true);
}

std::string PadFixture::text() {
  std::string content;
  // The piece is copied here, as the object is only at hand during the visit.
  inspect([&](editor::NotePad& object) { content = object.piece(1, object.length()); });
  return content;
}

Texts PadFixture::lines() {
  Texts contents;
  inspect([&](editor::NotePad& object) { contents = lines_of(object); });
  return contents;
}

Texts PadFixture::lines_of(const editor::NotePad& object) {
  Texts contents;
  for (int line = 1; line <= object.lines.entries_used(); ++line) {
    contents.emplace_back(object.piece(object.lines[line]));
    // The last entry counts the end position as a character, so there is one to replace.
    if (object.lines[line].end() == object.fill_count) contents.back().back() = '$';
  }
  return contents;
}

Texts PadFixture::window(Byte host::Cell::*half) {
  const int bottom = number("NPWINBOTTO");
  const int left = number("NPWINLEFT");
  const int right = number("NPWINRIGHT");
  Texts rows;
  for (int row = number("NPWINTOP"); row <= bottom; ++row) {
    rows.emplace_back();
    // The edges belong to the window, and half chooses between characters and attributes.
    for (int column = left; column <= right; ++column)
      rows.back() += static_cast<char>(runtime.pc().cell(row, column).*half);
  }
  return rows;
}

void PadFixture::scribble() {
  const host::Rectangle screen{0, 0, 24, 79};
  // Every byte is overwritten, so attributes are lost along with characters.
  host.screen._gtRest(screen, std::vector<Byte>(screen.cell_bytes(), '#'));
}

}  // namespace helpcore::test
