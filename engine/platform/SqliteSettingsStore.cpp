#include "engine/platform/SqliteSettingsStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "engine/platform/DataFolder.h"
#include "engine/platform/SettingsStoreError.h"

namespace engine {
namespace {

// An empty string_view may carry a null pointer, which SQLite would bind as NULL, not as "".
void bindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  sqlite3_bind_text64(stmt, index, text.empty() ? "" : text.data(), text.size(), SQLITE_TRANSIENT,
                      SQLITE_UTF8);
}

// STRICT with an ANY column keeps each value exactly as bound: text stays text ("42" too) and
// integers stay integers, which is what keeps the two kinds apart.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS settings ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " value ANY NOT NULL"
    ") STRICT, WITHOUT ROWID";

// Creates the file 0600 before SQLite sees it (SQLite would use the umask), and tightens an
// existing looser file. SQLite gives its -wal and -shm files the mode of the database file.
void preparePrivateFile(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    throw SettingsStoreError("cannot open settings store " + file.string() + ": " +
                             std::strerror(errno));
  }
  struct stat info {};
  if (::fstat(fd, &info) == 0 && (info.st_mode & 077) != 0)
    ::fchmod(fd, 0600);
  ::close(fd);
}

class Statement {
 public:
  Statement(sqlite3* db, const char* sql, const std::string& file) : file_(file) {
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr) != SQLITE_OK) {
      throw SettingsStoreError("settings store " + file + ": " + sqlite3_errmsg(db));
    }
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // Resets and binds the key as the first parameter.
  Statement& start(std::string_view key) {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    bindText(stmt_, 1, key);
    return *this;
  }
  sqlite3_stmt* get() { return stmt_; }
  // One step; true when a row is ready.
  bool step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
      return true;
    if (rc == SQLITE_DONE)
      return false;
    const std::string message = sqlite3_errmsg(sqlite3_db_handle(stmt_));
    sqlite3_reset(stmt_);
    throw SettingsStoreError("settings store " + file_ + ": " + message);
  }
  void run() {
    step();
    sqlite3_reset(stmt_);
  }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  const std::string& file_;
};

}  // namespace

struct SqliteSettingsStore::Database {
  explicit Database(const std::filesystem::path& path) : file(path.string()) {
    preparePrivateFile(path);
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(file.c_str(), &handle, flags, nullptr) != SQLITE_OK) {
      const std::string message = handle ? sqlite3_errmsg(handle) : "out of memory";
      sqlite3_close(handle);
      throw SettingsStoreError("cannot open settings store " + file + ": " + message);
    }
    try {
      exec("PRAGMA journal_mode=WAL");
      exec("PRAGMA synchronous=FULL");
      exec("PRAGMA busy_timeout=5000");
      exec(kSchema);
      select.emplace(handle, "SELECT value FROM settings WHERE key = ?1", file);
      upsert.emplace(handle,
                     "INSERT INTO settings (key, value) VALUES (?1, ?2)"
                     " ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                     file);
      remove.emplace(handle, "DELETE FROM settings WHERE key = ?1", file);
    } catch (...) {
      close();
      throw;
    }
  }
  ~Database() { close(); }

  void close() {
    select.reset();
    upsert.reset();
    remove.reset();
    sqlite3_close(handle);
    handle = nullptr;
  }

  void exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(handle, sql, nullptr, nullptr, &error) != SQLITE_OK) {
      const std::string message = error ? error : sqlite3_errmsg(handle);
      sqlite3_free(error);
      throw SettingsStoreError("settings store " + file + ": " + message);
    }
  }

  // Writes join the open transaction, or open one; flush commits it.
  void beginWrite() {
    if (sqlite3_get_autocommit(handle))
      exec("BEGIN IMMEDIATE");
  }
  void commit() {
    if (!sqlite3_get_autocommit(handle))
      exec("COMMIT");
  }

  std::string file;
  sqlite3* handle = nullptr;
  std::optional<Statement> select;
  std::optional<Statement> upsert;
  std::optional<Statement> remove;
};

SqliteSettingsStore::SqliteSettingsStore(const std::filesystem::path& file)
    : db_(std::make_unique<Database>(file)) {}

SqliteSettingsStore::SqliteSettingsStore(const DataFolder& folder)
    : SqliteSettingsStore(folder.pathOf(kFileName)) {}

SqliteSettingsStore::~SqliteSettingsStore() {
  try {
    db_->commit();
  } catch (const std::exception& e) {
    // A destructor cannot throw; the failure is at least told.
    std::fprintf(stderr, "lottamo: settings not saved on close: %s\n", e.what());
  }
}

std::string SqliteSettingsStore::getString(std::string_view key, std::string_view fallback) const {
  auto& select = db_->select->start(key);
  std::string result(fallback);
  if (select.step() && sqlite3_column_type(select.get(), 0) == SQLITE_TEXT) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
    const auto size = static_cast<std::size_t>(sqlite3_column_bytes(select.get(), 0));
    result = text ? std::string(text, size) : std::string();
  }
  sqlite3_reset(select.get());
  return result;
}

std::int64_t SqliteSettingsStore::getInt(std::string_view key, std::int64_t fallback) const {
  auto& select = db_->select->start(key);
  std::int64_t result = fallback;
  if (select.step() && sqlite3_column_type(select.get(), 0) == SQLITE_INTEGER) {
    result = sqlite3_column_int64(select.get(), 0);
  }
  sqlite3_reset(select.get());
  return result;
}

bool SqliteSettingsStore::hasKey(std::string_view key) const {
  auto& select = db_->select->start(key);
  const bool found = select.step();
  sqlite3_reset(select.get());
  return found;
}

void SqliteSettingsStore::setString(std::string_view key, std::string_view value) {
  db_->beginWrite();
  auto& upsert = db_->upsert->start(key);
  bindText(upsert.get(), 2, value);
  upsert.run();
}

void SqliteSettingsStore::setInt(std::string_view key, std::int64_t value) {
  db_->beginWrite();
  auto& upsert = db_->upsert->start(key);
  sqlite3_bind_int64(upsert.get(), 2, value);
  upsert.run();
}

void SqliteSettingsStore::deleteKey(std::string_view key) {
  db_->beginWrite();
  db_->remove->start(key).run();
}

void SqliteSettingsStore::deleteAll() {
  db_->beginWrite();
  db_->exec("DELETE FROM settings");
}

void SqliteSettingsStore::flush() {
  db_->commit();
}

}  // namespace engine
