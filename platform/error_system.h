// Carries errors to the handler that the application has set.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "host/calls.h"
#include "host/errors.h"

namespace helpcore::platform {

struct Error : host::ErrorObject {
  std::string subsystem;
  std::string operation;
  std::string file_name;
  int generic = 0;
  int subcode = 0;
  int os_code = 0;
  host::Severity severity = host::Severity::kError;
  bool can_retry = false;
  bool can_default = false;
};

// Retry counts only where the error offers it. A handler may also throw.
using ErrorHandler = std::function<host::ErrorAnswer(const Error&)>;

class ErrorSystem final : public host::Errors {
 public:
  explicit ErrorSystem(host::Results& results) : results_(results) {}

  // Answers the previous handler. Without one, every error takes its default.
  ErrorHandler set_handler(ErrorHandler handler) {
    return std::exchange(handler_, std::move(handler));
  }

  host::ErrorObject* _errNew() override;
  void _errRelease(host::ErrorObject* error) override;
  void _errPutGenCode(host::ErrorObject& error, int code) override;
  void _errPutSubCode(host::ErrorObject& error, int code) override;
  void _errPutOsCode(host::ErrorObject& error, int code) override;
  void _errPutSeverity(host::ErrorObject& error, host::Severity severity) override;
  void _errPutFlags(host::ErrorObject& error, int flags) override;
  void _errPutSubSystem(host::ErrorObject& error, std::string_view name) override;
  void _errPutOperation(host::ErrorObject& error, std::string_view text) override;
  void _errPutFileName(host::ErrorObject& error, std::string_view name) override;
  host::ErrorAnswer _errLaunch(host::ErrorObject& error) override;

 private:
  host::Results& results_;
  ErrorHandler handler_;
};

}  // namespace helpcore::platform
