// Conversions of a colour attribute: the foreground in its low four bits, the background above.
#pragma once

#include <string>

#include "host/bytes.h"

namespace helpcore::helpers {

// As the run time writes colours: "W+/B" for 0x1F.
std::string vh_colour_string(Byte attribute);

// The low byte of the answer has the two colours exchanged; the old background stays above that.
inline int vh_reversed_colour(Byte attribute) { return attribute << 4 | attribute >> 4; }

}  // namespace helpcore::helpers
