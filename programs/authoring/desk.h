// The authoring program at work on one entry: keys in, screen out.
#pragma once

#include <string>

#include "programs/authoring/draft.h"
#include "programs/console.h"
#include "programs/help_file.h"

namespace helpcore::programs {

class Desk {
 public:
  // An entry that the file lacks comes into it with the first save.
  Desk(platform::Runtime& runtime, HelpFile& file, const Entry& entry);

  // Until the author quits.
  void run();

 private:
  bool has_changes() const { return file_was_gone_ || draft_.entry() != saved_; }
  platform::Place draw();
  void draw_status();
  void handle(platform::Keystroke stroke);
  void report(Refusal refusal);
  void report_typed(Refusal refusal);
  void add_link();
  bool save();
  bool may_quit();

  HelpFile& file_;
  Console console_;
  Draft draft_;
  Entry saved_;
  bool file_was_gone_ = false;  // at the last attempt to save
  bool inserting_ = true;
  std::string message_;
};

}  // namespace helpcore::programs
