/*
 * Finds out what display is present and writes character cells into its memory. The first output
 * runs `np_video_init` through `state()`, and the result is kept for all later ones. Writing and
 * filling turn a row and column into a run of cells, bounded by the screen's last cell; the
 * clipped forms first shorten the count to what the row can hold. `np_video_goto` and
 * `np_video_put` instead keep a position and an attribute between calls. Each cell ends up in
 * `store`, which knows about snow.
 */
#include "editor/video.h"

#include <algorithm>

#include "editor/numbers.h"

namespace helpcore::editor {
namespace {

using host::Cell;
using host::Port;

constexpr int kCellBytes = Cell::kSize;
constexpr int kUsualLastRow = 24;
constexpr Byte kBlinking = 0x80;

// Several codes fold into one class, because the class does not tell a monochrome display from a
// colour one. A code without a case gives `kUnknown`.
AdapterClass class_of_display(Byte code) {
  switch (code) {
    case 0x01:
      return AdapterClass::kMda;
    case 0x02:
      return AdapterClass::kCga;
    case 0x04:
      return AdapterClass::kEga;
    case 0x06:
      return AdapterClass::kPga;
    case 0x07:
    case 0x08:
      return AdapterClass::kVga;
    case 0x0A:
    case 0x0B:
    case 0x0C:
      return AdapterClass::kMcga;
    default:
      return AdapterClass::kUnknown;
  }
}

// A controller is there when its cursor register keeps what is written to it.
bool has_colour_controller(host::Bios& bios) {
  constexpr Byte kCursorRegister = 0x0F;
  constexpr Byte kProbe = 0x66;
  constexpr int kSettlingTurns = 256;

  // The index port selects the register that all the data port accesses below refer to. The old
  // value is put back at the end, so the probe does not move the cursor for good.
  bios.write_port(Port::kCrtcIndex, kCursorRegister);
  const Byte kept = bios.read_port(Port::kCrtcData);
  bios.write_port(Port::kCrtcData, kProbe);
  // The counter is volatile so that the compiler cannot drop the empty loop, which gives the
  // register time before it is read back.
  for (volatile int turn = 0; turn < kSettlingTurns;) turn = turn + 1;
  const Byte found = bios.read_port(Port::kCrtcData);
  bios.write_port(Port::kCrtcData, kept);
  return found == kProbe;
}

// A retrace that is under way may be nearly over, so this waits for the next to begin.
void await_retrace(host::Bios& bios) {
  const auto in_retrace = [&] { return (bios.read_port(Port::kStatus) & host::kInRetrace) != 0; };
  while (in_retrace()) {
  }
  while (!in_retrace()) {
  }
}

}  // namespace

// Goes from the most telling question to the crudest, and the first answer settles it: a display
// code that maps to `kUnknown` does not lead to the later checks. The probe that writes to ports
// comes last.
AdapterClass np_video_adapter(host::Bios& bios) {
  if (const std::optional<Byte> code = bios.display_combination()) return class_of_display(*code);
  if (bios.has_ega_information()) return AdapterClass::kEga;
  if (bios.video_mode().number == host::kMonochromeMode) return AdapterClass::kMda;
  return has_colour_controller(bios) ? AdapterClass::kCga : AdapterClass::kUnknown;
}

bool np_video_is_colour(host::Bios& bios) {
  // The whole mask must match, since the colour settings share some of its bits.
  return (bios.equipment() & host::kMonochromeEquipment) != host::kMonochromeEquipment;
}

// Swaps the two halves of the low byte: 0x1F becomes 0xF1. Where bit 7 means blinking it is
// cleared, which gives 0x71; otherwise it stays as a bright background.
int np_reverse_attr(host::Bios& bios, int attribute) {
  const int reversed = low_byte(low_byte(attribute) << 4 | low_byte(attribute) >> 4);
  const bool blinks = (bios.data_area()[host::kBiosModeControl] & host::kBlinkEnabled) != 0;
  return blinks ? reversed & ~kBlinking : reversed;
}

VideoState np_video_init(host::Bios& bios) {
  VideoState state;
  state.adapter_class = np_video_adapter(bios);
  state.snow_wait = state.adapter_class == AdapterClass::kCga ? 1 : 0;
  state.video_segment = bios.video_memory(
      np_video_is_colour(bios) ? host::VideoSegment::kColour : host::VideoSegment::kMonochrome);

  state.max_row = kUsualLastRow;
  state.max_col = bios.video_mode().columns - 1;
  // An MDA or CGA keeps the 25 rows and the mode's column count from above. For the others the
  // BIOS data area decides, but a last row of 0 there leaves 24 in place.
  if (state.adapter_class != AdapterClass::kMda && state.adapter_class != AdapterClass::kCga) {
    if (const Byte last_row = bios.data_area()[host::kBiosLastRow]) state.max_row = last_row;
    state.max_col = bios.data_word(host::kBiosColumns) - 1;
  }

  const int page_offset = bios.data_word(host::kBiosPageOffset);
  const int row_bytes = (state.max_col + 1) * kCellBytes;
  // The table covers 256 rows, more than the screen has, so that any last row that fits the BIOS
  // byte is a valid index.
  for (std::size_t row = 0; row < state.row_offsets.size(); ++row)
    state.row_offsets[row] = page_offset + static_cast<int>(row) * row_bytes;
  const int page_end = page_offset + (state.max_row + 1) * row_bytes;
  // With 80 columns, 25 rows and a page offset of 0, a row takes 160 bytes and the last cell lies
  // at 4000 - 2 = 3998. A page that reaches past the segment is cut at the segment's end.
  state.last_cell = std::min(page_end, static_cast<int>(state.video_segment.size())) - kCellBytes;
  return state;
}

void Video::np_video_write(int row, int column, std::string_view characters, int attribute) {
  const Run run = running_on(row, column, static_cast<int>(characters.size()));
  const Byte colour = low_byte(attribute < 0 ? defaults_.np_default_text_attr() : attribute);
  for (int i = 0; i < run.count; ++i)
    store(run.offset + i * kCellBytes, {low_byte(characters[to_size(i)]), colour});
}

void Video::np_video_fill(int row, int column, int character, int attribute, int count) {
  const Run run = running_on(row, column, count);
  const Cell cell{low_byte(character), fill_attribute(attribute)};
  for (int i = 0; i < run.count; ++i) store(run.offset + i * kCellBytes, cell);
}

void Video::np_video_write_cstring(int row, int column, std::string_view text, int attribute) {
  text = up_to_nul(text);
  // Off the screen this is 0, so a negative column writes nothing here, unlike in
  // `np_video_write`.
  const int count = clipped_count(row, column, static_cast<int>(text.size()));
  np_video_write(row, column, text.substr(0, to_size(count)), fill_attribute(attribute));
}

void Video::np_video_write_cell(int row, int column, int character, int attribute) {
  np_video_fill_clipped(row, column, character, attribute, 1);
}

void Video::np_video_fill_clipped(int row, int column, int character, int attribute, int count) {
  np_video_fill(row, column, character, attribute, clipped_count(row, column, count));
}

void Video::np_video_goto(int row, int column) {
  // Cleared first, so that a place off the screen also ends output at the earlier position.
  out_pos_.reset();
  if (is_on_screen(row, column)) out_pos_ = state().row_offsets[to_size(row)] + column * kCellBytes;
}

void Video::np_video_put(int character) {
  const int last_cell = state().last_cell;
  // Output crosses from row to row and stops behind the last cell, until the next `np_video_goto`.
  if (!out_pos_ || *out_pos_ > last_cell) return;
  store(*out_pos_, {low_byte(character), out_attr_});
  *out_pos_ += kCellBytes;
}

int Video::np_video_attr(int attribute) {
  const int previous = out_attr_;
  if (attribute >= 0) out_attr_ = low_byte(attribute);
  return previous;
}

int Video::np_video_snow_flag(int flag) {
  const int previous = state().snow_wait;
  // An MDA keeps its setting. Other values than 1 are stored and reported, but `store` does not
  // wait for them.
  if (flag >= 0 && state().adapter_class != AdapterClass::kMda) state().snow_wait = flag;
  return previous;
}

VideoState& Video::state() {
  if (!state_) state_ = np_video_init(bios_);
  return *state_;
}

bool Video::is_on_screen(int row, int column) {
  const VideoState& screen = state();
  return row >= 0 && row <= screen.max_row && column >= 0 && column <= screen.max_col;
}

Video::Run Video::running_on(int row, int column, int count) {
  // Moves the start only; the count is not reduced by the columns cut off.
  column = std::max(column, 0);
  if (!is_on_screen(row, column)) return {};
  const int offset = state().row_offsets[to_size(row)] + column * kCellBytes;
  // Room is counted up to and including the last cell. On an 80 by 25 page at offset 0, row 24 and
  // column 78 give 3996, which leaves (3998 + 2 - 3996) / 2 = 2 cells.
  return {offset, std::min(count, (state().last_cell + kCellBytes - offset) / kCellBytes)};
}

int Video::clipped_count(int row, int column, int count) {
  return is_on_screen(row, column) ? std::min(count, state().max_col + 1 - column) : 0;
}

Byte Video::fill_attribute(int attribute) {
  // An argument of -1 has bit 7 set too, so it also selects the default.
  return low_byte((attribute & kBlinking) != 0 ? defaults_.np_default_text_attr() : attribute);
}

void Video::store(int offset, Cell cell) {
  // Uses `state_` directly, so a caller must have gone through `state()` before.
  ByteWriter out{state_->video_segment.subspan(to_size(offset))};
  if (state_->snow_wait != 1) return cell.encode(out);
  // Held until the cell is written: an interrupt between the wait and the write could use up the
  // retrace.
  const host::InterruptMask mask{bios_};
  await_retrace(bios_);
  cell.encode(out);
}

}  // namespace helpcore::editor
