// Output straight into text video memory, past the run time's screen layer. The adapter and the
// screen's size are looked up at the first output, and a later change of either goes unnoticed.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "editor/default_attributes.h"
#include "host/pc.h"

namespace helpcore::editor {

enum class AdapterClass { kUnknown = -1, kMda, kCga, kEga, kVga, kMcga, kPga };

AdapterClass np_video_adapter(host::Bios& bios);
bool np_video_is_colour(host::Bios& bios);
// Exchanges foreground and background, but never makes a cell blink.
int np_reverse_attr(host::Bios& bios, int attribute);

// Offsets are those in the video segment.
struct VideoState {
  AdapterClass adapter_class = AdapterClass::kUnknown;
  // When 1, each cell waits for the retrace: a CGA shows snow otherwise.
  int snow_wait = 0;
  int max_row = 0;
  int max_col = 0;
  Bytes video_segment;
  int last_cell = 0;
  std::array<int, 256> row_offsets{};
};

VideoState np_video_init(host::Bios& bios);

// Rows and columns count from 0. Of a character or an attribute, the low byte is stored.
class Video {
 public:
  Video(host::Bios& bios, DefaultAttributes& defaults) : bios_(bios), defaults_(defaults) {}

  // These two run on into the following rows, up to the screen's last cell. A negative column
  // counts as 0. The default attribute stands in for a negative one when writing, and for one with
  // bit 7 when filling.
  void np_video_write(int row, int column, std::string_view characters, int attribute);
  void np_video_fill(int row, int column, int character, int attribute, int count);

  // These three stay inside their row, and choose the attribute as filling does.
  void np_video_write_cstring(int row, int column, std::string_view text, int attribute);
  void np_video_write_cell(int row, int column, int character, int attribute);
  void np_video_fill_clipped(int row, int column, int character, int attribute, int count);

  // Cell after cell from an output position. From a place outside the screen nothing is stored.
  void np_video_goto(int row, int column);
  void np_video_put(int character);

  // Both answer the previous setting, and only report for a negative argument.
  int np_video_attr(int attribute);
  int np_video_snow_flag(int flag);

 private:
  // Adjoining cells, from an offset on.
  struct Run {
    int offset = 0;
    int count = 0;
  };

  VideoState& state();
  bool is_on_screen(int row, int column);
  Run running_on(int row, int column, int count);
  int clipped_count(int row, int column, int count);
  Byte fill_attribute(int attribute);
  void store(int offset, host::Cell cell);

  host::Bios& bios_;
  DefaultAttributes& defaults_;
  std::optional<VideoState> state_;
  std::optional<int> out_pos_;
  Byte out_attr_ = 7;
};

}  // namespace helpcore::editor
