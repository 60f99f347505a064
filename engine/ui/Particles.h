#pragma once
// Sparks the front end draws around their object: a burst that flies out from its centre at once
// (a win, a scratch card's reveal), or a stream while emitting that follows the object wherever
// it moves (the sparkle under a scratching finger). A spark's path follows from its number
// alone, so nothing is stepped per frame and any frame can be drawn at any moment; game time.
// Hiding or destroying the object puts every spark out.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Geometry.h"

namespace engine {

class Particles : public Component {
 public:
  std::string sprite = "sparkle";
  std::vector<Color> colors{{255, 214, 0, 255}, {255, 255, 255, 255}};
  int burstCount = 36;
  double lifetime = 1.1;        // seconds a spark lives, at most
  float speed = 420;            // canvas units per second as a burst's spark leaves
  float gravity = 600;          // canvas units per second squared, downwards
  float size = 28;              // a spark's size, canvas units
  double rate = 40;             // sparks per second while emitting
  bool burstWhenShown = false;  // a burst each time the object comes into view

  struct Spark {
    Vec2 offset;  // from the object's centre, canvas units
    float size = 0;
    float alpha = 0;
    Color color;
  };

  void burst();
  void startEmitting();
  void stopEmitting();
  bool emitting() const { return !streams_.empty() && streams_.back().to < 0; }
  // Sparks in the air now.
  std::vector<Spark> sparks() const;
  bool anyInTheAir() const { return !sparks().empty(); }
  void clear();

  void OnEnable() override {
    if (burstWhenShown)
      burst();
  }
  void OnDisable() override { clear(); }

 private:
  struct Stream {
    double from = 0;
    double to = -1;  // still emitting while < 0
  };
  double now() const;
  void forgetOld();
  Spark spark(std::uint32_t id, double age, float speedScale) const;

  std::vector<double> bursts_;
  std::vector<Stream> streams_;
  std::uint32_t nextBurst_ = 0;
  std::uint32_t firstBurst_ = 0;
};

}  // namespace engine
