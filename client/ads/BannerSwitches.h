#pragma once
// The small components that show and hide the banner, or show the interstitial, as the panel
// they sit on is shown and hidden:
//
//   component           when its object is shown     when its object is hidden
//   ShowAd              show the banner              -
//   HideAd              hide the banner              -
//   AdToggler           hide the banner              show the banner
//   ReversToggle        show the banner              hide the banner
//   EnableWhenDisable   -                            show the banner ("ad enabled")
//   ShowFullscreenAd    -                            show the interstitial
//
// Each holds the adverts as a link the scene sets. Nothing happens while the scene is torn down.
#include "client/panels/Adverts.h"
#include "engine/core/Component.h"
#include "engine/core/Link.h"

namespace lottamo {

class BannerSwitch : public engine::Component {
 public:
  enum class Action { None, ShowBanner, HideBanner, ShowInterstitial };

  engine::Required<Adverts> AdManagementCs{this, "AdManagementCs"};

  void OnEnable() override { act(onShown_, nullptr); }
  void OnDisable() override { act(onHidden_, hiddenLog_); }

 protected:
  BannerSwitch(Action onShown, Action onHidden, const char* hiddenLog = nullptr)
      : onShown_(onShown), onHidden_(onHidden), hiddenLog_(hiddenLog) {}

 private:
  void act(Action action, const char* log);
  Action onShown_, onHidden_;
  const char* hiddenLog_;
};

class ShowAd final : public BannerSwitch {
 public:
  ShowAd() : BannerSwitch(Action::ShowBanner, Action::None) {}
};

class HideAd final : public BannerSwitch {
 public:
  HideAd() : BannerSwitch(Action::HideBanner, Action::None) {}
};

class AdToggler final : public BannerSwitch {
 public:
  AdToggler() : BannerSwitch(Action::HideBanner, Action::ShowBanner) {}
};

class ReversToggle final : public BannerSwitch {
 public:
  ReversToggle() : BannerSwitch(Action::ShowBanner, Action::HideBanner) {}
};

class EnableWhenDisable final : public BannerSwitch {
 public:
  EnableWhenDisable() : BannerSwitch(Action::None, Action::ShowBanner, "ad enabled") {}
};

class ShowFullscreenAd final : public BannerSwitch {
 public:
  ShowFullscreenAd()
      : BannerSwitch(Action::None, Action::ShowInterstitial, "FULL SCREEN VIDEO SHOWING") {}
};

}  // namespace lottamo
