/*
 * Takes the byte lock and gives it back by retrying a limited number of times, with `held_` ending
 * both loops and telling the destructor whether an unlock is still due.
 */
#include "engine/file/byte_lock.h"

#include "host/primitives.h"

namespace helpcore::engine {
namespace {

using host::DosError;

constexpr std::uint32_t kWaitTicks = 2;
constexpr std::uint32_t kTicksPerSecond = 18;
constexpr std::uint32_t kTimeOutSeconds = 8;
// 18 / 2 * 8 + 1 makes 73 attempts, about two ticks apart.
constexpr std::uint32_t kLockAttempts = kTicksPerSecond / kWaitTicks * kTimeOutSeconds + 1;
constexpr int kUnlockAttempts = 20;

}  // namespace

bool ByteLock::byte_lock() {
  for (std::uint32_t attempt = 0; !held_ && attempt < kLockAttempts; ++attempt) {
    const DosError error = dbv_dos_lock();
    held_ = error == DosError::kNone || error == DosError::kInvalidFunction;
    if (!held_) wait();
  }
  return held_;
}

// When the count falls back at midnight, the difference wraps to a large one and ends the wait.
void ByteLock::wait() {
  const std::uint32_t start = bios_tick_count(timer_);
  while (bios_tick_count(timer_) - start < kWaitTicks) timer_.idle();
}

DosError ByteLock::dbv_release_lock() {
  DosError error = DosError::kNone;
  // Without a lock the loop is skipped and the answer is kNone. After 20 failures `held_` stays
  // true, so the destructor tries once more.
  for (int attempt = 0; held_ && attempt < kUnlockAttempts; ++attempt) {
    error = dbv_dos_unlock();
    held_ = error != DosError::kNone;
  }
  return error;
}

}  // namespace helpcore::engine
