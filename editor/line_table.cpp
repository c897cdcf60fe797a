/*
 * Keeps the start and length of each display line as encoded entries in bytes that the caller
 * provides. Entry 0 stands for index 0 of the text, lines count from 1, and a start of 0 marks the
 * end of the used entries, which is how `open` counts them.
 */
#include "editor/line_table.h"

#include "host/primitives.h"

namespace helpcore::editor {

LineTable LineTable::create(Bytes bytes, int max_lines) {
  LineTable table{bytes, max_lines};
  table.clear();
  table.set(0, {.start = 0, .length = 1});
  table.append({.start = 1, .length = 1});
  return table;
}

std::optional<LineTable> LineTable::open(Bytes bytes, int max_lines, int fill_count) {
  if (bytes.size() < size_for(max_lines)) return std::nullopt;
  LineTable table{bytes, max_lines};
  if (table[1].start != 1) return std::nullopt;

  for (int covered = 0; !table.has_overflowed(); ++table.used_) {
    const np_line_entry line = table[table.used_ + 1];
    if (line.start == 0) break;
    // Lines may not overlap: after one with start 1 and length 9, `covered` is 10, so a next start
    // of 10 passes and 9 is refused.
    if (line.start < covered || line.start >= fill_count || line.end() > fill_count)
      return std::nullopt;
    covered = line.end();
  }
  return table;
}

int LineTable::line_at(int index) const {
  int first = 1;
  int last = count();
  while (first < last) {
    // Rounding up keeps the search moving: between 3 and 4 it tries 4, where trying 3 could repeat
    // for ever.
    const int middle = (first + last + 1) / 2;
    if ((*this)[middle].start <= index) {
      first = middle;
    } else {
      last = middle - 1;
    }
  }
  return first;
}

void LineTable::set_drawn(int line, bool drawn) {
  if (!has(line)) return;
  np_line_entry entry = (*this)[line];
  entry.drawn = drawn;
  set(line, entry);
}

void LineTable::clear() {
  far_memset(entries(0, max_lines_ + kSpareEntries), 0);
  used_ = 0;
}

void LineTable::move_tail(int from, int to, int shift) {
  const int moved = used_ + 1 - from;
  far_memmove(entries(to, moved), entries(from, moved));
  used_ = to + moved - 1;
  // With 10 entries used, `from` 5 and `to` 3, six entries move, used_ becomes 8, and entries 9
  // and 10 are cleared. A move to a higher line still clears one entry as the end mark.
  far_memset(entries(used_ + 1, std::max(from - to, 1)), 0);

  ByteReader in{entries(to, moved)};
  ByteWriter out{entries(to, moved)};
  while (in.remaining() > 0) {
    np_line_entry line = np_line_entry::decode(in);
    line.start += shift;
    line.encode(out);
  }
}

}  // namespace helpcore::editor
