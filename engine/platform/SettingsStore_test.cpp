// The behaviour every settings store shares, run against the real store and the fake alike, so
// the fake cannot drift from the real one.
#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/MemorySettingsStore.h"
#include "engine/platform/SqliteSettingsStore.h"
#include "engine/platform/TestFolder.h"

namespace engine {
namespace {

// Tells the shared tests how to build each store. The general form has no body, so a store added
// to the list without its own specialisation does not compile.
template <typename Store>
struct StoreMaker;

template <>
struct StoreMaker<MemorySettingsStore> {
  std::unique_ptr<SettingsStore> make() { return std::make_unique<MemorySettingsStore>(); }
};

// Holds the folder as a member, so it exists for as long as the maker does.
template <>
struct StoreMaker<SqliteSettingsStore> {
  TestFolder folder;
  std::unique_ptr<SettingsStore> make() {
    return std::make_unique<SqliteSettingsStore>(folder / "settings.db");
  }
};

template <typename Store>
class SettingsStoreTest : public ::testing::Test {
 protected:
  // The order of these two members matters: the maker is built first and destroyed last, so the
  // SQLite store closes, with its last save, while its folder object still exists.
  StoreMaker<Store> maker;
  std::unique_ptr<SettingsStore> store = maker.make();
};

using Stores = ::testing::Types<MemorySettingsStore, SqliteSettingsStore>;
// Runs each TYPED_TEST below once per store in the list.
TYPED_TEST_SUITE(SettingsStoreTest, Stores);

TYPED_TEST(SettingsStoreTest, AbsentKeysGiveTheDefault) {
  // The base class depends on the template parameter, so the member is reachable only through
  // this.
  auto& store = *this->store;
  EXPECT_EQ(store.getString("typeUser"), "");
  EXPECT_EQ(store.getString("purchasedData", "{}"), "{}");
  EXPECT_EQ(store.getInt("gender"), 0);
  EXPECT_EQ(store.getInt("GiftCardsCount", 7), 7);
  EXPECT_FALSE(store.hasKey("typeUser"));
}

// Text that looks like a number is the telling case: "42" must come back as text and must not be
// readable as the integer 42.
TYPED_TEST(SettingsStoreTest, TextAndIntegerValuesAreKeptApart) {
  auto& store = *this->store;
  store.setString("accessToken", "42");
  store.setInt("gender", 1);
  EXPECT_EQ(store.getString("accessToken"), "42");
  EXPECT_EQ(store.getInt("accessToken", -1), -1);
  EXPECT_EQ(store.getInt("gender"), 1);
  EXPECT_EQ(store.getString("gender", "fallback"), "fallback");
  EXPECT_TRUE(store.hasKey("gender"));

  // A key holds one value; the last write decides its kind.
  store.setInt("accessToken", 9);
  EXPECT_EQ(store.getInt("accessToken"), 9);
  EXPECT_EQ(store.getString("accessToken", "none"), "none");
}

TYPED_TEST(SettingsStoreTest, KeepsEmptyLongAndOddValuesExactly) {
  auto& store = *this->store;
  // The explicit length keeps all three characters; built from the literal alone, the string would
  // stop at the NUL.
  const std::string withNul("a\0b", 3);
  const std::string big(100000, 'x');
  store.setString("empty", "");
  store.setString("nul", withNul);
  store.setString("big", big);
  store.setString("", "empty key");
  store.setInt("min", INT64_MIN);
  store.flush();
  // An empty text is a stored value, so the key exists and the fallback is not used.
  EXPECT_TRUE(store.hasKey("empty"));
  EXPECT_EQ(store.getString("empty", "fallback"), "");
  EXPECT_EQ(store.getString("nul"), withNul);
  EXPECT_EQ(store.getString("big"), big);
  EXPECT_EQ(store.getString(""), "empty key");
  EXPECT_EQ(store.getInt("min"), INT64_MIN);
}

TYPED_TEST(SettingsStoreTest, DeletesOneKeyOrAll) {
  auto& store = *this->store;
  store.setString("purchasedData", "{\"a\":1}");
  store.setString("savedTickets", "{}");
  store.setInt("LMNotificationIndex", 3);
  store.deleteKey("purchasedData");
  // Deleting a key that was never set must pass quietly and leave the others alone.
  store.deleteKey("never-set");
  EXPECT_FALSE(store.hasKey("purchasedData"));
  EXPECT_EQ(store.getString("purchasedData", "{}"), "{}");
  EXPECT_TRUE(store.hasKey("savedTickets"));

  store.deleteAll();
  store.flush();
  EXPECT_FALSE(store.hasKey("savedTickets"));
  EXPECT_FALSE(store.hasKey("LMNotificationIndex"));
  // A store that was emptied must still take new writes.
  store.setInt("LMNotificationIndex", 1);
  EXPECT_EQ(store.getInt("LMNotificationIndex"), 1);
}

// Setting and then deleting the same key counts as two, though the map ends up empty: the counter
// follows calls, not keys that differ.
TEST(MemorySettingsStoreTest, CountsFlushesAndUnflushedWrites) {
  MemorySettingsStore store;
  store.setString("a", "1");
  store.deleteKey("a");
  EXPECT_EQ(store.unflushedWrites(), 2);
  store.flush();
  EXPECT_EQ(store.unflushedWrites(), 0);
  EXPECT_EQ(store.flushCount(), 1);
}

}  // namespace
}  // namespace engine
