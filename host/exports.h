// A subsystem's table of functions, made known to the application by name.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "host/calls.h"

namespace helpcore::host {

struct Export {
  std::string_view name;
  NativeFunction function;
};

using Names = std::span<const std::string_view>;

// The functions of the table, but for those left out, are callable as long as this object lives.
class Exports {
 public:
  Exports(Evaluator& evaluator, std::vector<Export> table, Names left_out = {});
  ~Exports();
  Exports(const Exports&) = delete;
  Exports& operator=(const Exports&) = delete;

 private:
  Evaluator& evaluator_;
  std::vector<Symbol> bound_;
};

}  // namespace helpcore::host
