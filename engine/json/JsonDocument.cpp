/*
 * Creates and frees the arenas that hold Boost.JSON values, and copies nlohmann values into them.
 * An arena is made first, the value is built through the storage pointer taken from it, and both
 * are then handed to a document together. That pointer does not own the arena, so the arena has to
 * outlive every value built in it.
 */
#include "engine/json/JsonDocument.h"

#include <algorithm>
#include <new>

namespace engine {

namespace {

// The same storage goes down to each nested value, so the finished parts can be moved into their
// parent; Boost.JSON would copy them if the storages differed.
boost::json::value copyOf(const nlohmann::ordered_json& json, const boost::json::storage_ptr& sp) {
  using Type = nlohmann::ordered_json::value_t;
  switch (json.type()) {
    case Type::boolean:
      return boost::json::value(json.get<bool>(), sp);
    case Type::number_integer:
      return boost::json::value(json.get<std::int64_t>(), sp);
    case Type::number_unsigned:
      return boost::json::value(json.get<std::uint64_t>(), sp);
    case Type::number_float:
      return boost::json::value(json.get<double>(), sp);
    case Type::string: {
      const auto& text = json.get_ref<const std::string&>();
      return boost::json::value(boost::json::string_view(text.data(), text.size()), sp);
    }
    case Type::array: {
      boost::json::array out(sp);
      out.reserve(json.size());
      for (const auto& element : json)
        out.push_back(copyOf(element, sp));
      return out;
    }
    case Type::object: {
      boost::json::object out(sp);
      out.reserve(json.size());
      for (const auto& [key, value] : json.items())
        out.emplace(key, copyOf(value, sp));
      return out;
    }
    // Null lands here, and so do nlohmann's binary and discarded values, which therefore become
    // null.
    default:
      return boost::json::value(nullptr, sp);
  }
}

}  // namespace

JsonDocument::JsonDocument() = default;
JsonDocument::~JsonDocument() = default;
// Moving the pointer leaves the arena at its address, so the storage pointer inside the value
// stays valid.
JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;

JsonDocument::ArenaPtr JsonDocument::newArena(std::size_t textBytes) {
  constexpr std::size_t kLeast = 256, kMost = 64 << 10;
  // 100 bytes of text ask for 528; an empty text asks for 128 and is raised to 256; 20000 bytes
  // ask for 80128 and are cut to 65536.
  const std::size_t first = std::clamp(textBytes * 4 + 128, kLeast, kMost);
  void* memory = ::operator new(sizeof(Arena) + first);
  return ArenaPtr(new (memory) Arena(first));
}

void JsonDocument::FreeArena::operator()(Arena* arena) const {
  // The arena was built by placement new in raw memory, so it is torn down in two steps: the
  // destructor releases any further blocks, then the allocation itself is freed.
  arena->~Arena();
  ::operator delete(arena);
}

boost::json::storage_ptr JsonDocument::storageOf(Arena& arena) {
  // Not shared: the value's nodes then need no destruction of their own.
  return boost::json::storage_ptr(&arena.resource);
}

JsonDocument::JsonDocument(ArenaPtr arena, boost::json::value value)
    : arena_(std::move(arena)), value_(std::move(value)) {}

JsonDocument JsonDocument::of(const nlohmann::ordered_json& json) {
  // The size of the copy is not known here, so it starts with the smallest block and takes more as
  // needed.
  auto arena = newArena(0);
  auto value = copyOf(json, storageOf(*arena));
  return JsonDocument(std::move(arena), std::move(value));
}

}  // namespace engine
