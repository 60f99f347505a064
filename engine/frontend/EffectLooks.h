#pragma once
// The looks of the effect states of engine/ui/EffectAnimations.h, as AnimatorLook draws them:
//   "Hidden"  not drawn at all
//   "Bubble"  a speech bubble popping out of its lower left corner, holding, then rising and
//             fading away by the end of kBubbleSeconds
//   "PopUp"   rises a little into place while growing, holds, then fades out by kPopUpSeconds
#include <optional>
#include <string_view>

#include "engine/frontend/AnimatorLook.h"

namespace engine {

// The look of an effect state after `seconds` in it; none for a state that is not an effect.
std::optional<AnimatorLook> effectLook(std::string_view state, double seconds, const Rect& rect);

}  // namespace engine
