#include "helpers/links.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "editor/cursor.h"
#include "editor/edits.h"
#include "editor/wrap.h"
#include "host/link_markup.h"

namespace helpcore::helpers {
namespace {

std::optional<int> find_from(const NotePad& pad, int index, char marker) {
  for (; index <= vh_text_length(pad); ++index)
    if (pad.at(index) == marker) return index;
  return std::nullopt;
}

std::optional<int> nearest_start(const NotePad& pad) {
  for (int index = pad.cursor_index; index >= 1; --index)
    if (pad.at(index) == LINK_START) return index;
  return std::nullopt;
}

std::optional<int> nearest_end(const NotePad& pad) {
  return find_from(pad, pad.cursor_index, LINK_END);
}

// The indices of the two markers.
struct Link {
  int start = 0;
  int end = 0;

  int width() const { return end - start - 1; }
};

std::optional<Link> link_at_cursor(const NotePad& pad) {
  if (!vh_in_link(pad)) return std::nullopt;
  const std::optional<int> start = nearest_start(pad);
  const std::optional<int> end = nearest_end(pad);
  if (!start || !end) return std::nullopt;
  return Link{*start, *end};
}

bool is_well_formed(const NotePad& pad, const Link& link) {
  return std::ranges::none_of(pad.piece(link.start + 1, link.width()), is_link_marker);
}

bool overwrite_at(NotePad& pad, int index, char character) {
  editor::np_cursor_index(pad, index);
  return editor::np_overwrite_char(pad, character) == editor::EditResult::kDone;
}

}  // namespace

bool vh_on_link_start(const NotePad& pad) { return pad.at(pad.cursor_index) == LINK_START; }

bool vh_on_link_end(const NotePad& pad) { return pad.at(pad.cursor_index) == LINK_END; }

bool vh_on_link_marker(const NotePad& pad) { return is_link_marker(pad.at(pad.cursor_index)); }

bool vh_in_link(const NotePad& pad) {
  if (vh_on_link_marker(pad)) return true;
  const int last = std::min(pad.cursor_index + LINK_TEXT_MAX, vh_text_length(pad));
  for (int index = pad.cursor_index + 1; index <= last; ++index)
    if (is_link_marker(pad.at(index))) return pad.at(index) == LINK_END;
  return false;
}

int vh_link_ordinal(const NotePad& pad) {
  return static_cast<int>(std::ranges::count(pad.piece(1, pad.cursor_index), LINK_START));
}

int vh_link_width(const NotePad& pad) {
  const std::optional<Link> link = link_at_cursor(pad);
  return link ? link->width() : -1;
}

int vh_prev_char(const NotePad& pad) {
  return pad.cursor_index > 1 ? editor::low_byte(pad.at(pad.cursor_index - 1)) : -1;
}

int vh_next_char(const NotePad& pad) {
  return pad.cursor_index < vh_text_length(pad) ? editor::low_byte(pad.at(pad.cursor_index + 1))
                                                : -1;
}

void vh_next_link(NotePad& pad) {
  std::optional<int> start = find_from(pad, pad.cursor_index + 1, LINK_START);
  if (!start) start = find_from(pad, 1, LINK_START);
  if (start) editor::np_cursor_index(pad, *start + 1);
}

void vh_goto_link_start(NotePad& pad) {
  if (const std::optional<int> start = nearest_start(pad)) editor::np_cursor_index(pad, *start);
}

void vh_goto_link_end(NotePad& pad) {
  if (const std::optional<int> end = nearest_end(pad)) editor::np_cursor_index(pad, *end);
}

void vh_delete_link(NotePad& pad) {
  const std::optional<Link> link = link_at_cursor(pad);
  if (!link || !is_well_formed(pad, *link) || pad.hides_text()) return;

  const int origin = pad.cursor_index;
  if (overwrite_at(pad, link->start, ' ')) {
    if (overwrite_at(pad, link->end, ' ')) return;
    // Not as an edit, which the editor might refuse.
    pad.put(link->start, LINK_START);
    editor::np_rewrap(pad);
  }
  editor::np_cursor_index(pad, origin);
}

}  // namespace helpcore::helpers
