// The numbers by which an application tells the engine's errors apart.
#pragma once

#include <cstdint>

namespace helpcore::engine {

// The run time's classes of errors.
enum class Generic : std::int16_t {
  // Doubles as the mark for no pending error: PendingError tests this field and not the subcode or
  // site.
  kNone = 0,
  kArgument = 1,
  kBound = 2,
  kStringOverflow = 3,
  kSyntax = 7,
  // Covers more than a lack of memory: dbv_free records it for a block without an owner, and
  // dbv_alloc for an unknown kind.
  kMemory = 11,
  kMissingFunction = 12,
  kNoAlias = 15,
  kDuplicateAlias = 18,
  kCreate = 20,
  kOpen = 21,
  kRead = 23,
  kWrite = 24,
  kUnsupported = 30,
  kLimit = 31,
  kCorruption = 32,
  kDataType = 33,
  // Shared by no_open_file and area_without_file, which only the subcode tells apart.
  kNoTable = 35,
  kLock = 41,
};

// What went wrong; `V_ERRNO` reports it.
enum class Subcode : std::int16_t {
  kNone = 0,
  kNoOpenFile = 1,
  kBadVersion = 2,
  kBadType = 4,
  kBadAlias = 5,
  kOutOfMemory = 6,
  kStreamLength = 17,
  kHeaderLock = 18,
  kHeaderRead = 19,
  kUseLock = 20,
  kBadMagic = 21,
  kAreaWithoutFile = 25,
  // Recorded by Areas::select for a number outside 0 to 9 that is not kFirstFreeArea.
  kBadArea = 26,
  kExtentNotFree = 28,
  kBadFreedNode = 30,
  kSerialMismatch = 31,
  kBadRecordHeader = 32,
  kTooFewParameters = 34,
  kInvalidParameter = 35,
  kBadBlockKind = 36,
  kUpgradeFailed = 37,
  kUnexplained = 38,
  kInvalidPointer = 41,
  kBadIndexNode = 44,
  kBadElement = 48,
  kExtentBeyondEnd = 50,
  kBadRecordSize = 52,
  kBadRecordStart = 53,
  kNoArrayFunction = 65,
  kArrayNotRebuilt = 66,
  kBufferFault = 67,
  kDuplicateAlias = 72,
  kElementTooLong = 75,
  kArrayTooLarge = 76,
  kReadFailed = 81,
  kCreateFailed = 82,
  kOpenFailed = 83,
  kWriteFailed = 84,
};

// The routine in which it went wrong; `V_ERRFUNC` reports it. A callable function's site starts
// with V.
enum class Site : std::int16_t {
  kNone = 0,
  kInitCache = 1,
  kUse = 2,
  // stands_if_commit_failed compares this site alone, so an error recorded here at any position
  // keeps the function's result.
  kCommitCache = 3,
  kVUse = 4,
  kWriteToken = 5,
  kSelect = 9,
  kVReplace = 11,
  kVSetCmp = 12,
  kVCreate = 15,
  kInitBuff = 18,
  kReplaceStream = 22,
  kInsData = 23,
  kVRetrieve = 28,
  kRetrieveStream = 29,
  kHdrLock = 33,
  kByteLock = 34,
  kArrPutGuts = 35,
  kInitFile = 36,
  kFlushBuff = 37,
  kTopPtr = 43,
  kFree = 45,
  kTestToken = 46,
  kCreate = 61,
  kVlfToken = 62,
  kReplaceArray = 63,
  kVQryDbv = 67,
  kQuery = 70,
  kChkCache = 73,
  kRecover = 74,
  kVSelect = 77,
  kVClose = 85,
  kVArrNext = 91,
  kVDelete = 94,
  kVTopPtr = 98,
  kReadFreeNode = 109,
  kWriteNode = 110,
  // Position 0 is an unknown block kind, and 1 is a failed allocation.
  kAlloc = 113,
  kFreeMemory = 114,
  kNodeSearch = 117,
  kVDeletePointer = 119,
};

// A default object means no error, as its generic class is kNone.
struct ErrorCode {
  Generic generic = Generic::kNone;
  Subcode subcode = Subcode::kNone;
  Site site = Site::kNone;
  std::int16_t position = 0;  // which of the site's error points
};

// The errors that many sites share.
constexpr ErrorCode out_of_memory(Site site, std::int16_t position) {
  return {Generic::kMemory, Subcode::kOutOfMemory, site, position};
}
constexpr ErrorCode read_failed(Site site, std::int16_t position) {
  return {Generic::kRead, Subcode::kReadFailed, site, position};
}
constexpr ErrorCode write_failed(Site site, std::int16_t position) {
  return {Generic::kWrite, Subcode::kWriteFailed, site, position};
}
// Unlike the other helpers, it takes the subcode from the caller, so that the kind of damage can
// be named.
constexpr ErrorCode corruption(Subcode subcode, Site site, std::int16_t position) {
  return {Generic::kCorruption, subcode, site, position};
}
constexpr ErrorCode invalid_parameter(Site site, std::int16_t position) {
  return {Generic::kArgument, Subcode::kInvalidParameter, site, position};
}
constexpr ErrorCode no_open_file(Site site, std::int16_t position) {
  return {Generic::kNoTable, Subcode::kNoOpenFile, site, position};
}
constexpr ErrorCode area_without_file(Site site, std::int16_t position) {
  return {Generic::kNoTable, Subcode::kAreaWithoutFile, site, position};
}

// In numbers 11, 6, 113 and 1. It also replaces another error when there is no memory for that
// error's text or item.
inline constexpr ErrorCode kAllocationFailed = out_of_memory(Site::kAlloc, 1);
// In numbers 24, 84, 3 and 2; the frame's choice of outcome looks at the 3 only.
inline constexpr ErrorCode kFlushFailed = write_failed(Site::kCommitCache, 2);

}  // namespace helpcore::engine
