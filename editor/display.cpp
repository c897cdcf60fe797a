/*
 * Brings the window on the screen up to date with the text. np_display walks the rows from the
 * top, gives each a RowPainter of its own, and draws just the lines whose drawn flag is off,
 * unless redraw_all asks for the whole window. The painter counts the cells it has filled, so that
 * whatever the text leaves over can be blanked. A new colour sets redraw_all, and np_display
 * clears it after the last row.
 */
#include "editor/display.h"

#include <algorithm>
#include <utility>

namespace helpcore::editor {
namespace {

// Draws one row of the window, from left to right.
class RowPainter {
 public:
  RowPainter(const NotePad& pad, Video& video, int row)
      : pad_(pad), video_(video), screen_row_(pad.win_top_m1 + row) {}

  void draw(const np_line_entry& line) {
    video_.np_video_goto(screen_row_, pad_.win_left);
    const int end_column = is_plain(line) ? write_whole(line) : put_singly(line);
    // The mark stands one column behind the text. For a line of 3 plain characters end_column is
    // 4, so a pan_offset of 3 still shows the mark in the first cell, and 4 hides it.
    if (pad_.is_hard(line) && end_column > pad_.pan_offset && has_room()) {
      video_.np_video_attr(attribute_at(line.end()));
      put(pad_.eol_char);
    }
    video_.np_video_attr(base_attribute());
    blank_rest();
  }

  void blank_rest() {
    video_.np_video_fill(screen_row_, pad_.win_left + filled_, ' ', base_attribute(),
                         pad_.win_width - filled_);
  }

 private:
  bool has_room() const { return filled_ < pad_.win_width; }
  int base_attribute() const { return pad_.use_alt ? pad_.alt_attr : pad_.text_attr; }
  int attribute_at(int index) const {
    return meets_block(index, index) ? pad_.block_attr : base_attribute();
  }
  bool meets_block(int first, int last) const {
    // Both ends of the block count as marked: a block of 5 to 9 meets a line of 8 to 12, as 8 <=
    // 9. Marks of 0 meet nothing, since the text begins at index 1.
    return std::max(first, pad_.position_marks[kBlockStart]) <=
           std::min(last, pad_.position_marks[kBlockEnd]);
  }
  bool is_plain(const np_line_entry& line) const {
    return !meets_block(line.start, line.end()) &&
           pad_.piece(line).find('\t') == std::string_view::npos;
  }

  void put(int character) {
    video_.np_video_put(character);
    ++filled_;
  }

  // These two answer the line column behind the last character that they came to.
  int write_whole(const np_line_entry& line) {
    if (pad_.pan_offset < line.length) {
      filled_ = std::min(line.length - pad_.pan_offset, pad_.win_width);
      video_.np_video_write(screen_row_, pad_.win_left,
                            pad_.piece(line.start + pad_.pan_offset, filled_), base_attribute());
      video_.np_video_goto(screen_row_, pad_.win_left + filled_);
    }
    return line.length + 1;
  }

  int put_singly(const np_line_entry& line) {
    int column = 1;
    for (int index = line.start; index < line.end() && has_room(); ++index) {
      const char character = pad_.at(index);
      column = pad_.column_behind(character, column);
      // `reach` is the number of window cells filled once this character is shown. A tab from
      // column 1 to 5 with a pan_offset of 2 gives 5 - 1 - 2 = 2, that is tab_char and one blank;
      // a character wholly left of the window gives 0 or less.
      const int reach = std::min(column - 1 - pad_.pan_offset, pad_.win_width);
      if (reach <= 0) continue;
      video_.np_video_attr(attribute_at(index));
      put(shown_for(character));
      while (filled_ < reach) put(' ');
    }
    return column;
  }

  int shown_for(char character) const {
    if (character == '\t') return pad_.tab_char;
    return character == '\0' ? ' ' : low_byte(character);
  }

  const NotePad& pad_;
  Video& video_;
  int screen_row_;
  int filled_ = 0;
};

// Makes the end position a visible character of the last line for as long as this object lives.
class ShownEnd {
 public:
  explicit ShownEnd(NotePad& pad) : pad_(pad) {
    pad_.put(pad_.end_position(), pad_.eof_char);
    pad_.put(pad_.fill_count, '\0');
  }
  // Other code, np_export_text for one, finds the end of the text by this NUL, so it has to be
  // back before anything else reads the text.
  ~ShownEnd() { pad_.put(pad_.end_position(), '\0'); }
  ShownEnd(const ShownEnd&) = delete;
  ShownEnd& operator=(const ShownEnd&) = delete;

 private:
  NotePad& pad_;
};

int set_byte(int& setting, int value) {
  return value == kNotGiven ? setting : std::exchange(setting, low_byte(value));
}

int set_colour(NotePad& pad, int& setting, int attribute) {
  if (attribute != kNotGiven) pad.redraw_all = true;
  return set_byte(setting, attribute);
}

}  // namespace

void np_display(NotePad& pad, Video& video) {
  // redraw_all stays set here, so the redraw is still due once the window has a width.
  if (pad.win_width <= 0) return;
  const ShownEnd shown_end{pad};
  for (int row = 1; row <= pad.win_height; ++row) {
    const int line = pad.top_line + row - 1;
    RowPainter painter{pad, video, row};
    if (!pad.lines.has(line)) {
      // The row below the last line is always cleared, in case it has just lost its own.
      const bool is_below_text = row > 1 && line == pad.lines.entries_used() + 1;
      if (pad.redraw_all || (is_below_text && !pad.lines.has_overflowed())) painter.blank_rest();
    } else if (pad.redraw_all || !pad.lines[line].drawn) {
      painter.draw(pad.lines[line]);
      pad.lines.set_drawn(line, true);
    }
  }
  pad.redraw_all = false;
}

int np_text_attr(NotePad& pad, int attribute) { return set_colour(pad, pad.text_attr, attribute); }

int np_block_attr(NotePad& pad, int attribute) {
  return set_colour(pad, pad.block_attr, attribute);
}

int np_eof_char(NotePad& pad, int character) { return set_byte(pad.eof_char, character); }

int np_eol_char(NotePad& pad, int character) { return set_byte(pad.eol_char, character); }

int np_tab_char(NotePad& pad, int character) { return set_byte(pad.tab_char, character); }

}  // namespace helpcore::editor
