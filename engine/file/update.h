// The bracket around every change of a DBV file. Inside it this process alone works on the file;
// after it the change is either complete in the file or has been taken back.
#pragma once

#include <functional>

#include "engine/core/allocator.h"
#include "engine/core/pending_error.h"
#include "engine/file/byte_lock.h"
#include "engine/file/dbv_file.h"
#include "engine/file/node_cache.h"
#include "engine/file/transaction.h"
#include "host/host.h"

namespace helpcore::engine {

// One running update. Unless it is kept, it is taken back with this object.
class Update {
 public:
  Update(const host::Host& host, PendingError& errors, Allocator& allocator, const DbvFile& file,
         FilePosition size);
  ~Update();
  Update(const Update&) = delete;
  Update& operator=(const Update&) = delete;

  const DbvFile& file() const { return file_; }
  Transaction& transaction() { return transaction_; }
  NodeCache& cache() { return cache_; }

  // A change through `header` reaches the file only along with one through `changed_header`.
  DbvHeader& header() const { return file_.header(); }
  DbvHeader& changed_header() {
    header_dirty_ = true;
    return header();
  }
  void note_fault() const { header().error_seen = 1; }

  // Writes what is still in memory, and answers whether the update is kept.
  bool commit_cache(bool to_disk);

 private:
  enum class Undo { kPossible, kTooLate };

  void dbv_write_header();
  void dbv_dos_commit(Undo undo);

  host::Dos& dos_;
  const DbvFile& file_;
  Transaction transaction_;
  NodeCache cache_;
  DbvHeader old_header_;
  bool header_dirty_ = false;
  bool kept_ = false;
};

class Updates {
 public:
  Updates(const host::Host& host, PendingError& errors, Allocator& allocator)
      : host_(host), errors_(errors), allocator_(allocator) {}

  // Answers whether the change was made. It is taken back when `change` answers false or throws,
  // when its transaction fails, and when memory runs out.
  bool run(const DbvFile& file, const std::function<bool(Update&)>& change);

  bool commit_after_update() const { return commit_after_update_; }
  void set_commit_after_update(bool on) { commit_after_update_ = on; }

 private:
  bool hdr_lock(const DbvFile& file, ByteLock& lock);

  const host::Host& host_;
  PendingError& errors_;
  Allocator& allocator_;
  bool commit_after_update_ = true;
};

}  // namespace helpcore::engine
