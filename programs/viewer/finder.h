// A search through the entries of a help file, hit by hit in the order of the file. Each occurrence
// of a term is a hit, and so is a matching entry that has none.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "programs/help_file.h"
#include "programs/viewer/occurrences.h"

namespace helpcore::programs {

class Finder {
 public:
  // Told how much of the file is done, now and then in a large one. Answering false stops the
  // search.
  using Progress = std::function<bool(int percent)>;

  // What begins with ", ! or ( is a query; anything else is looked for literally.
  Finder(platform::Runtime& runtime, const HelpFile& file, std::string_view input);

  bool is_valid() const;
  // Since the search last started from the top, as it does after `next` has found nothing.
  int hit_count() const { return hit_count_; }

  // Goes to the next hit, and answers the ID of its entry. Throws FileError.
  std::optional<std::string> next(const Progress& progress);
  // All in that entry, and which of them is the hit.
  const std::vector<Occurrence>& occurrences() const { return occurrences_; }
  std::size_t current() const { return current_; }

 private:
  void take_query(std::string_view query);
  std::optional<std::string> next_entry(bool from_top, const Progress& progress);

  platform::Runtime* runtime_;
  const HelpFile* file_;
  std::string query_;
  bool literal_ = false;
  bool wildcards_ = false;
  std::vector<std::string> terms_;  // those that are not negated
  int hit_count_ = 0;
  std::optional<std::string> id_;
  std::vector<Occurrence> occurrences_;
  std::size_t current_ = 0;
};

}  // namespace helpcore::programs
