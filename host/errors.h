// The run time's error objects, which carry an error to the application's handler.
#pragma once

#include <string_view>

namespace helpcore::host {

// Only the run time knows what is inside.
class ErrorObject {
 public:
  virtual ~ErrorObject() = default;
};

enum class Severity { kWarning = 1, kError = 2 };

enum ErrorFlag : int { kCanRetry = 1, kCanDefault = 4 };

enum class ErrorAnswer { kDefault = 0, kRetry = 1 };

class Errors {
 public:
  virtual ~Errors() = default;

  virtual ErrorObject* _errNew() = 0;
  virtual void _errRelease(ErrorObject* error) = 0;

  virtual void _errPutGenCode(ErrorObject& error, int code) = 0;
  virtual void _errPutSubCode(ErrorObject& error, int code) = 0;
  virtual void _errPutOsCode(ErrorObject& error, int code) = 0;
  virtual void _errPutSeverity(ErrorObject& error, Severity severity) = 0;
  virtual void _errPutFlags(ErrorObject& error, int flags) = 0;
  // The texts must live until the launch.
  virtual void _errPutSubSystem(ErrorObject& error, std::string_view name) = 0;
  virtual void _errPutOperation(ErrorObject& error, std::string_view text) = 0;
  virtual void _errPutFileName(ErrorObject& error, std::string_view name) = 0;

  // Runs the application's handler. Its answer is also left in the return item: .T. for retry,
  // .F. for default.
  virtual ErrorAnswer _errLaunch(ErrorObject& error) = 0;
};

}  // namespace helpcore::host
