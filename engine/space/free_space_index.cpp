/*
 * Keeps the free extents of a file in a B-tree ordered by size and then position. A search or
 * insertion descends from the root and records node and entry of each level in the header's path.
 * Removal follows that path instead of searching, so it must come before the next descent. Nodes
 * reach the file through the cache or straight through the transaction, and freed ones form a
 * linked list from which new nodes are taken first.
 */
#include "engine/space/free_space_index.h"

#include <algorithm>
#include <utility>

namespace helpcore::engine {
namespace {

constexpr std::size_t kMostLevels = std::tuple_size_v<IndexPath>;
constexpr std::uint16_t kHalf = FreeSpaceNode::kCapacity / 2;
constexpr std::int16_t kNoEntry = -1;

// The lower half of the keys goes to the new node, the upper half stays.
void dbv_node_halve(FreeSpaceNode& lower, FreeSpaceNode& full) {
  // The two copies cover all keys only if the node is full and its capacity even. The upper half
  // moves to the front of its own node, which keeps its position and last key, so the parent's
  // entry for it still fits.
  std::ranges::copy(full.keys().first(kHalf), lower.slots.begin());
  std::ranges::copy(full.keys().last(kHalf), full.slots.begin());
  lower.level = full.level;
  lower.count = full.count = kHalf;
}

}  // namespace

int dbv_key_compare(const FreeSpaceKey& a, const FreeSpaceKey& b) {
  if (a.size != b.size) return a.size < b.size ? -1 : 1;
  if (a.position != b.position) return a.position < b.position ? -2 : 2;
  return 0;
}

// Which of two equal keys it finds shows in the file, so this is not std::lower_bound.
std::size_t dbv_node_search(const FreeSpaceKey& key, std::span<const FreeSpaceKey> keys) {
  std::size_t first = 0;
  // Compares with the last key of the lower half. Among sizes 10, 20, 30, 40 and 50, a search for
  // 35 meets 20, 30 and 40 and ends on index 3; one for 60 meets the same keys and ends on index
  // 4, the last, although that is smaller.
  for (std::size_t count = keys.size(); count > 1; count -= count / 2) {
    const std::size_t middle = first + count / 2 - 1;
    const int order = dbv_key_compare(key, keys[middle]);
    if (order == 0) return middle;
    if (order > 0) first = middle + 1;
  }
  return first;
}

std::optional<FreeSpaceKey> FreeSpaceIndex::dbv_index_find_size(std::uint32_t size) {
  const FreeSpaceKey* entry = find_leaf_entry({.size = size});
  // The search answers with the last entry even when that is too small, and the sentinel is not an
  // extent.
  if (entry == nullptr || entry->size < size || entry->size >= FreeSpaceKey::kSentinelSize)
    return std::nullopt;
  return *entry;
}

bool FreeSpaceIndex::dbv_index_find_exact(const FreeSpaceKey& extent) {
  const FreeSpaceKey* entry = find_leaf_entry(extent);
  return entry != nullptr && dbv_key_compare(*entry, extent) == 0;
}

const FreeSpaceKey* FreeSpaceIndex::find_leaf_entry(const FreeSpaceKey& key) {
  const CacheBuffer* leaf = dbv_index_search(key, 0);
  return leaf != nullptr ? &leaf->node.slots[entry_on_path(0)] : nullptr;
}

// Descends to the node of `level` where the key belongs, and leaves the way there in the header.
CacheBuffer* FreeSpaceIndex::dbv_index_search(const FreeSpaceKey& key, std::size_t level) {
  DbvHeader& header = update_.header();
  // The path has room for kMostLevels entries, so a larger count would run past it. A count of
  // zero is refused here too.
  if (header.levels <= level || header.levels > kMostLevels) {
    report_damage();
    return nullptr;
  }
  std::uint32_t position = header.path[header.levels - 1U].node;
  for (std::size_t current = header.levels - 1U;; --current) {
    CacheBuffer* buffer = fetch(position, current);
    if (buffer == nullptr) return nullptr;
    const std::size_t entry = dbv_node_search(key, buffer->node.keys());
    // Set through the plain header, so that a mere search does not cause a header write.
    header.path[current] = {position, static_cast<std::int16_t>(entry)};
    if (current == level) return buffer;
    position = buffer->node.slots[entry].child;
  }
}

CacheBuffer* FreeSpaceIndex::fetch(std::uint32_t position, std::size_t level) {
  CacheBuffer* buffer = update_.cache().chk_cache(position);
  if (buffer == nullptr) {
    if (!update_.transaction().failed()) update_.note_fault();
  } else if (buffer->node.count == 0 || buffer->node.level != level) {
    // An empty node cannot be searched, and a wrong level shows that a link led to the wrong node.
    report_damage();
    return nullptr;
  }
  return buffer;
}

std::size_t FreeSpaceIndex::entry_on_path(std::size_t level) const {
  return static_cast<std::size_t>(update_.header().path[level].entry);
}

void FreeSpaceIndex::report_damage() {
  errors_.dbv_set_warning(kDamagedIndex);
  update_.note_fault();
}

void FreeSpaceIndex::dbv_index_insert(const FreeSpaceKey& key, std::size_t level) {
  // A split makes the recorded path stale, so the descent is repeated until it meets a node with
  // room.
  while (CacheBuffer* buffer = dbv_index_search(key, level)) {
    if (buffer->node.count < FreeSpaceNode::kCapacity)
      return dbv_node_insert_key(*buffer, entry_on_path(level), key);
    if (!dbv_index_split(*buffer)) return;
  }
}

bool FreeSpaceIndex::dbv_index_split(CacheBuffer& full) {
  FreeSpaceNode& upper = full.node;
  if (upper.level + 1U == kMostLevels) {
    report_damage();  // no file is large enough for so many extents
    return false;
  }
  const Boxed<FreeSpaceNode> lower = dbv_index_new_node();
  if (!lower) return false;
  dbv_node_halve(*lower, upper);
  dbv_index_check(*lower);
  dbv_index_check(upper);

  // The new node gets its entry in the parent just before that of the upper one. If the full node
  // ends on size 80 and its lower half on 40, the parent gains 40 for the new node and keeps 80
  // for the old.
  const FreeSpaceKey& last = lower->keys().back();
  const FreeSpaceKey separator{last.size, last.position, lower->position};
  if (is_root_level(upper.level)) {
    grow_root(separator, upper.position);
  } else {
    dbv_index_insert(separator, upper.level + 1U);
  }
  dbv_index_write_node(*lower);
  dbv_index_write_node(upper);
  return !update_.transaction().failed();
}

void FreeSpaceIndex::grow_root(const FreeSpaceKey& lower, std::uint32_t upper_node) {
  const Boxed<FreeSpaceNode> root = dbv_index_new_node();
  if (!root) return;
  DbvHeader& header = update_.changed_header();
  // The old level count is the number of the new level: above a lone leaf at level 0, the root
  // gets level 1 and the count becomes 2.
  root->level = header.levels++;
  header.path[root->level].node = root->position;
  root->count = 2;
  root->slots[0] = lower;
  // The sentinel as last key gives the root an entry for every size below it.
  root->slots[1] = {FreeSpaceKey::kSentinelSize, lower.position, upper_node};
  dbv_index_check(*root);
  dbv_index_write_node(*root);
}

// Removes the entry that the last descent passed on `level`.
void FreeSpaceIndex::dbv_index_remove(std::size_t level) {
  CacheBuffer* buffer = fetch(update_.header().path[level].node, level);
  if (buffer == nullptr) return;
  const FreeSpaceNode& node = buffer->node;
  const std::size_t entry = entry_on_path(level);
  dbv_node_delete_key(*buffer, entry);

  if (is_root_level(level)) {
    // A root that is a leaf stays. An inner root with one child gives way to that child: with
    // three levels, path[1] is set to the child and the count falls to 2. Its entry is unknown
    // until the next descent.
    if (level == 0 || node.count != 1) return;
    DbvHeader& header = update_.changed_header();
    header.path[level - 1] = {node.slots[0].child, kNoEntry};
    --header.levels;
    dbv_index_free_node(*buffer);
  } else if (node.count == 0) {
    dbv_index_free_node(*buffer);
    // The parent's entry for the emptied node must go as well, which may empty the parent in turn.
    dbv_index_remove(level + 1);
  } else if (entry == node.count) {
    // The deleted entry was the last one, and a parent's entry carries the last key of its child.
    dbv_index_update_parent(node.keys().back(), level + 1);
  }
}

// Tells the ancestors from `level` up that a node has a new last key.
void FreeSpaceIndex::dbv_index_update_parent(const FreeSpaceKey& last, std::size_t level) {
  CacheBuffer* parent = fetch(update_.header().path[level].node, level);
  if (parent == nullptr) return;
  FreeSpaceKey& entry = parent->node.slots[entry_on_path(level)];
  entry = {last.size, last.position, entry.child};
  parent->dirty = true;
  // The next ancestor is affected only if this entry is itself the last of its node.
  if (&entry == &parent->node.keys().back() && !is_root_level(level))
    dbv_index_update_parent(last, level + 1);
  dbv_index_check(parent->node);
}

void FreeSpaceIndex::dbv_node_insert_key(CacheBuffer& buffer, std::size_t entry,
                                         const FreeSpaceKey& key) {
  // The count grows first so that keys() takes in the new slot; the caller must have checked that
  // there is room. Keys are moved from the back because the two ranges overlap.
  ++buffer.node.count;
  const std::span<FreeSpaceKey> moved = buffer.node.keys().subspan(entry);
  std::copy_backward(moved.begin(), moved.end() - 1, moved.end());
  moved.front() = key;
  buffer.dirty = true;
  dbv_index_check(buffer.node);
}

void FreeSpaceIndex::dbv_node_delete_key(CacheBuffer& buffer, std::size_t entry) {
  const std::span<FreeSpaceKey> moved = buffer.node.keys().subspan(entry);
  std::copy(moved.begin() + 1, moved.end(), moved.begin());
  --buffer.node.count;
  buffer.dirty = true;
  dbv_index_check(buffer.node);
}

void FreeSpaceIndex::dbv_index_check(const FreeSpaceNode& node) {
  const std::span<const FreeSpaceKey> keys = node.keys();
  // Keys are in order, so an extent entered twice shows as two equal neighbours.
  if (std::adjacent_find(keys.begin(), keys.end()) != keys.end()) corrupt_ = true;
}

// The first of the freed-node list, with all that it held, or else a new one at the end of the
// file. Lack of memory fails the transaction.
Boxed<FreeSpaceNode> FreeSpaceIndex::dbv_index_new_node() {
  Boxed<FreeSpaceNode> node = allocator_.make<FreeSpaceNode>(BlockKind::kWorkArea);
  if (!node) {
    update_.transaction().fail(kAllocationFailed);
    return node;
  }
  if (const std::uint32_t head = update_.header().freed_nodes; head != 0) {
    const std::optional<FreeSpaceNode> freed = dbv_index_read_free_node(head);
    // If the head cannot be used, neither can its link, so the rest of the list is given up.
    update_.changed_header().freed_nodes = freed ? freed->link : 0;
    if (freed) {
      *node = *freed;
      return node;
    }
  }
  node->position = static_cast<std::uint32_t>(update_.transaction().end());
  // Written at once to move the end of the file; otherwise the next item appended would get the
  // same position.
  dbv_index_write_node(*node);
  return node;
}

// A node whose type alone is wrong is used all the same. But nothing comes of a place that does not
// name its own position: it may hold values.
std::optional<FreeSpaceNode> FreeSpaceIndex::dbv_index_read_free_node(std::uint32_t position) {
  Image<FreeSpaceNode> image{};
  const bool read = may_hold_node(position) && update_.transaction().read(position, image);
  auto node = decoded<FreeSpaceNode>(image);
  const bool typed =
      node.type == DbvValueType::kIndexNode || node.type == DbvValueType::kOldIndexNode;
  // A node is freed when empty or as a root with one child, so a count above 1 does not belong to
  // a freed node.
  const bool usable = read && node.count <= 1 && node.position == position;
  if (!typed || !usable) {
    errors_.dbv_set_error(corruption(Subcode::kBadFreedNode, Site::kReadFreeNode, 1));
    update_.note_fault();
  }
  if (!usable) return std::nullopt;
  node.type = DbvValueType::kIndexNode;
  return node;
}

void FreeSpaceIndex::dbv_index_write_node(const FreeSpaceNode& node) {
  if (!update_.transaction().write(node.position, encoded(node), kNodeNotWritten))
    update_.note_fault();
}

void FreeSpaceIndex::dbv_index_free_node(CacheBuffer& buffer) {
  // Goes to the front of the list: with 900 as head, freeing the node at 500 makes 500 the head
  // and links it to 900.
  buffer.node.link = std::exchange(update_.changed_header().freed_nodes, buffer.node.position);
  update_.cache().dbv_cache_write(buffer);
  // Dropped only after it was written, since the buffer holds the new link.
  buffer.discard();
}

void FreeSpaceIndex::reset() {
  const Boxed<FreeSpaceNode> root = allocator_.make<FreeSpaceNode>(BlockKind::kWorkArea);
  if (!root) return update_.transaction().fail(out_of_memory(Site::kRecover, 2));
  *root = FreeSpaceNode::first_root();
  update_.transaction().write(root->position, encoded(*root), write_failed(Site::kRecover, 3));

  const DbvHeader fresh;
  DbvHeader& header = update_.changed_header();
  header.levels = fresh.levels;
  header.freed_nodes = fresh.freed_nodes;
  header.path = fresh.path;
  header.error_seen = fresh.error_seen;
  header.index_reset = 1;
}

}  // namespace helpcore::engine
