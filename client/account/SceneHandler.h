#pragma once
// The first scene's one job: clear downloaded pictures that are stale or that have grown the data
// folder too large, then load the main scene that fits the screen. It runs once per app start.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Link.h"

namespace lottamo {

class GetFolderSize;

class SceneHandler : public engine::Component {
 public:
  static constexpr const char* kImagesFolder = "data/Images";

  // Measures the data folder; the scene puts one beside this component.
  engine::Required<GetFolderSize> getFolderSize{this, "getFolderSize"};

  void Start() override;

  // 0 never set, 1 due (or unreadable), 2 not yet due.
  int checkClearDate();
  // Deletes the picture folder when it exists and sets the next clearing a week ahead.
  void clearLocalImages();
  // Chooses and loads the main scene; records the layout in the app details.
  void calculateRatio();

 private:
  void scheduleNextClearing();
};

}  // namespace lottamo
