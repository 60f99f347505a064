/*
 * Walks the world's object tree and records what it sees as a flat list of draw commands, then
 * paints that list through paintRegion. paint() records the frame, compares it with the previous
 * list where the mode allows, and repaints the whole screen, some regions or nothing. During the
 * walk a Context carries scale, alpha and clip down the tree by value, while the clip for new
 * commands sits in the shared member clip_, which must be set again after children or a field have
 * changed it. Nothing reaches SDL's target until recording is complete.
 */
#include "engine/frontend/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/frontend/AnimatorLook.h"
#include "engine/frontend/CanvasSpace.h"
#include "engine/frontend/TextLayout.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Contrast.h"
#include "engine/ui/DisplayOptions.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

// Canvas units to pixels: p * s + t.
struct SceneRenderer::Affine {
  float s = 1.0f;
  Vec2 t;
  Rect apply(const Rect& r) const {
    return {r.x * s + t.x, r.y * s + t.y, r.width * s, r.height * s};
  }
  // This transform after `inner`, which works in the same units.
  Affine after(float k, Vec2 offset) const {
    // A point p becomes s * (k * p + offset) + t. With s = 2, t.x = 10, k = 0.5 and offset.x =
    // 100, the result has scale 1 and t.x = 210, so x = 40 lands on 250.
    return {s * k, {offset.x * s + t.x, offset.y * s + t.y}};
  }
};

// What an object inherits from its ancestors. Each object works on its own copy, so changes reach
// its descendants but not its siblings.
struct SceneRenderer::Context {
  Affine toPixels;
  Vec2 canvasSize;
  float alpha = 1.0f;
  PixelRect clip;
  // Under an animation that scales: its passing sizes are scaled quickly, not filtered.
  bool scaling = false;
};

namespace {

constexpr Color kHighlight{255, 214, 0, 255};
constexpr Color kDaub{233, 30, 99, 255};
constexpr const char* kDaubSprite = "daub";
constexpr Color kFieldText{40, 40, 48, 255};
constexpr Color kPlaceholder{140, 140, 150, 255};
constexpr Color kToggleBox{250, 250, 250, 255};
constexpr Color kToggleEdge{60, 60, 80, 255};
constexpr Color kToggleOn{46, 184, 92, 255};
// Pressed and disabled tints, as the phone's buttons use.
constexpr float kPressedShade = 0.78f;
constexpr float kDisabledShade = 0.78f;
constexpr float kDisabledAlpha = 0.5f;

// The clamp keeps the cast within a byte, and the cast drops the fraction: 255 at 0.5 gives 127.
std::uint8_t scaled(std::uint8_t v, float f) {
  return static_cast<std::uint8_t>(std::clamp(v * f, 0.0f, 255.0f));
}

// The whole pixels a clip region keeps: those whose centre lies inside it.
PixelRect clipPixels(const Rect& r) {
  return roundedPixels(r);
}

Rect toRect(const PixelRect& r) {
  return {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.width),
          static_cast<float>(r.height)};
}

TextRun plainRun(const std::string& text) {
  TextRun run;
  run.text = text;
  return run;
}

// Never below one pixel, however far the canvas or an animation shrinks the text.
int pixelSize(float units) {
  return std::max(1, static_cast<int>(std::lround(units)));
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, ArtFolders art)
    : renderer_(renderer), fonts_(art.fonts), textures_(renderer, art.pictures) {}

void SceneRenderer::draw(const World& world, ScreenSize screen, const GameObject* pressed) {
  paint(world, screen, pressed, Repaint::All);
}

// Returns whether anything was painted. Repaint::All paints the whole screen; WhenChanged paints
// all of it or nothing; the remaining mode paints just the regions that differ.
bool SceneRenderer::paint(const World& world, ScreenSize screen, const GameObject* pressed,
                          Repaint mode) {
  // The old list is set aside before record() refills frame_, since the comparison below needs
  // both.
  DrawList previous = std::move(frame_);
  record(world, screen, pressed);
  PixelRect whole{0, 0, screen.width, screen.height};
  // Painting only the differences relies on the target still holding the last frame, so the first
  // paint and a change of size take the whole screen.
  bool sameTarget = painted_ && screen == paintedSize_;
  std::vector<PixelRect> regions;
  if (mode == Repaint::All || !sameTarget) {
    regions = {whole};
  } else {
    regions = changedRegions(previous, frame_, whole);
    if (mode == Repaint::WhenChanged && !regions.empty())
      regions = {whole};
  }
  for (auto& region : regions)
    paintRegion(renderer_, frame_, region);
  lastRegions_ = regions;
  if (!regions.empty()) {
    painted_ = true;
    paintedSize_ = screen;
  }
  // The recorded commands hold raw texture handles, so this comes after painting has used them.
  textures_.endFrame();
  return !regions.empty();
}

