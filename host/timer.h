// The BIOS timer.
#pragma once

#include <cstdint>

namespace helpcore::host {

class Timer {
 public:
  virtual ~Timer() = default;

  // INT 1Ah: about 18.2 ticks a second, falling back to 0 at midnight.
  virtual std::uint32_t ticks() = 0;
  // Gives the processor away until about the next tick.
  virtual void idle() = 0;
};

}  // namespace helpcore::host
