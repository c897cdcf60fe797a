// The B-tree of a file's free extents, during one update. Nodes are never merged: one is freed when
// it is empty, or when it is a root with a single child.
//
// Whatever is wrong with the tree, an operation only fails with a pending error. Space may go
// unused then, but values can still be saved.
#pragma once

#include <optional>
#include <span>

#include "engine/core/allocator.h"
#include "engine/core/pending_error.h"
#include "engine/file/format.h"
#include "engine/file/update.h"

namespace helpcore::engine {

// By size (-1 or 1) and then by position (-2 or 2); the child does not count.
int dbv_key_compare(const FreeSpaceKey& a, const FreeSpaceKey& b);
// The first key that is not below `key`, or the last one. There must be one.
std::size_t dbv_node_search(const FreeSpaceKey& key, std::span<const FreeSpaceKey> keys);

class FreeSpaceIndex {
 public:
  // `corrupt` is set when an extent turns out to be in the index twice.
  FreeSpaceIndex(PendingError& errors, Allocator& allocator, Update& update, bool& corrupt)
      : errors_(errors), allocator_(allocator), update_(update), corrupt_(corrupt) {}

  // The smallest extent of at least that size, and among those the first in the file.
  std::optional<FreeSpaceKey> dbv_index_find_size(std::uint32_t size);
  bool dbv_index_find_exact(const FreeSpaceKey& extent);
  // Removes the extent that the last search found.
  void remove_found() { dbv_index_remove(0); }

  void dbv_index_insert(const FreeSpaceKey& key, std::size_t level = 0);

  // Starts an empty index. The old nodes and free extents stay in the file, unused.
  void reset();

 private:
  CacheBuffer* dbv_index_search(const FreeSpaceKey& key, std::size_t level);
  const FreeSpaceKey* find_leaf_entry(const FreeSpaceKey& key);
  CacheBuffer* fetch(std::uint32_t position, std::size_t level);
  std::size_t entry_on_path(std::size_t level) const;
  bool is_root_level(std::size_t level) const { return level + 1 == update_.header().levels; }
  void report_damage();

  bool dbv_index_split(CacheBuffer& full);
  void grow_root(const FreeSpaceKey& lower, std::uint32_t upper_node);
  void dbv_index_remove(std::size_t level);
  void dbv_index_update_parent(const FreeSpaceKey& last, std::size_t level);

  void dbv_node_insert_key(CacheBuffer& buffer, std::size_t entry, const FreeSpaceKey& key);
  void dbv_node_delete_key(CacheBuffer& buffer, std::size_t entry);
  void dbv_index_check(const FreeSpaceNode& node);

  Boxed<FreeSpaceNode> dbv_index_new_node();
  std::optional<FreeSpaceNode> dbv_index_read_free_node(std::uint32_t position);
  void dbv_index_write_node(const FreeSpaceNode& node);
  void dbv_index_free_node(CacheBuffer& buffer);

  PendingError& errors_;
  Allocator& allocator_;
  Update& update_;
  bool& corrupt_;
};

}  // namespace helpcore::engine