// Rebuilds frame_ from the world and resets the per-frame members that the draw methods read. It
// issues no drawing calls itself.
void SceneRenderer::record(const World& world, ScreenSize screen, const GameObject* pressed) {
  screen_ = screen;
  pressed_ = pressed;
  clock_ = world.unscaledTime();
  display_ = &displayOptionsOf(world);
  highContrast_ = display_->highContrast;
  frame_.clear();
  PixelRect whole{0, 0, screen.width, screen.height};
  clip_ = whole;
  // The list opens with an unblended clear over the whole screen, so repainting a region first
  // wipes what the last frame left there.
  DrawCommand clear;
  clear.kind = DrawCommand::Kind::Clear;
  clear.color = kBackdrop;
  clear.clip = clear.dst = whole;
  frame_.push_back(clear);
  Context top;
  top.canvasSize = toVec2(screen);
  top.clip = whole;
  // The roots themselves are not drawn; the walk starts at their children.
  world.forEachRoot([&](GameObject& root) {
    for (auto& child : root.children())
      drawObject(*child, top);
  });
}

void SceneRenderer::setClip(const Context& c) {
  clip_ = c.clip;
}

// Draws an object and then its subtree, so children appear over their parent's own image and text.
// Inactive, hidden or fully transparent objects end the walk for everything below them.
void SceneRenderer::drawObject(const GameObject& o, const Context& parent) {
  if (!o.activeSelf() || o.destroyed())
    return;
  Context c = parent;
  if (auto* canvas = o.getComponent<Canvas>(); canvas && canvas->enabled()) {
    CanvasSpace space = canvasSpace(canvas, screen_);
    // Replaces the inherited transform instead of adding to it, so a canvas ignores animation
    // scaling from above; alpha and clip still carry over.
    c.toPixels = {space.scale, {0, 0}};
    c.canvasSize = space.size;
  }
  Rect r = worldRect(o, c.canvasSize);
  AnimatorLook look = animatorLook(o.getComponent<Animator>(), r);
  if (look.hidden)
    return;
  c.alpha *= look.alpha;
  if (look.scale != 1.0f || look.offset != Vec2{}) {
    Vec2 centre = r.center();
    // The extra centre * (1 - scale) keeps the middle in place: with centre 200 and scale 0.5 it
    // adds 100, and 200 * 0.5 + 100 is 200 again. The look's own offset then moves the result.
    c.toPixels = c.toPixels.after(look.scale, {centre.x * (1 - look.scale) + look.offset.x,
                                               centre.y * (1 - look.scale) + look.offset.y});
    c.scaling = c.scaling || look.scale != 1.0f;
  }
  if (c.alpha <= 0.0f)
    return;
  Rect px = c.toPixels.apply(r);
  setClip(c);
  if (observer_)
    observer_->objectDrawn({o, px, toRect(c.clip), c.alpha, c.toPixels.s});

  drawImage(o, px, c);
  if (look.highlight > 0)
    drawHighlight(px, look.highlight, c);
  drawToggle(o, px, c);
  drawInputField(o, px, c);
  drawText(o, px, c);

  // A scroll view limits only its children, not its own image or text. Intersecting with the
  // inherited clip keeps nested views inside the outer ones.
  Context children = c;
  if (auto* view = o.getComponent<ScrollRect>(); view && view->enabled())
    children.clip = c.clip.intersect(clipPixels(px));
  for (auto& child : o.children())
    drawObject(*child, children);
  // The children have left clip_ at their own clips.
  setClip(c);
  drawEffects(o, c.toPixels.s, c.toPixels.t, c.canvasSize, c.alpha);

  // The daub goes last so that it lies over the children as well.
  if (look.daub > 0) {
    setClip(c);
    drawDaub(px, look.daub, c);
  }
}

