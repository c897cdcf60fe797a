// What the two programs have in common around their work: the command line, a run time with the
// engine, and the one line in which a failure is reported.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "platform/runtime.h"

namespace helpcore::programs {

struct Request {
  std::optional<std::string> file;
  std::optional<std::string> id;  // in code page 437
};

struct Program {
  std::string_view name;
  bool needs_file;
  std::string_view description;
  void (*work)(platform::Runtime&, engine::Engine&, const Request&);
};

// Answers the exit status: 1 after a failure, 2 for wrong arguments.
int run(const Program& program, int argc, const char* const* argv);

}  // namespace helpcore::programs
