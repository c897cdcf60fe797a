// An entry while it is edited: its text in an editor object, and the link IDs beside it. Whatever
// is done to it, markers stay in pairs and the IDs stay in step with them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "editor/editor.h"
#include "helpers/link_helpers.h"
#include "platform/keyboard.h"
#include "platform/painter.h"
#include "platform/runtime.h"
#include "programs/help_file.h"

namespace helpcore::programs {

// Where a draft is drawn. Lines wrap at the size's columns, and the cursor may stand in one more.
struct Window {
  platform::Place origin;
  platform::Size size;
  int colour = 0;
};

// Why an edit changed nothing.
enum class Refusal {
  kNone,
  kBufferFull,
  kTooManyLines,
  kLinkFull,
  kInsideLink,
  kNoLink,
  kReservedCharacter,
};

class Draft {
 public:
  // Throws FileError when the editor would cut the text, or its markers are not in pairs.
  Draft(platform::Runtime& runtime, const Entry& entry, const Window& window);

  Entry entry() const { return {id_, text(), links_}; }
  // Of the link at the cursor.
  std::optional<std::string> target() const;
  // Whether what is typed now becomes link text.
  bool is_inside_link() const;

  // After the screen has been blanked and given this size.
  void resize(platform::Size size);
  // Answers the cursor's place on the screen.
  platform::Place draw();

  void navigate(platform::Key key) { call("VH_NAVKEY", static_cast<int>(key)); }
  // Line ends and markers are never overwritten.
  Refusal type(char character, bool inserting);
  // Inside a link, this only leaves the link.
  Refusal break_line();
  // Both step over a marker, except that an empty link goes as a whole.
  void delete_forward();
  void delete_backward();

  // Leaves the cursor between the new markers.
  Refusal open_link(const std::string& target);
  // The link's text stays, as ordinary text.
  Refusal remove_link();

 private:
  // An editor object, held by its handle.
  class Pad {
   public:
    Pad(platform::Runtime& runtime, const Window& window);
    ~Pad() { runtime_.call("NPFREE", handle_); }
    Pad(const Pad&) = delete;
    Pad& operator=(const Pad&) = delete;

    const platform::Value& handle() const { return handle_; }

   private:
    platform::Runtime& runtime_;
    platform::Value handle_;
  };

  template <class... Passed>
  platform::Value call(std::string_view name, const Passed&... passed) const {
    return runtime_.call(name, pad_.handle(), passed...);
  }
  std::string text() const;
  int cursor() const { return call("NPCSRINDEX").integer(); }
  char at_cursor() const { return static_cast<char>(call("NPGETCHAR").integer()); }
  bool is_on_marker() const { return call("VH_LDELIM").is_true(); }
  int link_index() const { return call("VH_LPOS").integer() - 1; }
  // Answers false, with nothing changed, on a marker that has to stay.
  bool delete_at_cursor();

  platform::Runtime& runtime_;
  std::optional<editor::Editor> editor_{runtime_};
  helpers::LinkHelpers link_helpers_{runtime_};
  platform::Place origin_;
  Pad pad_;
  std::string id_;
  std::vector<std::string> links_;
};

}  // namespace helpcore::programs
