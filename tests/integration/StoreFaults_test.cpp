// A settings store that another process holds locked while the client runs and quits: the
// client goes on with what it wrote, quits without a crash and says so in its log, and what it
// saved before the lock is there at the next start.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <optional>
#include <sstream>

#include "client/records/Prefs.h"
#include "tests/integration/LocalServer.h"
#include "tests/integration/TestClient.h"

namespace lottamo {
namespace {

using namespace std::chrono_literals;
using testsupport::TestClient;

// Another connection to the store's file that holds its write lock while it lives.
class WriteLock {
 public:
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

std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(StoreFaults, ALockedStoreIsToldAndSurvivedUpToTheQuitAndTheSavedSessionStays) {
  testsupport::LocalServer server;
  const auto folder = testsupport::makeTempFolder("lottamo-store") / "data";
  std::string token;
  {
    std::optional<TestClient> client(std::in_place, server.clientSettings(), folder);
    client->launch();
    ASSERT_TRUE(client->signInAsGuest());
    auto& store = *client->context().store;
    token = Prefs::read(store, Prefs::kAccessToken);
    ASSERT_FALSE(token.empty());

    WriteLock other(folder / "settings.db");
    Prefs::write(store, Prefs::kBingoSoundstatus, "N");
    EXPECT_EQ(Prefs::read(store, Prefs::kBingoSoundstatus), "N") << "the client reads its writes";
    client->runFor(1s);
    EXPECT_TRUE(client->isShown("MainCanvas/GameLobby"));
    // The quit notice writes too; none of it may end the process.
    EXPECT_NO_THROW(client.reset());
  }
  const auto log = fileText(folder / "lottamo.log");
  EXPECT_NE(log.find("settings not saved"), std::string::npos);
  EXPECT_NE(log.find("settings lost on close"), std::string::npos);

  TestClient again(server.clientSettings(), folder);
  again.launch();
  ASSERT_TRUE(again.runUntil(
      [&] {
        return again.textOf("MainCanvas/GameLobby/AccountBar/UserName").rfind("Guest", 0) == 0;
      },
      20s, "the lobby without signing in"));
  EXPECT_FALSE(again.isShown("LoginChoice"));
  EXPECT_EQ(Prefs::read(*again.context().store, Prefs::kAccessToken), token);
  std::filesystem::remove_all(folder.parent_path());
}

}  // namespace
}  // namespace lottamo
