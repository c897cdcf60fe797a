// The VH_* functions that edit links inside an editor object, callable for as long as this object
// lives. They reach the editor object by themselves, so an Editor may come and go meanwhile.
#pragma once

#include <vector>

#include "host/exports.h"
#include "host/host.h"

namespace helpcore::helpers {

class LinkHelpers {
 public:
  explicit LinkHelpers(const host::Host& host, host::Names left_out = {})
      : host_(host), exports_(host.evaluator, functions(), left_out) {}

  // VH_LEND, VH_LGOBEG and VH_LGOEND, which are not made known to the application. They work for
  // as long as this object lives.
  std::vector<host::Export> unregistered_functions() const;

 private:
  std::vector<host::Export> functions() const;

  const host::Host host_;
  host::Exports exports_;
};

}  // namespace helpcore::helpers
