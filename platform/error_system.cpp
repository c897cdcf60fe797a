/*
 * Builds error objects field by field and puts them before the current handler. A caller makes one
 * with _errNew, fills it through the _errPut methods, launches it and then frees it with
 * _errRelease.
 */
#include "platform/error_system.h"

namespace helpcore::platform {
namespace {

using host::ErrorAnswer;
using host::ErrorObject;

// The cast holds only for objects from _errNew, which makes them as Error.
Error& fields(ErrorObject& error) { return static_cast<Error&>(error); }

}  // namespace

ErrorObject* ErrorSystem::_errNew() { return new Error; }

void ErrorSystem::_errRelease(ErrorObject* error) { delete error; }

void ErrorSystem::_errPutGenCode(ErrorObject& error, int code) { fields(error).generic = code; }

void ErrorSystem::_errPutSubCode(ErrorObject& error, int code) { fields(error).subcode = code; }

void ErrorSystem::_errPutOsCode(ErrorObject& error, int code) { fields(error).os_code = code; }

void ErrorSystem::_errPutSeverity(ErrorObject& error, host::Severity severity) {
  fields(error).severity = severity;
}

void ErrorSystem::_errPutFlags(ErrorObject& error, int flags) {
  fields(error).can_retry = (flags & host::kCanRetry) != 0;
  fields(error).can_default = (flags & host::kCanDefault) != 0;
}

void ErrorSystem::_errPutSubSystem(ErrorObject& error, std::string_view name) {
  fields(error).subsystem = name;
}

void ErrorSystem::_errPutOperation(ErrorObject& error, std::string_view text) {
  fields(error).operation = text;
}

void ErrorSystem::_errPutFileName(ErrorObject& error, std::string_view name) {
  fields(error).file_name = name;
}

ErrorAnswer ErrorSystem::_errLaunch(ErrorObject& error) {
  const ErrorHandler handler = handler_;  // it may set another while it runs
  const bool retry =
      handler && handler(fields(error)) == ErrorAnswer::kRetry && fields(error).can_retry;
  // The answer goes out twice, as the return item and as the result. It is set after the handler,
  // whose own calls may have changed the return item.
  results_._retl(retry);
  return retry ? ErrorAnswer::kRetry : ErrorAnswer::kDefault;
}

}  // namespace helpcore::platform
