#pragma once
// The persistent key-value settings store: text and integer values per key, a default on
// absence. Main thread only. Every write is durable once flush() returns.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;

  virtual std::string getString(std::string_view key, std::string_view fallback = "") const = 0;
  virtual std::int64_t getInt(std::string_view key, std::int64_t fallback = 0) const = 0;
  virtual bool hasKey(std::string_view key) const = 0;
  virtual void setString(std::string_view key, std::string_view value) = 0;
  virtual void setInt(std::string_view key, std::int64_t value) = 0;
  virtual void deleteKey(std::string_view key) = 0;
  virtual void deleteAll() = 0;
  virtual void flush() = 0;
};

}  // namespace engine
