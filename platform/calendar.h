// Dates are Julian day numbers, and 0 is the empty date.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace helpcore::platform {

// From "YYYYMMDD"; 0 for any other text.
std::uint32_t day_number_of(std::string_view text);
// "YYYYMMDD"; eight blanks outside the years 1 to 9999.
std::string date_text_of(std::uint32_t day_number);

}  // namespace helpcore::platform
