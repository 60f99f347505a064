/*
 * Ties each settings key to its type and default, so that readers of the same key agree on what an
 * absent one means. A key is a TextPref or an IntPref constant, and that type picks the matching
 * read or write overload. The named getters and setters are thin wrappers that pass their constant
 * on. Prefs holds no state: the caller hands in the store each time, const for reads and mutable
 * for changes.
 */
#pragma once
// The catalogue of every key the client keeps in the settings store, each with the default its
// readers use when it is absent, and typed accessors over engine::SettingsStore. Every write here
// is followed by a flush, so a value that was set survives a crash right after.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "client/records/DateTimeText.h"
#include "engine/platform/SettingsStore.h"

namespace lottamo {

// A key with its default for text values. Both views must point at text that outlives the pref;
// the constants below use string literals, so copying a pref by value is cheap and sound.
struct TextPref {
  std::string_view key;
  std::string_view fallback;
};

// The same pairing for integers. Being a separate type, it makes passing text to an integer key a
// compile error.
struct IntPref {
  std::string_view key;
  std::int64_t fallback;
};

// The key strings are what the store is searched by. Changing one, even in its letter case, cuts
// readers off from the value already saved, and they get the fallback instead.
class Prefs {
 public:
  static constexpr TextPref kAccessToken{"accessToken", ""};
  static constexpr TextPref kExpiryTime{"expiryTime", ""};
  static constexpr TextPref kUseremail{"useremail", ""};
  static constexpr TextPref kUsername{"username", ""};
  static constexpr TextPref kName{"name", ""};
  static constexpr TextPref kProPicUrl{"proPicUrl", ""};
  // An absent sign-in type reads as an empty text through typeUser, but as "GUEST" through
  // typeUserOrGuest.
  static constexpr TextPref kTypeUser{"typeUser", ""};
  static constexpr TextPref kClearDataTime{"clearDataTime", ""};
  static constexpr TextPref kGameCacheId{"gameCacheId", ""};
  static constexpr TextPref kNormalGamesString{"normalGamesString", ""};
  static constexpr TextPref kRealprizeGamesString{"realprizeGamesString", ""};
  // The "{}" fallback parses as an empty JSON object, so a first read needs no special case; an
  // empty text would parse as a discarded value. The four keys after this one do the same.
  static constexpr TextPref kPurchasedData{"purchasedData", "{}"};
  static constexpr TextPref kSavedTickets{"savedTickets", "{}"};
  static constexpr TextPref kLoadingCompletedGames{"loadingCompletedGames", "{}"};
  static constexpr TextPref kPendingPurchases{"pendingPurchases", "{}"};
  static constexpr TextPref kSavedDaubs{"savedDaubs", "{}"};
  // Absent means "Y", so deleting this key puts the setting back to "Y".
  static constexpr TextPref kBingoSoundstatus{"bingoSoundstatus", "Y"};
  static constexpr TextPref kDefaultThemeID{"DefaultThemeID", ""};
  static constexpr TextPref kSavedWindowTime{"savedWindowTime", ""};
  static constexpr TextPref kIsRatelottamo{"isRatelottamo", ""};
  // Falls back to an empty JSON array, where the ticket keys fall back to an object.
  static constexpr TextPref kLMNotification{"LMNotification", "[]"};
  // The opaque id the ad service knows this device's player by; made on first use.
  static constexpr TextPref kAdPlayerId{"adPlayerId", ""};
  static constexpr IntPref kGender{"gender", 0};
  static constexpr IntPref kGiftCardsCount{"GiftCardsCount", 0};
  static constexpr IntPref kLMNotificationIndex{"LMNotificationIndex", 0};
  // Never written by this client; deleted with the previous player's keys.
  static constexpr std::string_view kDisplayNameSet = "display_name_set";