void SceneRenderer::drawImage(const GameObject& o, const Rect& px, const Context& c) {
  auto* image = o.getComponent<Image>();
  if (!image || !image->enabled())
    return;
  Color color = image->color;
  if (auto* button = o.getComponent<Button>()) {
    // The disabled look takes precedence over the pressed one.
    if (!button->interactable) {
      color = {scaled(color.r, kDisabledShade), scaled(color.g, kDisabledShade),
               scaled(color.b, kDisabledShade), scaled(color.a, kDisabledAlpha)};
    } else if (pressed_ == &o) {
      color = {scaled(color.r, kPressedShade), scaled(color.g, kPressedShade),
               scaled(color.b, kPressedShade), color.a};
    }
  }
  float fill = std::clamp(image->fillAmount, 0.0f, 1.0f);
  std::optional<PixelSize> natural;
  // A picture set directly on the image wins over its sprite name.
  if (image->picture)
    natural = PixelSize{image->picture->width, image->picture->height};
  else
    natural = textures_.spriteSize(display_->spriteFor(image->sprite));
  // Without art of a known size the image becomes a plain rectangle in its colour, still cut to
  // the fill amount.
  if (!natural || natural->width <= 0 || natural->height <= 0) {
    fillRect({px.x, px.y, px.width * fill, px.height}, color, c.alpha);
    return;
  }
  Rect shape = px;
  if (image->preserveAspect) {
    // The smaller ratio fits both sides: 50 by 50 art in a 200 by 100 box gets k = 2, making 100
    // by 100 with 50 pixels free on the left and right.
    float k = std::min(px.width / natural->width, px.height / natural->height);
    shape = {px.x + (px.width - natural->width * k) / 2,
             px.y + (px.height - natural->height * k) / 2, natural->width * k, natural->height * k};
  }
  PixelRect dst = roundedPixels(shape);
  PixelSize size{dst.width, dst.height};
  auto scaling = c.scaling ? TextureCache::Scaling::Quick : TextureCache::Scaling::Smooth;
  // The texture is requested at the full size, before the fill is applied, so a moving progress
  // bar does not ask for a new size at every step.
  TextureRef texture = image->picture
                           ? textures_.picture(image->picture, size, scaling)
                           : textures_.sprite(display_->spriteFor(image->sprite), size, scaling);
  if (!texture)
    return;
  // Filled images (progress bars) show their left part.
  PixelRect src{0, 0, static_cast<int>(std::lround(dst.width * fill)), dst.height};
  // Source and target shrink together, which crops the art and does not squeeze it: 200 pixels at
  // fill 0.25 shows the left 50.
  dst.width = src.width;
  copy(texture, src, dst, {color.r, color.g, color.b, scaled(color.a, c.alpha)});
}

// Records a textured rectangle under the current clip_. Empty, fully transparent or entirely
// clipped copies are left out of the list.
void SceneRenderer::copy(const TextureRef& texture, const PixelRect& src, const PixelRect& dst,
                         Color tint) {
  if (src.empty() || tint.a == 0)
    return;
  DrawCommand command;
  command.kind = DrawCommand::Kind::Copy;
  command.color = tint;
  command.clip = clip_;
  command.dst = dst;
  command.src = src;
  command.texture = texture.id;
  command.handle = texture.texture;
  if (!command.bounds().empty())
    frame_.push_back(command);
}

void SceneRenderer::drawPieces(const std::vector<PlacedText>& pieces, int pixels, float alpha) {
  for (auto& p : pieces) {
    // Pieces that are empty or only spaces have nothing to show and need no texture.
    if (p.text.find_first_not_of(' ') == std::string::npos)
      continue;
    TextureRef texture = textures_.text(fonts_, p.text, pixels, p.style);
    if (!texture)
      continue;
    PixelRect dst{static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)),
                  texture.width, texture.height};
    copy(texture, {0, 0, texture.width, texture.height}, dst,
         {p.color.r, p.color.g, p.color.b, scaled(p.color.a, alpha)});
  }
}

void SceneRenderer::drawText(const GameObject& o, const Rect& px, const Context& c) {
  auto* text = o.getComponent<Text>();
  // On an input field's object the Text serves as a style only; drawInputField draws the words.
  if (!text || !text->enabled() || text->text.empty() || o.getComponent<InputField>())
    return;
  // The animation's scale is part of toPixels.s, so text is laid out and rendered at its scaled
  // size.
  int pixels = pixelSize(text->fontSize * c.toPixels.s);
  std::vector<TextRun> runs =
      text->richText ? parseRichText(text->text) : std::vector<TextRun>{plainRun(text->text)};
  TextBox box{px, text->alignment, text->wrap,
              static_cast<float>(fonts_.lineSkip(pixels, {text->bold, false}))};
  auto measure = [&](std::string_view s, TextStyle style) {
    return fonts_.measure(s, pixels, style);
  };
  auto pieces = layoutText(runs, text->color, text->bold, box, measure);
  // The observer receives the layout even when the letters themselves are switched off below.
  if (observer_)
    observer_->textDrawn(
        {o, *text, px, toRect(c.clip), c.alpha, c.toPixels.s, pixels, box.lineHeight, pieces});
  // The plate must be recorded before the letters, or it would cover them.
  if (highContrast_)
    drawPlate(pieces, pixels, box.lineHeight, c);
  if (lettersShown_)
    drawPieces(pieces, pixels, c.alpha);
}

