/*
 * Opening prepares the file, sets up the connection and table, prepares two statements and loads
 * the rows into a map. Reads use that map alone. Writes change it and also record the last change
 * per key in a second map, which save replays in one transaction and clears after the commit. A
 * failed save keeps that second map and starts a pause, which flush respects and the destructor
 * ignores. SettingsStoreError leaves the constructor when opening fails, but save catches it.
 */
#include "engine/platform/SqliteSettingsStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <variant>

#include "engine/platform/DataFolder.h"
#include "engine/platform/SettingsStoreError.h"

namespace engine {
namespace {

using Value = std::variant<std::string, std::int64_t>;

// An empty string_view may carry a null pointer, which SQLite would bind as NULL, not as "".
void bindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the text, so the view need not outlive this call. The
  // explicit size keeps embedded NULs.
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
  // The mode applies only when the file is created, hence the check below for one that already
  // exists: 0644 & 077 is 044, not zero, so it becomes 0600. O_NOFOLLOW refuses a symbolic link as
  // the file.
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

// Owns one prepared statement and turns SQLite's error codes into SettingsStoreError. It cannot be
// copied, as two owners would finalize the same statement. The file name is held by reference and
// must outlive it.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql, const std::string& file) : file_(file) {
    // On failure SQLite leaves stmt_ null, so throwing here leaks nothing although the destructor
    // does not run.
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr) != SQLITE_OK) {
      throw SettingsStoreError("settings store " + file + ": " + sqlite3_errmsg(db));
    }
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // Resets and binds the key as the first parameter.
  Statement& start(std::string_view key) {
    // The reset comes first because SQLite refuses new bindings while a statement is part-way
    // through. A reset keeps the old bindings, so they are cleared separately.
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
    // Copied before the reset, since the text belongs to the connection and later calls may
    // replace it.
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

// The state behind the store: the connection, the values that reads see, and the changes still to
// be saved.
struct SqliteSettingsStore::Database {
  Database(const std::filesystem::path& path, SqliteSettingsOptions opts)
      : file(path.string()), options(std::move(opts)) {
    // Must come before the open, whose flags do not include SQLITE_OPEN_CREATE: the file has to
    // exist by then. SQLite takes an empty file as an empty database.
    preparePrivateFile(path);
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(file.c_str(), &handle, flags, nullptr) != SQLITE_OK) {
      // A failed open usually still gives a handle, which holds the message and must be closed. It
      // is null when SQLite could not allocate one.
      const std::string message = handle ? sqlite3_errmsg(handle) : "out of memory";
      sqlite3_close(handle);
      throw SettingsStoreError("cannot open settings store " + file + ": " + message);
    }
    try {
      // Set first, so that the statements below also wait for a lock instead of failing at once.
      sqlite3_busy_timeout(handle, static_cast<int>(options.busyTimeout.count()));
      exec("PRAGMA journal_mode=WAL");
      exec("PRAGMA synchronous=FULL");
      exec(kSchema);
      // Prepared after the schema, since preparing fails while the table is missing. Built in
      // place because a Statement cannot be moved.
      upsert.emplace(handle,
                     "INSERT INTO settings (key, value) VALUES (?1, ?2)"
                     " ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                     file);
      remove.emplace(handle, "DELETE FROM settings WHERE key = ?1", file);
      load();
    } catch (...) {
      // The destructor does not run when the constructor throws, so the connection is closed here.
      close();
      throw;
    }
  }
  ~Database() { close(); }

  void close() {
    // The statements go first: sqlite3_close refuses to close a connection that still has prepared
    // statements.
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

  // Only text and integer values are ever written; anything else is not ours and reads as absent.
  void load() {
    Statement all(handle, "SELECT key, value FROM settings", file);
    while (all.step()) {
      sqlite3_stmt* row = all.get();
      const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
      if (!key)
        continue;
      // The byte count keeps a key with an embedded NUL whole; the pointer alone would end at the
      // first NUL.
      std::string name(key, static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
      if (sqlite3_column_type(row, 1) == SQLITE_INTEGER) {
        values.insert_or_assign(std::move(name), sqlite3_column_int64(row, 1));
      } else if (sqlite3_column_type(row, 1) == SQLITE_TEXT) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
        const auto size = static_cast<std::size_t>(sqlite3_column_bytes(row, 1));
        values.insert_or_assign(std::move(name), text ? std::string(text, size) : std::string());
      }
    }
  }

  const Value* find(std::string_view key) const {
    const auto it = values.find(key);
    return it == values.end() ? nullptr : &it->second;
  }

  void write(std::string_view key, Value value) {
    // The value is copied here and moved on the next line, so the order matters. Writing 1 and
    // then 2 to a key leaves one change to save, the 2.
    values.insert_or_assign(std::string(key), value);
    changes.insert_or_assign(std::string(key), std::move(value));
  }

  void erase(std::string_view key) {
    if (const auto it = values.find(key); it != values.end())
      values.erase(it);
    // Recorded as nullopt rather than dropped from changes, because the saved table may still hold
    // a row for this key.
    changes.insert_or_assign(std::string(key), std::nullopt);
  }

  void eraseAll() {
    values.clear();
    // Earlier changes no longer matter once the table is to be emptied. Set a, delete all, set b
    // is saved as an emptying followed by one upsert of b.
    changes.clear();
    clearFirst = true;
  }

  // clearFirst counts by itself, since deleteAll leaves changes empty.
  bool unsaved() const { return clearFirst || !changes.empty(); }

  // One transaction with every unsaved write; on failure nothing of it lands and all of it stays.
  bool save(bool evenWhileWaiting) {
    if (!unsaved())
      return true;
    // With a pause of 2000 ms, a save that failed at 10 s makes a flush at 11 s return at once,
    // while one at 12 s tries again.
    if (failing && !evenWhileWaiting && std::chrono::steady_clock::now() < retryAt)
      return false;
    try {
      // Takes the write lock at the start, so a locked file fails here after the busy timeout,
      // before any row is touched.
      exec("BEGIN IMMEDIATE");
      // Must run before the loop, or it would delete the values written after deleteAll.
      if (clearFirst)
        exec("DELETE FROM settings");
      for (const auto& [key, change] : changes) {
        if (!change) {
          remove->start(key).run();
          continue;
        }
        auto& statement = upsert->start(key);
        // start has bound the key as parameter 1. The kind held in the variant decides how
        // parameter 2 is bound, and so which kind load finds later.
        if (const auto* text = std::get_if<std::string>(&*change))
          bindText(statement.get(), 2, *text);
        else
          sqlite3_bind_int64(statement.get(), 2, std::get<std::int64_t>(*change));
        statement.run();
      }
      exec("COMMIT");
    } catch (const SettingsStoreError& e) {
      // Autocommit is off only while a transaction is open. If BEGIN failed, or SQLite has already
      // rolled back by itself, there is nothing to undo.
      if (!sqlite3_get_autocommit(handle))
        sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
      // Only the first failure in a row is told.
      if (!failing)
        tell(std::string("settings not saved, kept for the next try: ") + e.what());
      failing = true;
      // Measured after the attempt, so time spent waiting for the lock does not use up the pause.
      retryAt = std::chrono::steady_clock::now() + options.retryAfter;
      return false;
    }
    // Reached only after COMMIT succeeded; clearing any earlier would lose the writes if it
    // failed.
    changes.clear();
    clearFirst = false;
    if (failing)
      tell("settings saved again in " + file);
    failing = false;
    return true;
  }

  void tell(const std::string& text) const {
    if (options.report)
      options.report(text);
    else
      std::fprintf(stderr, "lottamo: %s\n", text.c_str());
  }

  // Declared before the statements, which keep a reference to it for their messages.
  std::string file;
  SqliteSettingsOptions options;
  sqlite3* handle = nullptr;
  std::optional<Statement> upsert;
  std::optional<Statement> remove;

  std::map<std::string, Value, std::less<>> values;  // what reads see
  // Writes not saved yet, in key order: a value, or nullopt for a deletion. clearFirst: the
  // saved store is emptied before they apply.
  std::map<std::string, std::optional<Value>, std::less<>> changes;
  bool clearFirst = false;
  // Set from a failed save until one succeeds; retryAt has a meaning only while this is true.
  bool failing = false;
  std::chrono::steady_clock::time_point retryAt{};
};

SqliteSettingsStore::SqliteSettingsStore(const std::filesystem::path& file,
                                         SqliteSettingsOptions options)
    : db_(std::make_unique<Database>(file, std::move(options))) {}

SqliteSettingsStore::SqliteSettingsStore(const DataFolder& folder, SqliteSettingsOptions options)
    : SqliteSettingsStore(folder.pathOf(kFileName), std::move(options)) {}

// The last chance to save, so the pause after a failure is ignored. After this the changes exist
// nowhere, hence the separate message.
SqliteSettingsStore::~SqliteSettingsStore() {
  if (!db_->save(/*evenWhileWaiting=*/true))
    db_->tell("settings lost on close: the store could not be written");
}

std::string SqliteSettingsStore::getString(std::string_view key, std::string_view fallback) const {
  // get_if gives null for a null pointer as well as for the other kind, so an absent key and an
  // integer value both end in the fallback.
  const auto* text = std::get_if<std::string>(db_->find(key));
  return text ? *text : std::string(fallback);
}

std::int64_t SqliteSettingsStore::getInt(std::string_view key, std::int64_t fallback) const {
  const auto* number = std::get_if<std::int64_t>(db_->find(key));
  return number ? *number : fallback;
}

bool SqliteSettingsStore::hasKey(std::string_view key) const {
  return db_->find(key) != nullptr;
}

void SqliteSettingsStore::setString(std::string_view key, std::string_view value) {
  db_->write(key, std::string(value));
}

void SqliteSettingsStore::setInt(std::string_view key, std::int64_t value) {
  db_->write(key, value);
}

void SqliteSettingsStore::deleteKey(std::string_view key) {
  db_->erase(key);
}

void SqliteSettingsStore::deleteAll() {
  db_->eraseAll();
}

void SqliteSettingsStore::flush() {
  // The result can be ignored: after a failure the writes stay in changes for a later flush.
  db_->save(/*evenWhileWaiting=*/false);
}

bool SqliteSettingsStore::hasUnsavedWrites() const {
  return db_->unsaved();
}

}  // namespace engine
