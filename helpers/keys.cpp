#include "helpers/keys.h"

#include <algorithm>
#include <array>

#include "editor/cursor.h"
#include "editor/edits.h"
#include "editor/words.h"
#include "helpers/links.h"
#include "host/keys.h"
#include "host/link_markup.h"

namespace helpcore::helpers {
namespace {

using host::Key;

template <int (*Move)(NotePad&, int), int Count>
int move_by(NotePad& pad) {
  return Move(pad, Count);
}

int window_home(NotePad& pad) {
  editor::np_cursor_window_top(pad);
  return editor::np_cursor_line_home(pad);
}

int window_end(NotePad& pad) {
  editor::np_cursor_window_bottom(pad);
  return editor::np_cursor_line_end(pad);
}

struct Binding {
  Key key;
  int (*move)(NotePad&);
};

constexpr std::array<Binding, 16> kBindings{{
    {Key::kLeft, move_by<editor::np_cursor_left, 1>},
    {Key::kRight, move_by<editor::np_cursor_right, 1>},
    {Key::kUp, move_by<editor::np_cursor_up, 1>},
    {Key::kDown, move_by<editor::np_cursor_down, 1>},
    {Key::kHome, editor::np_cursor_line_home},
    {Key::kEnd, editor::np_cursor_line_end},
    {Key::kPageUp, editor::np_page_up},
    {Key::kPageDown, editor::np_page_down},
    {Key::kCtrlLeft, editor::np_word_left},
    {Key::kCtrlRight, editor::np_word_right},
    {Key::kCtrlUp, move_by<editor::np_scroll_lines, -1>},
    {Key::kCtrlDown, move_by<editor::np_scroll_lines, 1>},
    {Key::kCtrlHome, window_home},
    {Key::kCtrlEnd, window_end},
    {Key::kCtrlPageUp, editor::np_cursor_text_start},
    {Key::kCtrlPageDown, editor::np_cursor_text_end},
}};

}  // namespace

void vh_regular_key(NotePad& pad, int key, bool inserting) {
  // What is inserted on a link's start lands in front of the link.
  const bool into_link = vh_in_link(pad) && !vh_on_link_start(pad);
  const int character =
      into_link && editor::low_byte(key) == ' ' ? editor::low_byte(HARD_SPACE) : key;
  if (!inserting) {
    if (!vh_on_link_marker(pad)) editor::np_overwrite_char(pad, character);
  } else if (!into_link || vh_link_width(pad) < LINK_TEXT_MAX) {
    editor::np_insert_char(pad, character);
  }
}

bool vh_navigation_key(NotePad& pad, int key) {
  const auto binding = std::ranges::find(kBindings, Key{key}, &Binding::key);
  if (binding == kBindings.end()) return false;
  binding->move(pad);
  return true;
}

}  // namespace helpcore::helpers
