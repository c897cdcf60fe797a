/*
 * Carries text between the caller's parameters and results and the editing functions, which do the
 * actual work on the pad. Most functions here receive a pad that is already open and read their
 * options from parameter 2 on; `get_text` opens its own. Strings go back through `return_piece`,
 * which picks the route by size, except in `retrieve_text`, which builds its result in a buffer of
 * its own.
 */
#include "editor/transfer.h"

#include "editor/access.h"
#include "editor/blocks.h"
#include "editor/exchange.h"
#include "editor/words.h"
#include "host/primitives.h"

namespace helpcore::editor {
namespace {

constexpr std::size_t kLongestShortPiece = 1024;

// A piece that can be long goes to the run time by way of fixed memory.
void return_piece(const host::Host& host, std::string_view piece, std::size_t longest) {
  // The choice depends on the bound, not on the piece: with a `longest` of 2000 even ten
  // characters take the way through fixed memory. `piece` must not be longer than `longest`, since
  // the block has only that size.
  if (longest <= kLongestShortPiece) return host.results._retc(piece);
  const host::FixedBlock scratch{host.memory, longest};
  if (!scratch) return host.results._retclen("");
  far_memmove(scratch.bytes(), bytes_of(piece));
  host.results._retc(text_of(scratch.bytes().first(piece.size())));
}

std::string_view delimiters(const host::Host& host) {
  return host.parameters._parc(2).value_or(np_word_delimiters);
}

// The old segment is freed first, and the handle is overwritten whether or not the new one
// succeeds, so the pad never keeps a freed handle. On failure both the pad and the answer hold
// `kNoSegment`.
host::SegmentHandle replace_block_segment(host::Memory& memory, NotePad& pad) {
  if (pad.block_handle != host::kNoSegment) memory._xvfree(pad.block_handle);
  const ByteView block = bytes_of(np_copy_block(pad));
  // New memory is zero, which ends the copy with a NUL.
  host::Segment buffer{memory, block.size() + 1};
  // `release` hands the filled segment over to the pad, which must free it at the next copy.
  pad.block_handle = fill_segment(memory, buffer, block) ? buffer.release() : host::kNoSegment;
  return pad.block_handle;
}

}  // namespace

int store_text(const host::Host& host, NotePad& pad) {
  return np_import_text(pad, Conversion{host.parameters._parni(2)},
                        host.parameters._parc(3).value_or(""));
}

EditResult insert_text(const host::Host& host, NotePad& pad) {
  return np_insert_text(pad, host.parameters._parc(2).value_or(""));
}

// Parameter 2 is either a segment handle or the block itself. A handle of 0, or one that cannot be
// locked, leads on to the string form, which passes a missing string on as missing instead of as
// an empty one.
EditResult insert_block(const host::Host& host, NotePad& pad) {
  if (const host::SegmentHandle handle = host.parameters._parni(2)) {
    const host::SegmentLock buffer{host.memory, handle};
    if (buffer) return np_insert_block(pad, text_of(buffer.bytes()));
  }
  return np_insert_block(pad, host.parameters._parc(2));
}

// The answer has two meanings. For an object given by number it is the handle of the new segment;
// otherwise it is 1 or 0 for whether the block was stored in the object parameter's element. An
// empty block gives 0 and leaves the earlier buffer as it was.
int copy_block(const host::Host& host, NotePad& pad) {
  if (np_block_size(pad) == 0) return 0;
  if (host.parameters.is(kObjectParameter, host::kNumeric))
    return replace_block_segment(host.memory, pad);
  return host.parameters._storclen(np_copy_block(pad), kObjectParameter, kHeldBlockBuffer) ? 1 : 0;
}

bool is_token(const host::Host& host, NotePad& pad) { return np_is_token(pad, delimiters(host)); }

void retrieve_text(const host::Host& host, NotePad& pad) {
  const Conversion mode =
      host.parameters.count() > 1 ? Conversion{host.parameters._parni(2)} : Conversion::kSoft;
  // The size is worked out for the same mode that the export below uses; the two calls must agree
  // on it.
  const host::FixedBlock buffer{host.memory, export_size(pad, mode)};
  host.results._retc(buffer ? np_export_text(pad, mode, buffer.bytes()) : "");
}

void get_line(const host::Host& host, NotePad& pad) {
  return_piece(host, np_copy_line(pad), unsigned_word(pad.wrap_width));
}

void get_token(const host::Host& host, NotePad& pad) {
  return_piece(host, np_copy_token(pad, delimiters(host)), unsigned_word(pad.wrap_width));
}

void get_block(const host::Host& host, NotePad& pad) {
  const std::string_view block = np_copy_block(pad);
  // The bound is the block's own size, so 1024 characters go back directly and 1025 by way of
  // fixed memory.
  return_piece(host, block, block.size());
}

void get_text(const host::Host& host) {
  // The count is taken as an unsigned word, so -1 asks for up to 65535 characters.
  const int count = unsigned_word(host.parameters._parni(2));
  if (count == 0) return host.results._retclen("");
  PadAccess pad{host, Access::kLines};
  if (!pad) return;
  const std::string_view piece = np_copy_at_cursor(*pad, count);
  return_piece(host, piece, piece.size());
}

}  // namespace helpcore::editor
