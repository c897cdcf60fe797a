#include "programs/viewer/finder.h"

#include <algorithm>
#include <utility>

#include "host/link_markup.h"

namespace helpcore::programs {
namespace {

using platform::nil;
using platform::Value;

constexpr double kBytesBetweenReports = 1 << 20;

// A query has room for only so many terms.
constexpr std::size_t kMostSpellings = 8;

std::string escaped(std::string_view phrase, char blank) {
  std::string text;
  for (const char character : phrase)
    text.append(character == '"' ? 2 : 1, character == ' ' ? blank : character);
  return text;
}

// In link text the same words have hard spaces between them, and each part of a term may stand in
// a link or outside one.
std::string in_any_spelling(const std::vector<std::string_view>& parts) {
  std::vector<std::string> spellings(1);
  for (const std::string_view part : parts) {
    if (part.find(' ') != std::string_view::npos && spellings.size() < kMostSpellings) {
      const std::vector<std::string> twins = spellings;
      spellings.insert(spellings.end(), twins.begin(), twins.end());
    }
    for (std::size_t index = 0; index < spellings.size(); ++index)
      spellings[index] += escaped(part, index < spellings.size() / 2 ? ' ' : HARD_SPACE) + '*';
  }
  std::string query;
  for (std::string& spelling : spellings) {
    spelling.back() = '"';
    query += (query.empty() ? "\"" : "|\"") + spelling;
  }
  return spellings.size() == 1 ? query : '(' + query + ')';
}

// Takes the term off the front of a valid query, whose opening quote is gone.
std::string take_term(std::string_view& rest) {
  std::string term;
  while (!rest.starts_with('"') || rest.starts_with("\"\"")) {
    term += rest.front();
    rest.remove_prefix(rest.front() == '"' ? 2 : 1);
  }
  rest.remove_prefix(1);
  return term;
}

}  // namespace

Finder::Finder(platform::Runtime& runtime, const HelpFile& file, std::string_view input)
    : runtime_(&runtime), file_(&file), query_(input) {
  if (input.find_first_of("\"!(") == 0) {
    wildcards_ = true;
    if (is_valid()) take_query(input);
  } else {
    terms_.emplace_back(input);
    literal_ = input.find(' ') == std::string_view::npos;
    if (!literal_) query_ = in_any_spelling({input});
  }
}

void Finder::take_query(std::string_view query) {
  query_.clear();
  std::vector<bool> negated{false};  // the whole, and each parenthesis that is open
  bool negating = false;             // the operand that comes next
  while (!query.empty()) {
    const char symbol = query.front();
    query.remove_prefix(1);
    if (symbol == '"') {
      const std::string term = take_term(query);
      if (negated.back() == std::exchange(negating, false)) terms_.push_back(term);
      query_ += in_any_spelling(parts_between_stars(term));
      continue;
    }
    if (symbol == '!') negating = !negating;
    if (symbol == '(') negated.push_back(negated.back() != std::exchange(negating, false));
    if (symbol == ')') negated.pop_back();
    query_ += symbol;
  }
}

bool Finder::is_valid() const { return literal_ || runtime_->call("V_QRY_CHK", query_).is_true(); }

std::optional<std::string> Finder::next(const Progress& progress) {
  const int hits_before = std::exchange(hit_count_, 0);
  if (++current_ >= occurrences_.size()) {
    occurrences_.clear();
    current_ = 0;
    id_ = next_entry(hits_before == 0, progress);
    if (!id_) return std::nullopt;
  }
  // Counted first, so that the search goes on behind an entry that cannot be read.
  hit_count_ = hits_before + 1;
  if (current_ == 0) occurrences_ = occurrences_in(file_->read(*id_).text, terms_, wildcards_);
  return id_;
}

std::optional<std::string> Finder::next_entry(bool from_top, const Progress& progress) {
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

  for (; going_on; from_top = false) {
    const Value pointer = call_engine(*runtime_, "V_QRY_DBV", query_, nil, literal_, from_top,
                                      /*case-sensitive*/ false, wildcards_, after_each_record);
    if (pointer.text().empty()) break;
    // The list of entries matches too, and so may a text that an interrupted save has left behind.
    if (std::optional<std::string> id = file_->id_of(pointer.text())) return id;
  }
  return std::nullopt;
}

}  // namespace helpcore::programs
