#pragma once
// Draws a World's scene tree with an SDL_Renderer: each canvas scaled from its reference
// resolution, objects in hierarchy order (later siblings on top), images, rich text, buttons with
// pressed and disabled looks, input fields with a caret, toggles, scroll views clipped to their
// viewport, and animator states as visible effects (AnimatorLook). It only reads the scene; the
// frame's input and layout happen before it. Works on a window's renderer or a software one.
//
// A frame is first recorded as a DrawList and then painted, all of it or only where it differs
// from the frame painted before (on a target that keeps its pixels between frames).
#include <filesystem>
#include <optional>
#include <vector>

#include <SDL.h>

#include "engine/core/World.h"
#include "engine/frontend/DrawList.h"
#include "engine/frontend/DrawObserver.h"
#include "engine/frontend/FontLibrary.h"
#include "engine/frontend/TextureCache.h"
#include "engine/platform/ScreenSize.h"
#include "engine/ui/DisplayOptions.h"

namespace engine {

struct ArtFolders {
  std::filesystem::path pictures;  // "<sprite>.png" files
  std::filesystem::path fonts = FontLibrary::defaultFolder();
};

inline constexpr Color kBackdrop{18, 22, 52, 255};

class SceneRenderer {
 public:
  SceneRenderer(SDL_Renderer* renderer, ArtFolders art);

  enum class Repaint {
    All,          // every pixel, every frame
    WhenChanged,  // every pixel, in frames that differ from the one painted before
    Changes,      // only where the frame differs (the target keeps its pixels between frames)
  };

  // Clears to the backdrop and draws every active object. `pressed` is the button a finger
  // holds down, drawn in its pressed look.
  void draw(const World& world, ScreenSize screen, const GameObject* pressed = nullptr);
  // Records the frame and paints it as `mode` says; returns whether any pixel was painted.
  bool paint(const World& world, ScreenSize screen, const GameObject* pressed, Repaint mode);

  // The regions the last paint() painted (none when nothing changed).
  const std::vector<PixelRect>& lastRegions() const { return lastRegions_; }
  const DrawList& lastFrame() const { return frame_; }
  TextureCache& textures() { return textures_; }
  // Told of every object and text drawn from now on; null for none.
  void observe(DrawObserver* observer) { observer_ = observer; }
  // Without letters a frame shows what lies behind every text (plates included), for checks
  // that compare the two.
  void showLetters(bool shown) { lettersShown_ = shown; }

 private:
  struct Affine;
  struct Context;
  void record(const World& world, ScreenSize screen, const GameObject* pressed);
  void setClip(const Context& c);
  void drawObject(const GameObject& o, const Context& parent);
  void drawImage(const GameObject& o, const Rect& px, const Context& c);
  void drawText(const GameObject& o, const Rect& px, const Context& c);
  void drawInputField(const GameObject& o, const Rect& px, const Context& c);
  void drawToggle(const GameObject& o, const Rect& px, const Context& c);
  void drawHighlight(const Rect& px, float strength, const Context& c);
  void drawDaub(const Rect& px, float size, const Context& c);
  void drawPlate(const std::vector<PlacedText>& pieces, int pixels, float lineHeight,
                 const Context& c);
  // Flights and sparks of `o`, over its subtree (SceneRendererEffects.cpp).
  void drawEffects(const GameObject& o, float scale, Vec2 translate, Vec2 canvasSize, float alpha);
  void drawPieces(const std::vector<PlacedText>& pieces, int pixels, float alpha);
  void fillRect(const Rect& px, Color color, float alpha);
  void fillCircle(Vec2 centre, float radius, Color color, float alpha);
  void copy(const TextureRef& texture, const PixelRect& src, const PixelRect& dst, Color tint);

  SDL_Renderer* renderer_;
  FontLibrary fonts_;
  TextureCache textures_;
  ScreenSize screen_;
  const GameObject* pressed_ = nullptr;
  DrawObserver* observer_ = nullptr;
  bool lettersShown_ = true;
  bool highContrast_ = false;
  const DisplayOptions* display_ = nullptr;
  double clock_ = 0;
  PixelRect clip_;
  DrawList frame_;
  std::vector<PixelRect> lastRegions_;
  bool painted_ = false;
  ScreenSize paintedSize_;
};

// Paints the commands of `frame` that touch `region`, and nothing outside it.
void paintRegion(SDL_Renderer* renderer, const DrawList& frame, const PixelRect& region);

}  // namespace engine
