/*
 * Cycles the last three real-prize winners through the display's places. Enabling starts a
 * repeating call to togglePlayers(), which reads the winners afresh from recentWinners, asks
 * order() who stands where and then moves the step on. The step survives OnDisable(), so the
 * display resumes where it left off.
 */
#include "client/lobby/ThreeRealWinnerAnimation.h"

#include "client/lobby/RecentWinners.h"
#include "client/media/GlobalImageHandler.h"
#include "client/records/FirstWord.h"

namespace lottamo {

ThreeRealWinnerAnimation::ThreeRealWinnerAnimation() {
  registerMethod("togglePlayers", [this] { togglePlayers(); });
}

std::array<int, 3> ThreeRealWinnerAnimation::order(int step) {
  switch (step) {
    case 1:
      return {2, 0, 1};
    case 2:
      return {1, 2, 0};
    default:
      return {0, 1, 2};
  }
}

void ThreeRealWinnerAnimation::OnEnable() {
  InvokeRepeating("togglePlayers", kFirstTurnSeconds, kTurnSeconds);
}

void ThreeRealWinnerAnimation::OnDisable() {
  CancelInvoke("togglePlayers");
  changeEffect->SetActive(false);
}

void ThreeRealWinnerAnimation::togglePlayers() {
  changeEffect->SetActive(false);
  const auto& winners = recentWinners->lastThreeRealWinners;
  if (!winners.empty()) {
    const auto places = order(x);
    for (std::size_t place = 0; place < places.size(); ++place) {
      const auto index = static_cast<std::size_t>(places[place]);
      // With two winners and step 1, place 0 wants winner 2 and is skipped, so it keeps the name
      // and picture it already had.
      if (index >= winners.size())
        continue;
      if (place < winnerNames.size())
        winnerNames[place]->text = firstWord(winners[index].name);
      if (place < proImages.size() && !winners[index].imageUrl.empty())
        images->imageHandler(winners[index].imageUrl, proImages[place]);
      else if (place < proImages.size())
        (winners[index].gender == 1 ? recentWinners->defaultMaleAvatar
                                    : recentWinners->defaultFemaleAvatar)
            .applyTo(*proImages[place]);
    }
    // Steps run 0, 1, 2, 0; with no winners the step stands still.
    x = (x + 1) % 3;
  }
  changeEffect->SetActive(true);
}

}  // namespace lottamo