// Lays one nearly opaque rectangle behind the visible pieces, padded at the sides by a fifth of
// the font size, 4.8 pixels at size 24. A single light piece is enough to turn the whole plate
// black.
void SceneRenderer::drawPlate(const std::vector<PlacedText>& pieces, int pixels, float lineHeight,
                              const Context& c) {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  bool light = false;
  for (auto& p : pieces) {
    if (p.text.find_first_not_of(' ') == std::string::npos)
      continue;
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x + p.width), y1 = std::max(y1, p.y + lineHeight);
    // Black under anything lighter than the grey that contrasts equally with black and white.
    light = light || relativeLuminance(p.color) > 0.179;
  }
  // The starting bounds are inside out, so they stay that way when no piece was visible.
  if (x0 > x1)
    return;
  const float pad = 0.2f * pixels;
  fillRect({x0 - pad, y0, x1 - x0 + 2 * pad, y1 - y0},
           light ? Color{0, 0, 0, 235} : Color{255, 255, 255, 235}, c.alpha);
}

// Draws the field's text or, while that is empty, its placeholder in grey italics, followed by a
// blinking caret when the field has focus.
void SceneRenderer::drawInputField(const GameObject& o, const Rect& px, const Context& c) {
  auto* field = o.getComponent<InputField>();
  if (!field || !field->enabled())
    return;
  // A Text on the field's object gives its size and colour; the field draws the words itself.
  auto* style = o.getComponent<Text>();
  float pad = 10 * c.toPixels.s;
  // At scale 1 this leaves margins of 10 at the sides and 5 at the top and bottom. The lower bound
  // of zero keeps a tiny field from getting a negative size.
  Rect inner{px.x + pad, px.y + pad / 2, std::max(0.0f, px.width - 2 * pad),
             std::max(0.0f, px.height - pad)};
  // Without a Text the size is 80% of the inner height in canvas units, at most 24: an inner
  // height of 25 gives 20.
  float units = style ? style->fontSize : std::min(24.0f, inner.height / c.toPixels.s * 0.8f);
  int pixels = pixelSize(units * c.toPixels.s);
  bool empty = field->text.empty();
  TextStyle look{false, empty};
  Color color = empty ? kPlaceholder : (style ? style->color : kFieldText);
  TextBox box{inner, field->multiLine ? TextAlign::TopLeft : TextAlign::Left, field->multiLine,
              static_cast<float>(fonts_.lineSkip(pixels, look))};
  auto measure = [&](std::string_view s, TextStyle st) { return fonts_.measure(s, pixels, st); };
  TextRun run = plainRun(empty ? field->placeholder : field->text);
  run.italic = empty;
  std::vector<TextRun> runs{run};
  auto pieces = layoutText(runs, color, false, box, measure);
  if (!field->multiLine && !pieces.empty()) {
    // A single line longer than the field keeps its end, where the caret is, in view.
    float overflow = pieces.back().x + pieces.back().width - (inner.x + inner.width);
    // Text ending at 340 in a field whose inner edge is at 300 moves left by 40.
    if (overflow > 0)
      for (auto& p : pieces)
        p.x -= overflow;
  }
  // The narrower clip cuts off the words that were shifted out or are too long for the field.
  clip_ = c.clip.intersect(clipPixels(px));
  drawPieces(pieces, pixels, c.alpha * (field->interactable ? 1.0f : kDisabledAlpha));
  // On for the first half of each second of unscaled time.
  bool caretOn = std::fmod(clock_, 1.0) < 0.5;
  if (field->focused && field->interactable && caretOn) {
    float x = inner.x, y = box.rect.y + (box.rect.height - box.lineHeight) / 2;
    // With text the caret follows the last piece. An empty field keeps it at the start, in front
    // of the placeholder, centred on a single line or at the top of a multi-line field.
    if (!empty && !pieces.empty()) {
      x = pieces.back().x + pieces.back().width;
      y = pieces.back().y;
    } else if (field->multiLine) {
      y = inner.y;
    }
    fillRect({x + 1, y, std::max(2.0f, 2 * c.toPixels.s), box.lineHeight}, kFieldText, c.alpha);
  }
  setClip(c);
}

