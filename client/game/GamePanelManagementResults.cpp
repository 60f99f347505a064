// The result panels of GamePanelManagement: win or loss, classic or real-prize.
#include <charconv>
#include <cmath>

#include "client/game/BingoBallUiManager.h"
#include "client/game/GamePanelManagement.h"
#include "client/game/NumberOfBingos.h"
#include "client/media/GlobalImageHandler.h"
#include "client/media/SoundManager.h"
#include "client/records/Prefs.h"
#include "client/session/ClientContext.h"

namespace lottamo {

namespace {

constexpr const char* kGuest = "GUEST";
constexpr int kWinSound = 1;
constexpr int kLossSound = 2;
constexpr int kClassicWindow = 3;
constexpr int kRealWindow = 4;

void setActive(engine::GameObject* object, bool active) {
  if (object)
    object->SetActive(active);
}

void setText(engine::Text* text, const std::string& value) {
  if (text)
    text->text = value;
}

// Returns a reference into data, or one to a shared empty object when the key is missing or holds
// something else, so callers can read fields without a null check. The reference into data is good
// only while data lives.
const Json& winnerDetails(const Json& data) {
  static const Json kEmpty = Json::object();
  if (data.is_object() && data.contains("winnerdetails") && data["winnerdetails"].is_object())
    return data["winnerdetails"];
  return kEmpty;
}

// Falls back the same way one level down: an event without winner details ends at the empty object
// too, because the empty parent has no "details" key.
const Json& personDetails(const Json& data) {
  static const Json kEmpty = Json::object();
  const auto& details = winnerDetails(data);
  if (details.contains("details") && details["details"].is_object())
    return details["details"];
  return kEmpty;
}

// A name without a blank comes back whole; one that begins with a blank gives an empty string.
std::string firstWord(const std::string& name) {
  auto end = name.find(' ');
  return end == std::string::npos ? name : name.substr(0, end);
}

}  // namespace

std::string GamePanelManagement::DateSplitter(const std::string& data) {
  return data.substr(0, data.find(' '));
}

// Joins the first two words and drops the rest. With a single blank, second is npos and the length
// handed to substr runs far past the end, which substr cuts to the remaining text: "a b" gives
// "ab".
std::string GamePanelManagement::splitter(const std::string& data) {
  auto first = data.find(' ');
  if (first == std::string::npos)
    return data;
  auto second = data.find(' ', first + 1);
  return data.substr(0, first) + data.substr(first + 1, second - first - 1);
}

std::string GamePanelManagement::moneyText(double amount) {
  // rint rounds halves to the even digit in the default rounding mode.
  const double rounded = std::rint(amount * 100) / 100;
  char buffer[32];
  // Without a precision argument to_chars writes the shortest text that reads back as the same
  // double, so 2.50 becomes "2.5" and 2.0 becomes "2".
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, rounded);
  return ec == std::errc{} ? std::string(buffer, end) : std::to_string(rounded);
}

// The win panels are looked at first, so "win" is the answer even if a loss panel is up as well.
std::string GamePanelManagement::resultShown() const {
  for (engine::GameObject* panel : {normalGameWinningPanel.get(), realGameWinPanel.get()})
    if (shown(panel))
      return "win";
  for (engine::GameObject* panel : {normalGameLossPanel.get(), realGameLossPanel.get()})
    if (shown(panel))
      return "loss";
  return "";
}

// The context fields are written before the decision, so an event for another game changes them
// too, although false is returned and no panel opens. The id to match is schedule id and full game
// date joined without a separator: "44" and "2024-05-02 10:00" give "442024-05-02 10:00".
bool GamePanelManagement::prepareResult(const Json& data, bool win, int window) {
  auto& ctx = context(*this);
  auto& vars = ctx.vars;
  const auto& details = winnerDetails(data);
  const auto gameDate = jsonread::text(details, "gameDate");
  const auto scheduleId = jsonread::text(details, "scheduleId");
  vars.openedWinnerWindow = window;
  vars.emojiChat_gameID = DateSplitter(gameDate);
  vars.URL_with_gameID = "";
  vars.topperImageImageUrl =
      win ? Prefs::proPicUrl(*ctx.store) : jsonread::text(details, "proPicUrl");
  vars.gameScheduleID = scheduleId;
  return scheduleId + gameDate == vars.currentGameID && !shown(gameLobbyPanel);
}

