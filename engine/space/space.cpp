/*
 * Finds room for records and takes it back. Free extents carry the same header at both ends and
 * are listed in the index, and one is reused only when index and tags agree. Allocation takes the
 * smallest extent that fits exactly or can be split, or else appends. Freeing joins the record
 * with free neighbours, then tags and lists the result, or cuts the file where it lies at the end.
 * An extent's size leaves out its first header.
 */
#include "engine/space/space.h"

#include <algorithm>

namespace helpcore::engine {
namespace {

// What a split must leave over: a header, and room for the tag.
constexpr std::uint32_t kLeastRemainder = DbvRecordHeader::kSize + DbvRecordHeader::kLeastData;
constexpr Byte kFillByte = 'x';
// Up to this size, copying a record together costs less than a second write.
constexpr std::size_t kJoinedWrite = 4096;

constexpr ErrorCode kExtentNotWritten = write_failed(Site::kWriteToken, 1);

}  // namespace

FreeSpaceKey Space::Extent::key() const {
  const auto start = static_cast<std::uint32_t>(position);
  return {static_cast<std::uint32_t>(size), start, start};
}

FilePosition Space::dbv_allocate(std::uint32_t length) {
  // Even the shortest record must have room for a tag once it is freed.
  const std::uint32_t size = std::max(length, DbvRecordHeader::kLeastData);
  std::optional<Extent> extent = smallest_extent(size);
  if (extent && extent->size == size) return take_whole(*extent);
  // An extent whose rest would be too small to stand alone is passed over for a larger one. The
  // second search also moves the path, so removal later hits the extent chosen here.
  if (extent && extent->size < size + kLeastRemainder)
    extent = smallest_extent(size + kLeastRemainder);
  return extent ? take_front(*extent, size) : transaction_.end();
}

std::optional<Space::Extent> Space::smallest_extent(std::uint32_t size) {
  const std::optional<FreeSpaceKey> key = index_.dbv_index_find_size(size);
  if (!key) return std::nullopt;
  return Extent{key->position, key->size};
}

FilePosition Space::take_whole(const Extent& extent) {
  // Removed before the check, so an entry that proves wrong is gone from the index either way.
  index_.remove_found();
  return dbv_check_free_extent(extent) ? extent.position : transaction_.end();
}

FilePosition Space::take_front(const Extent& extent, std::uint32_t size) {
  if (!dbv_check_free_extent(extent)) return transaction_.end();
  // Must come before set_free, whose insertion descends again and replaces the path.
  index_.remove_found();
  const FilePosition taken = kRecordHeaderSize + size;
  // Taking 50 bytes from an extent of 200 at 1000 leaves a rest that starts one header behind 1050
  // and has a size of 150 less that header.
  set_free({extent.position + taken, extent.size - taken});
  return extent.position;
}

// The index alone is not trusted: writing where it wrongly points would destroy values. Nor is one
// end enough, since merging leaves old headers and tags behind.
bool Space::is_tagged(const Extent& extent) {
  const auto is_token_at = [&](FilePosition position) {
    const std::optional<DbvRecordHeader> token = header_at(position);
    return token && token->is_free() && token->data_size() == extent.size;
  };
  return extent.position >= kFirstRecordPosition && is_token_at(extent.position) &&
         is_token_at(extent.tag_position());
}

bool Space::dbv_check_free_extent(const Extent& extent) {
  if (is_tagged(extent)) return true;
  errors_.dbv_set_warning(corruption(Subcode::kExtentNotFree, Site::kReplaceStream, 3));
  update_.note_fault();
  return false;
}

bool Space::ins_data(FilePosition position, const DbvRecordHeader& header, ByteView data) {
  constexpr ErrorCode kNotWritten = write_failed(Site::kInsData, 0);
  std::array<Byte, kJoinedWrite> joined;
  ByteWriter out{joined};
  header.encode(out);
  // Data too long for the buffer needs a second write; shorter data is padded up to the size its
  // header gives.
  if (data.size() > out.remaining()) {
    return transaction_.write(position, out.written(), kNotWritten) &&
           transaction_.write(position + kRecordHeaderSize, data, kNotWritten);
  }
  out.bytes(data);
  out.fill(header.data_size() - data.size(), kFillByte);
  return transaction_.write(position, out.written(), kNotWritten);
}

bool Space::free(const DbvRecordRef& ref) {
  const FilePosition before = ref.offset - kRecordHeaderSize;
  // One read fetches the record's own header and the bytes before it, which may be the tag of a
  // free extent.
  std::array<Byte, 2 * DbvRecordHeader::kSize> image{};
  if (const IoResult result = transaction_.read(before, image); !result) {
    update_.file().set_error(read_failed(Site::kFree, 1), result.error);
    update_.note_fault();
    return false;
  }
  ByteReader in{image};
  const DbvRecordHeader previous_tag = DbvRecordHeader::decode(in);
  const DbvRecordHeader header = DbvRecordHeader::decode(in);
  if (!TESTTOKEN(header, ref)) {
    update_.note_fault();
    return false;
  }

  Extent extent{ref.offset, header.data_size()};
  merge_with_next(extent);
  // This extent is about to be cut off, so its bytes, with a possible tag before it, are saved
  // first.
  if (extent.end() == transaction_.end())
    transaction_.save_from_cut(before, extent.end() - before, kExtentNotWritten);
  merge_with_previous(extent, previous_tag);
  set_free(extent);
  return true;
}

bool Space::TESTTOKEN(const DbvRecordHeader& header, const DbvRecordRef& ref) {
  const auto refuse = [&](Subcode subcode, std::int16_t position) {
    errors_.dbv_set_warning(corruption(subcode, Site::kTestToken, position));
    return false;
  };
  if (header.kind() > DbvValueType::kHighest || header.is_index_node() ||
      ref.offset < kFirstRecordPosition)
    return refuse(Subcode::kBadRecordHeader, 0);
  // A pointer kept from an earlier record at this place is told apart by its serial.
  if (header.serial != ref.serial) return refuse(Subcode::kSerialMismatch, 1);
  if (header.type == DbvValueType::kFree) return refuse(Subcode::kBadRecordHeader, 2);
  return true;
}

void Space::merge_with_next(Extent& extent) {
  const std::optional<DbvRecordHeader> header = header_at(extent.end());
  if (!header || !header->is_free()) return;
  const Extent next{extent.end(), header->data_size()};
  // The neighbour's header becomes data of the joined extent, as its data does.
  if (claim(next)) extent.size += kRecordHeaderSize + next.size;
}

void Space::merge_with_previous(Extent& extent, const DbvRecordHeader& tag) {
  // The tag repeats the extent's size, which is what it takes to step back to its start.
  const Extent previous{extent.position - kRecordHeaderSize - tag.data_size(), tag.data_size()};
  if (!tag.is_free() || !claim(previous)) return;
  // The record's header would stay intact inside the extent, and old pointers would still fit it.
  if (!transaction_.write(extent.position, Image<DbvRecordHeader>{}, write_failed(Site::kFree, 3)))
    update_.note_fault();
  extent = {previous.position, previous.size + kRecordHeaderSize + extent.size};
}

// Record data can look like a boundary tag, so a neighbour counts as free only when the index holds
// its exact key.
bool Space::claim(const Extent& neighbour) {
  if (!index_.dbv_index_find_exact(neighbour.key()) || !is_tagged(neighbour)) return false;
  // Uses the path of the exact search just made; the tag check in between does not descend.
  index_.remove_found();
  return true;
}

void Space::set_free(const Extent& extent) {
  // An extent that was cut off or could not be tagged stays out of the index.
  if (write_token(extent)) index_.dbv_index_insert(extent.key());
}

// Answers whether the extent is in the file now, tagged at both ends.
bool Space::write_token(const Extent& extent) {
  if (extent.end() > transaction_.end()) {
    errors_.dbv_set_error(corruption(Subcode::kExtentBeyondEnd, Site::kWriteToken, 1));
    return false;
  }
  if (extent.end() == transaction_.end()) {
    // After a merge with the previous extent the cut starts at that extent's header, which free
    // has not saved. The free bytes between it and its tag need no saving.
    transaction_.save_from_cut(extent.position, kRecordHeaderSize, kExtentNotWritten);
    transaction_.cut(extent.position);
    return false;
  }
  const auto token = encoded(DbvRecordHeader::of_free_extent(extent.key().size));
  return transaction_.write(extent.position, token, kExtentNotWritten) &&
         transaction_.write(extent.tag_position(), token, write_failed(Site::kWriteToken, 2));
}

std::optional<DbvRecordHeader> Space::header_at(FilePosition position) {
  Image<DbvRecordHeader> image{};
  // Reading fails behind the logical end, so the last record in the file has no next neighbour.
  if (!transaction_.read(position, image)) return std::nullopt;
  return decoded<DbvRecordHeader>(image);
}

}  // namespace helpcore::engine
