#pragma once
// One sticker button of a picker: sends its sticker, 1-based, to the game on the page or to the
// lobby ("send", bound in the scene). Exactly one of the two chats is set.
#include "engine/core/Component.h"
#include "engine/core/Link.h"

namespace lottamo {

class InGameChat;
class InLobbyChat;

class StickerButton : public engine::Component {
 public:
  int chatIndex = 1;
  engine::Optional<InGameChat> inGameChat{this, "inGameChat"};
  engine::Optional<InLobbyChat> inLobbyChat{this, "inLobbyChat"};

  StickerButton();
  void send();
  void checkConnections(engine::WiringReport& report) const override;
};

}  // namespace lottamo
