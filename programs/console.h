// The screen as both programs divide it: a title line, the text, and a status line that also
// carries messages and questions. All texts are in code page 437.
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "helpers/screen_helpers.h"
#include "platform/runtime.h"
#include "platform/terminal.h"

namespace helpcore::programs {

enum Colour : Byte {
  kTextColour = 0x07,
  kBarColour = 0x30,
  kMessageColour = 0x60,
  kLinkColour = 0x1F,
  kChosenLinkColour = 0x70,
  kFoundColour = 0x0E,
};

class Console {
 public:
  // The text keeps a margin of one column on either side.
  static constexpr platform::Place kTextOrigin{1, 1};

  using Action = std::function<void()>;

  explicit Console(platform::Runtime& runtime) : runtime_(runtime) {}

  platform::Terminal& terminal() { return terminal_; }
  platform::Size text_size() const;
  // Runs when the screen has been blanked and may have another size, before it is drawn again.
  void on_resize(Action adapt) { adapt_ = std::move(adapt); }

  // Places count from the text's origin.
  static platform::Place on_screen(platform::Place place) {
    return {kTextOrigin.row + place.row, kTextOrigin.column + place.column};
  }
  void clear_text();
  void write_text(platform::Place place, std::string_view text);
  void colour_text(platform::Place place, int length, Colour colour);

  void title(std::string_view id, std::string_view state);
  // Shows the first wording of the keys that leaves room for the note.
  void status(std::initializer_list<std::string_view> keys, std::string_view note = {});
  void message(std::string_view text);

  // Counts a character that was refused. The status line keeps the reason and the count up to the
  // first key after a pause, so the rest of a paste does not wipe them out.
  void leave_out(std::string_view reason);
  void forget_left_out() { left_out_ = 0; }

  // Shows the screen and waits.
  platform::Keystroke read_key(std::optional<platform::Place> cursor = std::nullopt);
  // Nothing after Esc, or for an empty answer. `draw` provides the rest of the screen. What the
  // answer could not take is still reported afterwards.
  std::optional<std::string> ask(std::string_view question, const Action& draw);

 private:
  int last_row() const { return runtime_.pc().rows() - 1; }
  std::size_t bar_width() const { return static_cast<std::size_t>(text_size().columns); }
  std::string left_out_note() const;
  platform::Keystroke wait_for_key(std::optional<platform::Place> cursor);
  void write(platform::Place place, std::string_view text);
  void bar(int row, std::string_view left, std::string_view right, Colour colour);

  platform::Runtime& runtime_;
  helpers::ScreenHelpers helpers_{runtime_};
  platform::Terminal terminal_{runtime_.pc()};
  Action adapt_;
  int left_out_ = 0;
  std::string left_out_reason_;
};

}  // namespace helpcore::programs
