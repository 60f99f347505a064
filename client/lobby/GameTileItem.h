#pragma once
// What the classic and the real-prize lobby tiles share: the references both carry, the binding
// state, the prize and sponsor images shown in turn, the running/upcoming look, the countdown's
// repeating call and the tap wiring. Not a component a scene adds by itself: scenes add
// NormalPrizeItem or RealPrizeItem, which make the decisions in which the two kinds differ.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "client/lobby/RemainingTime.h"
#include "client/panels/PageOpeners.h"
#include "client/records/BingoGame.h"
#include "client/records/RandomCall.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Link.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace lottamo {

class GamePanelManagement;
class GlobalImageHandler;

class GameTileItem : public engine::Component {
 public:
  static constexpr double kToggleSeconds = 5;

  void Start() override;

  // Shows the prize picture and the sponsor picture in turn; the first call shows the prize.
  void togglePrizeAndSponsorImage();

  // Call preview of a running game: "B" 0, "I" 1, "N" 2, "G" 3, "O" 4, anything else 0.
  static int getImageIndex(const std::string& value);
  // Shows the call ball again after its blink.
  void enableBall();

  // Scene references shared by both kinds.
  engine::Required<engine::Image> PrizeImage{this, "PrizeImage"};
  engine::Required<engine::Image> SponsorImage{this, "SponsorImage"};
  engine::Required<engine::GameObject> onGoingGameAnimation{this, "onGoingGameAnimation"};
  engine::Required<engine::GameObject> GameCounter_{this, "GameCounter_"};
  std::string onGoingGameSprite;  // sprite names of the tile backgrounds
  std::string normalGameSprite;
  std::array<engine::Image*, 5> bingoBalls{};  // B, I, N, G, O; set by the scene
  // The number written on the call ball.
  engine::Required<engine::Text> bingoBallNumberText{this, "bingoBallNumberText"};
  engine::Required<engine::Text> _label_1{this, "_label_1"};  // countdown number
  engine::Required<engine::Text> _label_2{this, "_label_2"};  // countdown unit
  engine::Required<engine::GameObject> sponsorImageForToggle{this, "sponsorImageForToggle"};
  engine::Required<engine::GameObject> prizeImageForToggle{this, "prizeImageForToggle"};
  engine::Required<engine::Image> background{this, "background"};  // the tile's picture

  // Binding state.
  std::optional<BingoGame> currentBingoGame;
  std::string thisGameID;
  bool isPlayerAvailable = true;
  bool isPrizeImageShow = true;

  // Collaborators, set by the scene.
  engine::Required<GlobalImageHandler> GlobalImageHandlerCS{this, "GlobalImageHandlerCS"};
  engine::Required<GamePanelManagement> GamePanelManagementCs{this, "GamePanelManagementCs"};
  engine::Required<TicketPageOpener> TicketPurchaseControllerCs{this, "TicketPurchaseControllerCs"};
  engine::Required<GamePageOpener> GameTicketManagerCs{this, "GameTicketManagerCs"};

 protected:
  GameTileItem();

  // The countdown step, registered by name by each kind.
  virtual const char* countdownMethod() const = 0;
  // The tap action on the game bound at the time of the tap.
  virtual void onTap(const BingoGame& game) = 0;
  // The ball that previews the last call.
  virtual engine::Image& callBall() const = 0;

  // Draws the newest call of `call` on the ball, blinking a shown ball.
  void showLastCall(const RandomCall& call, engine::Text& letterText);

  void bind(const BingoGame& game);
  void unbind();
  // Running games show the call ball and the running animation instead of the countdown.
  void showRunningLook(bool running);
  void restartCountdown();
  void stopCountdown();
  void loadPictures(const std::string& prizeUrl, const std::string& sponsorUrl);
  std::string imageUrl(const std::string& s3Url, const std::string& relativeUrl) const;
  void setBackground(const std::string& sprite);
  double timeDifference() const;
  PreciseLocalTime now() const;
  // The ticket page with the game and the count shown on the tile.
  void openTicketPage(const BingoGame& game, const engine::Text& countText);
  void openRunningGame(const BingoGame& game);
  // Tile count texts come from the live channel as integers; anything else reads as 0.
  static std::int32_t countOf(const engine::Text& text);
  void setChosenGame(const BingoGame& game, std::int32_t campaignId);
};

}  // namespace lottamo
