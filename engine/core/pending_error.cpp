/*
 * Holds the last error recorded, with a text or an item attached to it, and turns it into the run
 * time's error object when it is raised. Recording replaces the code, severity, system error and
 * attachment together. Raising copies the error, asks application functions for its wording,
 * launches it and answers whether to retry.
 */
#include "engine/core/pending_error.h"

#include <memory>
#include <vector>

#include "host/primitives.h"

namespace helpcore::engine {
namespace {

constexpr std::string_view kSubsystem = "ZARNFILE";

}  // namespace

void PendingError::dbv_set_error(ErrorCode code) {
  error_ = {.code = code};
  release_attachment();
}

void PendingError::dbv_set_warning(ErrorCode code) {
  dbv_set_error(code);
  // Has to follow dbv_set_error, which puts the severity back to its default.
  error_.severity = host::Severity::kWarning;
}

void PendingError::dbv_set_error_file(ErrorCode code, std::string_view file_name,
                                      host::DosError dos_error) {
  dbv_set_error(code);
  // When there is no memory for the name, the error has become kAllocationFailed, and a system
  // error added to it would offer a retry that belongs to the file error.
  if (attach(file_name)) error_.dos_error = dos_error;
}

void PendingError::dbv_set_error_text(ErrorCode code, std::string_view text) {
  dbv_set_error(code);
  attach(text);
}

void PendingError::dbv_set_error_item(ErrorCode code, const host::ItemCell& item) {
  dbv_set_error(code);
  item_ = {host_.items._itemAlloc(), {&host_.items, &host::Items::_itemFree}};
  if (!item_) return dbv_set_error(kAllocationFailed);
  copy_item14(*item_, item);
}

bool PendingError::attach(std::string_view text) {
  if (!text_.emplace(host_.memory, text.size())) {
    dbv_set_error(kAllocationFailed);
    return false;
  }
  far_memmove(text_->bytes(), bytes_of(text));
  return true;
}

void PendingError::release_attachment() {
  text_.reset();
  item_.reset();
}

bool PendingError::dbv_raise_error() {
  // Copies, since the application code that runs from here on may record errors of its own.
  const DbvPendingError raised = error_;
  // The name is copied out because the attachment is released before the error object is filled.
  const std::string file_name{text_ ? text_of(text_->bytes()) : ""};
  release_attachment();
  const std::string operation = message(raised.code);
  // Only dbv_set_error_file stores a system error, so no other kind of error offers a retry.
  const bool can_retry = raised.dos_error != host::DosError::kNone;

  host::Errors& errors = host_.errors;
  const auto release = [&](host::ErrorObject* object) { errors._errRelease(object); };
  const std::unique_ptr<host::ErrorObject, decltype(release)> error{errors._errNew(), release};
  errors._errPutSubSystem(*error, kSubsystem);
  errors._errPutOperation(*error, operation);
  errors._errPutGenCode(*error, static_cast<int>(raised.code.generic));
  errors._errPutSubCode(*error, static_cast<int>(raised.code.subcode));
  errors._errPutOsCode(*error, static_cast<int>(raised.dos_error));
  errors._errPutSeverity(*error, raised.severity);
  errors._errPutFlags(*error, host::kCanDefault | (can_retry ? host::kCanRetry : 0));
  if (can_retry) errors._errPutFileName(*error, file_name);
  return errors._errLaunch(*error) == host::ErrorAnswer::kRetry;
}

// The texts are the application's. Where it gives none, the numbers stand in.
std::string PendingError::message(const ErrorCode& code) const {
  const int subcode = static_cast<int>(code.subcode);
  const int site = static_cast<int>(code.site);
  // With no text from the application, a failed allocation reads "Error 6 at 113.1".
  const std::string what = ask("V_ERRDESC", {subcode}).value_or("Error " + std::to_string(subcode));
  return what + ask("_V__FUNCNA", {site, code.position})
                    .value_or(" at " + std::to_string(site) + "." + std::to_string(code.position));
}

std::optional<std::string> PendingError::ask(std::string_view function,
                                             std::initializer_list<int> numbers) const {
  host::Items& items = host_.items;
  const host::ItemReturner release{&items, &host::Items::_itemRelease};
  const host::HeldItem name{items._itemPutC(function), release};
  // Keeps the argument items until the call is over, since the evaluation is handed plain pointers
  // to them.
  std::vector<host::HeldItem> arguments;

  host::Evaluation evaluation;
  host_.evaluator._evalNew(evaluation, name.get());
  for (const int number : numbers) {
    arguments.emplace_back(items._itemPutNL(number), release);
    host_.evaluator._evalPutParam(evaluation, arguments.back().get());
  }
  const host::HeldItem answer{host_.evaluator._evalLaunch(evaluation), release};
  // Released before the answer is looked at, so that neither return below leaves the evaluation
  // open.
  host_.evaluator._evalRelease(evaluation);
  // A missing answer or one that is not a string makes message fall back to the numbers.
  if (!answer || !answer->is_string()) return std::nullopt;

  std::string text(items._itemSize(*answer), '\0');
  items._itemCopyC(*answer, text);
  return text;
}

}  // namespace helpcore::engine
