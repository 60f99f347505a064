#include "client/account/MainSceneChoice.h"

namespace lottamo {

MainSceneChoice chooseMainScene(int widthPixels, int heightPixels) {
  // A screen without height (a window being created) is taken as the middle shape.
  if (heightPixels <= 0)
    return {"Lottamo", "LM"};
  const float ratio = static_cast<float>(widthPixels) / static_cast<float>(heightPixels);
  if (ratio <= 1.5f)
    return {"4x3", "IP"};
  if (ratio >= 2.0f)
    return {"16x8", "ST"};
  return {"Lottamo", "LM"};
}

}  // namespace lottamo
