// DOS file names on a file system that tells upper from lower case.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "host/files.h"

namespace helpcore::platform {

// C:, the only drive, is the root directory.
inline constexpr Byte kOnlyDrive = 2;

host::SplitName split_name(std::string_view name);

// The path that a name stands for. Both separators work, and each component is found whatever its
// case, an exact match first. The last one need not exist; nothing when the drive or a directory
// does not.
std::optional<std::filesystem::path> resolve_name(std::string_view name);

}  // namespace helpcore::platform
