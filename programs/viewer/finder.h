// A search through the entries of a help file, hit by hit in the order of the file.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "programs/help_file.h"

namespace helpcore::programs {

class Finder {
 public:
  // Told how much of the file is done, now and then in a large one. Answering false stops the
  // search.
  using Progress = std::function<bool(int percent)>;

  // What begins with ", ! or ( is a query; anything else is looked for literally.
  Finder(platform::Runtime& runtime, const HelpFile& file, std::string_view input);

  bool is_valid() const;
  // The words to point out in a hit.
  const std::vector<std::string>& phrases() const { return phrases_; }
  // Since the search last started from the top, as it does after `next` has found nothing.
  int hit_count() const { return hit_count_; }

  // The ID of the next entry that matches. Throws FileError.
  std::optional<std::string> next(const Progress& progress);

 private:
  platform::Runtime* runtime_;
  const HelpFile* file_;
  std::string query_;
  bool literal_ = false;
  bool wildcards_ = false;
  std::vector<std::string> phrases_;
  int hit_count_ = 0;
};

}  // namespace helpcore::programs
