// The BIOS timer on the system's clock.
#pragma once

#include <chrono>
#include <thread>

#include "host/timer.h"

namespace helpcore::platform {

// Derives BIOS ticks from the system clock's time of day, so the count restarts at midnight UTC
// and needs no stored state.
class Clock final : public host::Timer {
 public:
  std::uint32_t ticks() override { return static_cast<std::uint32_t>(time_of_day() / kTick); }
  // Sleeps only for the rest of the current tick: 10 ms into one, about 45 ms.
  void idle() override { std::this_thread::sleep_for(kTick - time_of_day() % kTick); }

 private:
  static constexpr std::chrono::nanoseconds kTick{54'925'493};

  static std::chrono::nanoseconds time_of_day() {
    return std::chrono::system_clock::now().time_since_epoch() % std::chrono::days{1};
  }
};

}  // namespace helpcore::platform
