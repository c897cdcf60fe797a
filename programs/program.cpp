/*
 * Runs one program from its command line to its exit status. The arguments become a Request, the
 * program's work function gets it with a fresh runtime and engine, and whatever is thrown on the
 * way ends as one line on the error stream. Nothing of the engine is set up for --help or wrong
 * arguments, since both are settled first.
 */
#include "programs/program.h"

#include <algorithm>
#include <iostream>
#include <span>
#include <stdexcept>
#include <vector>

#include "platform/code_page.h"
#include "platform/signals.h"
#include "programs/engine_callbacks.h"
#include "programs/engine_calls.h"

namespace helpcore::programs {
namespace {

enum ExitStatus { kDone = 0, kFailed = 1, kMisused = 2 };

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::string usage_of(const Program& program) {
  return std::string{program.name} + (program.needs_file ? " FILE [ID]" : " [FILE [ID]]");
}

Request request_in(std::span<const std::string> arguments, const Program& program) {
  for (const std::string& argument : arguments) {
    if (argument.empty()) throw UsageError{"an argument is empty"};
    if (argument.starts_with('-')) throw UsageError{"unknown option " + argument};
  }
  if (arguments.empty() && program.needs_file) throw UsageError{"no file is named"};
  if (arguments.size() > 2) throw UsageError{"too many arguments"};

  Request request;
  if (!arguments.empty()) request.file = arguments[0];
  if (arguments.size() == 2) {
    // An ID stays unset when none is given, so an empty value here can only mean a failed
    // conversion.
    request.id = platform::from_utf8(arguments[1]);
    if (!request.id) throw UsageError{"the ID has a character that code page 437 lacks"};
  }
  return request;
}

void carry_out(const Program& program, const Request& request) {
  platform::survive_file_size_limit();
  platform::Runtime runtime;
  engine::Engine engine{runtime, engine::kSettingFunctions};
  define_engine_callbacks(runtime);
  // The engine's errors do not name the file, so the name is put in front here, where the request
  // is still known.
  try {
    program.work(runtime, engine, request);
  } catch (const FileError& error) {
    throw std::runtime_error{request.file.value_or("temporary file") + ": " + error.what()};
  }
}

// An argument can hold anything, and the complaint must stay one line.
void complain(const Program& program, std::string complaint) {
  // As a signed char, a UTF-8 byte above 127 would be negative and be replaced too.
  const auto is_control = [](unsigned char byte) { return byte < ' '; };
  std::ranges::replace_if(complaint, is_control, '?');
  std::cerr << program.name << ": " << complaint << '\n';
}

}  // namespace

int run(const Program& program, int argc, const char* const* argv) {
  // With argc 0 both ends are argv and the list is empty; otherwise the program's name is skipped.
  const std::vector<std::string> arguments(argv + std::min(argc, 1), argv + argc);
  try {
    if (std::ranges::find(arguments, "--help") != arguments.end()) {
      std::cout << "Usage: " << usage_of(program) << "\n\n" << program.description;
    } else {
      carry_out(program, request_in(arguments, program));
    }
    // Flushing inside the try block turns output that could not be written into status 1.
    if (!std::cout.flush()) throw std::runtime_error{"cannot write the output"};
    return kDone;
  } catch (const UsageError& error) {
    complain(program, std::string{error.what()} + "; usage: " + usage_of(program));
    return kMisused;
  } catch (const std::exception& error) {
    complain(program, error.what());
    return kFailed;
  }
}

}  // namespace helpcore::programs
