#pragma once
// A settings store held in memory, for unit tests of the components that keep state. It behaves
// like the real store (types kept apart, defaults on absence) and counts flushes and unflushed
// writes, so a test can check that a component saves what it changes. Nothing outlives it.
#include <cstdint>
#include <map>
#include <string>
#include <variant>

#include "engine/platform/SettingsStore.h"

namespace engine {

class MemorySettingsStore final : public SettingsStore {
 public:
  std::string getString(std::string_view key, std::string_view fallback = "") const override;
  std::int64_t getInt(std::string_view key, std::int64_t fallback = 0) const override;
  bool hasKey(std::string_view key) const override;
  void setString(std::string_view key, std::string_view value) override;
  void setInt(std::string_view key, std::int64_t value) override;
  void deleteKey(std::string_view key) override;
  void deleteAll() override;
  void flush() override;

  int flushCount() const { return flushCount_; }
  // Writes (sets and deletes) since the last flush.
  int unflushedWrites() const { return unflushedWrites_; }
  std::size_t size() const { return values_.size(); }

 private:
  std::map<std::string, std::variant<std::string, std::int64_t>, std::less<>> values_;
  int flushCount_ = 0;
  int unflushedWrites_ = 0;
};

}  // namespace engine
