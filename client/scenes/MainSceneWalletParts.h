#pragma once
// What the wallet's scene builders share: the panels' look and the components they wire.
// Internal to the scene builder.
#include <string>

#include "client/scenes/MainSceneParts.h"
#include "client/scenes/SceneWidgets.h"

namespace lottamo {
class DailyGift;
class MoneyHandler;
class ParticleEffectHandler;
class PrizeClaimManager;
class ScratchCard;
class ScratchGiftInMenu;
}  // namespace lottamo

namespace lottamo::scene {

// Words on the paper panels, and their fields.
inline const engine::Color kWalletInk{0x1a, 0x1f, 0x4d, 0xff};
inline const engine::Color kWalletField{232, 232, 242, 255};
inline const engine::Color kWalletAlert{0xb0, 0x00, 0x20, 0xff};
inline const engine::Color kWalletRow{238, 234, 252, 255};
inline const engine::Color kWalletGold{255, 214, 0, 255};
inline const engine::Color kWalletGreen{102, 187, 106, 255};

struct WalletParts {
  MoneyHandler* money = nullptr;
  PrizeClaimManager* prizes = nullptr;
  ScratchGiftInMenu* cardCount = nullptr;
  DailyGift* daily = nullptr;
  ScratchCard* scratch = nullptr;
  ParticleEffectHandler* flights = nullptr;
  engine::GameObject* dailyBox = nullptr;
};

// A place on a wallet window laid out for a wide screen, moved for one held upright: about the
// centre, the window's card `card` grows to nearly the screen's width and its height in
// proportion, so the card and its buttons keep their shape.
Anchors upright(const SceneLayout& layout, Anchors card, Anchors wide);
// A modal window over the lobby: a shade that keeps what lies beneath from being tapped.
engine::GameObject& walletModal(engine::World& world, engine::GameObject& parent,
                                const std::string& name, std::uint8_t shade = 170);
// Words of a panel: dark on its paper, or white on the shade.
engine::Text& walletText(engine::World& world, engine::GameObject& parent, const std::string& name,
                         Anchors where, const std::string& words, int size,
                         engine::Color colour = kWalletInk);
// A toast that goes by itself three seconds after it shows.
engine::GameObject& walletToast(engine::World& world, engine::GameObject& parent,
                                const std::string& name, const std::string& words);

// The prize panel, its contact form, its toasts and the sign-in request.
void buildPrizePanels(engine::World& world, MainSceneParts& parts, WalletParts& wallet);
// The gift box, the scratch card and the gift list.
void buildGiftPanels(engine::World& world, MainSceneParts& parts, WalletParts& wallet);

}  // namespace lottamo::scene
