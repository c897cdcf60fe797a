#include "helpers/link_helpers.h"

#include "editor/frame.h"
#include "helpers/keys.h"
#include "helpers/links.h"

namespace helpcore::helpers {
namespace {

using editor::Logical;
using editor::Long;
using editor::Nothing;

constexpr editor::Access kAll = editor::Access::kBlockBuffer;

}  // namespace

std::vector<host::Export> LinkHelpers::functions() const {
  const editor::Frame frame{host_};
  const auto regular_key = [&parameters = host_.parameters](NotePad& pad) {
    vh_regular_key(pad, parameters._parni(2), parameters._parl(3));
  };

  return {
      {"VH_LSTART", frame.with_pad<Logical>(kAll, vh_on_link_start)},
      {"VH_LDELIM", frame.with_pad<Logical>(kAll, vh_on_link_marker)},
      {"VH_ISLINK", frame.with_pad<Logical>(kAll, vh_in_link)},
      {"VH_LPOS", frame.with_pad<Long>(kAll, vh_link_ordinal)},
      {"VH_LWIDTH", frame.with_pad<Long>(kAll, vh_link_width)},
      {"VH_LNEXT", frame.with_pad<Nothing>(kAll, vh_next_link)},
      {"VH_LDELETE", frame.with_pad<Nothing>(kAll, vh_delete_link)},
      {"VH_PREVCH", frame.with_pad<Long>(kAll, vh_prev_char)},
      {"VH_NEXTCH", frame.with_pad<Long>(kAll, vh_next_char)},
      {"VH_REGKEY", frame.with_pad<Nothing>(kAll, regular_key)},
      {"VH_NAVKEY", frame.with_number<Logical>(kAll, vh_navigation_key)},
  };
}

std::vector<host::Export> LinkHelpers::unregistered_functions() const {
  const editor::Frame frame{host_};
  return {
      {"VH_LEND", frame.with_pad<Logical>(kAll, vh_on_link_end)},
      {"VH_LGOBEG", frame.with_pad<Nothing>(kAll, vh_goto_link_start)},
      {"VH_LGOEND", frame.with_pad<Nothing>(kAll, vh_goto_link_end)},
  };
}

}  // namespace helpcore::helpers
