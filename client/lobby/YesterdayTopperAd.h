#pragma once
// Yesterday's topper, popped up once per run over the lobby: first name, the money won and the
// picture. Without a topper nothing shows.
#include <optional>

#include "client/records/MostBingoWinner.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Link.h"
#include "engine/media/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace lottamo {

class GlobalImageHandler;

class YesterdayTopperAd : public engine::Component {
 public:
  engine::Required<engine::GameObject> adWindow{this, "adWindow"};
  engine::Required<engine::Text> nameT{this, "nameT"};
  engine::Required<engine::Text> moneyT{this, "moneyT"};
  engine::Required<engine::Image> ProfileImg{this, "ProfileImg"};
  engine::Required<GlobalImageHandler> images{this, "images"};
  engine::Sprite maleAvatar;
  engine::Sprite femaleAvatar;
  std::optional<MostBingoWinner> ywinner;

  YesterdayTopperAd();
  void setData(const MostBingoWinner& winner);
  void openWindow();
  void closeWindow();
};

}  // namespace lottamo
