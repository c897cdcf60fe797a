// A fixture with the editor, the link helpers and one editor object to call them on.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "editor/editor.h"
#include "editor/note_pad.h"
#include "helpers/link_helpers.h"
#include "tests/support/fixture.h"

namespace helpcore::test {

enum Key {
  kHome = 1,
  kCtrlRight = 2,
  kPgDn = 3,
  kRight = 4,
  kUp = 5,
  kEnd = 6,
  kPgUp = 18,
  kLeft = 19,
  kCtrlEnd = 23,
  kDown = 24,
  kCtrlLeft = 26,
  kCtrlHome = 29,
  kCtrlPgDn = 30,
  kCtrlPgUp = 31,
  kCtrlUp = 397,
  kCtrlDown = 401,
};

// The window's first cell is in row 1 and column 2 of the screen.
struct Shape {
  int wrap_width = 10;
  int max_lines = 30;
  int capacity = 200;
  int rows = 3;
  int columns = 10;
  bool in_holder = false;
};

using Texts = std::vector<std::string>;

class PadFixture : public Fixture {
 protected:
  ~PadFixture() override;

  // Makes a new object the one to call on. All are freed with the fixture.
  void open(std::string_view content, const Shape& shape = {}, int cursor_index = 1);

  template <class... Passed>
  Value np(std::string_view name, Passed&&... passed) {
    return call(name, pad, std::forward<Passed>(passed)...);
  }
  int number(std::string_view name) { return np(name).integer(); }
  int cursor() { return number("NPCSRINDEX"); }

  // Looks inside the object; fails the test when it is none.
  void inspect(const std::function<void(editor::NotePad&)>& look);
  // With any NULs in it.
  std::string text();
  // What each entry of the line table holds, with '$' for the end position.
  Texts lines();
  static Texts lines_of(const editor::NotePad& object);

  // One half of every cell in the window, row by row.
  Texts window(Byte host::Cell::*half = &host::Cell::character);
  // Fills the screen with '#', to tell what is drawn afterwards.
  void scribble();

  std::optional<editor::Editor> editor{host};
  helpers::LinkHelpers links{host};
  Value pad;

 private:
  std::vector<Value> opened_;
};

}  // namespace helpcore::test
