/*
 * Both doubles are steered by the test alone: the clock returns what it was built with, and the
 * store shows a write to later reads at once, whether or not it has been flushed. Flushing only
 * moves the two public counters, which a test reads to see whether the code under test saved its
 * changes.
 */
#pragma once
// Test doubles for the records' tests: a device clock with a fixed zone offset and a settings store
// in memory that counts its flushes.
#include <chrono>
#include <map>
#include <string>
#include <variant>

#include "engine/platform/DeviceClock.h"
#include "engine/platform/SettingsStore.h"

namespace lottamo::testing {

class FixedOffsetClock : public engine::DeviceClock {
 public:
  explicit FixedOffsetClock(std::chrono::seconds offset, TimePoint now = {})
      : offset_(offset), now_(now) {}

  TimePoint utcNow() const override { return now_; }
  // The moment asked about is ignored, so there is no daylight-saving change in these tests.
  std::chrono::seconds localOffset(TimePoint) const override { return offset_; }

 private:
  std::chrono::seconds offset_;
  TimePoint now_;
};

class InMemoryStore : public engine::SettingsStore {
 public:
  std::string getString(std::string_view key, std::string_view fallback) const override {
    auto it = values_.find(std::string(key));
    // A key that holds an integer counts as absent for a text read, and the other way round in
    // getInt; std::get on the wrong type would throw.
    if (it == values_.end() || !std::holds_alternative<std::string>(it->second)) {
      return std::string(fallback);
    }
    return std::get<std::string>(it->second);
  }
  std::int64_t getInt(std::string_view key, std::int64_t fallback) const override {
    auto it = values_.find(std::string(key));
    if (it == values_.end() || !std::holds_alternative<std::int64_t>(it->second)) {
      return fallback;
    }
    return std::get<std::int64_t>(it->second);
  }
  bool hasKey(std::string_view key) const override { return values_.count(std::string(key)) > 0; }
  void setString(std::string_view key, std::string_view value) override {
    values_[std::string(key)] = std::string(value);
    ++unflushed;
  }
  void setInt(std::string_view key, std::int64_t value) override {
    values_[std::string(key)] = value;
    ++unflushed;
  }
  void deleteKey(std::string_view key) override {
    // Counted as a change even when the key was not there.
    values_.erase(std::string(key));
    ++unflushed;
  }
  void deleteAll() override {
    values_.clear();
    ++unflushed;
  }
  void flush() override {
    unflushed = 0;
    ++flushes;
  }

  int unflushed = 0;  // changes made since the last flush
  int flushes = 0;

 private:
  std::map<std::string, std::variant<std::string, std::int64_t>> values_;
};

}  // namespace lottamo::testing
