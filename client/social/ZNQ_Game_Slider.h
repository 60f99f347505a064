#pragma once
// The lobby's slider of promotional posters: each call of its timer shows the next poster of the
// server's list ("InGameAds") through the picture cache, round and round; a list that shrank
// starts again at its first poster. Its frame shows once a poster's picture is there, over what
// the place shows without posters. Tapping the poster opens the maker's page when the network is
// there.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Link.h"
#include "engine/ui/Image.h"

namespace lottamo {

class GlobalImageHandler;

class ZNQ_Game_Slider : public engine::Component {
 public:
  static constexpr double kFirst = 0.5, kEvery = 5;

  engine::Required<engine::Image> slider_Canvas_renderer{this, "slider_Canvas_renderer"};
  engine::Required<GlobalImageHandler> GlobalImageHandlerCs{this, "GlobalImageHandlerCs"};
  engine::Required<engine::GameObject> posterFrame{this, "posterFrame"};
  int posterIndex = 0;

  ZNQ_Game_Slider();
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void genrandomGamePoster();
  void redirect_to_playstore();
};

}  // namespace lottamo
