// The query language: terms in double quotes, joined by ! & | and parentheses. See docs/search.md.
#pragma once

#include <optional>

#include "engine/core/allocator.h"
#include "host/bytes.h"
#include "query/postfix.h"

namespace helpcore::query {

// A copy for the parser to work in. False for an empty query, and when memory is short.
engine::Block copy_query(engine::Allocator& allocator, std::string_view query);

// Nothing for an invalid query. Terms are unescaped in place, and the list refers to them there.
// A `literal` query is one term, whatever it holds.
std::optional<Postfix> qry_parse(Bytes query, bool literal);

}  // namespace helpcore::query
