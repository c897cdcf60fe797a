// The SET values and the national upper-case table, as the application chooses them.
#pragma once

#include <array>
#include <string>
#include <utility>

#include "host/bytes.h"
#include "host/primitives.h"
#include "host/settings.h"

namespace helpcore::platform {

using UpperTable = std::array<Byte, 256>;

class Settings final : public host::Settings {
 public:
  // Only ASCII is folded at first, so that a file name in UTF-8 survives.
  Settings() {
    for (std::size_t code = 0; code < upper_.size(); ++code) upper_[code] = static_cast<Byte>(code);
    far_upper(upper_);
  }

  void set_default_directory(std::string directory) { directory_ = std::move(directory); }
  void set_search_path(std::string path) { path_ = std::move(path); }
  void set_decimals(std::uint16_t places) { decimals_ = places; }
  void set_upper_table(const UpperTable& table) { upper_ = table; }

  std::string_view default_directory() override { return directory_; }
  std::string_view search_path() override { return path_; }
  std::uint16_t decimals() override { return decimals_; }

  std::string _natUpperCopy(std::string_view text) override {
    std::string copy;
    for (const Byte code : bytes_of(text)) copy += static_cast<char>(upper_[code]);
    return copy;
  }

 private:
  std::string directory_;
  std::string path_;
  std::uint16_t decimals_ = 2;
  UpperTable upper_{};
};

}  // namespace helpcore::platform
