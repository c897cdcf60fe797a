// A new, empty file that only this user can open, and that goes with this object. Whoever has it
// open by then can go on reading it.
#pragma once

#include <string>

#include "platform/signals.h"

namespace helpcore::platform {

// Meant for a moment: a request to end the program waits until the file is gone.
class TemporaryFile {
 public:
  TemporaryFile();
  ~TemporaryFile();
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  const std::string& name() const { return name_; }

 private:
  HeldSignals ending_ = HeldSignals::ending();
  std::string name_;
};

}  // namespace helpcore::platform
