#pragma once
// The about panel and the support corner's links, on "MainCanvas": the version label, the terms
// and privacy pages, the maker's other games, a mail to support, the app's store page (also the
// version notice's UPDATE) and the rate-the-app prompt. Every address is a build setting, never a
// phone store's "market://" link, and opens in the person's own browser or mail program.
//
// The prompt only asks for a rating: the win's credit is the collect control's own, so closing
// the prompt loses nothing. CallParticleEffect credits only a classic win whose panel is still
// up (and a win only once), so a rating given later never flies the coins of a lost game.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Link.h"
#include "engine/ui/Text.h"

namespace lottamo {

class GameResultPanels;
class GiftBoxManager;

class Veltrona : public engine::Component {
 public:
  static constexpr const char* kRated = "yes";
  static constexpr double kRatePromptDelay = 0.1;

  engine::Required<engine::GameObject> aboutPanel{this, "aboutPanel"};
  engine::Required<engine::Text> versionText{this, "versionText"};
  engine::Required<engine::GameObject> ratePanel{this, "ratePanel"};
  engine::Required<engine::GameObject> iOSinfo{this, "iOSinfo"};
  engine::Required<engine::GameObject> androidInfo{this, "androidInfo"};
  // Credits a won game's coins and money on screen (the win's flights) and opens its gift box.
  engine::Required<GiftBoxManager> GiftBoxManagerCs{this, "GiftBoxManagerCs"};
  engine::Required<GameResultPanels> GameResultPanelsCs{this, "GameResultPanelsCs"};

  Veltrona();

  void Start() override;

  // The side menu's CREDITS: the about panel with the version.
  void showAbout();
  void closeAbout();
  void showTermsAndCondition();
  void showPrivacy();
  void contactUs();
  void redirect_to_playstore();
  void updateLottamo();
  void relaGameInformation();
  void rateUsnow();
  void rateUsManager();
  void handleRateUsPanel();
  void RateUsorNot();
  void closeRatePanel();
  void CallParticleEffect();

 private:
  bool rated() const;
  void showVersion();
};

}  // namespace lottamo
