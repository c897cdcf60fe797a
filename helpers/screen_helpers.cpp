#include "helpers/screen_helpers.h"

#include <functional>

#include "helpers/colours.h"
#include "helpers/rectangles.h"

namespace helpcore::helpers {
namespace {

using host::Cell;
using host::Host;

constexpr int kPlainAttribute = 7;
constexpr std::size_t kLongestDirectory = 64;

// The low byte of parameter `n`, or of `fallback` when that is no number.
Byte byte_parameter(const Host& host, int n, int fallback = 0) {
  return static_cast<Byte>(host.parameters.is(n, host::kNumeric) ? host.parameters._parni(n)
                                                                 : fallback);
}

host::Rectangle rectangle_parameters(const Host& host) {
  return {byte_parameter(host, 1), byte_parameter(host, 2),
          byte_parameter(host, 3, host.screen._gtMaxRow()),
          byte_parameter(host, 4, host.screen._gtMaxCol())};
}

// Answers one half of a cell, and replaces it when there is exactly one more parameter.
void exchange_in_cell(const Host& host, Byte Cell::*half) {
  const Byte row = byte_parameter(host, 1);
  const Byte column = byte_parameter(host, 2);
  const host::Rectangle place{row, column, row, column};
  Image<Cell> image{};
  host.screen._gtSave(place, image);

  Cell cell = decoded<Cell>(image);
  host.results._retni(cell.*half);
  if (host.parameters.count() != 3) return;
  cell.*half = byte_parameter(host, 3);
  host.screen._gtRest(place, encoded(cell));
}

void character_at(const Host& host) { exchange_in_cell(host, &Cell::character); }

void attribute_at(const Host& host) { exchange_in_cell(host, &Cell::attribute); }

void set_attribute(const Host& host) {
  vh_set_attribute(host, rectangle_parameters(host), byte_parameter(host, 5, kPlainAttribute));
}

void clear(const Host& host) {
  vh_scroll(host, rectangle_parameters(host), 0, byte_parameter(host, 5, kPlainAttribute));
}

void scroll(const Host& host) {
  vh_scroll(host, rectangle_parameters(host), host.parameters._parni(5),
            byte_parameter(host, 6, kPlainAttribute));
}

void save_window(const Host& host) { vh_save_window(host, rectangle_parameters(host)); }

void restore_window(const Host& host) {
  vh_restore_window(host.screen, bytes_of(host.parameters._parc(1).value_or("")));
}

void bitwise_and(const Host& host) {
  host.results._retnl(host.parameters._parnl(1) & host.parameters._parnl(2));
}

void colour_string(const Host& host) {
  host.results._retc(vh_colour_string(byte_parameter(host, 1)));
}

void reversed_colour(const Host& host) {
  host.results._retnl(vh_reversed_colour(byte_parameter(host, 1)));
}

void is_vga(const Host& host) { host.results._retl(host.bios.display_combination().has_value()); }

// 0 when the BIOS has no state table.
void return_video_state(const Host& host, std::size_t offset) {
  host.results._retni(host.bios.video_state().value_or(host::VideoStateTable{})[offset]);
}

void vga_rows(const Host& host) { return_video_state(host, host::kStateRows); }

void vga_columns(const Host& host) { return_video_state(host, host::kStateColumns); }

void hide_cursor(const Host& host) { host.bios.set_cursor_shape(host::kHiddenCursor); }

void is_shift_down(const Host& host) {
  host.results._retl((host.bios.shift_flags() & (host::kLeftShift | host::kRightShift)) != 0);
}

void get_drive(const Host& host) { host.results._retni(host.dos.current_drive()); }

void set_drive(const Host& host) {
  if (host.parameters.count() == 1) host.dos.select_drive(byte_parameter(host, 1));
}

void get_directory(const Host& host) { host.results._retc('\\' + host.dos.current_directory()); }

void set_directory(const Host& host) {
  const std::string_view name = host.parameters._parc(1).value_or("");
  if (!name.empty() && name.size() <= kLongestDirectory) host.dos.change_directory(up_to_nul(name));
}

}  // namespace

std::vector<host::Export> ScreenHelpers::functions() const {
  const auto hosted = [this](auto function) { return std::bind_front(function, std::cref(host_)); };
  return {
      {"VH_CHARAT", hosted(character_at)},
      {"VH_ATTRAT", hosted(attribute_at)},
      {"VH_ATTRSCR", hosted(set_attribute)},
      {"VH_CLEAR", hosted(clear)},
      {"VH_SCROLL", hosted(scroll)},
      {"VH_WINSAVE", hosted(save_window)},
      {"VH_WINREST", hosted(restore_window)},

      {"VH_AND", hosted(bitwise_and)},
      {"VH_COLORN2", hosted(colour_string)},
      {"VH_REVCOLN", hosted(reversed_colour)},

      {"VH_ISVGA", hosted(is_vga)},
      {"VH_VGAROWS", hosted(vga_rows)},
      {"VH_VGACOLS", hosted(vga_columns)},
      {"VH_NOCURSO", hosted(hide_cursor)},
      {"VH_SHIFTST", hosted(is_shift_down)},

      {"VH_GETDRIV", hosted(get_drive)},
      {"VH_SETDRIV", hosted(set_drive)},
      {"VH_GETDIR", hosted(get_directory)},
      {"VH_SETDIR", hosted(set_directory)},
  };
}

}  // namespace helpcore::helpers
