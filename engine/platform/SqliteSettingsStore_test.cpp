/*
 * Exercises the settings store through reopening, a locked file, a full disk and a sudden kill.
 * Where durability matters, a second store opened on the same file is the judge, since the first
 * one would also answer from memory. WriteLock blocks saves from a second SQLite connection, and
 * Reports collects what the store says about them. The last two tests fork a child, because a file
 * size limit or SIGKILL would otherwise hit the test process itself, and the child sends its
 * progress back over a pipe.
 */
#include "engine/platform/SqliteSettingsStore.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/platform/DataFolder.h"
#include "engine/platform/SettingsStoreError.h"
#include "engine/platform/TestFolder.h"

namespace engine {
namespace {

// Masks off the file type bits, so a regular file gives 0600 and not 0100600. If stat fails, the
// zeroed struct yields 0 and the failure is recorded with the path.
mode_t modeOf(const std::filesystem::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

TEST(SqliteSettingsStoreTest, ValuesSurviveCloseAndReopen) {
  TestFolder temp;
  const auto file = temp / "settings.db";
  {
    SqliteSettingsStore store(file);
    store.setString("accessToken", "abc");
    store.setInt("gender", 1);
    store.flush();
    store.setString("typeUser", "GUEST");  // not flushed: committed on close
    // The flush has already committed this key, so closing must commit a removal as well as a new
    // value.
    store.deleteKey("accessToken");
  }
  SqliteSettingsStore reopened(file);
  EXPECT_FALSE(reopened.hasKey("accessToken"));
  EXPECT_EQ(reopened.getInt("gender"), 1);
  EXPECT_EQ(reopened.getString("typeUser"), "GUEST");
  // The value was stored as an integer, so reading it as a string gives the caller's default and
  // not "1".
  EXPECT_EQ(reopened.getString("gender", "kind kept"), "kind kept");
}

TEST(SqliteSettingsStoreTest, LivesPrivatelyInTheDataFolder) {
  TestFolder temp;
  const DataFolder folder(temp / "data");
  ::umask(022);
  {
    SqliteSettingsStore store(folder);
    store.setString("a", "b");
    store.flush();
    // Under umask 022 an ordinary new file would be readable by others (0666 becomes 0644), so
    // 0600 shows that the mode was narrowed on purpose.
    EXPECT_EQ(modeOf(temp / "data/settings.db"), 0600u);
    // The write-ahead log holds the data too until it is checkpointed.
    EXPECT_EQ(modeOf(temp / "data/settings.db-wal"), 0600u);
  }
  ::chmod((temp / "data/settings.db").c_str(), 0644);
  // The file was widened to 0644 while no store was open. Opening must narrow an existing file
  // too, not just one it creates, and keep its contents.
  SqliteSettingsStore reopened(folder);
  EXPECT_EQ(modeOf(temp / "data/settings.db"), 0600u);
  EXPECT_EQ(reopened.getString("a"), "b");
}

TEST(SqliteSettingsStoreTest, RefusesAFileThatIsNotAStore) {
  TestFolder temp;
  std::ofstream(temp / "settings.db") << "this is not a database, just some text that is long "
                                         "enough to fill a header of one hundred bytes or so....";
  EXPECT_THROW(SqliteSettingsStore(temp / "settings.db"), SettingsStoreError);
  // A missing parent folder is an error of the same type; the store does not create it.
  EXPECT_THROW(SqliteSettingsStore(temp / "missing-folder/settings.db"), SettingsStoreError);
}

// Another process's connection to the same file, holding its write lock while it lives.
class WriteLock {
 public:
  // IMMEDIATE takes the write lock at once. A plain BEGIN would wait for the first write and leave
  // the store free to save.
  explicit WriteLock(const std::filesystem::path& file) {
    EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  ~WriteLock() {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
  }

 private:
  sqlite3* db_ = nullptr;
};

// The report callback captures this object's address, so a Reports must stay in place and outlive
// the store using it; the tests declare it first for that reason. The short busy timeout keeps
// each blocked save to about 20 ms, and a zero retryAfter lets every flush try again.
struct Reports {
  std::vector<std::string> lines;
  SqliteSettingsOptions options(std::chrono::milliseconds retryAfter = {}) {
    return {.report = [this](std::string_view line) { lines.emplace_back(line); },
            .busyTimeout = std::chrono::milliseconds(20),
            .retryAfter = retryAfter};
  }
};

TEST(SqliteSettingsStoreTest, ALockedFileKeepsWritesInMemoryUntilASaveWorks) {
  TestFolder temp;
  const auto file = temp / "settings.db";
  Reports reports;
  SqliteSettingsStore store(file, reports.options());
  store.setString("accessToken", "old");
  store.setString("typeUser", "GUEST");
  // Puts the old values on disk, so the changes under the lock cover an overwrite, a removal and a
  // new key.
  store.flush();
  ASSERT_FALSE(store.hasUnsavedWrites());
  {
    WriteLock other(file);
    store.setString("accessToken", "new");
    store.deleteKey("typeUser");
    store.setInt("gender", 1);
    // With no retry wait each of these flushes meets the lock, yet only the first failure may add
    // a line.
    for (int i = 0; i < 3; ++i)
      EXPECT_NO_THROW(store.flush());
    EXPECT_TRUE(store.hasUnsavedWrites());
    // The process goes on with what it wrote.
    EXPECT_EQ(store.getString("accessToken"), "new");
    EXPECT_FALSE(store.hasKey("typeUser"));
    EXPECT_EQ(store.getInt("gender"), 1);
    ASSERT_EQ(reports.lines.size(), 1u) << "told once, not on every flush";
    EXPECT_NE(reports.lines[0].find("not saved"), std::string::npos) << reports.lines[0];
  }
  // The lock went with the block above, so this one flush must write the whole backlog and report
  // the recovery.
  store.flush();
  EXPECT_FALSE(store.hasUnsavedWrites());
  ASSERT_EQ(reports.lines.size(), 2u);
  EXPECT_NE(reports.lines[1].find("saved again"), std::string::npos) << reports.lines[1];

  SqliteSettingsStore reopened(file);
  EXPECT_EQ(reopened.getString("accessToken"), "new");
  EXPECT_FALSE(reopened.hasKey("typeUser"));
  EXPECT_EQ(reopened.getInt("gender"), 1);
}

TEST(SqliteSettingsStoreTest, AfterAFailedSaveFlushesWaitBeforeTryingAgain) {
  TestFolder temp;
  const auto file = temp / "settings.db";
  Reports reports;
  // With an hour's wait, only the first failing flush can touch the file during the test.
  SqliteSettingsStore store(file, reports.options(std::chrono::hours(1)));
  {
    WriteLock other(file);
    store.setString("a", "1");
    store.flush();
  }
  // Within the wait nothing is tried, though the lock is gone; closing tries regardless.
  store.setString("b", "2");
  store.flush();
  EXPECT_TRUE(store.hasUnsavedWrites());
  // A flush skipped because of the wait is not reported as another failure.
  EXPECT_EQ(reports.lines.size(), 1u);
  {
    // Opened while the first store still holds both values unsaved; a missing key proves that the
    // second flush did not write.
    SqliteSettingsStore meanwhile(file);
    EXPECT_FALSE(meanwhile.hasKey("a"));
  }
}

TEST(SqliteSettingsStoreTest, ClosingWhileLockedReportsTheLossAndDoesNotThrow) {
  TestFolder temp;
  const auto file = temp / "settings.db";
  Reports reports;
  {
    SqliteSettingsStore saved(file);
    saved.setString("accessToken", "kept");
  }
  {
    WriteLock other(file);
    // Held by pointer so that reset() closes the store inside the expectation, while the other
    // connection still has the lock.
    auto store = std::make_unique<SqliteSettingsStore>(file, reports.options());
    store->deleteAll();
    store->setString("late", "x");
    EXPECT_NO_THROW(store.reset());
  }
  ASSERT_EQ(reports.lines.size(), 2u);
  EXPECT_NE(reports.lines[1].find("lost on close"), std::string::npos) << reports.lines[1];
  SqliteSettingsStore reopened(file);
  // Neither half of the lost change may show: the deletion did not reach the file, and neither did
  // the new key.
  EXPECT_EQ(reopened.getString("accessToken"), "kept");
  EXPECT_FALSE(reopened.hasKey("late"));
}

// In a child limited to a file size the store soon outgrows, as on a full disk: the child
// reports how its saves went and exits 0 when none threw.
[[noreturn]] void writeIntoAFullDisk(const std::filesystem::path& file, int reportFd) {
  // The child must end through _exit on every path. Returning or letting an exception out would
  // carry on with the parent's tests in the copied process.
  try {
    ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG instead
    std::vector<std::string> told;
    SqliteSettingsStore store(file, {.report = [&](std::string_view t) { told.emplace_back(t); },
                                     .busyTimeout = std::chrono::milliseconds(20),
                                     .retryAfter = {}});
    // Set after the store is open, so opening succeeds. The loop writes 64 values of 16 KiB, 1 MiB
    // in all, which cannot fit in a file capped at 256 KiB.
    const rlimit limit{256 * 1024, RLIM_INFINITY};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    for (int i = 0; i < 64; ++i) {
      store.setString("big" + std::to_string(i), std::string(16 * 1024, 'x'));
      store.flush();
    }
    // Judged before the store closes, since closing with unsaved writes reports a line of its own
    // and would upset the count of one.
    const bool kept = store.hasUnsavedWrites() && store.getString("big63").size() == 16 * 1024;
    const char result = told.size() == 1 && kept ? 'k' : 'n';
    if (::write(reportFd, &result, 1) != 1)
      ::_exit(3);
  } catch (...) {
    ::_exit(2);
  }
  ::_exit(0);
}

TEST(SqliteSettingsStoreTest, AFullDiskFailsSavesWithoutThrowingOrDamagingTheStore) {
  TestFolder temp;
  const auto file = temp / "settings.db";
  {
    SqliteSettingsStore store(file);
    store.setString("accessToken", "before");
    store.flush();
  }
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(pipeFds[0]);
    writeIntoAFullDisk(file, pipeFds[1]);
  }
  ::close(pipeFds[1]);
  char result = 0;
  // Waits for the child to write or end. The parent has closed its own write end, so a child that
  // dies early gives end of file here and not a hang.
  const bool reported = ::read(pipeFds[0], &result, 1) == 1;
  ::close(pipeFds[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "2: a save threw";
  ASSERT_TRUE(reported);
  EXPECT_EQ(result, 'k') << "writes kept in memory and the failure told once";

  // The limit applied to the child alone, so the parent can show that the file still opens, keeps
  // its old value and takes new writes.
  SqliteSettingsStore reopened(file);
  EXPECT_EQ(reopened.getString("accessToken"), "before");
  reopened.setString("after", "y");
  reopened.flush();
  EXPECT_FALSE(reopened.hasUnsavedWrites());
}

// The child writes a fresh key per round and step, flushes, then reports the step on the pipe.
[[noreturn]] void writeUntilKilled(const std::filesystem::path& file, int round, int reportFd) {
  try {
    SqliteSettingsStore store(file);
    // Has no end condition: the loop stops by the kill, a failed report or an exception.
    for (std::int64_t step = 0;; ++step) {
      const auto key = "r" + std::to_string(round) + "-" + std::to_string(step);
      // The length follows from the step, so the parent can rebuild the value: step 650 gives 200
      // + 50 = 250 characters.
      store.setString(key, std::string(200 + step % 300, 'v'));
      store.setInt("round" + std::to_string(round), step);
      store.flush();
      // Must come after the flush, because the parent treats each reported step as saved.
      if (::write(reportFd, &step, sizeof step) != sizeof step)
        ::_exit(3);
    }
  } catch (...) {
    ::_exit(2);
  }
}

// Reads one report, waiting at most until the deadline so a stuck child fails the test.
bool readReport(int fd, std::int64_t& step, std::chrono::steady_clock::time_point deadline) {
  // The deadline is a fixed moment shared by all reads of a round, so many slow reports cannot add
  // up to a longer wait.
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      deadline - std::chrono::steady_clock::now());
  pollfd pending{fd, POLLIN, 0};
  // The time left is checked first because poll takes a negative timeout as no limit. When the
  // child has closed the pipe, poll returns at once and the read below comes up short, which also
  // gives false.
  if (left.count() <= 0 || ::poll(&pending, 1, static_cast<int>(left.count())) <= 0)
    return false;
  return ::read(fd, &step, sizeof step) == sizeof step;
}

TEST(SqliteSettingsStoreTest, AKillDuringWritesKeepsEveryFlushedValue) {
  TestFolder temp;
  const auto file = temp / "settings.db";
  std::random_device seedSource;
  const unsigned seed = seedSource();
  // Prints the seed with any failure, so the same kill counts can be drawn again.
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> reportsBeforeKill(1, 400);

  // All rounds share one file, so each later child opens what a killed one left behind. The round
  // number in the keys keeps their values apart.
  for (int round = 0; round < 6; ++round) {
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeFds[0]);
      writeUntilKilled(file, round, pipeFds[1]);
    }
    ::close(pipeFds[1]);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    const int killAfter = reportsBeforeKill(random);
    std::vector<std::int64_t> reported;
    std::int64_t step = 0;
    while (static_cast<int>(reported.size()) < killAfter && readReport(pipeFds[0], step, deadline))
      reported.push_back(step);
    ::kill(child, SIGKILL);
    // Reports already in the pipe were flushed before the kill too.
    while (::read(pipeFds[0], &step, sizeof step) == sizeof step)
      reported.push_back(step);
    ::close(pipeFds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child ended by itself with " << WEXITSTATUS(status);
    // The count drawn is at least 1, so passing this also guarantees that reported.back() below
    // has an element.
    ASSERT_GE(static_cast<int>(reported.size()), killAfter) << "child stalled";

    SqliteSettingsStore reopened(file);
    for (const auto flushed : reported) {
      const auto key = "r" + std::to_string(round) + "-" + std::to_string(flushed);
      ASSERT_EQ(reopened.getString(key), std::string(200 + flushed % 300, 'v')) << key;
    }
    // The child may have flushed one more step than it managed to report, so the counter can be
    // ahead of the last report but not behind it.
    EXPECT_GE(reopened.getInt("round" + std::to_string(round), -1), reported.back());
  }
}

}  // namespace
}  // namespace engine
