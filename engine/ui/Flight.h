#pragma once
// Pieces of a picture flying from one object to another, coins from a prize to the coin label:
// the front end draws them over everything drawn before the flight's own object, on a fan of
// arcs, at the scene's frame rate (engine/frontend/FlightLook.h). The flight keeps game time, so
// whoever waits for its landing waits `seconds` with or without a window. A flight whose object
// is hidden or destroyed ends at once and leaves nothing drawn; so does one whose end object
// goes away.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Geometry.h"

namespace engine {

class GameObject;

class Flight : public Component {
 public:
  std::string sprite = "coin";
  int pieces = 10;
  double seconds = 0.9;    // from the first piece leaving to the last one landing
  Vec2 pieceSize{52, 52};  // canvas units

  // Flies from `from` to `to` starting now; a flight under way is replaced. Both need a place on
  // the canvas (a RectTransform).
  void launch(const GameObject& from, const GameObject& to);
  void cancel();
  bool flying() const;
  double elapsed() const;
  // The ends while flying; null once the flight is over or an end is gone.
  const GameObject* from() const;
  const GameObject* to() const;

  // One piece as drawn: its centre (canvas units), its scale of pieceSize and its opacity.
  struct Piece {
    Vec2 centre;
    float scale = 1;
    float alpha = 1;
  };
  // The pieces in the air now for ends at these rectangles (canvas units): the first leaves at
  // once, the others one after another, and each lands on the end's centre.
  std::vector<Piece> piecesBetween(const Rect& from, const Rect& to) const;

  void OnDisable() override { cancel(); }

 private:
  struct End {
    const GameObject* object = nullptr;
    std::weak_ptr<void> alive;
    const GameObject* get() const { return object && !alive.expired() ? object : nullptr; }
  };
  static End endOf(const GameObject& object);

  End from_, to_;
  double startedAt_ = 0;
  bool launched_ = false;
};

}  // namespace engine
