// The VH_* functions for the screen, the keyboard and DOS, callable for as long as this object
// lives. They need no editor.
#pragma once

#include <vector>

#include "host/exports.h"
#include "host/host.h"

namespace helpcore::helpers {

class ScreenHelpers {
 public:
  explicit ScreenHelpers(const host::Host& host, host::Names left_out = {})
      : host_(host), exports_(host.evaluator, functions(), left_out) {}

 private:
  std::vector<host::Export> functions() const;

  const host::Host host_;
  host::Exports exports_;
};

}  // namespace helpcore::helpers
