#include "client/ads/BannerSwitches.h"

#include "client/session/ClientContext.h"

namespace lottamo {

void BannerSwitch::act(Action action, const char* log) {
  // A panel hidden because its scene goes away has not been closed.
  if (action == Action::None || world().unloading())
    return;
  if (log)
    context(*this).log->debug(log);
  switch (action) {
    case Action::ShowBanner:
      AdManagementCs->shoWPanelClose();
      break;
    case Action::HideBanner:
      AdManagementCs->hideForPanels();
      break;
    case Action::ShowInterstitial:
      AdManagementCs->ShowFullVideodAd();
      break;
    case Action::None:
      break;
  }
}

}  // namespace lottamo
