// The run time's SET values and its national upper case.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace helpcore::host {

class Settings {
 public:
  virtual ~Settings() = default;

  virtual std::string_view default_directory() = 0;  // SET DEFAULT
  virtual std::string_view search_path() = 0;        // SET PATH
  virtual std::uint16_t decimals() = 0;              // SET DECIMALS

  virtual std::string _natUpperCopy(std::string_view text) = 0;
};

}  // namespace helpcore::host
