/*
 * Splits a winner listing into real-prize and classic winners and writes the first few of each
 * into the lobby's slots. A pushed payload and a web request both end in listRealGameWinners,
 * which refills the stored lists and then has listThreeWinners draw the real-prize places. The
 * full list is built from storedRealGameWinners each time it is opened, so a new listing does not
 * change one already open.
 */
#include "client/lobby/RecentWinners.h"

#include "client/lobby/RealWinnerProps.h"
#include "client/lobby/WinnerParser.h"
#include "client/media/GlobalImageHandler.h"
#include "client/net/WebService.h"
#include "client/records/Constants.h"
#include "client/records/FirstWord.h"
#include "client/records/WinnerTimes.h"
#include "client/session/ClientContext.h"
#include "engine/core/Wiring.h"

namespace lottamo {

RecentWinners::RecentWinners() {
  registerMethod("setRealGameWinnerList", [this] { setRealGameWinnerList(); });
  // setRealGameWinnerList passes this exact name to Invoke, so the two strings must stay the same.
  registerMethod("rwinner_scrollContentsetIt", [this] { rwinner_scrollContentsetIt(); });
  registerMethod("winnersImproved", [this] { StartCoroutine(winnersImproved()); });
  registerMethod("closeRealWinnerList", [this] { realWinnerPanel->SetActive(false); });
}

std::string RecentWinners::reactionKey(const Winner& winner) {
  // The parts are joined without separators, and an empty picture URL simply drops out: date
  // 2024-05-01 and time 09:30:00 then give 2024-05-0109:30:000.
  return winner.imageUrl + winner.gamedate + winner.time + "0";
}

void RecentWinners::applyWinnerData(const Json& payload) {
  listRealGameWinners(ResultParser::parseListRealGameWinnerSocket(payload));
}

const engine::Sprite& RecentWinners::avatarOf(const Winner& winner) const {
  // Every gender value other than 1 gets the female avatar.
  return winner.gender == 1 ? defaultMaleAvatar : defaultFemaleAvatar;
}

void RecentWinners::showPicture(const Winner& winner, engine::Image& image) {
  auto& sprites = context(*this).localSprites;
  if (winner.imageUrl.empty()) {
    avatarOf(winner).applyTo(image);
  } else if (auto it = sprites.find(winner.imageUrl); it != sprites.end()) {
    it->second.applyTo(image);
  } else {
    // The default goes on first, so the image does not keep a previous winner's picture while the
    // URL is handed to imageHandler.
    defaultAvatar_.applyTo(image);
    GlobalImageHandlerCS->imageHandler(winner.imageUrl, &image);
  }
}

void RecentWinners::listRealGameWinners(const std::vector<Winner>& realWinners) {
  // The lists are emptied before realWinners is read, so a caller must not pass one of these three
  // members as the argument.
  storedRealGameWinners.clear();
  storedNormalGameWinners.clear();
  lastThreeRealWinners.clear();
  previewPanelRecentWinner->SetActive(false);
  for (auto& winner : realWinners)
    (winner.campaignid == Constants::CAMPAIGN_ID_REAL ? storedRealGameWinners
                                                      : storedNormalGameWinners)
        .push_back(winner);
  // These are the first three in the order received; nothing is sorted here.
  for (std::size_t i = 0; i < storedRealGameWinners.size() && i < kRealSlots; ++i)
    lastThreeRealWinners.push_back(storedRealGameWinners[i]);

  for (std::size_t i = 0; i < storedNormalGameWinners.size() && i < kClassicSlots; ++i) {
    const auto& w = storedNormalGameWinners[i];
    // Each wired array is checked against its own length, so the arrays may be shorter than
    // kClassicSlots or differ in size.
    if (i < NormalGameWinners.size())
      NormalGameWinners[i]->text = firstWord(w.name);
    if (i < numberBingosTexts.size())
      numberBingosTexts[i]->text = std::to_string(w.numberOfBingo);
    if (i < gameID_date_time.size())
      gameID_date_time[i]->text = w.dateAndString;
    if (i < gameTimes.size()) {
      const auto local = localDateAndTime(w.dateAndString, *context(*this).clock);
      // When no local time comes back, the date text as received is shown instead.
      gameTimes[i]->text = local.time.empty() ? w.dateAndString : local.time;
    }
    if (i < gameKey.size())
      gameKey[i]->text = reactionKey(w);
    if (i < normalWinnersPropicUrl.size())
      normalWinnersPropicUrl[i]->text = w.imageUrl;
    for (auto* images : {&NormalPlayerImages, &normalWinners})
      if (i < images->size())
        showPicture(w, *(*images)[i]);
  }
  for (auto* marker : recentWinnersEmojis)
    marker->SetActive(false);
  listThreeWinners();
}

void RecentWinners::listThreeWinners() {
  for (std::size_t i = 0; i < lastThreeRealWinners.size(); ++i) {
    const auto& w = lastThreeRealWinners[i];
    if (i < RealPrizeWinnerImage_.size()) {
      auto& image = *RealPrizeWinnerImage_[i];
      defaultAvatar_.applyTo(image);
      showPicture(w, image);
    }
    if (i < RealPrizeWinnerName_.size())
      RealPrizeWinnerName_[i]->text = firstWord(w.name);
  }
}

void RecentWinners::setRealGameWinnerList() {
  realWinnerPanel->SetActive(true);
  // Entries from an earlier opening go first, otherwise each opening would add the whole list
  // again.
  for (auto& child : _parent_rwinner->children())
    world().destroy(*child);
  for (auto& w : storedRealGameWinners) {
    auto& entry = realWinnerEntry.instantiate(world(), *_parent_rwinner);
    if (auto* props = entry.getComponent<RealWinnerProps>())
      props->setData(w.name, w.imageUrl, w.dateAndString, w.gamedate, w.gender);
  }
  Invoke("rwinner_scrollContentsetIt", kScrollToTopSeconds);
}

void RecentWinners::rwinner_scrollContentsetIt() {
  rwinner_scrollContent->setVerticalNormalizedPosition(1);
}

engine::Task<> RecentWinners::winnersImproved() {
  // The plain GET adds the one cache-busting query itself.
  std::string answer;
  // The callback writes into a local of this coroutine, which stays alive across the wait.
  co_await webServiceCS->executeWebservice(webServiceCS->services().RECENT_REALGAME_WINNERS,
                                           [&](const std::string& r) { answer = r; });
  if (answer == Constants::ERROR || answer == Constants::ERROR_RETRY)
    co_return;
  // With exceptions switched off, malformed text gives a discarded value, and the return below
  // leaves the current listing in place.
  auto parsed = Json::parse(answer, nullptr, false);
  if (parsed.is_discarded())
    co_return;
  listRealGameWinners(ResultParser::parseListRealGameWinner(parsed));
}

void RecentWinners::checkConnections(engine::WiringReport& report) const {
  if (!realWinnerEntry)
    report.fault(*this, "prefab 'realWinnerEntry' is not set");
}

}  // namespace lottamo
