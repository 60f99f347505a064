#pragma once
// A parsed value together with the arena its nodes live in: one allocation for a small payload
// (the arena's first block sits in it), and freeing it releases the arena without visiting a
// node. It moves but is never assigned, since assigning a Boost.JSON value copies it into the
// target's storage. Read it through view().
#include <cstddef>
#include <memory>

#include <boost/json/monotonic_resource.hpp>
#include <boost/json/value.hpp>
#include <nlohmann/json.hpp>

#include "engine/json/JsonView.h"

namespace engine {

class JsonDocument {
 public:
  JsonDocument();  // null
  JsonDocument(JsonDocument&&) noexcept;
  JsonDocument& operator=(JsonDocument&&) = delete;
  JsonDocument(const JsonDocument&) = delete;
  JsonDocument& operator=(const JsonDocument&) = delete;
  ~JsonDocument();

  const boost::json::value& value() const { return value_; }
  JsonView view() const { return JsonView(value_); }

  // Where a parser builds the value of a new document. Sized for the live channel's events (a few
  // hundred bytes of JSON); larger values spill over into further blocks.
  struct Arena {
    Arena() : resource(first, sizeof first) {}
    alignas(std::max_align_t) unsigned char first[2048];
    boost::json::monotonic_resource resource;
  };
  static std::unique_ptr<Arena> newArena();
  static boost::json::storage_ptr storageOf(Arena& arena);
  JsonDocument(std::unique_ptr<Arena> arena, boost::json::value value);

  // A document holding a copy of `json`, member order and number kinds kept: for code that builds
  // a payload of its own and hands it where a received one goes.
  static JsonDocument of(const nlohmann::ordered_json& json);

 private:
  // Declared first, so it goes after the value that lives in it.
  std::unique_ptr<Arena> arena_;
  boost::json::value value_;
};

}  // namespace engine
