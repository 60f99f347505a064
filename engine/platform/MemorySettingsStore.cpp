/*
 * Answers reads from one ordered map whose values are text or an integer, so a key holds one kind
 * at a time. Sets and deletes change the map at once and raise the unflushed count. A flush moves
 * no data: it zeroes that count and adds one to the flush count.
 */
#include "engine/platform/MemorySettingsStore.h"

namespace engine {

std::string MemorySettingsStore::getString(std::string_view key, std::string_view fallback) const {
  const auto it = values_.find(key);
  if (it == values_.end())
    return std::string(fallback);
  // Null when the key holds an integer, so a value of the wrong kind reads like an absent key.
  const auto* text = std::get_if<std::string>(&it->second);
  return text ? *text : std::string(fallback);
}

std::int64_t MemorySettingsStore::getInt(std::string_view key, std::int64_t fallback) const {
  const auto it = values_.find(key);
  if (it == values_.end())
    return fallback;
  const auto* number = std::get_if<std::int64_t>(&it->second);
  return number ? *number : fallback;
}

bool MemorySettingsStore::hasKey(std::string_view key) const {
  return values_.contains(key);
}

void MemorySettingsStore::setString(std::string_view key, std::string_view value) {
  values_.insert_or_assign(std::string(key), std::string(value));
  ++unflushedWrites_;
}

void MemorySettingsStore::setInt(std::string_view key, std::int64_t value) {
  values_.insert_or_assign(std::string(key), value);
  ++unflushedWrites_;
}

void MemorySettingsStore::deleteKey(std::string_view key) {
  const auto it = values_.find(key);
  if (it != values_.end())
    values_.erase(it);
  // Counted even when the key was absent, since the call itself is what tests check for.
  ++unflushedWrites_;
}

void MemorySettingsStore::deleteAll() {
  values_.clear();
  ++unflushedWrites_;
}

void MemorySettingsStore::flush() {
  ++flushCount_;
  unflushedWrites_ = 0;
}

}  // namespace engine
