// Completes the file names that the application gives, and derives aliases from them.
#pragma once

#include <string>
#include <string_view>

#include "host/files.h"
#include "host/settings.h"

namespace helpcore::engine {

enum class PathSearch { kAllowed, kNotAllowed };

class FileNames {
 public:
  FileNames(host::Files& files, host::Settings& settings) : files_(files), settings_(settings) {}

  // Adds the default extension, looks for a bare name in SET DEFAULT and along SET PATH, and folds
  // the result to upper case.
  std::string dbv_build_filename(std::string_view name, PathSearch search) const;

  const std::string& extension() const { return extension_; }
  void dbv_set_extension(std::string_view text);

 private:
  std::string locate(const std::string& name, PathSearch search) const;

  host::Files& files_;
  host::Settings& settings_;
  std::string extension_ = "DBV";
};

std::string dbv_alias_from_name(std::string_view name);

}  // namespace helpcore::engine
