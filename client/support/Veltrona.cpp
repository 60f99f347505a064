/*
 * Shows the about panel, opens support links and runs the rating prompt. The link methods take
 * their address from the settings in the client context and pass it to openSupportPage with a
 * short label. The rating methods share one stored answer, read by rated and written by rateUsnow,
 * and it decides whether the prompt appears again. CallParticleEffect links the rating to the win
 * panel.
 */
#include "client/support/Veltrona.h"

#include "client/game/GameResultPanels.h"
#include "client/panels/GamePanelManagement.h"
#include "client/records/Prefs.h"
#include "client/session/ClientContext.h"
#include "client/support/SupportPages.h"
#include "client/wallet/GiftBoxManager.h"

namespace lottamo {

Veltrona::Veltrona() {
  registerMethod("showAbout", [this] { showAbout(); });
  registerMethod("closeAbout", [this] { closeAbout(); });
  registerMethod("showTermsAndCondition", [this] { showTermsAndCondition(); });
  registerMethod("showPrivacy", [this] { showPrivacy(); });
  registerMethod("contactUs", [this] { contactUs(); });
  registerMethod("redirect_to_playstore", [this] { redirect_to_playstore(); });
  registerMethod("updateLottamo", [this] { updateLottamo(); });
  registerMethod("relaGameInformation", [this] { relaGameInformation(); });
  registerMethod("rateUsnow", [this] { rateUsnow(); });
  registerMethod("rateUsManager", [this] { rateUsManager(); });
  registerMethod("handleRateUsPanel", [this] { handleRateUsPanel(); });
  registerMethod("RateUsorNot", [this] { RateUsorNot(); });
  registerMethod("closeRatePanel", [this] { closeRatePanel(); });
  registerMethod("CallParticleEffect", [this] { CallParticleEffect(); });
}

void Veltrona::Start() {
  showVersion();
}

// Without version details the label becomes empty and does not keep older text.
void Veltrona::showVersion() {
  versionText->text = context(*this).vars.appDetails.value_or("");
}

void Veltrona::showAbout() {
  showVersion();
  relaGameInformation();
  aboutPanel->SetActive(true);
}

void Veltrona::closeAbout() {
  aboutPanel->SetActive(false);
}

void Veltrona::showTermsAndCondition() {
  openSupportPage(*this, "terms", context(*this).settings.terms_url);
}

void Veltrona::showPrivacy() {
  openSupportPage(*this, "privacy", context(*this).settings.privacy_url);
}

void Veltrona::contactUs() {
  openSupportPage(*this, "contact", "mailto:" + context(*this).settings.support_email);
}

void Veltrona::redirect_to_playstore() {
  auto& ctx = context(*this);
  // Only this link checks the network first; the other links go straight to openSupportPage.
  if (ctx.reachability->current() == engine::Reachability::none) {
    ctx.log->info("no network: the developer page is not opened");
    return;
  }
  openSupportPage(*this, "developer", ctx.settings.developer_page_url);
}

void Veltrona::updateLottamo() {
  openSupportPage(*this, "store", context(*this).settings.store_page_url);
}

void Veltrona::relaGameInformation() {
  iOSinfo->SetActive(false);
  androidInfo->SetActive(true);
}

bool Veltrona::rated() const {
  return Prefs::isRatelottamo(*context(*this).store) == kRated;
}

void Veltrona::rateUsManager() {
  // The text must match the name registered in the constructor. The stored answer is read when
  // handleRateUsPanel runs, 0.1 after this call, not here.
  Invoke("handleRateUsPanel", kRatePromptDelay);
}

void Veltrona::handleRateUsPanel() {
  if (!rated())
    ratePanel->SetActive(true);
}

// Unlike handleRateUsPanel, a player who has already rated goes straight on to CallParticleEffect.
void Veltrona::RateUsorNot() {
  if (!rated())
    ratePanel->SetActive(true);
  else
    CallParticleEffect();
}

// The answer is stored and flushed before the page opens, and the result of opening is not looked
// at, so the prompt stays away afterwards even if no page appeared.
void Veltrona::rateUsnow() {
  auto& ctx = context(*this);
  ratePanel->SetActive(false);
  Prefs::setIsRatelottamo(*ctx.store, kRated);
  ctx.store->flush();
  openSupportPage(*this, "rating", ctx.settings.rating_url);
  CallParticleEffect();
}

void Veltrona::closeRatePanel() {
  ratePanel->SetActive(false);
}

void Veltrona::CallParticleEffect() {
  // The panel is tested at the moment of the call, so a win panel closed in the meantime means
  // GameWinner is not called.
  if (GamePanelManagement::shown(GameResultPanelsCs->normalGameWinningPanel))
    GiftBoxManagerCs->GameWinner();
}

}  // namespace lottamo
