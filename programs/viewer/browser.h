// The viewer at work on a help file: keys in, screen out.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "programs/console.h"
#include "programs/help_file.h"
#include "programs/viewer/finder.h"
#include "programs/viewer/page.h"

namespace helpcore::programs {

class Browser {
 public:
  Browser(platform::Runtime& runtime, const HelpFile& file, Entry first);

  // Until the reader quits.
  void run();

 private:
  void draw();
  void handle(platform::Keystroke stroke);
  Page page_of(std::string_view id);
  void visit(std::string_view id);
  void follow_link();
  void go_back();
  void start_search();
  void go_to_next_hit();

  platform::Runtime& runtime_;
  const HelpFile& file_;
  Console console_;
  Page page_;
  std::vector<Bookmark> way_back_;
  std::optional<Finder> finder_;
  std::string message_;
};

}  // namespace helpcore::programs
