#include "host/exports.h"

#include <algorithm>
#include <utility>

namespace helpcore::host {

Exports::Exports(Evaluator& evaluator, std::vector<Export> table, Names left_out)
    : evaluator_(evaluator) {
  for (Export& entry : table) {
    if (std::ranges::find(left_out, entry.name) != left_out.end()) continue;
    bound_.push_back(evaluator_._symFindOrAdd(entry.name).value());
    evaluator_.bind(bound_.back(), std::move(entry.function));
  }
}

Exports::~Exports() {
  for (const Symbol symbol : bound_) evaluator_.bind(symbol, nullptr);
}

}  // namespace helpcore::host
