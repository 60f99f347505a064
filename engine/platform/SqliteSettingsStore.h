#pragma once
// The settings store on SQLite, one file "settings.db" in the data folder, created 0600. The whole
// store is read into memory when it opens; reads are answered from there and writes change it at
// once, then wait for flush() to save them in one transaction. The database runs in WAL mode with
// synchronous=FULL, so a process killed at any moment leaves a store that opens and holds every
// value saved before, and never a half-written one. Types are kept apart: a text value is not an
// integer value. Main thread only; not for sharing one file between processes.
//
// A save that fails (the file locked by another process, a full disk) never throws and loses
// nothing: the writes stay in memory, reads still see them, and the next flush tries again. The
// failure is reported once when saving stops working and once when it works again. Unsaved
// writes are tried once more when the store closes.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/platform/SettingsStore.h"

namespace engine {

class DataFolder;

struct SqliteSettingsOptions {
  // Where failures to save are told; empty writes them to stderr.
  std::function<void(std::string_view)> report;
  // How long one save waits for a lock another process holds.
  std::chrono::milliseconds busyTimeout{250};
  // After a failed save, flushes within this time keep their writes in memory without trying, so
  // a store that stays locked does not stall every frame that writes.
  std::chrono::milliseconds retryAfter{2000};
};

class SqliteSettingsStore final : public SettingsStore {
 public:
  static constexpr const char* kFileName = "settings.db";

  // Throws SettingsStoreError when the file cannot be opened, read, or is not a settings store.
  explicit SqliteSettingsStore(const std::filesystem::path& file,
                               SqliteSettingsOptions options = {});
  explicit SqliteSettingsStore(const DataFolder& folder, SqliteSettingsOptions options = {});
  ~SqliteSettingsStore() override;
  SqliteSettingsStore(const SqliteSettingsStore&) = delete;
  SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

  std::string getString(std::string_view key, std::string_view fallback = "") const override;
  std::int64_t getInt(std::string_view key, std::int64_t fallback = 0) const override;
  bool hasKey(std::string_view key) const override;
  void setString(std::string_view key, std::string_view value) override;
  void setInt(std::string_view key, std::int64_t value) override;
  void deleteKey(std::string_view key) override;
  void deleteAll() override;
  // Saves every write made since the last successful save. Never throws.
  void flush() override;

  // True when writes are waiting for a save (none made yet, or the last one failed).
  bool hasUnsavedWrites() const;

 private:
  struct Database;
  std::unique_ptr<Database> db_;
};

}  // namespace engine
