#pragma once
// Parses outside JSON text into Boost.JSON values, member order kept, within JsonLimits: text over
// the size limit is refused before parsing, and nesting over the depth limit stops the parser
// (Boost.JSON's own max_depth; its parser keeps an explicit stack and never recurses). Each value
// it makes lives in an arena of its own (JsonDocument), so building and freeing it cost about one
// allocation however many members it has. The reader keeps its working memory between parses:
// one per thread (the live channel's network thread has one).
#include <memory>
#include <optional>
#include <string_view>

#include <boost/json/parser.hpp>

#include "engine/json/JsonDocument.h"
#include "engine/json/JsonLimits.h"

namespace engine {

class JsonReader {
 public:
  explicit JsonReader(JsonLimits limits = {});
  ~JsonReader();
  JsonReader(JsonReader&&) noexcept;
  JsonReader& operator=(JsonReader&&) noexcept;

  // Nothing when the text is over the limits or not JSON.
  std::optional<JsonDocument> read(std::string_view text);

 private:
  JsonLimits limits_;
  std::unique_ptr<boost::json::parser> parser_;
};

}  // namespace engine
