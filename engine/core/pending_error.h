// The engine's one pending error. A routine that fails records it and answers false or nothing;
// the frame of the callable function raises it at the end. The last one recorded wins.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/error_codes.h"
#include "host/host.h"

namespace helpcore::engine {

struct DbvPendingError {
  ErrorCode code;
  host::Severity severity = host::Severity::kError;
  host::DosError dos_error = host::DosError::kNone;
};

class PendingError {
 public:
  explicit PendingError(const host::Host& host) : host_(host) {}

  void dbv_set_error(ErrorCode code);
  void dbv_set_warning(ErrorCode code);
  void dbv_set_error_file(ErrorCode code, std::string_view file_name, host::DosError dos_error);
  void dbv_set_error_text(ErrorCode code, std::string_view text);
  void dbv_set_error_item(ErrorCode code, const host::ItemCell& item);

  // The site stays, for `V_ERRFUNC`.
  void clear() { error_.code.generic = Generic::kNone; }
  bool pending() const { return error_.code.generic != Generic::kNone; }
  const ErrorCode& code() const { return error_.code; }

  // Runs the application's handler, and answers whether it asked for a retry. The error stays
  // pending, for `V_ERRNO`.
  bool dbv_raise_error();

 private:
  bool attach(std::string_view text);
  void release_attachment();
  std::string message(const ErrorCode& code) const;
  std::optional<std::string> ask(std::string_view function,
                                 std::initializer_list<int> numbers) const;

  const host::Host& host_;
  DbvPendingError error_;
  std::optional<host::FixedBlock> text_;
  host::HeldItem item_;
};

}  // namespace helpcore::engine
