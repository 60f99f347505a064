#pragma once
// Reads the query of a URL or request target into ordered (name, value) pairs, undoing
// percent-encoding and '+' for a space.
#include <optional>
#include <string_view>

#include "engine/net/http/UrlEncoding.h"

namespace engine {

// The pairs of the text after the first '?' of `target` (none when there is no '?'); nothing
// when an escape is malformed.
std::optional<HttpFields> queryOf(std::string_view target);

}  // namespace engine
