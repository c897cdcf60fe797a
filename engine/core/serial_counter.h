// Where the serial of a new record comes from. One counter serves all areas.
#pragma once

#include <cstdint>

#include "host/bytes.h"

namespace helpcore::engine {

class SerialCounter {
 public:
  void seed(std::uint32_t ticks) { value_ = static_cast<Byte>(ticks & kTop); }
  Byte advance() { return ++value_; }

  // Only scalar stores ask for this, so others can carry the counter past the top and round
  // through 255.
  void restart_at_top() {
    if (value_ == kTop) value_ = 1;
  }

 private:
  static constexpr Byte kTop = 127;

  Byte value_ = 0;
};

}  // namespace helpcore::engine
