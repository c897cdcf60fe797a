/*
 * Wraps a function body so that each run starts without an old error or result, and raises its
 * error afterwards, in a loop that ends when no retry is asked for.
 */
#include "engine/core/call_frame.h"

#include <utility>

namespace helpcore::engine {

host::NativeFunction CallFrame::framed(host::NativeFunction body) {
  return framed_with_outcome([body = std::move(body)] {
    body();
    return Outcome::kGivesWay;
  });
}

host::NativeFunction CallFrame::framed_with_outcome(std::function<Outcome()> body) {
  return [this, body = std::move(body)] {
    for (bool again = true; again;) {
      const Outcome outcome = attempt(body);
      again = errors_.pending() && raise(outcome);
    }
  };
}

Outcome CallFrame::attempt(const std::function<Outcome()>& body) {
  errors_.clear();
  results_._ret();
  const TablesLock lock = areas_.dbv_lock_tables();
  return body();
}

// Answers whether the function is to run again.
bool CallFrame::raise(Outcome outcome) {
  if (outcome == Outcome::kGivesWay) return errors_.dbv_raise_error();
  // The handler is application code and may change the return item, so the finished result is kept
  // aside and put back.
  host::ItemCell result = results_.return_item();
  errors_.dbv_raise_error();
  results_.return_item() = std::move(result);
  return false;
}

}  // namespace helpcore::engine
