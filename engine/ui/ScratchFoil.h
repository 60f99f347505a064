#pragma once
// A scratch-off foil: a silver picture laid over what it hides that wears through in round holes
// where it is scratched. It paints itself into its object's Image as a picture made at run time,
// which the front end draws like any other; each scratch gives a new picture.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Geometry.h"

namespace engine {

class Image;

class ScratchFoil : public Component {
 public:
  int pixelWidth = 320;
  int pixelHeight = 200;
  float holeRadius = 0.14f;  // of the foil's height

  void Awake() override;
  // Wears a hole at `at`, a point of the foil as fractions of its rectangle (0..1, y down);
  // points off the foil wear nothing.
  void scratchAt(Vec2 at);
  // The foil whole again.
  void restore();
  // How much of the foil is worn through, 0..1.
  float worn() const;

 private:
  Image& image();
  void paintSilver();
  void publish();

  std::vector<std::uint8_t> silver_;  // the foil's colours, RGBA
  std::vector<std::uint8_t> left_;    // how much foil is left at each pixel, 0..255
  long long wornTotal_ = 0;           // the sum of what is gone, in 0..255 steps
};

}  // namespace engine
