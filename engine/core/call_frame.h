// The frame around a callable function: it starts without a pending error, runs with the tables
// locked, and ends by raising the error that it left, running again for as long as the
// application's handler asks for a retry.
#pragma once

#include <functional>

#include "engine/core/areas.h"
#include "engine/core/pending_error.h"
#include "host/calls.h"

namespace helpcore::engine {

// What becomes of a function's result when an error is raised after it.
enum class Outcome {
  kGivesWay,  // to the handler's answer, or to a retry
  kStands,    // the work is done: the handler only hears of the error
};

inline Outcome stands_if_commit_failed(const PendingError& errors) {
  return errors.code().site == kFlushFailed.site ? Outcome::kStands : Outcome::kGivesWay;
}

class CallFrame {
 public:
  CallFrame(host::Results& results, PendingError& errors, Areas& areas)
      : results_(results), errors_(errors), areas_(areas) {}

  // For a function whose result always gives way.
  host::NativeFunction framed(host::NativeFunction body);
  host::NativeFunction framed_with_outcome(std::function<Outcome()> body);

 private:
  Outcome attempt(const std::function<Outcome()>& body);
  bool raise(Outcome outcome);

  host::Results& results_;
  PendingError& errors_;
  Areas& areas_;
};

}  // namespace helpcore::engine
