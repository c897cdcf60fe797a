/*
 * Builds the array of display lines for a help text. LineBreaker cuts the lines, LinkFinder gets
 * them in the same order and numbers the links, and those numbers pick the IDs from the caller's
 * array. Each new array is made in the return item and its cell taken out at once, because the
 * next one is made in the same place.
 */
#include "query/help_view.h"

#include <algorithm>

#include "host/link_markup.h"
#include "host/primitives.h"
#include "query/primitives.h"

namespace helpcore::query {
namespace {

using host::ItemCell;

constexpr std::size_t kLeastWidth = 20;

ItemCell hv_make_number(std::size_t number) {
  return ItemCell::integer(static_cast<std::int32_t>(number));
}

// The line as it is shown: it fills the whole of `row`.
std::string_view render(std::string_view line, Bytes row) {
  // The row is reused, so without the blanks a short line would show the tail of a longer one
  // before it.
  far_memset(row, ' ');
  far_memmove(row, bytes_of(line));
  hv_mask_markers(row.first(line.size()));
  return text_of(row);
}

}  // namespace

ItemCell HelpView::lay_out(std::string_view text, std::size_t width, const ItemCell& link_ids) {
  if (!names_every_link(link_ids, text)) return {};
  // Both limits are themselves allowed: 20 is laid out, 19 is not.
  if (width < kLeastWidth || width > engine::Allocator::kPortableSize) return {};
  const engine::Block row = allocator_.dbv_alloc(width, engine::BlockKind::kMovable);
  if (!row) return {};

  // The count comes from the same breaking rules as the loop below, so `number` runs from 1 to
  // exactly this length.
  ItemCell lines = new_array(hv_count_lines(text, width));
  LineBreaker breaker{text, width};
  LinkFinder finder;
  for (std::size_t number = 1; const auto line = breaker.next_line(); ++number) {
    const ItemCell entry = new_array(2);
    items_._arrayPutString(entry, 1, render(*line, row.bytes()));
    items_._arrayPutItem(entry, 2, links_of(finder.pieces_of(*line), link_ids));
    items_._arrayPutItem(lines, number, entry);
  }
  return lines;
}

// A text with three link starts needs an array of exactly three strings. This keeps the link
// numbers, which count those starts from 1, within the array.
bool HelpView::names_every_link(const ItemCell& link_ids, std::string_view text) {
  const std::span<const ItemCell> ids = items_._arrayElemBase(link_ids);
  return link_ids.type == host::ItemType::kArray &&
         ids.size() == mem_count_byte(bytes_of(text), LINK_START) &&
         std::ranges::all_of(ids, &ItemCell::is_string);
}

ItemCell HelpView::links_of(const std::vector<LinkPiece>& pieces, const ItemCell& link_ids) {
  if (pieces.empty()) return {};
  ItemCell links = new_array(pieces.size());
  std::size_t number = 0;
  for (const LinkPiece& piece : pieces) {
    const ItemCell link = new_array(3);
    // Shared and not copied, since one link can have a piece on every line.
    ItemCell id = items_._arrayGetItem(link_ids, piece.link);
    // Changes this copy of the cell, not the one in the caller's array.
    id.type = host::ItemType::kCharacter;
    items_._arrayPutItem(link, 1, hv_make_number(piece.column));
    items_._arrayPutItem(link, 2, hv_make_number(piece.length));
    items_._arrayPutItem(link, 3, id);
    items_._arrayPutItem(links, ++number, link);
  }
  return links;
}

ItemCell HelpView::new_array(std::size_t length) {
  results_._arrayNewReturn(length);
  return results_.return_item();
}

}  // namespace helpcore::query
