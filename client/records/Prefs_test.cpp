/*
 * Checks the typed preference accessors against an in-memory settings store. The tests cover what
 * an empty store reads as, that changes made through Prefs leave no write unflushed, that the raw
 * key names stay fixed, which keys removePreviousPlayerKeys takes away, and that date-times
 * survive the trip through text. Each test builds its own store, so no state passes between them
 * and their order does not matter.
 */
#include "client/records/Prefs.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/platform/ManualDeviceClock.h"
#include "engine/platform/MemorySettingsStore.h"

namespace lottamo {
namespace {

using namespace std::chrono;

TEST(PrefsTest, FreshStoreReadsEveryDefault) {
  const std::map<std::string_view, std::string_view> textDefaults = {
      {"accessToken", ""},
      {"expiryTime", ""},
      {"useremail", ""},
      {"username", ""},
      {"name", ""},
      {"proPicUrl", ""},
      {"typeUser", ""},
      {"clearDataTime", ""},
      {"gameCacheId", ""},
      {"normalGamesString", ""},
      {"realprizeGamesString", ""},
      {"purchasedData", "{}"},
      {"savedTickets", "{}"},
      {"loadingCompletedGames", "{}"},
      {"pendingPurchases", "{}"},
      {"savedDaubs", "{}"},
      {"bingoSoundstatus", "Y"},
      {"DefaultThemeID", ""},
      {"savedWindowTime", ""},
      {"isRatelottamo", ""},
      {"LMNotification", "[]"},
      {"adPlayerId", ""},
  };
  const engine::MemorySettingsStore store;
  // The size check catches an entry left in this table after its preference has gone; the count
  // check below catches a preference that has no entry here.
  ASSERT_EQ(Prefs::kTextPrefs.size(), textDefaults.size());
  for (const TextPref& pref : Prefs::kTextPrefs) {
    // Ends the test on an unknown key, because at() on the next line would throw for it.
    ASSERT_EQ(textDefaults.count(pref.key), 1u) << pref.key;
    EXPECT_EQ(Prefs::read(store, pref), textDefaults.at(pref.key)) << pref.key;
  }
  for (const IntPref& pref : Prefs::kIntPrefs) {
    EXPECT_EQ(Prefs::read(store, pref), 0) << pref.key;
  }
  EXPECT_EQ(Prefs::typeUser(store), "");
  EXPECT_EQ(Prefs::purchasedData(store), "{}");
  // typeUser itself reads as "" here; the guest name is put in by this accessor and is not a
  // stored default.
  EXPECT_EQ(Prefs::typeUserOrGuest(store), "GUEST");
}

TEST(PrefsTest, EveryWriteIsFlushed) {
  engine::MemorySettingsStore store;
  Prefs::setTypeUser(store, "FACEBOOK");
  EXPECT_EQ(store.unflushedWrites(), 0);
  Prefs::setGender(store, 1);
  EXPECT_EQ(store.unflushedWrites(), 0);
  Prefs::remove(store, {"typeUser"});
  EXPECT_EQ(store.unflushedWrites(), 0);
  Prefs::clearAll(store);
  EXPECT_EQ(store.unflushedWrites(), 0);
  // Four calls, four flushes: setTypeUser, setGender, remove and clearAll flush once each and do
  // not leave it to the caller.
  EXPECT_EQ(store.flushCount(), 4);
}

TEST(PrefsTest, WrittenValuesReadBackUnderTheirKeys) {
  engine::MemorySettingsStore store;
  Prefs::setTypeUser(store, "GOOGLE");
  Prefs::setGiftCardsCount(store, 3);
  // Read through the raw store with a literal key, so renaming a key, which would orphan values
  // already saved under the old name, fails here.
  EXPECT_EQ(store.getString("typeUser", ""), "GOOGLE");
  EXPECT_EQ(Prefs::typeUserOrGuest(store), "GOOGLE");
  EXPECT_EQ(store.getInt("GiftCardsCount", 0), 3);
  EXPECT_EQ(Prefs::GiftCardsCount(store), 3);
}

TEST(PrefsTest, PreviousPlayerKeysGoAndTheRestStays) {
  engine::MemorySettingsStore store;
  for (std::string_view key :
       {"purchasedData", "savedTickets", "loadingCompletedGames", "pendingPurchases", "savedDaubs",
        "bingoSoundstatus", "display_name_set", "savedWindowTime", "accessToken", "DefaultThemeID",
        "LMNotification"}) {
    // The value is a mere marker; the test looks at whether the key is present.
    store.setString(key, "x");
  }
  Prefs::setGiftCardsCount(store, 3);
  Prefs::setLMNotificationIndex(store, 2);
  Prefs::removePreviousPlayerKeys(store);
  for (std::string_view gone :
       {"purchasedData", "savedTickets", "loadingCompletedGames", "pendingPurchases", "savedDaubs",
        "bingoSoundstatus", "display_name_set", "savedWindowTime", "GiftCardsCount",
        "LMNotification", "LMNotificationIndex"}) {
    // A read could not tell these apart: a removed savedTickets and one that holds "{}" give the
    // same text.
    EXPECT_FALSE(store.hasKey(gone)) << gone;
  }
  EXPECT_TRUE(store.hasKey("accessToken"));
  EXPECT_TRUE(store.hasKey("DefaultThemeID"));
  EXPECT_EQ(store.unflushedWrites(), 0);
}

TEST(PrefsTest, StoredDateTimesReadBackExactly) {
  engine::MemorySettingsStore store;
  const engine::ManualDeviceClock clock({}, hours{2});
  const LocalTime expiry = local_days{2019y / 12 / 25} + hours{13} + minutes{5} + seconds{9};
  Prefs::setExpiryTime(store, expiry);
  Prefs::setClearDataTime(store, expiry + days{7});
  // The clock is given two hours, yet the text keeps 13:05:09, because the value is already local
  // time and is written without a shift.
  EXPECT_EQ(Prefs::expiryTime(store), "12/25/2019 13:05:09");
  EXPECT_EQ(readStoredDateTime(Prefs::expiryTime(store), clock), expiry);
  // Seven days on is 1 January 2020, so this value also crosses a month and a year.
  EXPECT_EQ(readStoredDateTime(Prefs::clearDataTime(store), clock), expiry + days{7});
}

}  // namespace
}  // namespace lottamo