  // Must name every TextPref above. The compiler rejects more entries than the size allows, but a
  // constant left out goes unnoticed, and a size raised without an entry leaves a pref with an
  // empty key at the end.
  static constexpr std::array<TextPref, 22> kTextPrefs{kAccessToken,
                                                       kExpiryTime,
                                                       kUseremail,
                                                       kUsername,
                                                       kName,
                                                       kProPicUrl,
                                                       kTypeUser,
                                                       kClearDataTime,
                                                       kGameCacheId,
                                                       kNormalGamesString,
                                                       kRealprizeGamesString,
                                                       kPurchasedData,
                                                       kSavedTickets,
                                                       kLoadingCompletedGames,
                                                       kPendingPurchases,
                                                       kSavedDaubs,
                                                       kBingoSoundstatus,
                                                       kDefaultThemeID,
                                                       kSavedWindowTime,
                                                       kIsRatelottamo,
                                                       kLMNotification,
                                                       kAdPlayerId};
  // The same list for the integer keys, to be extended with each new IntPref.
  static constexpr std::array<IntPref, 3> kIntPrefs{kGender, kGiftCardsCount, kLMNotificationIndex};

  // The overload follows from the constant: read(store, kName) gives a string, read(store,
  // kGender) a 64-bit integer. Both return the pref's fallback when the key is absent.
  static std::string read(const engine::SettingsStore& store, TextPref pref);
  static std::int64_t read(const engine::SettingsStore& store, IntPref pref);
  // Flushes on each call, so a run of setters flushes once per setter.
  static void write(engine::SettingsStore& store, TextPref pref, std::string_view value);
  static void write(engine::SettingsStore& store, IntPref pref, std::int64_t value);
  // Takes bare keys, not prefs, so one call can mix text keys, integer keys and kDisplayNameSet,
  // which has no pref.
  static void remove(engine::SettingsStore& store, std::initializer_list<std::string_view> keys);
  // Empties the whole store, including keys that removePreviousPlayerKeys leaves alone, such as
  // kAdPlayerId and kDefaultThemeID.
  static void clearAll(engine::SettingsStore& store);
  // Drops the previous player's tickets, sound choice, feedback time, waiting scratch cards and
  // notices before another account's keys are written.
  static void removePreviousPlayerKeys(engine::SettingsStore& store);

