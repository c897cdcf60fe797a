// The index nodes that one update has touched. A node that changes several times is written once,
// at the end.
#pragma once

#include <array>

#include "engine/core/allocator.h"
#include "engine/file/format.h"
#include "engine/file/transaction.h"

namespace helpcore::engine {

inline constexpr ErrorCode kDamagedIndex = corruption(Subcode::kBadIndexNode, Site::kNodeSearch, 0);
inline constexpr ErrorCode kNodeNotWritten = write_failed(Site::kWriteNode, 0);

struct CacheBuffer {
  FreeSpaceNode node;
  bool dirty = false;

  // No later fetch finds the node, and it is not written again.
  void discard() {
    node.position = 0;
    dirty = false;
  }
};

class NodeCache {
 public:
  NodeCache(PendingError& errors, Allocator& allocator, Transaction& transaction)
      : errors_(errors), allocator_(allocator), transaction_(transaction) {}

  // The node at `position`, valid for the whole update. Null, with an error, when there is no sound
  // node or no buffer left; lack of memory fails the transaction.
  CacheBuffer* chk_cache(std::uint32_t position);
  void dbv_cache_write(CacheBuffer& buffer);
  void flush();

 private:
  static constexpr std::size_t kFixedBuffers = 4;
  static constexpr std::size_t kMostBuffers = 15;

  CacheBuffer& buffer(std::size_t index);
  bool provide_buffer();
  bool dbv_cache_load(std::uint32_t position, CacheBuffer& into);

  PendingError& errors_;
  Allocator& allocator_;
  Transaction& transaction_;
  std::array<CacheBuffer, kFixedBuffers> fixed_;
  std::array<Boxed<CacheBuffer>, kMostBuffers - kFixedBuffers> extra_;
  std::size_t used_ = 0;
};

}  // namespace helpcore::engine
