// Signals, put off until a program can take them. Nothing here needs a handler.
#pragma once

#include <csignal>
#include <initializer_list>

namespace helpcore::platform {

// Holds signals back. One that has come meanwhile and was not discarded has its usual effect when
// this object ends.
class HeldSignals {
 public:
  explicit HeldSignals(std::initializer_list<int> signals);
  ~HeldSignals();
  HeldSignals(const HeldSignals&) = delete;
  HeldSignals& operator=(const HeldSignals&) = delete;

  // Those that ask a program to end.
  static HeldSignals ending() { return HeldSignals{SIGINT, SIGTERM, SIGHUP, SIGQUIT}; }

  // Readable while one of the signals is waiting.
  int descriptor() const { return descriptor_; }
  bool is_waiting() const;
  void discard() const;

 private:
  sigset_t held_before_{};
  int descriptor_ = -1;
};

// A write beyond the process's file size limit then fails as on a full disk, and does not end it.
void survive_file_size_limit();

}  // namespace helpcore::platform
