#include "platform/signals.h"

#include <poll.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace helpcore::platform {

HeldSignals::HeldSignals(std::initializer_list<int> signals) {
  sigset_t set{};
  ::sigemptyset(&set);
  for (const int signal : signals) ::sigaddset(&set, signal);
  descriptor_ = ::signalfd(-1, &set, SFD_CLOEXEC | SFD_NONBLOCK);
  if (descriptor_ < 0)
    throw std::system_error(errno, std::generic_category(), "cannot watch for signals");
  ::sigprocmask(SIG_BLOCK, &set, &held_before_);
}

HeldSignals::~HeldSignals() {
  ::close(descriptor_);
  ::sigprocmask(SIG_SETMASK, &held_before_, nullptr);
}

bool HeldSignals::is_waiting() const {
  pollfd signals{descriptor_, POLLIN, 0};
  return ::poll(&signals, 1, 0) > 0;
}

void HeldSignals::discard() const {
  signalfd_siginfo signal{};
  while (::read(descriptor_, &signal, sizeof signal) > 0) {
  }
}

void survive_file_size_limit() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace helpcore::platform
