/*
 * Parses text into a document by giving a reused Boost.JSON parser a new arena for each text. The
 * size is checked first, then the parser builds the value straight into the arena, and both leave
 * together as a JsonDocument. The ordered parse runs the same path with a reader of its own, adds
 * a check on the numbers and copies the result out into nlohmann's type.
 */
#include "engine/json/JsonReader.h"

#include <algorithm>
#include <cmath>

#include "engine/json/ParseJson.h"

namespace engine {

namespace {

// The options are fixed when the parser is built. A later reset changes only the storage, so the
// depth limit holds for every read.
boost::json::parse_options optionsFor(const JsonLimits& limits) {
  boost::json::parse_options options;
  options.max_depth = limits.maxDepth;
  return options;
}

// Boost.JSON reads a number too large for a double as infinity, where nlohmann refuses the text;
// the ordered parse refuses it too. Nesting is within the limits, so the walk's depth is bounded.
bool allNumbersFinite(const boost::json::value& v) {
  // Only doubles can be infinite, so integers pass at once; "1e400" anywhere in the tree makes the
  // whole answer false.
  switch (v.kind()) {
    case boost::json::kind::double_:
      return std::isfinite(v.get_double());
    case boost::json::kind::array:
      return std::all_of(v.get_array().begin(), v.get_array().end(),
                         [](const auto& e) { return allNumbersFinite(e); });
    case boost::json::kind::object:
      return std::all_of(v.get_object().begin(), v.get_object().end(),
                         [](const auto& m) { return allNumbersFinite(m.value()); });
    default:
      return true;
  }
}

}  // namespace

JsonReader::JsonReader(JsonLimits limits)
    : limits_(limits),
      parser_(
          std::make_unique<boost::json::parser>(boost::json::storage_ptr(), optionsFor(limits))) {}

JsonReader::~JsonReader() = default;
JsonReader::JsonReader(JsonReader&&) noexcept = default;
JsonReader& JsonReader::operator=(JsonReader&&) noexcept = default;

std::optional<JsonDocument> JsonReader::read(std::string_view text) {
  if (text.size() > limits_.maxBytes)
    return std::nullopt;
  auto arena = JsonDocument::newArena(text.size());
  parser_->reset(JsonDocument::storageOf(*arena));
  boost::system::error_code error;
  // This write expects one complete JSON text, so both "[1" and "[1] x" end in an error.
  parser_->write(text.data(), text.size(), error);
  if (error) {
    // Whatever was parsed so far lies in the arena, which is freed on return, so the parser must
    // let go of it first.
    parser_->reset();
    return std::nullopt;
  }
  return JsonDocument(std::move(arena), parser_->release());
}

nlohmann::ordered_json parseOrderedJson(std::string_view text, const JsonLimits& limits) {
  auto document = JsonReader(limits).read(text);
  if (!document || !allNumbersFinite(document->value()))
    return nlohmann::ordered_json(nlohmann::ordered_json::value_t::discarded);
  // The copy owns its memory, which it must, since the document and its arena end with this
  // function.
  return document->view().toJson();
}

}  // namespace engine