  // An empty text means no token is stored. The getters from here on follow the same pattern and
  // return their constant's fallback for an absent key.
  static std::string accessToken(const engine::SettingsStore& store) {
    return read(store, kAccessToken);
  }
  static void setAccessToken(engine::SettingsStore& store, std::string_view value) {
    write(store, kAccessToken, value);
  }
  static std::string expiryTime(const engine::SettingsStore& store) {
    return read(store, kExpiryTime);
  }
  // Stores the text unchanged and does not check that it is a date-time. The overload taking a
  // LocalTime formats the value first; clearDataTime and savedWindowTime have the same pair.
  static void setExpiryTime(engine::SettingsStore& store, std::string_view value) {
    write(store, kExpiryTime, value);
  }
  static std::string useremail(const engine::SettingsStore& store) {
    return read(store, kUseremail);
  }
  static void setUseremail(engine::SettingsStore& store, std::string_view value) {
    write(store, kUseremail, value);
  }
  static std::string username(const engine::SettingsStore& store) { return read(store, kUsername); }
  static void setUsername(engine::SettingsStore& store, std::string_view value) {
    write(store, kUsername, value);
  }
  static std::string name(const engine::SettingsStore& store) { return read(store, kName); }
  static void setName(engine::SettingsStore& store, std::string_view value) {
    write(store, kName, value);
  }
  static std::string proPicUrl(const engine::SettingsStore& store) {
    return read(store, kProPicUrl);
  }
  static void setProPicUrl(engine::SettingsStore& store, std::string_view value) {
    write(store, kProPicUrl, value);
  }
  // Returns an empty text when no type is stored; callers that need a guest in that case use
  // typeUserOrGuest.
  static std::string typeUser(const engine::SettingsStore& store) { return read(store, kTypeUser); }
  static void setTypeUser(engine::SettingsStore& store, std::string_view value) {
    write(store, kTypeUser, value);
  }
  static std::string clearDataTime(const engine::SettingsStore& store) {
    return read(store, kClearDataTime);
  }
  static void setClearDataTime(engine::SettingsStore& store, std::string_view value) {
    write(store, kClearDataTime, value);
  }
  static std::string gameCacheId(const engine::SettingsStore& store) {
    return read(store, kGameCacheId);
  }
  static void setGameCacheId(engine::SettingsStore& store, std::string_view value) {
    write(store, kGameCacheId, value);
  }
  static std::string normalGamesString(const engine::SettingsStore& store) {
    return read(store, kNormalGamesString);
  }
  static void setNormalGamesString(engine::SettingsStore& store, std::string_view value) {
    write(store, kNormalGamesString, value);
  }
  static std::string realprizeGamesString(const engine::SettingsStore& store) {
    return read(store, kRealprizeGamesString);
  }
  static void setRealprizeGamesString(engine::SettingsStore& store, std::string_view value) {
    write(store, kRealprizeGamesString, value);
  }
  // The result is JSON text, not a parsed value. kPendingPurchases, kSavedDaubs and kAdPlayerId
  // have no named accessors and are reached through read and write with their constants.
  static std::string purchasedData(const engine::SettingsStore& store) {
    return read(store, kPurchasedData);
  }
  static void setPurchasedData(engine::SettingsStore& store, std::string_view value) {
    write(store, kPurchasedData, value);
  }
  static std::string savedTickets(const engine::SettingsStore& store) {
    return read(store, kSavedTickets);
  }
  static void setSavedTickets(engine::SettingsStore& store, std::string_view value) {
    write(store, kSavedTickets, value);
  }
  static std::string loadingCompletedGames(const engine::SettingsStore& store) {
    return read(store, kLoadingCompletedGames);
  }
  static void setLoadingCompletedGames(engine::SettingsStore& store, std::string_view value) {
    write(store, kLoadingCompletedGames, value);
  }
  // A text and not a bool: an absent key gives "Y".
  static std::string bingoSoundstatus(const engine::SettingsStore& store) {
    return read(store, kBingoSoundstatus);
  }
  static void setBingoSoundstatus(engine::SettingsStore& store, std::string_view value) {
    write(store, kBingoSoundstatus, value);
  }
  static std::string DefaultThemeID(const engine::SettingsStore& store) {
    return read(store, kDefaultThemeID);
  }
  static void setDefaultThemeID(engine::SettingsStore& store, std::string_view value) {
    write(store, kDefaultThemeID, value);
  }
  static std::string savedWindowTime(const engine::SettingsStore& store) {
    return read(store, kSavedWindowTime);
  }
  static void setSavedWindowTime(engine::SettingsStore& store, std::string_view value) {
    write(store, kSavedWindowTime, value);
  }
  static std::string isRatelottamo(const engine::SettingsStore& store) {
    return read(store, kIsRatelottamo);
  }
  static void setIsRatelottamo(engine::SettingsStore& store, std::string_view value) {
    write(store, kIsRatelottamo, value);
  }
  // Returns the whole list as JSON text, "[]" when absent, so a change to one entry means reading,
  // editing and writing back all of it.
  static std::string LMNotification(const engine::SettingsStore& store) {
    return read(store, kLMNotification);
  }
  static void setLMNotification(engine::SettingsStore& store, std::string_view value) {
    write(store, kLMNotification, value);
  }
  // Returns 64 bits, while the gender fields of the records hold 32, so passing it to one of them
  // narrows it.
  static std::int64_t gender(const engine::SettingsStore& store) { return read(store, kGender); }
  static void setGender(engine::SettingsStore& store, std::int64_t value) {
    write(store, kGender, value);
  }
  static std::int64_t GiftCardsCount(const engine::SettingsStore& store) {
    return read(store, kGiftCardsCount);
  }
  static void setGiftCardsCount(engine::SettingsStore& store, std::int64_t value) {
    write(store, kGiftCardsCount, value);
  }
  // Dropped together with kLMNotification by removePreviousPlayerKeys, after which the pair reads
  // as 0 and "[]".
  static std::int64_t LMNotificationIndex(const engine::SettingsStore& store) {
    return read(store, kLMNotificationIndex);
  }
  static void setLMNotificationIndex(engine::SettingsStore& store, std::int64_t value) {
    write(store, kLMNotificationIndex, value);
  }

  // The sign-in type for readers that take an absent one as a guest.
  static std::string typeUserOrGuest(const engine::SettingsStore& store);
  // Local date-times, stored in the device's general date-time form.
  static void setExpiryTime(engine::SettingsStore& store, LocalTime at);
  // Shares its name with the text setter above; the argument's type alone decides whether
  // formatting takes place.
  static void setClearDataTime(engine::SettingsStore& store, LocalTime at);
  // The key written here is among those cleared for a new player; the expiry and clear-data times
  // are not.
  static void setSavedWindowTime(engine::SettingsStore& store, LocalTime at);
};

}  // namespace lottamo
