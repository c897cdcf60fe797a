#include "programs/viewer/finder.h"

#include <algorithm>
#include <utility>

#include "host/link_markup.h"

namespace helpcore::programs {
namespace {

using platform::nil;
using platform::Value;

constexpr double kBytesBetweenReports = 1 << 20;

// The stretches of a query's terms that hold no wildcard.
std::vector<std::string> phrases_in(std::string_view query) {
  std::vector<std::string> phrases;
  bool in_term = false;
  for (const char character : query) {
    if (character == '"') in_term = !in_term;
    if (!in_term) continue;
    if (character == '"' || character == '?' || character == '*') {
      phrases.emplace_back();
    } else {
      phrases.back() += character;
    }
  }
  return phrases;
}

std::string term_of(std::string_view phrase, char blank) {
  std::string term = "\"";
  for (const char character : phrase)
    term.append(character == '"' ? 2 : 1, character == ' ' ? blank : character);
  return term + '"';
}

}  // namespace

Finder::Finder(platform::Runtime& runtime, const HelpFile& file, std::string_view input)
    : runtime_(&runtime), file_(&file), query_(input), phrases_{query_} {
  if (input.find_first_of("\"!(") == 0) {
    wildcards_ = true;
    phrases_ = phrases_in(input);
  } else if (input.find(' ') != std::string_view::npos) {
    // In link text the same words have hard spaces between them.
    query_ = term_of(input, ' ') + '|' + term_of(input, HARD_SPACE);
  } else {
    literal_ = true;
  }
}

bool Finder::is_valid() const { return literal_ || runtime_->call("V_QRY_CHK", query_).is_true(); }

std::optional<std::string> Finder::next(const Progress& progress) {
  std::optional<double> reported;
  bool going_on = true;
  const Value after_each_record = Value::block([&](platform::Arguments arguments) -> Value {
    const double position = arguments[0].number();
    if (!reported) reported = position;
    if (position - *reported < kBytesBetweenReports) return true;
    reported = position;
    going_on = progress(static_cast<int>(100 * position / arguments[1].number()));
    return going_on;
  });

  const int hits_before = std::exchange(hit_count_, 0);
  for (bool from_top = hits_before == 0; going_on; from_top = false) {
    const Value pointer = call_engine(*runtime_, "V_QRY_DBV", query_, nil, literal_, from_top,
                                      /*case-sensitive*/ false, wildcards_, after_each_record);
    if (pointer.text().empty()) break;
    // The list of entries matches too, and so may a text that an interrupted save has left behind.
    if (std::optional<std::string> id = file_->id_of(pointer.text())) {
      hit_count_ = hits_before + 1;
      return id;
    }
  }
  return std::nullopt;
}

}  // namespace helpcore::programs
