#pragma once
// The lobby's recent winners, on "MainCanvas": five slots of the latest classic winners (first
// name, picture, bingo count, game date and time, and the key their reactions are filed under),
// three slots and a rotating display of the latest real-prize winners, and the full list of
// recent real-prize winners. A listing replaces all of it; slots beyond the listing keep what
// they showed. The winner viewer (ShowNormalGameWinner) and the reaction pop-ups read the
// texts written here.
#include <string>
#include <vector>

#include "client/records/JsonRead.h"
#include "client/records/Winner.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Link.h"
#include "engine/core/Prefab.h"
#include "engine/media/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace lottamo {

class GlobalImageHandler;
class WebService;

class RecentWinners : public engine::Component {
 public:
  static constexpr std::size_t kClassicSlots = 5;
  static constexpr std::size_t kRealSlots = 3;
  static constexpr double kScrollToTopSeconds = 0.1;

  std::vector<Winner> storedRealGameWinners;
  std::vector<Winner> storedNormalGameWinners;
  std::vector<Winner> lastThreeRealWinners;

  // Classic slots.
  std::vector<engine::Text*> NormalGameWinners;
  std::vector<engine::Text*> numberBingosTexts;
  std::vector<engine::Text*> gameID_date_time;
  // The game's local time, as a player reads it ("1:05 PM").
  std::vector<engine::Text*> gameTimes;
  std::vector<engine::Text*> gameKey;
  std::vector<engine::Text*> normalWinnersPropicUrl;
  std::vector<engine::Image*> NormalPlayerImages;
  std::vector<engine::Image*> normalWinners;
  std::vector<engine::GameObject*> recentWinnersEmojis;
  engine::Required<engine::GameObject> previewPanelRecentWinner{this, "previewPanelRecentWinner"};

  // Real-prize slots and avatars.
  std::vector<engine::Image*> RealPrizeWinnerImage_;
  std::vector<engine::Text*> RealPrizeWinnerName_;
  engine::Sprite defaultAvatar_;
  engine::Sprite defaultMaleAvatar;
  engine::Sprite defaultFemaleAvatar;

  // The full real-prize list.
  engine::Required<engine::GameObject> realWinnerPanel{this, "realWinnerPanel"};
  engine::Required<engine::GameObject> _parent_rwinner{this, "_parent_rwinner"};
  engine::Required<engine::ScrollRect> rwinner_scrollContent{this, "rwinner_scrollContent"};
  engine::Prefab realWinnerEntry;

  engine::Required<GlobalImageHandler> GlobalImageHandlerCS{this, "GlobalImageHandlerCS"};
  engine::Required<WebService> webServiceCS{this, "webServiceCS"};

  RecentWinners();

  // A "WinnerData" payload.
  void applyWinnerData(const Json& payload);
  void listRealGameWinners(const std::vector<Winner>& realWinners);
  void listThreeWinners();
  void setRealGameWinnerList();
  void rwinner_scrollContentsetIt();
  engine::Task<> winnersImproved();

  // The key a classic winner's reactions are filed under: picture URL, date, time and "0".
  static std::string reactionKey(const Winner& winner);

  void checkConnections(engine::WiringReport& report) const override;

 private:
  void showPicture(const Winner& winner, engine::Image& image);
  const engine::Sprite& avatarOf(const Winner& winner) const;
};

}  // namespace lottamo
