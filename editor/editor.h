// The text editor buffer. The NP* functions and OBJTYPE are callable while an Editor lives.
#pragma once

#include <vector>

#include "editor/default_attributes.h"
#include "editor/video.h"
#include "host/exports.h"
#include "host/host.h"

namespace helpcore::editor {

// Editor objects belong to the application and outlive this one, so a program whose screen has
// changed its size can end its Editor and make a new one.
class Editor {
 public:
  explicit Editor(const host::Host& host, host::Names left_out = {})
      : host_(host), exports_(host.evaluator, functions(), left_out) {}

 private:
  std::vector<host::Export> functions();

  const host::Host host_;
  DefaultAttributes defaults_;
  Video video_{host_.bios, defaults_};
  host::Exports exports_;
};

}  // namespace helpcore::editor
