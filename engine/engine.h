// The variable-length field engine: it keeps values of any length in DBV files, and names each by a
// six-byte pointer string.
#pragma once

#include <array>
#include <string_view>

#include "engine/components.h"
#include "host/exports.h"
#include "host/host.h"

namespace helpcore::engine {

// A program that relies on the initial settings leaves these out.
inline constexpr std::array<std::string_view, 5> kSettingFunctions{
    "V_SETCMP", "V_SETTABLE", "V_SETCOMMIT", "V_SETARRREF", "V_SETBUFSZ"};

// The V_* functions are callable as long as this object lives. It closes the files left open.
class Engine {
 public:
  explicit Engine(const host::Host& host, host::Names left_out = {});

  // For the search, and for a class library that brings its own hooks.
  Components& components() { return components_; }

 private:
  Components components_;
  host::Exports exports_;
};

}  // namespace helpcore::engine
