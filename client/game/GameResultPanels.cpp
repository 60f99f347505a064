/*
 * Turns a parsed winner event into one of four result panels. Each Show method starts with
 * prepareResult, which updates the shared client context and decides whether a panel may open; if
 * not, the method stops there. Otherwise it fills in picture and texts, activates the panel with
 * its sound, switches the game page loader off and calls cancelInvokeGameLoss. A loss takes the
 * winner's name and picture from the event, while a win takes the picture from the local store.
 * The classic win reads its amounts from winCoins and winCash in the context, which must be set
 * beforehand.
 */
#include <charconv>
#include <cmath>

#include "client/game/BingoBallUiManager.h"
#include "client/game/GameResultPanels.h"
#include "client/game/NumberOfBingos.h"
#include "client/media/GlobalImageHandler.h"
#include "client/media/SoundManager.h"
#include "client/panels/GamePanelManagement.h"
#include "client/records/Prefs.h"
#include "client/session/ClientContext.h"

namespace lottamo {

namespace {

constexpr const char* kGuest = "GUEST";
constexpr int kWinSound = 1;
constexpr int kLossSound = 2;
constexpr int kClassicWindow = 3;
constexpr int kRealWindow = 4;

void setText(engine::Text& text, const std::string& value) {
  text.text = value;
}

// Null when absent or not an object, which every reading rule reads as empty.
JsonView winnerDetails(const JsonView& data) {
  auto details = data["winnerdetails"];
  return details.is_object() ? details : JsonView();
}

// Indexes the result of winnerDetails without a test, so it relies on a null view giving a null
// view for a missing key.
JsonView personDetails(const JsonView& data) {
  auto details = winnerDetails(data)["details"];
  return details.is_object() ? details : JsonView();
}

std::string firstWord(const std::string& name) {
  auto end = name.find(' ');
  return end == std::string::npos ? name : name.substr(0, end);
}

}  // namespace

std::string GameResultPanels::DateSplitter(const std::string& data) {
  return data.substr(0, data.find(' '));
}

// The text after a second blank is lost, and a text without a blank is returned unchanged:
// "2024-05-01 10:00:00 PM" gives "2024-05-0110:00:00".
std::string GameResultPanels::splitter(const std::string& data) {
  auto first = data.find(' ');
  if (first == std::string::npos)
    return data;
  auto second = data.find(' ', first + 1);
  return data.substr(0, first) + data.substr(first + 1, second - first - 1);
}

// Scales to cents, rounds, and scales back: 1.234 becomes 123.4, then 123, then 1.23. A tie such
// as 0.125 becomes 12.5, then 12, and is written "0.12".
std::string GameResultPanels::moneyText(double amount) {
  // rint rounds halves to the even digit in the default rounding mode.
  const double rounded = std::rint(amount * 100) / 100;
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, rounded);
  return ec == std::errc{} ? std::string(buffer, end) : std::to_string(rounded);
}

// Classic and real-prize panels give the same answer, so a caller that needs the kind has to look
// at the panel itself.
std::string GameResultPanels::resultShown() const {
  for (engine::GameObject* panel : {normalGameWinningPanel.get(), realGameWinPanel.get()})
    if (GamePanelManagement::shown(panel))
      return "win";
  for (engine::GameObject* panel : {normalGameLossPanel.get(), realGameLossPanel.get()})
    if (GamePanelManagement::shown(panel))
      return "loss";
  return "";
}

bool GameResultPanels::prepareResult(const JsonView& data, bool win, int window) {
  auto& ctx = context(*this);
  auto& vars = ctx.vars;
  const auto details = winnerDetails(data);
  const auto gameDate = jsonread::text(details, "gameDate");
  const auto scheduleId = jsonread::text(details, "scheduleId");
  vars.openedWinnerWindow = window;
  // Only the day is kept here, "2024-05-02" from "2024-05-02 10:00", while the match at the end
  // uses the full date and time.
  vars.emojiChat_gameID = DateSplitter(gameDate);
  vars.URL_with_gameID = "";
  vars.topperImageImageUrl =
      win ? Prefs::proPicUrl(*ctx.store) : jsonread::text(details, "proPicUrl");
  vars.gameScheduleID = scheduleId;
  // The lobby test keeps a late event from opening a panel after the player has left the game
  // page, when currentGameID may still match.
  return scheduleId + gameDate == vars.currentGameID &&
         !GamePanelManagement::shown(GamePanelManagementCs->gameLobbyPanel);
}

