#include "client/lobby/GameLobbyUiManager.h"
#include "client/net/LoadingErrorHandler.h"
#include "client/net/SocketHandler.h"
#include "client/panels/GamePanelManagement.h"
#include "client/scenes/MainSceneParts.h"
#include "client/scenes/SceneWidgets.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Notice.h"

namespace lottamo::scene {

namespace {

const engine::Color kShade{0, 0, 0, 140};

// A full-screen shade with the blinking waiting ring; it takes itself down if left up too long.
engine::GameObject& loader(engine::World& world, MainSceneParts& parts, const std::string& name) {
  auto& overlay = area(world, *parts.canvas, name, {0, 0, 1, 1}, false);
  tint(overlay, kShade);
  auto& ring = box(world, overlay, "Ring", {0.5f, 0.5f}, {128, 128});
  image(ring, "loader");
  ring.addComponent<engine::Animator>(engine::AnimatorController{"Blink", {"Blink"}, {}});
  overlay.addComponent<LoadingErrorHandler>();
  return overlay;
}

}  // namespace

void buildOverlays(engine::World& world, MainSceneParts& parts) {
  auto& panels = *parts.panels;
  panels.loadingPanel = &loader(world, parts, "Loading");
  panels.loadingForTicket = &loader(world, parts, "TicketLoading");
  panels.gamePageLoading = &loader(world, parts, "GamePageLoading");

  // While the live channel is lost and reconnecting; the no-network indicator, in the same place,
  // covers it when the device has no network at all.
  auto& reconnecting =
      area(world, *parts.canvas, "ReconnectingNotice", lobbyNoticeArea(parts.layout), false);
  tint(reconnecting, {255, 213, 79, 255}).raycastTarget = false;
  reconnecting.addComponent<engine::Notice>();
  text(area(world, reconnecting, "Text", {0.05f, 0.1f, 0.95f, 0.9f}),
       "Connection lost. Reconnecting...", 22)
      .color = {0x1a, 0x1f, 0x4d, 0xff};
  parts.socket->reconnectingNotice = &reconnecting;

  auto& offline = area(world, *parts.canvas, "NoNetwork", lobbyNoticeArea(parts.layout), false);
  tint(offline, {198, 40, 40, 255}).raycastTarget = false;
  offline.addComponent<engine::Notice>();
  text(area(world, offline, "Text", {0.05f, 0.1f, 0.95f, 0.9f}), "No network connection", 22);
  panels.noNetworkPanel = &offline;

  // Shown while the app starts, until the stored session has been looked at.
  auto& title = area(world, *parts.canvas, "GameTitle", {0, 0, 1, 1});
  image(title, backdrop(parts.layout.portrait, "bg_lobby"));
  image(box(world, title, "Logo", {0.5f, 0.45f}, {600, 160}), "logo").preserveAspect = true;
  parts.lobby->gameTitle = &title;
}

}  // namespace lottamo::scene