// Draws the box at the left end of the object. For 100 by 50 pixels the side is 40, set in by 5,
// and the mark for "on" is a 24 pixel square inset by 8.
void SceneRenderer::drawToggle(const GameObject& o, const Rect& px, const Context& c) {
  auto* toggle = o.getComponent<Toggle>();
  if (!toggle || !toggle->enabled())
    return;
  float side = std::min(px.height * 0.8f, px.width);
  float edge = std::max(1.0f, 2 * c.toPixels.s);
  Rect box{px.x + (px.height - side) / 2, px.y + (px.height - side) / 2, side, side};
  float alpha = c.alpha * (toggle->interactable ? 1.0f : kDisabledAlpha);
  // The edge is a full square with a smaller one laid over it, so only a frame remains visible.
  fillRect(box, kToggleEdge, alpha);
  fillRect({box.x + edge, box.y + edge, side - 2 * edge, side - 2 * edge}, kToggleBox, alpha);
  if (toggle->isOn()) {
    float inset = side * 0.2f;
    fillRect({box.x + inset, box.y + inset, side - 2 * inset, side - 2 * inset}, kToggleOn, alpha);
  }
}

// A translucent wash over the object with a stronger rim along its four sides. Both fade with
// strength, and the rim stays at least two pixels wide.
void SceneRenderer::drawHighlight(const Rect& px, float strength, const Context& c) {
  fillRect(px, {kHighlight.r, kHighlight.g, kHighlight.b, scaled(110, strength)}, c.alpha);
  float edge = std::max(2.0f, 3 * c.toPixels.s);
  Color rim{kHighlight.r, kHighlight.g, kHighlight.b, scaled(255, strength)};
  fillRect({px.x, px.y, px.width, edge}, rim, c.alpha);
  fillRect({px.x, px.y + px.height - edge, px.width, edge}, rim, c.alpha);
  fillRect({px.x, px.y, edge, px.height}, rim, c.alpha);
  fillRect({px.x + px.width - edge, px.y, edge, px.height}, rim, c.alpha);
}

void SceneRenderer::drawDaub(const Rect& px, float size, const Context& c) {
  // The "daub" art is a ring with a light wash, laid around the cell's edge, so the number inside
  // stays readable; without the art, a light wash does the same.
  const float k = 0.96f * size;
  const Vec2 centre = px.center();
  const Rect shape{centre.x - px.width * k / 2, centre.y - px.height * k / 2, px.width * k,
                   px.height * k};
  PixelRect dst = roundedPixels(shape);
  // A size that changes during an animation uses the quick scaling, as in drawImage.
  auto scaling = c.scaling ? TextureCache::Scaling::Quick : TextureCache::Scaling::Smooth;
  if (TextureRef ring = textures_.sprite(kDaubSprite, {dst.width, dst.height}, scaling)) {
    copy(ring, {0, 0, dst.width, dst.height}, dst, {255, 255, 255, scaled(255, c.alpha)});
    return;
  }
  // The fallback disc spans 90% of the shape's shorter side, so it stays inside the cell.
  fillCircle(centre, std::min(shape.width, shape.height) * 0.45f, {kDaub.r, kDaub.g, kDaub.b, 60},
             c.alpha);
}

// Records a solid rectangle under the current clip_, multiplying the colour's alpha by the
// inherited one. Rectangles that could not show are dropped, which keeps them out of the frame
// comparison too.
void SceneRenderer::fillRect(const Rect& px, Color color, float alpha) {
  DrawCommand command;
  command.kind = DrawCommand::Kind::Fill;
  command.color = {color.r, color.g, color.b, scaled(color.a, alpha)};
  command.clip = clip_;
  command.dst = roundedPixels(px);
  if (command.color.a != 0 && !command.bounds().empty())
    frame_.push_back(command);
}

void SceneRenderer::fillCircle(Vec2 centre, float radius, Color color, float alpha) {
  // The rounded diameter is used for the texture, source and target alike, so the disc is copied
  // without stretching.
  int diameter = static_cast<int>(std::lround(2 * radius));
  TextureRef disc = textures_.disc(diameter);
  if (!disc)
    return;
  PixelRect dst{static_cast<int>(std::lround(centre.x - diameter / 2.0f)),
                static_cast<int>(std::lround(centre.y - diameter / 2.0f)), diameter, diameter};
  copy(disc, {0, 0, diameter, diameter}, dst, {color.r, color.g, color.b, scaled(color.a, alpha)});
}

}  // namespace engine
