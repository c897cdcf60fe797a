#include "engine/file/record.h"

#include <algorithm>
#include <array>

namespace helpcore::engine {
namespace {

constexpr std::size_t kComparedAtOnce = 16 * 1024;

}  // namespace

// Whoever releases a record changes its header before its data. But an update that is taken back
// restores the header, and only a second reading tells that the first fell into it.
IoResult Record::read(FilePosition position, Bytes destination) {
  const IoResult result = file_.read(position, destination);
  if (!shared_ || result.error != host::DosError::kNone) return result;
  steady_ = steady_.value_or(true) && has_its_header() &&
            reads_again_as(position, destination.first(result.count), destination.size()) &&
            has_its_header();
  return *steady_ ? result : IoResult{};
}

bool Record::was_disturbed() const {
  return shared_ && !(steady_ ? *steady_ && file_.is_still_open() : has_its_header());
}

bool Record::has_its_header() const {
  return file_.is_still_open() && file_.dbv_record_header(ref_) == header_;
}

// Where the file ended before all that was `wanted`, it must end there again.
bool Record::reads_again_as(FilePosition position, ByteView bytes, std::size_t wanted) const {
  std::array<Byte, kComparedAtOnce> buffer;
  while (wanted > 0) {
    const Bytes again = Bytes{buffer}.first(std::min(buffer.size(), wanted));
    const ByteView before = bytes.first(std::min(again.size(), bytes.size()));
    if (text_of(again.first(file_.read(position, again).count)) != text_of(before)) return false;
    position += std::ssize(again);
    wanted -= again.size();
    bytes = bytes.subspan(before.size());
  }
  return true;
}

}  // namespace helpcore::engine
