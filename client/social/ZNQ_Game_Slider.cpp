/*
 * Turns the posters on a repeating timer that runs while the component is enabled. Each tick hands
 * one address and the target image to the picture handler, then moves the index on. The frame
 * follows separately: every update shows or hides it by whether the image holds a picture yet.
 */
#include "client/social/ZNQ_Game_Slider.h"

#include "client/media/GlobalImageHandler.h"
#include "client/session/ClientContext.h"

namespace lottamo {

ZNQ_Game_Slider::ZNQ_Game_Slider() {
  registerMethod("genrandomGamePoster", [this] { genrandomGamePoster(); });
  registerMethod("redirect_to_playstore", [this] { redirect_to_playstore(); });
}

void ZNQ_Game_Slider::OnEnable() {
  if (!IsInvoking("genrandomGamePoster"))
    InvokeRepeating("genrandomGamePoster", kFirst, kEvery);
}

void ZNQ_Game_Slider::OnDisable() {
  // No posters are fetched for a slider nobody sees.
  CancelInvoke("genrandomGamePoster");
}

void ZNQ_Game_Slider::Update() {
  posterFrame->SetActive(slider_Canvas_renderer->picture != nullptr);
}

void ZNQ_Game_Slider::genrandomGamePoster() {
  const auto& posters = context(*this).adUrl;
  if (!posters.empty()) {
    // The list may have become shorter since the last tick: index 2 with one poster goes back to
    // 0.
    if (posterIndex >= static_cast<int>(posters.size()))
      posterIndex = 0;
    GlobalImageHandlerCs->imageHandler(posters[posterIndex], slider_Canvas_renderer.get());
  }
  // With an empty list the index steps to 1 and straight back to 0, because 1 >= 0.
  ++posterIndex;
  if (posterIndex >= static_cast<int>(posters.size()))
    posterIndex = 0;
}

void ZNQ_Game_Slider::redirect_to_playstore() {
  auto& ctx = context(*this);
  if (ctx.reachability->current() == engine::Reachability::none)
    return;
  ctx.browser->open(ctx.settings.developer_page_url);
}

}  // namespace lottamo
