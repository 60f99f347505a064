#pragma once
// What pages ask of the adverts: the banner shown or hidden as they open and close, a
// full-screen advert after a purchase, and the low-coin check started after an account update.
// AdManagement (client/ads) implements it; the pages hold it as a link.
namespace lottamo {

class Adverts {
 public:
  virtual ~Adverts() = default;
  // Puts the banner at the bottom centre and shows it, if its placement is ready.
  virtual void shoWPanelClose() = 0;
  // Hides the banner (it is not destroyed), if its placement is ready.
  virtual void hideForPanels() = 0;
  // The same, before a screenshot is shared.
  virtual void hideAdForShare() = 0;
  // Shows the interstitial, if its placement is ready.
  virtual void ShowFullVideodAd() = 0;
  // Starts the repeating low-coin check, once however often it is asked.
  virtual void CoinCheckInvokeStart() = 0;
};

}  // namespace lottamo
