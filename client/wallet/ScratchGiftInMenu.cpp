/*
 * Loads the stored card count at start and sends each later change through set, which keeps the
 * field, the label, the badge and the store in step.
 */
#include "client/wallet/ScratchGiftInMenu.h"

#include <algorithm>

#include "client/records/Prefs.h"
#include "client/session/ClientContext.h"

namespace lottamo {

void ScratchGiftInMenu::Start() {
  const auto stored = Prefs::GiftCardsCount(*context(*this).store);
  // Clamped as 64 bits before narrowing, so a huge stored value becomes 1 << 30 instead of
  // wrapping.
  GiftCount = static_cast<std::int32_t>(std::clamp<std::int64_t>(stored, 0, 1 << 30));
  GiftCountText->text = std::to_string(GiftCount);
  countBadge->SetActive(GiftCount > 0);
}

void ScratchGiftInMenu::UpdateGiftCountUI() {
  set(GiftCount + 1);
}

void ScratchGiftInMenu::UpdateAfterCollectOne() {
  set(GiftCount - 1);
}

void ScratchGiftInMenu::UpdateFromServerCall(std::int32_t val) {
  set(val);
}

void ScratchGiftInMenu::set(std::int32_t count) {
  GiftCount = std::max(0, count);
  GiftCountText->text = std::to_string(GiftCount);
  countBadge->SetActive(GiftCount > 0);
  auto& store = *context(*this).store;
  Prefs::setGiftCardsCount(store, GiftCount);
  store.flush();
}

}  // namespace lottamo
