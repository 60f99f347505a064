#pragma once
// A parsed value together with the arena its nodes live in: one allocation for a small payload
// (the arena's first block sits behind it), and freeing it releases the arena without visiting a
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

  // Where a parser builds the value of a new document: the resource and, right behind it in the
  // same allocation, its first block. Sized to the text it will hold (a parsed live event takes
  // about four times its text), so the events a frame queues cost little more than their text;
  // a value larger than guessed spills over into further blocks.
  struct Arena {
    explicit Arena(std::size_t firstBytes)
        : resource(reinterpret_cast<unsigned char*>(this + 1), firstBytes) {}
    boost::json::monotonic_resource resource;
  };
  struct FreeArena {
    void operator()(Arena* arena) const;
  };
  using ArenaPtr = std::unique_ptr<Arena, FreeArena>;
  // An arena whose first block holds about what `textBytes` of JSON parse into.
  static ArenaPtr newArena(std::size_t textBytes);
  static boost::json::storage_ptr storageOf(Arena& arena);
  JsonDocument(ArenaPtr arena, boost::json::value value);

  // A document holding a copy of `json`, member order and number kinds kept: for code that builds
  // a payload of its own and hands it where a received one goes.
  static JsonDocument of(const nlohmann::ordered_json& json);

 private:
  // Declared first, so it goes after the value that lives in it.
  ArenaPtr arena_;
  boost::json::value value_;
};

}  // namespace engine
