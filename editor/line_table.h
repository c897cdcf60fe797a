// The division of a text into display lines, kept in bytes that belong to the editor object.
#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>

#include "editor/numbers.h"
#include "host/bytes.h"

namespace helpcore::editor {

// A line holds its trailing blanks but not its carriage return, and the last line holds the end
// position. A start of 0 ends the table.
struct np_line_entry {
  static constexpr std::size_t kSize = 5;

  int start = 0;
  int length = 0;
  // The window row that shows this line is up to date.
  bool drawn = false;

  static np_line_entry decode(ByteReader& in) { return {in.u16(), in.u16(), in.u8() != 0}; }
  void encode(ByteWriter& out) const {
    out.u16(unsigned_word(start));
    out.u16(unsigned_word(length));
    out.u8(drawn ? 1 : 0);
  }

  // The index behind the line's characters.
  int end() const { return start + length; }
};

// Lines count from 1. When the text needs more than `max_lines`, the table has overflowed: it then
// holds the first line too many as well, and says nothing of the text behind that.
class LineTable {
 public:
  static std::size_t size_for(int max_lines) {
    return to_size(max_lines + kSpareEntries) * np_line_entry::kSize;
  }

  LineTable() = default;
  // The table of the empty text, in `bytes` of the right size.
  static LineTable create(Bytes bytes, int max_lines);
  // Nothing unless `bytes` hold lines that follow one another inside a text of that fill count.
  static std::optional<LineTable> open(Bytes bytes, int max_lines, int fill_count);

  // The lines that can be shown and reached.
  int count() const { return std::min(used_, max_lines_); }
  int entries_used() const { return used_; }
  bool has_overflowed() const { return used_ > max_lines_; }
  // The start of the line too many, or 0.
  int hidden_from() const { return has_overflowed() ? (*this)[used_].start : 0; }
  bool has(int line) const { return line >= 1 && line <= count(); }

  np_line_entry operator[](int line) const { return decoded<np_line_entry>(entries(line, 1)); }
  // The last line that starts at or before `index`.
  int line_at(int index) const;

  void set(int line, const np_line_entry& entry) {
    ByteWriter out{entries(line, 1)};
    entry.encode(out);
  }
  // Does nothing for a line that does not exist.
  void set_drawn(int line, bool drawn);

  void clear();
  void append(const np_line_entry& entry) { set(++used_, entry); }
  // Renumbers the lines from `from` on, if any, to begin at `to`, and adds `shift` to their starts.
  // The caller sets the lines that this leaves open in front of them.
  void move_tail(int from, int to, int shift);

 private:
  // One in front of line 1, the line too many, and the end of the table behind that.
  static constexpr int kSpareEntries = 3;

  LineTable(Bytes bytes, int max_lines) : bytes_(bytes), max_lines_(max_lines) {}

  Bytes entries(int first, int count) const {
    return bytes_.subspan(to_size(first) * np_line_entry::kSize,
                          to_size(count) * np_line_entry::kSize);
  }

  Bytes bytes_;
  int max_lines_ = 0;
  int used_ = 0;
};

}  // namespace helpcore::editor
