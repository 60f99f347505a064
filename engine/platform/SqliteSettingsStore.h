#pragma once
// The settings store on SQLite, one file "settings.db" in the data folder, created 0600. Writes
// gather in one open transaction that flush() commits; the database runs in WAL mode with
// synchronous=FULL, so a process killed at any moment leaves a store that opens and holds every
// value flushed before, and never a half-written one. Unflushed writes are committed when the
// store closes. Types are kept apart: a text value is not an integer value. Main thread only;
// not for sharing one file between processes.
#include <filesystem>
#include <memory>

#include "engine/platform/SettingsStore.h"

namespace engine {

class DataFolder;

class SqliteSettingsStore final : public SettingsStore {
 public:
  static constexpr const char* kFileName = "settings.db";

  // Throws SettingsStoreError when the file cannot be opened or is not a settings store.
  explicit SqliteSettingsStore(const std::filesystem::path& file);
  explicit SqliteSettingsStore(const DataFolder& folder);
  ~SqliteSettingsStore() override;
  SqliteSettingsStore(const SqliteSettingsStore&) = delete;
  SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

  // Reads and writes throw SettingsStoreError when the database fails.
  std::string getString(std::string_view key, std::string_view fallback = "") const override;
  std::int64_t getInt(std::string_view key, std::int64_t fallback = 0) const override;
  bool hasKey(std::string_view key) const override;
  void setString(std::string_view key, std::string_view value) override;
  void setInt(std::string_view key, std::int64_t value) override;
  void deleteKey(std::string_view key) override;
  void deleteAll() override;
  void flush() override;

 private:
  struct Database;
  std::unique_ptr<Database> db_;
};

}  // namespace engine
