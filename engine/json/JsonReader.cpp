#include "engine/json/JsonReader.h"

namespace engine {

namespace {

boost::json::parse_options optionsFor(const JsonLimits& limits) {
  boost::json::parse_options options;
  options.max_depth = limits.maxDepth;
  return options;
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
  parser_->write(text.data(), text.size(), error);
  if (error) {
    parser_->reset();
    return std::nullopt;
  }
  return JsonDocument(std::move(arena), parser_->release());
}

}  // namespace engine
