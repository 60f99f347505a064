#pragma once
// The one way outside JSON text becomes an nlohmann value: the text is checked against its
// JsonLimits first, then parsed without exceptions. Anything over the limits or malformed gives a
// discarded value (is_discarded()), as nlohmann's non-throwing parse does.
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/json/JsonLimits.h"

namespace engine {

// An ordered value parsed in time linear in its members: nlohmann's ordered map looks for every
// key it is given, so its own parser takes seconds over an object of a hundred thousand members.
nlohmann::ordered_json parseOrderedJson(std::string_view text, const JsonLimits& limits);

template <class Json = nlohmann::json>
Json parseJson(std::string_view text, const JsonLimits& limits = {}) {
  if (!withinJsonLimits(text, limits))
    return Json(Json::value_t::discarded);
  if constexpr (std::is_same_v<Json, nlohmann::ordered_json>)
    return parseOrderedJson(text, limits);
  else
    return Json::parse(text, nullptr, /*allow_exceptions=*/false);
}

}  // namespace engine
