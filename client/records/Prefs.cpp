/*
 * Carries out the settings access declared in Prefs: reads pass the pref's own fallback to the
 * store, and changes are followed by a flush. The date-time setters format their value first and
 * then go through the same write as plain text.
 */
#include "client/records/Prefs.h"

namespace lottamo {

std::string Prefs::read(const engine::SettingsStore& store, TextPref pref) {
  return store.getString(pref.key, pref.fallback);
}

std::int64_t Prefs::read(const engine::SettingsStore& store, IntPref pref) {
  return store.getInt(pref.key, pref.fallback);
}

void Prefs::write(engine::SettingsStore& store, TextPref pref, std::string_view value) {
  store.setString(pref.key, value);
  store.flush();
}

void Prefs::write(engine::SettingsStore& store, IntPref pref, std::int64_t value) {
  store.setInt(pref.key, value);
  store.flush();
}

// Flushes once after the whole list, not once per key.
void Prefs::remove(engine::SettingsStore& store, std::initializer_list<std::string_view> keys) {
  for (std::string_view key : keys) {
    store.deleteKey(key);
  }
  store.flush();
}

void Prefs::clearAll(engine::SettingsStore& store) {
  store.deleteAll();
  store.flush();
}

// Account keys such as accessToken, username and gender stay in place. Afterwards the removed ones
// read as their fallbacks: "{}" for the tickets, "Y" for the sound, 0 for the card count.
void Prefs::removePreviousPlayerKeys(engine::SettingsStore& store) {
  // The scratch cards waiting and the inbox were the previous player's too.
  remove(store,
         {kPurchasedData.key, kSavedTickets.key, kLoadingCompletedGames.key, kPendingPurchases.key,
          kSavedDaubs.key, kBingoSoundstatus.key, kDisplayNameSet, kSavedWindowTime.key,
          kGiftCardsCount.key, kLMNotification.key, kLMNotificationIndex.key});
}

std::string Prefs::typeUserOrGuest(const engine::SettingsStore& store) {
  // Goes past read on purpose, since kTypeUser's own fallback is an empty text.
  return store.getString(kTypeUser.key, "GUEST");
}

void Prefs::setExpiryTime(engine::SettingsStore& store, LocalTime at) {
  write(store, kExpiryTime, writeStoredDateTime(at));
}

void Prefs::setClearDataTime(engine::SettingsStore& store, LocalTime at) {
  write(store, kClearDataTime, writeStoredDateTime(at));
}

void Prefs::setSavedWindowTime(engine::SettingsStore& store, LocalTime at) {
  write(store, kSavedWindowTime, writeStoredDateTime(at));
}

}  // namespace lottamo
