#pragma once
// Controllers of the effects the window draws over an object (engine/frontend/EffectLooks.h):
// the object is not drawn until trigger "show", plays its effect, and is not drawn again after
// it. A "show" during the effect waits for its end. The durations are game time, so animation
// events at an effect's end (Animator::bindEvent) fire on time also without a window.
#include "engine/ui/Animator.h"

namespace engine {

inline constexpr const char* kHiddenState = "Hidden";
inline constexpr const char* kBubbleState = "Bubble";
inline constexpr const char* kPopUpState = "PopUp";
inline constexpr const char* kShowTrigger = "show";

// A speech bubble: pops out of its lower left corner (its tail), holds, rises and fades.
inline constexpr double kBubbleSeconds = 2.6;
// A pop-up: rises into place growing, holds, and fades out.
inline constexpr double kPopUpSeconds = 2.0;

inline AnimatorController effectController(const char* effect, double seconds) {
  return AnimatorController{
      kHiddenState,
      {kHiddenState, effect},
      {
          {kHiddenState, effect, kShowTrigger, {}, 0},
          {effect, kHiddenState, "", {}, seconds},
      },
  };
}

inline AnimatorController speechBubbleController() {
  return effectController(kBubbleState, kBubbleSeconds);
}

inline AnimatorController popUpController() {
  return effectController(kPopUpState, kPopUpSeconds);
}

}  // namespace engine
