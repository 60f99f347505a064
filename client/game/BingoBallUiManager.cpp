/*
 * A call event enters through fireRandomData, which starts a coroutine while the page is enabled.
 * The coroutine drops events for another game or with no new call, then updates the counter,
 * speech and board at once and rolls the balls over timed waits. How far the page has got is kept
 * in the ticket manager's CurrentBingoCallsCounter, which decides what counts as new. Two timers
 * can raise the game-over panel: gameEnd after the last call, and checkGameend when no new call
 * arrives for a very long time. showGame has to run when the page changes games, to reset the
 * counts.
 */
#include "client/game/BingoBallUiManager.h"

#include "client/game/CallParser.h"
#include "client/game/GameLiveEvents.h"
#include "client/game/GamePageTicketUiManager.h"
#include "client/game/GameTicketProps.h"
#include "client/game/RecentBingoCallTable.h"
#include "client/media/SoundManager.h"
#include "client/panels/GamePanelManagement.h"
#include "client/session/ClientContext.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"

namespace lottamo {

namespace {

constexpr int kLastCallOfGame = 75;

// Balls are read by child order: child 0 is the number and child 1 the letter. A missing child or
// one without a Text gives null, which showCall skips.
engine::Text* textChild(engine::GameObject& ball, std::size_t index) {
  const auto& children = ball.children();
  return index < children.size() ? children[index]->getComponent<engine::Text>() : nullptr;
}

}  // namespace

BingoBallUiManager::BingoBallUiManager() {
  registerMethod("gameEnd", [this] { gameEnd(); });
  registerMethod("checkGameend", [this] { checkGameend(); });
}

void BingoBallUiManager::OnEnable() {
  isGameScene = true;
  // Cancelling first keeps a single timer pending when the page is entered again, counted from the
  // latest entry.
  CancelInvoke("checkGameend");
  Invoke("checkGameend", kCheckGameEndDelay);
}

void BingoBallUiManager::OnDisable() {
  isGameScene = false;
}

bool BingoBallUiManager::shown(const engine::GameObject* object) {
  return object && object->activeInHierarchy();
}

void BingoBallUiManager::hide(engine::GameObject& ball) {
  ball.SetActive(false);
}

bool BingoBallUiManager::takeDown(engine::GameObject& ball) {
  // The ball's own flag is tested, not its visibility in the hierarchy, so a hidden parent does
  // not change the answer.
  if (!ball.activeSelf())
    return false;
  ball.SetActive(false);
  return true;
}

int BingoBallUiManager::getImageIndex(const std::string& letter) {
  if (letter == "I")
    return 1;
  if (letter == "N")
    return 2;
  if (letter == "G")
    return 3;
  if (letter == "O")
    return 4;
  // B and any unknown letter share column 0, so the result is usable as an index.
  return 0;
}

std::string BingoBallUiManager::setZeroBeforeIt(int num) {
  return twoDigits(num);
}

std::pair<std::string, std::string> BingoBallUiManager::splitData(const std::string& data) {
  // "B 05" splits into "B" and "05"; a label without a blank becomes all letter, with an empty
  // number.
  auto blank = data.find(' ');
  if (blank == std::string::npos)
    return {data, ""};
  return {data.substr(0, blank), data.substr(blank + 1)};
}

void BingoBallUiManager::showCall(engine::GameObject& ball, const std::string& label) {
  auto [letter, number] = splitData(label);
  const auto index = static_cast<std::size_t>(getImageIndex(letter));
  // A ball's picture, number text and letter text are scene content; a ball without one shows
  // the others.
  if (auto* picture = ball.getComponent<engine::Image>(); picture && index < ballsImage.size())
    picture->sprite = ballsImage[index];
  if (auto* text = textChild(ball, 0))
    text->text = setZeroBeforeIt(RecentBingoCallTable::GetIndexNumber(number));
  if (auto* text = textChild(ball, 1))
    text->text = letter;
  ball.SetActive(true);
  // The trigger follows SetActive, so the animator is on an active object when it fires. The other
  // balls appear without it.
  if (&ball == ballEnter.get())
    if (auto* animator = ball.getComponent<engine::Animator>())
      animator->SetTrigger("active");
}

void BingoBallUiManager::showGame(const std::string& gameId) {
  nowOpendGameID = gameId;
  // The count of the game shown before would read as this game's until its first call.
  totalCalls_ = 0;
  context(*this).vars.totalBingoCalls = 0;
  callCounterText->text = "0";
}

void BingoBallUiManager::fireRandomData(const RandomCall& randomCall, bool isAlreadyStarted) {
  if (isGameScene)
    StartCoroutine(handleGameUIUpdate(randomCall, isAlreadyStarted));
}

// The call state is taken by value so that the coroutine's frame owns it; a reference could dangle
// once the caller has returned.
engine::Task<> BingoBallUiManager::handleGameUIUpdate(RandomCall randomCall,
                                                      bool /*isAlreadyStarted*/) {
  auto& vars = context(*this).vars;
  const auto id = randomCall.getGameUniqueId();
  if (vars.currentGameID != id)
    co_return;
  const auto& calls = randomCall.getRandomCalls();
  const int count = static_cast<int>(calls.size());
  // One event carries the whole game so far. One with no call beyond those already shown is an
  // old one arriving late or again: nothing on the page or in the speakers goes back to it.
  auto& processed = GamePageTicketUiManagerCs->CurrentBingoCallsCounter;
  if (count <= processed)
    co_return;
  nowOpendGameID = id;
  uiBalldata = randomCall.getLastCalls();
  // This task's own copy: a later event may replace uiBalldata while this one animates.
  const auto last = uiBalldata;
  callCounterText->text = std::to_string(count);
  if (!last.empty())
    audio->playSound(RecentBingoCallTable::GetIndexNumber(last.front()));
  vars.totalBingoCalls = count;
  totalCalls_ = count;

  // Only the calls not yet processed are marked.
  for (int i = std::max(0, processed); i < count; ++i) {
    // With 39 calls processed and 40 in the event, the loop runs once, for calls[39].
    if (vars.isdaubAssist == 1)
      GamePageTicketUiManagerCs->searchOnGameTicketsInGamePage(calls[i]);
    RecentBingoCallTableCs->markRecentCalls(calls[i]);
  }
  // This goes through the reference into the ticket manager, and before the first wait, so an
  // event arriving while the balls move is compared with the new count.
  processed = count;

  const auto n = last.size();
  // The labels run from newest to oldest. The size is tested before takeDown, so a short list
  // neither hides a ball nor is read past its end, and an exit ball appears only where its enter
  // ball was showing.
  if (n >= 2 && takeDown(*ballEnter))
    showCall(*ballExit, last[1]);
  if (n >= 2 && takeDown(*smallBallA_Enter))
    showCall(*smallBallA_Exit, last[1]);
  if (n >= 3 && takeDown(*smallBallB_Enter))
    showCall(*smallBallB_Exit, last[2]);
  if (n >= 4 && takeDown(*smallBallC_Enter))
    showCall(*smallBallC_Exit, last[3]);

  if (n == 1) {
    showCall(*ballEnter, last[0]);
    // The exit ball stays up during the wait and is hidden after it.
    co_await engine::WaitForSeconds{0.5};
    hide(*ballExit);
  } else if (n == 2) {
    showCall(*ballEnter, last[0]);
    co_await engine::WaitForSeconds{0.5};
    hide(*ballExit);
    showCall(*smallBallA_Enter, last[1]);
    co_await engine::WaitForSeconds{0.5};
    hide(*smallBallA_Exit);
  } else if (n >= 3) {
    showCall(*ballEnter, last[0]);
    showCall(*smallBallA_Enter, last[1]);
    showCall(*smallBallB_Enter, last[2]);
    if (n >= 4)
      showCall(*smallBallC_Enter, last[3]);
    co_await engine::WaitForSeconds{0.6};
    hide(*ballExit);
    hide(*smallBallA_Exit);
    hide(*smallBallB_Exit);
    if (n >= 4)
      hide(*smallBallC_Exit);
  }

  if (!last.empty())
    RecentBingoCallTableCs->markRecentCalls(last.front());
  // The page is tested here, after the waits, because the player may have left it while the balls
  // were moving.
  if (count >= kLastCallOfGame && shown(gamePanel))
    Invoke("gameEnd", kGameEndDelay);
  // A new call has arrived, so the long fallback timer started in OnEnable is no longer wanted.
  CancelInvoke("checkGameend");
}

void BingoBallUiManager::gameEnd() {
  auto& vars = context(*this).vars;
  // Twenty seconds have passed since this was scheduled, so the player may be in the lobby or in
  // another game by now.
  if (!shown(gameWindow) || shown(GameLobby) || vars.currentGameID != nowOpendGameID)
    return;
  for (engine::GameObject* panel :
       {gameOverPanel_a.get(), gameOverPanel_b.get(), gameOverPanel_c.get(), gameOverPanel_d.get()})
    if (shown(panel))
      return;
  // showGame sets the count to zero, so a timer left from an earlier game stops here until 75
  // calls are shown.
  if (totalCalls_ <= 74)
    return;
  GamePanelManagementCs->LoaderManager(GamePanelManagement::kOff, GamePanelManagement::kGamePage);
  gameOverPanel->SetActive(true);
}

void BingoBallUiManager::showGameOver() {
  // The panel comes up now, so the pending timer must not raise it a second time.
  CancelInvoke("gameEnd");
  GamePanelManagementCs->LoaderManager(GamePanelManagement::kOff, GamePanelManagement::kGamePage);
  GamePanelManagementCs->LoaderManager(GamePanelManagement::kOff, GamePanelManagement::kWin);
  gameOverPanel->SetActive(true);
}

void BingoBallUiManager::checkGameend() {
  gameOverPanel->SetActive(true);
}

void BingoBallUiManager::cancelInvokeGameLoss() {
  CancelInvoke("gameEnd");
}

void BingoBallUiManager::getCurrentGameData() {
  std::map<std::string, std::int32_t> masks;
  // Masks are keyed by card position as text, "0" for the first card, and replace any kept earlier
  // for this game. The game is taken from nowOpendGameID, so this has to run before showGame
  // changes it.
  for (std::size_t i = 0; i < gameCards.size(); ++i)
    masks[std::to_string(i)] = gameCards[i]->userPattern;
  liveEvents->user_patterns.insert_or_assign(nowOpendGameID, std::move(masks));
}

}  // namespace lottamo
