#pragma once
// The one way outside JSON text becomes an nlohmann value: the text is checked against its
// JsonLimits first, then parsed without exceptions. Anything over the limits or malformed gives a
// discarded value (is_discarded()), as nlohmann's non-throwing parse does.
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/json/JsonLimits.h"

namespace engine {

template <class Json = nlohmann::json>
Json parseJson(std::string_view text, const JsonLimits& limits = {}) {
  if (!withinJsonLimits(text, limits))
    return Json(Json::value_t::discarded);
  return Json::parse(text, nullptr, /*allow_exceptions=*/false);
}

}  // namespace engine