void GameResultPanels::showOwnPicture(engine::Image& target) {
  auto& store = *context(*this).store;
  const bool guest = !store.hasKey(Prefs::kTypeUser.key) || Prefs::typeUser(store) == kGuest;
  if (guest) {
    avatars[Prefs::gender(store) == 0 ? 0 : 1].applyTo(target);
    return;
  }
  // Replaces the picture of an earlier result before the handler is asked for the player's own.
  defaultAvatar.applyTo(target);
  GlobalImageHandlerCS->imageHandler(Prefs::proPicUrl(store), &target);
}

// An event without a picture link never reaches the image handler; the winner gets avatar 0 when
// the gender equals 0 and avatar 1 otherwise.
void GameResultPanels::showWinnerPicture(const JsonView& data, engine::Image& target) {
  const auto url = jsonread::text(winnerDetails(data), "proPicUrl");
  if (url.empty()) {
    avatars[jsonread::equalsNumber(personDetails(data), "gender", 0) ? 0 : 1].applyTo(target);
    return;
  }
  defaultAvatar.applyTo(target);
  GlobalImageHandlerCS->imageHandler(url, &target);
}

void GameResultPanels::finishResult(engine::GameObject& panel, int sound) {
  panel.SetActive(true);
  soundManagerCs->playOtherSound(sound);
}

void GameResultPanels::ShowWinpanel_normal(const JsonView& data) {
  if (!prepareResult(data, true, kClassicWindow))
    return;
  auto& ctx = context(*this);
  showOwnPicture(*WinnerAvatarNormalLocal);
  finishResult(*normalGameWinningPanel, kWinSound);
  const auto coins = std::to_string(ctx.vars.winCoins);
  // Cash needs both a player who is not a guest and an amount above zero. With 100 coins and 2.5
  // in cash the texts are "100 Coins" and "$ 2.5 &"; without cash the single line "You Won 100
  // Coins" replaces them.
  if (Prefs::typeUser(*ctx.store) != kGuest && ctx.vars.winCash > 0) {
    withCashObject->SetActive(true);
    setText(*coinEarnText, "");
    setText(*coinT, coins + " Coins");
    setText(*cashT, "$ " + moneyText(ctx.vars.winCash) + " &");
  } else {
    withCashObject->SetActive(false);
    setText(*coinEarnText, "You Won " + coins + " Coins");
  }
  // Reached only after prepareResult has accepted the event, so a winner of another game does not
  // raise the count.
  NumberOfBingosCs->addNewWinCount(1);
  GamePanelManagementCs->LoaderManager(GamePanelManagement::kOff, GamePanelManagement::kGamePage);
  BingoBallUiManagerCs->cancelInvokeGameLoss();
}

void GameResultPanels::ShowLosspanel_normal(const JsonView& data) {
  if (!prepareResult(data, false, kClassicWindow))
    return;
  setText(*winnerName_normal, firstWord(jsonread::text(personDetails(data), "name")));
  showWinnerPicture(data, *WinnerAvatarNormal);
  finishResult(*normalGameLossPanel, kLossSound);
  GamePanelManagementCs->LoaderManager(GamePanelManagement::kOff, GamePanelManagement::kGamePage);
  BingoBallUiManagerCs->cancelInvokeGameLoss();
}

void GameResultPanels::ShowWinpanel_real(const JsonView& data) {
  if (!prepareResult(data, true, kRealWindow))
    return;
  showOwnPicture(*WinnerAvatarRealLocal);
  finishResult(*realGameWinPanel, kWinSound);
  GamePanelManagementCs->LoaderManager(GamePanelManagement::kOff, GamePanelManagement::kGamePage);
  BingoBallUiManagerCs->cancelInvokeGameLoss();
}

// Has its own name and picture fields, separate from those of the classic loss panel, but takes
// the same path through the event.
void GameResultPanels::ShowLosspanel_real(const JsonView& data) {
  if (!prepareResult(data, false, kRealWindow))
    return;
  setText(*winnerName_real, firstWord(jsonread::text(personDetails(data), "name")));
  showWinnerPicture(data, *WinnerAvatar_real);
  finishResult(*realGameLossPanel, kLossSound);
  GamePanelManagementCs->LoaderManager(GamePanelManagement::kOff, GamePanelManagement::kGamePage);
  BingoBallUiManagerCs->cancelInvokeGameLoss();
}

}  // namespace lottamo
