/*
 * Runs one change of a file from lock to commit. In a shared file the header is reread under the
 * lock; the change then works through a transaction, a node cache and the header in memory.
 * Committing writes cached nodes and a changed header before the file is cut, and an update that
 * is not kept restores file and header when it is destroyed.
 */
#include "engine/file/update.h"

#include <new>

namespace helpcore::engine {
namespace {

constexpr ErrorCode kHeaderNotRead{Generic::kRead, Subcode::kHeaderRead, Site::kHdrLock, 1};

// Takes over what another process may have changed.
void refresh(DbvHeader& header, const DbvHeader& stored) {
  // The error mark is left out, so this process keeps its own.
  header.version = stored.version;
  header.top = stored.top;
  header.index_reset = stored.index_reset;
  header.levels = stored.levels;
  header.freed_nodes = stored.freed_nodes;
  header.path = stored.path;
}

}  // namespace

Update::Update(const host::Host& host, PendingError& errors, Allocator& allocator,
               const DbvFile& file, FilePosition size)
    : dos_(host.dos),
      file_(file),
      transaction_(host.files, errors, file, size),
      cache_(errors, allocator, transaction_),
      old_header_(file.header()) {}

Update::~Update() {
  if (kept_) return;
  transaction_.take_back();
  // A fault noted during the update outlives it, though the rest of the header goes back.
  old_header_.error_seen = header().error_seen;
  header() = old_header_;
}

bool Update::commit_cache(bool to_disk) {
  cache_.flush();
  if (header_dirty_) dbv_write_header();
  // Nothing can be taken back after a final cut, so the disk must accept all the rest before it.
  const bool is_cut_final = transaction_.is_cut_final();
  if (to_disk && is_cut_final) dbv_dos_commit(Undo::kPossible);
  // Does nothing if the commit above failed, so the whole update can still be undone.
  transaction_.apply_cut(write_failed(Site::kWriteToken, 1));
  if (to_disk) dbv_dos_commit(is_cut_final ? Undo::kTooLate : Undo::kPossible);
  kept_ = !transaction_.failed();
  return kept_;
}

void Update::dbv_write_header() { transaction_.write(0, encoded(header()), kFlushFailed); }

void Update::dbv_dos_commit(Undo undo) {
  if (transaction_.failed()) return;
  const host::DosError error = dos_.commit(file_.handle());
  if (error == host::DosError::kNone) return;
  // The other changes were committed before the cut, so a failure here is reported but the update
  // is still kept.
  if (undo == Undo::kTooLate) return file_.set_error(kFlushFailed, error);
  transaction_.fail(kFlushFailed, error);
}

bool Updates::run(const DbvFile& file, const std::function<bool(Update&)>& change) {
  // Declared outside the try block, so an update is taken back before the lock object is
  // destroyed.
  ByteLock lock{host_, file.handle()};
  if (!hdr_lock(file, lock)) return false;
  const FilePosition size = host_.files.size_of(file.handle());
  if (!host_.files.succeeded()) {
    file.set_error(kHeaderNotRead, host_.files._fsError());
    return false;
  }
  try {
    Update update{host_, errors_, allocator_, file, size};
    return change(update) && update.commit_cache(commit_after_update_);
  } catch (const std::bad_alloc&) {
    errors_.dbv_set_error(kAllocationFailed);
    return false;
  }
}

bool Updates::hdr_lock(const DbvFile& file, ByteLock& lock) {
  if (!file.is_shared()) return true;
  if (!lock.byte_lock()) {
    file.set_error({Generic::kLock, Subcode::kHeaderLock, Site::kByteLock, 0},
                   host::DosError::kNone);
    return false;
  }
  // The magic is left out: the locked byte is one of its four.
  constexpr std::size_t kMagicSize = sizeof(DbvHeader::kMagic);
  // The bytes of the magic stay zero in this image; refresh does not copy them.
  Image<DbvHeader> image{};
  if (const IoResult result = file.read(kMagicSize, Bytes{image}.subspan(kMagicSize)); !result) {
    file.set_error(kHeaderNotRead, result.error);
    return false;
  }
  refresh(file.header(), decoded<DbvHeader>(image));
  return true;
}

}  // namespace helpcore::engine
