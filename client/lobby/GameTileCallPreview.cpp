// The lobby tiles' preview of the last call of a running game: a ball of the call's column
// with its letter and number, blinking at each new call.
#include "client/lobby/GameTileItem.h"
#include "client/lobby/NormalPrizeItem.h"
#include "client/lobby/RealPrizeItem.h"
#include "client/session/ClientContext.h"

namespace lottamo {

namespace {

constexpr double kBlinkSeconds = 0.5;
constexpr const char* kLetters[] = {"B", "I", "N", "G", "O"};

}  // namespace

int GameTileItem::getImageIndex(const std::string& value) {
  for (int i = 0; i < 5; ++i)
    if (value == kLetters[i])
      return i;
  return 0;
}

void GameTileItem::enableBall() {
  callBall().gameObject().SetActive(true);
}

void GameTileItem::showLastCall(const RandomCall& call, engine::Text& letterText) {
  if (call.getLastCalls().empty())
    return;
  auto& ball = callBall();
  // A shown ball blinks; a hidden one (mid-blink, or an upcoming game's) stays hidden.
  if (ball.gameObject().activeSelf()) {
    ball.gameObject().SetActive(false);
    Invoke("enableBall", kBlinkSeconds);
  }
  const auto& newest = call.getLastCalls().front();
  const auto blank = newest.find(' ');
  const auto letter = newest.substr(0, blank);
  const auto number = blank == std::string::npos ? std::string() : newest.substr(blank + 1);
  const int index = getImageIndex(letter);
  letterText.text = kLetters[index];
  ball.sprite = bingoBalls[index]->sprite;
  bingoBallNumberText->text = number;
}

void NormalPrizeItem::receivingBingoCalls(const RandomCall& call) {
  showLastCall(call, *bingoBall_letter_text);
}

void RealPrizeItem::receivingBingoCallsRealGame(const RandomCall& call) {
  context(*this).log->debug("real-prize tile " + thisGameID + " call " +
                            (call.getLastCalls().empty() ? "" : call.getLastCalls().front()));
  showLastCall(call, *bingoBall_letter_text_real);
}

}  // namespace lottamo