// A store without a user type counts as a guest. Guests get a stock avatar by gender: index 0 for
// gender 0, index 1 for any other value.
void GamePanelManagement::showOwnPicture(engine::Image* target) {
  if (target == nullptr)
    return;
  auto& store = *context(*this).store;
  const bool guest = !store.hasKey(Prefs::kTypeUser.key) || Prefs::typeUser(store) == kGuest;
  if (guest) {
    avatars[Prefs::gender(store) == 0 ? 0 : 1].applyTo(*target);
    return;
  }
  // Set before the handler is asked, so the image drops its previous picture even when no handler
  // is linked.
  defaultAvatar.applyTo(*target);
  if (GlobalImageHandlerCS)
    GlobalImageHandlerCS->imageHandler(Prefs::proPicUrl(store), target);
}

void GamePanelManagement::showWinnerPicture(const Json& data, engine::Image* target) {
  if (target == nullptr)
    return;
  const auto url = jsonread::text(winnerDetails(data), "proPicUrl");
  if (url.empty()) {
    // The gender is the winner's, taken from the event, not the one in the local store.
    avatars[jsonread::equalsNumber(personDetails(data), "gender", 0) ? 0 : 1].applyTo(*target);
    return;
  }
  defaultAvatar.applyTo(*target);
  if (GlobalImageHandlerCS)
    GlobalImageHandlerCS->imageHandler(url, target);
}

void GamePanelManagement::finishResult(engine::GameObject* panel, int sound) {
  setActive(panel, true);
  if (soundManagerCs)
    soundManagerCs->playOtherSound(sound);
}

void GamePanelManagement::ShowWinpanel_normal(const Json& data) {
  if (!prepareResult(data, true, kClassicWindow))
    return;
  auto& ctx = context(*this);
  showOwnPicture(WinnerAvatarNormalLocal);
  finishResult(normalGameWinningPanel, kWinSound);
  const auto coins = std::to_string(ctx.vars.winCoins);
  // Guests see coins only, even with cash in the context. Both branches set withCashObject and
  // coinEarnText, so nothing of an earlier win stays visible in them.
  if (Prefs::typeUser(*ctx.store) != kGuest && ctx.vars.winCash > 0) {
    setActive(withCashObject, true);
    setText(coinEarnText, "");
    setText(coinT, coins + " Coins");
    setText(cashT, "$ " + moneyText(ctx.vars.winCash) + " &");
  } else {
    setActive(withCashObject, false);
    setText(coinEarnText, "You Won " + coins + " Coins");
  }
  // Only the classic win adds to the bingo count; the real-prize win leaves it alone.
  if (NumberOfBingosCs)
    NumberOfBingosCs->addNewWinCount(1);
  LoaderManager(kOff, kGamePage);
  if (BingoBallUiManagerCs)
    BingoBallUiManagerCs->cancelInvokeGameLoss();
}

void GamePanelManagement::ShowLosspanel_normal(const Json& data) {
  if (!prepareResult(data, false, kClassicWindow))
    return;
  setText(winnerName_normal, firstWord(jsonread::text(personDetails(data), "name")));
  showWinnerPicture(data, WinnerAvatarNormal);
  finishResult(normalGameLossPanel, kLossSound);
  LoaderManager(kOff, kGamePage);
  if (BingoBallUiManagerCs)
    BingoBallUiManagerCs->cancelInvokeGameLoss();
}

// Writes no amounts: unlike the classic win, it shows only the player's picture, the panel and the
// sound.
void GamePanelManagement::ShowWinpanel_real(const Json& data) {
  if (!prepareResult(data, true, kRealWindow))
    return;
  showOwnPicture(WinnerAvatarRealLocal);
  finishResult(realGameWinPanel, kWinSound);
  LoaderManager(kOff, kGamePage);
  if (BingoBallUiManagerCs)
    BingoBallUiManagerCs->cancelInvokeGameLoss();
}

void GamePanelManagement::ShowLosspanel_real(const Json& data) {
  if (!prepareResult(data, false, kRealWindow))
    return;
  setText(winnerName_real, firstWord(jsonread::text(personDetails(data), "name")));
  showWinnerPicture(data, WinnerAvatar_real);
  finishResult(realGameLossPanel, kLossSound);
  LoaderManager(kOff, kGamePage);
  if (BingoBallUiManagerCs)
    BingoBallUiManagerCs->cancelInvokeGameLoss();
}

}  // namespace lottamo
