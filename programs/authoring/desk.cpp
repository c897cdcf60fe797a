#include "programs/authoring/desk.h"

#include "host/link_markup.h"
#include "host/primitives.h"

namespace helpcore::programs {
namespace {

using platform::Key;

std::string wording_of(Refusal refusal) {
  switch (refusal) {
    case Refusal::kNone:
      break;
    case Refusal::kBufferFull:
      return "The text is full.";
    case Refusal::kTooManyLines:
      return "The text is full: too many lines.";
    case Refusal::kLinkFull:
      return "A link takes " + std::to_string(LINK_TEXT_MAX) + " characters at most.";
    case Refusal::kInsideLink:
      return "There is a link here already.";
    case Refusal::kNoLink:
      return "There is no link at the cursor.";
    case Refusal::kReservedCharacter:
      return "A text cannot hold that character.";
  }
  return {};
}

std::string trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text.erase(0, text.find_first_not_of(' '));
}

}  // namespace

Desk::Desk(platform::Runtime& runtime, HelpFile& file, const Entry& entry)
    : file_(file),
      console_(runtime),
      draft_(runtime, entry, {Console::kTextOrigin, console_.text_size(), kTextColour}),
      saved_(entry) {
  console_.on_resize([this] { draft_.resize(console_.text_size()); });
}

void Desk::run() {
  bool quitting = false;
  while (true) {
    // A paste may hold an Esc. What was sent behind it is more text, and no answer to the question.
    if (quitting && !console_.terminal().has_keys_coming()) {
      if (may_quit()) return;
      quitting = false;
    }
    const platform::Keystroke stroke = console_.read_key(draw());
    if (stroke.key == Key::kResize) continue;
    message_.clear();
    if (stroke.key == Key::kEscape) quitting = true;
    handle(stroke);
  }
}

platform::Place Desk::draw() {
  std::string state = file_.has(saved_.id) ? "" : "New";
  if (has_changes()) state = "Unsaved";
  if (!inserting_) state.insert(0, state.empty() ? "Overwrite" : "Overwrite  ");
  console_.title(saved_.id, state);
  draw_status();
  return draft_.draw();
}

void Desk::draw_status() {
  constexpr std::string_view kKeys = "F2 Save  F3 Link  F4 Unlink  Esc Quit";
  constexpr const char* kArrow = "\x1A ";
  if (!message_.empty()) return console_.message(message_);
  const std::optional<std::string> target = draft_.target();
  if (!target) return console_.status({kKeys});
  console_.status({kKeys, "F2 Save  F4 Unlink  Esc Quit", "F2 Save  F4 Unlink"}, kArrow + *target);
}

void Desk::handle(platform::Keystroke stroke) {
  switch (stroke.key) {
    case Key::kCharacter:
      return report_typed(draft_.type(stroke.character, inserting_));
    case Key::kTab:
      return report_typed(draft_.type(' ', inserting_));
    case Key::kForeignCharacter:
      return report_typed(Refusal::kReservedCharacter);
    case Key::kEnter:
      return report_typed(draft_.break_line());
    case Key::kBackspace:
      return draft_.delete_backward();
    case Key::kDelete:
      return draft_.delete_forward();
    case Key::kInsert:
      inserting_ = !inserting_;
      return;
    case Key::kF2:
      save();
      return;
    case Key::kF3:
      return add_link();
    case Key::kF4:
      return report(draft_.remove_link());
    default:
      return draft_.navigate(stroke.key);
  }
}

void Desk::report(Refusal refusal) { message_ = wording_of(refusal); }

void Desk::report_typed(Refusal refusal) {
  if (refusal != Refusal::kNone) console_.leave_out(wording_of(refusal));
}

void Desk::add_link() {
  if (draft_.is_inside_link()) return report(Refusal::kInsideLink);
  const std::string target = trimmed(console_.ask("Link to ID: ", [this] { draw(); }).value_or(""));
  if (target.empty()) return;
  report(draft_.open_link(target));
  if (message_.empty()) message_ = "Type the link's text, then Enter.";
}

bool Desk::save() {
  try {
    Entry entry = draft_.entry();
    file_.save(entry);
    saved_ = std::move(entry);
    file_was_gone_ = false;
    message_ = "Saved.";
    return true;
  } catch (const FileError& error) {
    file_was_gone_ = !file_.is_in_place();
    message_ = std::string{"Not saved: "} + error.what() + '.';
    return false;
  }
}

bool Desk::may_quit() {
  while (has_changes()) {
    draw();
    console_.message("Save changes?  y Yes  n No  Esc Stay");
    const platform::Keystroke stroke = console_.read_key();
    if (stroke.key == Key::kEscape) {
      console_.forget_left_out();
      return false;
    }
    // An answer comes alone. This is the rest of a paste that was held up on its way.
    if (console_.terminal().has_keys_coming()) {
      handle(stroke);
      return false;
    }
    if (ascii_upper(stroke.character) == 'Y') return save();
    if (ascii_upper(stroke.character) == 'N') break;
  }
  return true;
}

}  // namespace helpcore::programs
