// The slider of the server's posters ("InGameAds"), in the maker's banner of the ticket page
// (classic games): "TicketPage/MakerBanner/Poster" shows once a poster is there; tapping it
// opens the maker's page.
#include "client/scenes/MainSceneParts.h"
#include "client/scenes/SceneWidgets.h"
#include "client/social/ZNQ_Game_Slider.h"

namespace lottamo::scene {

namespace {
const engine::Color kPosterBack{12, 10, 32, 255};
}

void buildPosterSlider(engine::World& world, MainSceneParts& parts) {
  auto* banner = parts.canvas->findChild("TicketPage/MakerBanner");
  if (!banner)
    throw std::logic_error("the ticket page has no maker's banner for the posters");
  auto& slider = banner->addComponent<ZNQ_Game_Slider>();
  auto& frame = area(world, *banner, "Poster", {0, 0, 1, 1}, false);
  tint(frame, kPosterBack);
  frame.addComponent<engine::Button>().bind(slider, "redirect_to_playstore");
  auto& picture = image(area(world, frame, "Picture", {0, 0, 1, 1}), "");
  picture.preserveAspect = true;
  picture.raycastTarget = false;
  slider.slider_Canvas_renderer = &picture;
  slider.posterFrame = &frame;
  slider.GlobalImageHandlerCs = parts.images;
}

}  // namespace lottamo::scene
