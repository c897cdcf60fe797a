// A help text laid out as the arrays from which the application draws it. See docs/search.md.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/allocator.h"
#include "host/calls.h"
#include "host/items.h"
#include "query/layout.h"

namespace helpcore::query {

class HelpView {
 public:
  HelpView(host::Items& items, host::Results& results, engine::Allocator& allocator)
      : items_(items), results_(results), allocator_(allocator) {}

  // An array of {line, links}, or NIL when the width or the IDs do not fit or memory is short.
  // Arrays are made in the return item, so that is overwritten.
  host::ItemCell lay_out(std::string_view text, std::size_t width, const host::ItemCell& link_ids);

 private:
  bool names_every_link(const host::ItemCell& link_ids, std::string_view text);
  host::ItemCell links_of(const std::vector<LinkPiece>& pieces, const host::ItemCell& link_ids);
  host::ItemCell new_array(std::size_t length);

  host::Items& items_;
  host::Results& results_;
  engine::Allocator& allocator_;
};

}  // namespace helpcore::query
