// The lock on byte 0 of a shared file, by which processes take turns at its header and its index.
#pragma once

#include "host/host.h"

namespace helpcore::engine {

// Released with this object at the latest.
class ByteLock {
 public:
  ByteLock(const host::Host& host, host::FileHandle file)
      : dos_(host.dos), timer_(host.timer), file_(file) {}
  ~ByteLock() {
    if (held_) dbv_dos_unlock();
  }
  ByteLock(const ByteLock&) = delete;
  ByteLock& operator=(const ByteLock&) = delete;

  // Waits about eight seconds at most. Where DOS has no locks, it succeeds without one.
  bool byte_lock();
  // Unlocks, with several attempts.
  host::DosError dbv_release_lock();

 private:
  host::DosError dbv_dos_lock() { return dos_.lock(file_, 0, 1); }
  host::DosError dbv_dos_unlock() { return dos_.unlock(file_, 0, 1); }
  void wait();

  host::Dos& dos_;
  host::Timer& timer_;
  host::FileHandle file_;
  bool held_ = false;
};

}  // namespace helpcore::engine
