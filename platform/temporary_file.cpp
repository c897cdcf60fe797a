#include "platform/temporary_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace helpcore::platform {

TemporaryFile::TemporaryFile() {
  const char* directory = std::getenv("TMPDIR");
  name_ = directory != nullptr && *directory != '\0' ? directory : "/tmp";
  name_ += "/helpcore-XXXXXX";
  const int descriptor = ::mkstemp(name_.data());
  if (descriptor < 0)
    throw std::system_error(errno, std::generic_category(), "cannot make a temporary file");
  ::close(descriptor);
}

TemporaryFile::~TemporaryFile() { ::unlink(name_.c_str()); }

}  // namespace helpcore::platform
