// The demonstration data: a few linked entries that explain the two programs.
#pragma once

#include <vector>

#include "programs/help_file.h"

namespace helpcore::programs {

std::vector<Entry> demonstration_entries();

}  // namespace helpcore::programs
