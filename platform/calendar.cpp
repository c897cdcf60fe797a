/*
 * Turns date text into Julian day numbers and back through the chrono calendar, whose day count
 * both directions shift by kEpochDay: 19700101 is 0 + 2440588.
 */
#include "platform/calendar.h"

#include <charconv>
#include <chrono>

namespace helpcore::platform {
namespace {

namespace chrono = std::chrono;

constexpr std::size_t kTextLength = 8;
constexpr std::int64_t kEpochDay = 2440588;  // 1 January 1970
constexpr std::uint32_t kFirstDay = 1721426;
constexpr std::uint32_t kLastDay = 5373484;

}  // namespace

std::uint32_t day_number_of(std::string_view text) {
  if (text.size() < kTextLength) return 0;
  unsigned digits = 0;
  const char* const end = text.data() + kTextLength;
  // Parsing stops at a sign, blank or letter, so reaching the end proves eight digits.
  if (std::from_chars(text.data(), end, digits).ptr != end) return 0;

  const chrono::year_month_day date{chrono::year{static_cast<int>(digits / 10000)},
                                    chrono::month{digits / 100 % 100}, chrono::day{digits % 100}};
  // Refuses days that the calendar lacks, such as 20230229, and the year 0, which chrono itself
  // accepts.
  if (!date.ok() || date.year() < chrono::year{1}) return 0;
  return static_cast<std::uint32_t>(chrono::sys_days{date}.time_since_epoch().count() + kEpochDay);
}

std::string date_text_of(std::uint32_t day_number) {
  std::string text(kTextLength, ' ');
  if (day_number < kFirstDay || day_number > kLastDay) return text;

  // kEpochDay is a signed 64-bit value, so days before 1970 come out negative instead of wrapping
  // around.
  const chrono::year_month_day date{chrono::sys_days{chrono::days{day_number - kEpochDay}}};
  unsigned digits = static_cast<unsigned>(static_cast<int>(date.year())) * 10000 +
                    static_cast<unsigned>(date.month()) * 100 + static_cast<unsigned>(date.day());
  // Filling from the right keeps leading zeros: the year 33 starts with 0033.
  for (std::size_t place = kTextLength; place-- > 0; digits /= 10)
    text[place] = static_cast<char>('0' + digits % 10);
  return text;
}

}  // namespace helpcore::platform
