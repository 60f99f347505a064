#pragma once
// Looks at a frame as a careful player would and lists what is wrong with it:
//   - a visible text whose letters do not stand out from what is drawn behind them: WCAG
//     contrast under 4.5:1, or 3:1 for large text (24 canvas units, or 18.66 in bold);
//   - a text hidden in part by something drawn over it, cut short (lines that do not fit), or
//     spilling out of its rectangle or off the screen;
//   - two visible texts or buttons over each other, unless one is the other's child or a SitsOn
//     declares it meant; a Notice may float over the page's words, never over its buttons;
//   - a visible button that a tap at its centre does not reach, or that is bound to nothing that
//     exists (checkWiring's faults of that button);
//   - a picture drawn more than twice as wide (or tall) for its height as its art is.
// Texts and buttons that something opaque or tap-catching (a page, a modal shade) covers whole
// are not visible and not checked. It draws the world twice offscreen, as it is and without its
// letters, so what lies behind each letter is known; the world is not changed. For tests.
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/frontend/OffscreenRenderer.h"
#include "engine/frontend/SceneRenderer.h"
#include "engine/frontend/ScreenCapture.h"
#include "engine/platform/ScreenSize.h"

namespace engine {

struct AuditRules {
  double contrast = 4.5;
  double largeContrast = 3.0;
  float largeSize = 24.0f;  // canvas units
  float largeBoldSize = 18.66f;
  // The share of a text's letter cores that may fall short (anti-aliased edges of a background
  // picture's details).
  double contrastSlack = 0.1;
};

struct AuditedText {
  std::string path;
  std::string words;
  double contrast = 0;  // met by all but the slack of its letter cores
  bool large = false;
};

struct AuditReport {
  std::vector<std::string> faults;   // each opens with the object's path
  std::vector<AuditedText> texts;    // the visible texts looked at
  std::vector<std::string> buttons;  // the visible buttons looked at
  RgbPicture frame;                  // as drawn
};

class ScreenAudit {
 public:
  ScreenAudit(World& world, ScreenSize screen, ArtFolders art, AuditRules rules = {});
  ~ScreenAudit();
  ScreenAudit(const ScreenAudit&) = delete;
  ScreenAudit& operator=(const ScreenAudit&) = delete;

  // Draws the world as it is now and checks the frame.
  AuditReport check();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
