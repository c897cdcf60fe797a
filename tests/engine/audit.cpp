/*
 * Reads a DBV file's bytes without help from the engine's own file logic and checks that its
 * structure is consistent. A first pass steps from item to item, counting records and collecting
 * free extents and index nodes; the tree walk and the freed-node list then use up the collected
 * nodes. The passes must run in that order, because the later ones test against what the first
 * gathered. A broken rule throws, which ends the recursion at once, and the outer call turns it
 * into a failed assertion.
 */
#include "audit.h"

#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace helpcore::test {
namespace {

using engine::DbvRecordHeader;
using engine::FreeSpaceKey;
using engine::FreeSpaceNode;

using Extent = std::pair<std::size_t, std::size_t>;  // size and position: the index's order

void require(bool holds, const char* rule, std::size_t position) {
  if (!holds) throw std::runtime_error(rule + (" at " + std::to_string(position)));
}

class Auditor {
 public:
  explicit Auditor(std::string_view file) : file_(file) {}

  void run(std::size_t records) {
    require(walk_items() == records, "wrong number of records", file_.size());

    const engine::DbvHeader header = header_of(file_);
    walk_tree(header.path.at(header.levels - 1U).node, header.levels - 1U);
    // The set is ordered by size, then position, as the in-order walk of the leaves must be, so
    // one comparison finds missing, extra and misplaced entries alike. The sentinel has to come
    // last.
    std::vector<Extent> expected{free_.begin(), free_.end()};
    expected.emplace_back(FreeSpaceKey::kSentinelSize, 0);
    require(indexed_ == expected, "the index is not that of the free extents", 0);

    for (std::uint32_t freed = header.freed_nodes; freed != 0;) freed = take_node(freed).link;
    require(nodes_.empty(), "a node is lost", nodes_.empty() ? 0 : *nodes_.begin());
  }

 private:
  template <class Stored>
  Stored at(std::size_t position) const {
    require(position + Stored::kSize <= file_.size(), "cut short", position);
    return decoded<Stored>(bytes_of(file_.substr(position)));
  }

  std::size_t walk_items() {
    std::size_t records = 0;
    std::size_t position = engine::kFirstNodePosition;
    // Ends only on an exact hit of the file's size; an item that reaches past the end makes the
    // next read throw.
    for (bool behind_free = false; position != file_.size();) {
      const auto header = at<DbvRecordHeader>(position);
      std::size_t size = DbvRecordHeader::kSize + header.data_size();
      if (header.is_index_node()) {
        nodes_.insert(position);
        size = FreeSpaceNode::kSize;
      } else if (header.is_free()) {
        require(at<DbvRecordHeader>(position + header.length) == header, "wrong tag", position);
        // Neighbouring free extents must have been merged, and one at the end of the file must
        // have been cut off.
        require(!behind_free && position + size < file_.size(), "needless extent", position);
        free_.emplace(header.length, position);
      } else {
        require(header.type != engine::DbvValueType::kFree, "no record", position);
        ++records;
      }
      behind_free = header.is_free();
      position += size;
    }
    return records;
  }

  FreeSpaceNode take_node(std::size_t position) {
    const auto node = at<FreeSpaceNode>(position);
    // Erasing makes each node usable once, so a node that is linked twice, or a cycle, fails here.
    require(nodes_.erase(position) == 1 && node.position == position, "no node", position);
    return node;
  }

  void walk_tree(std::size_t position, std::size_t level) {
    const FreeSpaceNode node = take_node(position);
    require(node.level == level && node.count > 0, "wrong node", position);
    for (const FreeSpaceKey& key : node.keys()) {
      if (level == 0) {
        require(key.child == key.position, "wrong leaf entry", position);
        indexed_.emplace_back(key.size, key.position);
      } else {
        walk_tree(key.child, level - 1);
        // The recursion has just appended the child's leaf entries, so the last one is the child's
        // greatest. For the sentinel only the size has to agree.
        const auto [size, start] = indexed_.back();
        require(key.size == size && (key.position == start || size == FreeSpaceKey::kSentinelSize),
                "an entry is not its child's last key", position);
      }
    }
  }

  std::string_view file_;
  std::set<Extent> free_;
  std::set<std::size_t> nodes_;
  std::vector<Extent> indexed_;
};

}  // namespace

testing::AssertionResult audit(std::string_view file, std::size_t records) {
  try {
    Auditor{file}.run(records);
    return testing::AssertionSuccess();
  } catch (const std::runtime_error& broken) {
    return testing::AssertionFailure() << broken.what();
  }
}

engine::DbvHeader header_of(std::string_view file) {
  return decoded<engine::DbvHeader>(bytes_of(file));
}

}  // namespace helpcore::test
