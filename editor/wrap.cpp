#include "editor/wrap.h"

#include <algorithm>
#include <optional>

namespace helpcore::editor {
namespace {

bool is_gap(char character) { return character == ' ' || character == '\t'; }

// Fills one line, word by word. The end position counts as a letter. The result depends on no text
// in front of the line, and on none beyond the line after it.
class LineBuilder {
 public:
  LineBuilder(const NotePad& pad, int start) : pad_(pad), start_(start), index_(start) {}

  np_line_entry build() {
    if (pad_.at(start_ - 1) != '\r') start_ = index_ = behind_blanks();
    while (take_word() && has_room()) {
    }
    return {start_, index_ - start_};
  }

 private:
  bool has_room() const { return columns_ < pad_.wrap_width; }

  int behind_blanks() const {
    int index = index_;
    while (pad_.at(index) == ' ') ++index;
    return index;
  }

  // A word is cut where the line is full.
  int behind_word() const {
    const int limit = std::min(pad_.fill_count, index_ + pad_.wrap_width - columns_);
    int index = index_;
    while (index < limit && !is_gap(pad_.at(index)) && pad_.at(index) != '\r') ++index;
    return index;
  }

  void take_up_to(int index) {
    columns_ += index - index_;
    index_ = index;
  }

  // False when the line ends with this word, or in front of it. Only a word with a gap behind it,
  // or with the line to itself, may use the last column.
  bool take_word() {
    const int end = behind_word();
    const int columns = columns_ + end - index_;
    if (columns > pad_.wrap_width || end == pad_.fill_count || !is_gap(pad_.at(end))) {
      if (index_ == start_ || columns < pad_.wrap_width) take_up_to(end);
      return false;
    }
    const bool is_empty = end == index_;
    take_up_to(end);
    if (pad_.at(end) == '\t' && !take_tab(!is_empty)) return false;
    take_up_to(behind_blanks());
    return true;
  }

  // Straight after a word a tab can take no room here, although the screen gives it a whole stop.
  bool take_tab(bool follows_word) {
    if (pad_.column_behind('\t', columns_) >= pad_.wrap_width) return false;
    columns_ = pad_.column_behind('\t', follows_word ? columns_ : columns_ + 1) - 1;
    ++index_;
    return true;
  }

  const NotePad& pad_;
  int start_;
  int index_;
  int columns_ = 0;
};

np_line_entry line_from(const NotePad& pad, int start) { return LineBuilder{pad, start}.build(); }

// A line that the layouts before and after a change have in common, by its number in each. At the
// latest they meet behind their last lines.
struct Meeting {
  int old_line = 0;
  int new_line = 0;
};

// Once a new line starts behind the change and on the same character as an old one, all that
// follows is laid out as before. Nothing when the new layout overflows the table.
std::optional<Meeting> find_meeting(const NotePad& pad, const TextChange& change, int first) {
  const LineTable& old = pad.lines;
  int start = old[first].start;
  for (int line = first;; ++line) {
    if (start >= pad.fill_count) return Meeting{old.count() + 1, line};
    if (line > pad.max_lines) return std::nullopt;

    const int old_start = start - change.inserted + change.removed;
    const int old_line = old.line_at(old_start);
    if (start >= change.index + change.inserted && old[old_line].start == old_start) {
      if (old.count() + line - old_line > pad.max_lines) return std::nullopt;
      return Meeting{old_line, line};
    }
    start = pad.start_behind(line_from(pad, start));
  }
}

// For the line above a change. With a block about, the way in which a line is drawn depends on the
// character behind it too.
bool looks_the_same(const NotePad& pad, const np_line_entry& before, const np_line_entry& after,
                    const TextChange& change) {
  if (after.length != before.length) return false;
  return after.end() < change.index || (!pad.is_hard(after) && pad.position_marks[kBlockEnd] == 0);
}

// The display looks after the one row below the last line by itself.
bool displaces_rows(const LineTable& old, const Meeting& meeting) {
  const int lines_lost = meeting.old_line - meeting.new_line;
  return old.has(meeting.old_line) ? lines_lost != 0 : lines_lost > 1;
}

}  // namespace

bool np_rewrap(NotePad& pad) {
  pad.redraw_all = true;
  pad.lines.clear();
  for (int start = 1; start < pad.fill_count && !pad.lines.has_overflowed();) {
    const np_line_entry line = line_from(pad, start);
    pad.lines.append(line);
    start = pad.start_behind(line);
  }
  return !pad.lines.has_overflowed();
}

bool np_rewrap(NotePad& pad, const TextChange& change) {
  LineTable& lines = pad.lines;
  if (lines.has_overflowed()) return np_rewrap(pad);

  // A line ends according to the first word of the next, so the change can reach one line up.
  const int changed = lines.line_at(change.index);
  const int first = std::max(changed - 1, 1);
  const std::optional<Meeting> meeting = find_meeting(pad, change, first);
  if (!meeting) return np_rewrap(pad);

  const np_line_entry old_first = lines[first];
  if (displaces_rows(lines, *meeting)) pad.redraw_all = true;
  lines.move_tail(meeting->old_line, meeting->new_line, change.inserted - change.removed);
  for (int line = first, start = old_first.start; line < meeting->new_line; ++line) {
    np_line_entry entry = line_from(pad, start);
    entry.drawn =
        line < changed && old_first.drawn && looks_the_same(pad, old_first, entry, change);
    lines.set(line, entry);
    start = pad.start_behind(entry);
  }
  return true;
}

int fitting_tab_size(int size, int wrap_width) {
  return std::max(std::min(size, wrap_width - 1), kSmallestTab);
}

int np_line_length(NotePad& pad, int width) {
  const int previous = pad.wrap_width;
  if (width != 0) {
    pad.wrap_width = width;
    np_rewrap(pad);
  }
  return previous;
}

int np_tab_size(NotePad& pad, int size) {
  const int previous = pad.tab_size;
  if (size != kNotGiven) {
    pad.tab_size = fitting_tab_size(size, pad.wrap_width);
    np_rewrap(pad);
  }
  return previous;
}

}  // namespace helpcore::editor
