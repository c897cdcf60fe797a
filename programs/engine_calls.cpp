/*
 * Turns error codes of the engine and the system into short reasons for a user, and records errors
 * while a call runs. The trap stores what the handler is given, and the exception made from it
 * picks its wording by code.
 */
#include "programs/engine_calls.h"

#include "engine/core/error_codes.h"

namespace helpcore::programs {
namespace {

using engine::Subcode;
using host::DosError;

const char* reason_of(DosError error) {
  switch (error) {
    case DosError::kFileNotFound:
      return "no such file";
    case DosError::kPathNotFound:
      return "no such directory";
    case DosError::kTooManyOpenFiles:
      return "too many open files";
    case DosError::kAccessDenied:
      return "permission denied, or not a regular file";
    case DosError::kSharingViolation:
    case DosError::kLockViolation:
      return "in use by another program";
    case DosError::kDiskFull:
      return "the disk is full";
    // Also takes in codes that this enumeration does not name.
    default:
      return "input/output error";
  }
}

const char* reason_of(Subcode subcode) {
  switch (subcode) {
    case Subcode::kBadMagic:
    case Subcode::kBadVersion:
      return FileError::kForeign;
    case Subcode::kOutOfMemory:
      return "out of memory";
    case Subcode::kArrayTooLarge:
      return "too many links";
    case Subcode::kElementTooLong:
      return "an ID is too long";
    case Subcode::kWriteFailed:
      return "the file cannot grow";
    default:
      return FileError::kDamaged;
  }
}

}  // namespace

// A system error goes first, as it tells more than the engine's subcode. With both codes 0 the
// wording is that of a damaged file.
FileError::FileError(const platform::Error& cause)
    : std::runtime_error(cause.os_code != 0 ? reason_of(static_cast<DosError>(cause.os_code))
                                            : reason_of(static_cast<Subcode>(cause.subcode))),
      cause_(cause) {}

ErrorTrap::ErrorTrap(platform::Runtime& runtime)
    : runtime_(runtime), previous_(runtime.set_error_handler([this](const platform::Error& error) {
        caught_ = error;
        return host::ErrorAnswer::kDefault;
      })) {}

}  // namespace helpcore::programs
