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
    return {s * k, {offset.x * s + t.x, offset.y * s + t.y}};
  }
};

struct SceneRenderer::Context {
  Affine toPixels;
  Vec2 canvasSize;
  float alpha = 1.0f;
  SDL_Rect clip{};
  bool clipped = false;
};

namespace {

constexpr Color kHighlight{255, 214, 0, 255};
constexpr Color kDaub{233, 30, 99, 255};
constexpr Color kFieldText{40, 40, 48, 255};
constexpr Color kPlaceholder{140, 140, 150, 255};
constexpr Color kToggleBox{250, 250, 250, 255};
constexpr Color kToggleEdge{60, 60, 80, 255};
constexpr Color kToggleOn{46, 184, 92, 255};
// Pressed and disabled tints, as the phone's buttons use.
constexpr float kPressedShade = 0.78f;
constexpr float kDisabledShade = 0.78f;
constexpr float kDisabledAlpha = 0.5f;

std::uint8_t scaled(std::uint8_t v, float f) {
  return static_cast<std::uint8_t>(std::clamp(v * f, 0.0f, 255.0f));
}

SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect out{};
  if (!SDL_IntersectRect(&a, &b, &out))
    return {a.x, a.y, 0, 0};
  return out;
}

SDL_Rect outerPixels(const Rect& r) {
  int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
  int x1 = static_cast<int>(std::ceil(r.x + r.width)),
      y1 = static_cast<int>(std::ceil(r.y + r.height));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

SDL_FRect toF(const Rect& r) {
  return {r.x, r.y, r.width, r.height};
}

Rect toRect(const SDL_Rect& r) {
  return {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w),
          static_cast<float>(r.h)};
}

TextRun plainRun(const std::string& text) {
  TextRun run;
  run.text = text;
  return run;
}

int pixelSize(float units) {
  return std::max(1, static_cast<int>(std::lround(units)));
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, ArtFolders art)
    : renderer_(renderer), fonts_(art.fonts), textures_(renderer, art.pictures) {}

void SceneRenderer::draw(const World& world, ScreenSize screen, const GameObject* pressed) {
  screen_ = screen;
  pressed_ = pressed;
  clock_ = world.unscaledTime();
  setClip(nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, kBackdrop.r, kBackdrop.g, kBackdrop.b, 255);
  SDL_RenderClear(renderer_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  Context top;
  top.canvasSize = toVec2(screen);
  top.clip = {0, 0, screen.width, screen.height};
  world.forEachRoot([&](GameObject& root) {
    for (auto& child : root.children())
      drawObject(*child, top);
  });
  setClip(nullptr);
  textures_.endFrame();
}

void SceneRenderer::setClip(const SDL_Rect* clip) {
  SDL_RenderSetClipRect(renderer_, clip);
}

void SceneRenderer::drawObject(const GameObject& o, const Context& parent) {
  if (!o.activeSelf() || o.destroyed())
    return;
  Context c = parent;
  if (auto* canvas = o.getComponent<Canvas>(); canvas && canvas->enabled()) {
    CanvasSpace space = canvasSpace(canvas, screen_);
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
    c.toPixels = c.toPixels.after(look.scale, {centre.x * (1 - look.scale) + look.offset.x,
                                               centre.y * (1 - look.scale) + look.offset.y});
  }
  if (c.alpha <= 0.0f)
    return;
  Rect px = c.toPixels.apply(r);
  if (c.clipped)
    setClip(&c.clip);
  else
    setClip(nullptr);
  if (observer_)
    observer_->objectDrawn({o, px, toRect(c.clip), c.alpha, c.toPixels.s});

  drawImage(o, px, c);
  if (look.highlight > 0)
    drawHighlight(px, look.highlight, c);
  drawToggle(o, px, c);
  drawInputField(o, px, c);
  drawText(o, px, c);

  Context children = c;
  if (auto* view = o.getComponent<ScrollRect>(); view && view->enabled()) {
    children.clip = intersect(c.clip, outerPixels(px));
    children.clipped = true;
  }
  for (auto& child : o.children())
    drawObject(*child, children);

  if (look.daub > 0) {
    c.clipped ? setClip(&c.clip) : setClip(nullptr);
    drawDaub(px, look.daub, c);
  }
}

void SceneRenderer::drawImage(const GameObject& o, const Rect& px, const Context& c) {
  auto* image = o.getComponent<Image>();
  if (!image || !image->enabled())
    return;
  Color color = image->color;
  if (auto* button = o.getComponent<Button>()) {
    if (!button->interactable) {
      color = {scaled(color.r, kDisabledShade), scaled(color.g, kDisabledShade),
               scaled(color.b, kDisabledShade), scaled(color.a, kDisabledAlpha)};
    } else if (pressed_ == &o) {
      color = {scaled(color.r, kPressedShade), scaled(color.g, kPressedShade),
               scaled(color.b, kPressedShade), color.a};
    }
  }
  SDL_Texture* texture =
      image->picture ? textures_.picture(image->picture) : textures_.sprite(image->sprite);
  float fill = std::clamp(image->fillAmount, 0.0f, 1.0f);
  if (!texture) {
    fillRect({px.x, px.y, px.width * fill, px.height}, color, c.alpha);
    return;
  }
  int tw = 0, th = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  Rect dst = px;
  if (image->preserveAspect && tw > 0 && th > 0) {
    float k = std::min(px.width / tw, px.height / th);
    dst = {px.x + (px.width - tw * k) / 2, px.y + (px.height - th * k) / 2, tw * k, th * k};
  }
  // Filled images (progress bars) show their left part.
  SDL_Rect src{0, 0, static_cast<int>(std::lround(tw * fill)), th};
  dst.width *= fill;
  SDL_FRect d = toF(dst);
  SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(texture, scaled(color.a, c.alpha));
  SDL_RenderCopyF(renderer_, texture, &src, &d);
}

void SceneRenderer::drawPieces(const std::vector<PlacedText>& pieces, int pixels, float alpha) {
  for (auto& p : pieces) {
    if (p.text.find_first_not_of(' ') == std::string::npos)
      continue;
    SDL_Texture* texture = textures_.text(fonts_, p.text, pixels, p.style);
    if (!texture)
      continue;
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    SDL_FRect d{std::round(p.x), std::round(p.y), static_cast<float>(tw), static_cast<float>(th)};
    SDL_SetTextureColorMod(texture, p.color.r, p.color.g, p.color.b);
    SDL_SetTextureAlphaMod(texture, scaled(p.color.a, alpha));
    SDL_RenderCopyF(renderer_, texture, nullptr, &d);
  }
}

void SceneRenderer::drawText(const GameObject& o, const Rect& px, const Context& c) {
  auto* text = o.getComponent<Text>();
  if (!text || !text->enabled() || text->text.empty() || o.getComponent<InputField>())
    return;
  int pixels = pixelSize(text->fontSize * c.toPixels.s);
  std::vector<TextRun> runs =
      text->richText ? parseRichText(text->text) : std::vector<TextRun>{plainRun(text->text)};
  TextBox box{px, text->alignment, text->wrap,
              static_cast<float>(fonts_.lineSkip(pixels, {text->bold, false}))};
  auto measure = [&](std::string_view s, TextStyle style) {
    return fonts_.measure(s, pixels, style);
  };
  auto pieces = layoutText(runs, text->color, text->bold, box, measure);
  if (observer_)
    observer_->textDrawn(
        {o, *text, px, toRect(c.clip), c.alpha, c.toPixels.s, pixels, box.lineHeight, pieces});
  drawPieces(pieces, pixels, c.alpha);
}

void SceneRenderer::drawInputField(const GameObject& o, const Rect& px, const Context& c) {
  auto* field = o.getComponent<InputField>();
  if (!field || !field->enabled())
    return;
  // A Text on the field's object gives its size and colour; the field draws the words itself.
  auto* style = o.getComponent<Text>();
  float pad = 10 * c.toPixels.s;
  Rect inner{px.x + pad, px.y + pad / 2, std::max(0.0f, px.width - 2 * pad),
             std::max(0.0f, px.height - pad)};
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
    if (overflow > 0)
      for (auto& p : pieces)
        p.x -= overflow;
  }
  SDL_Rect fieldClip = c.clipped ? intersect(c.clip, outerPixels(px)) : outerPixels(px);
  setClip(&fieldClip);
  drawPieces(pieces, pixels, c.alpha * (field->interactable ? 1.0f : kDisabledAlpha));
  bool caretOn = std::fmod(clock_, 1.0) < 0.5;
  if (field->focused && field->interactable && caretOn) {
    float x = inner.x, y = box.rect.y + (box.rect.height - box.lineHeight) / 2;
    if (!empty && !pieces.empty()) {
      x = pieces.back().x + pieces.back().width;
      y = pieces.back().y;
    } else if (field->multiLine) {
      y = inner.y;
    }
    fillRect({x + 1, y, std::max(2.0f, 2 * c.toPixels.s), box.lineHeight}, kFieldText, c.alpha);
  }
  c.clipped ? setClip(&c.clip) : setClip(nullptr);
}

void SceneRenderer::drawToggle(const GameObject& o, const Rect& px, const Context& c) {
  auto* toggle = o.getComponent<Toggle>();
  if (!toggle || !toggle->enabled())
    return;
  float side = std::min(px.height * 0.8f, px.width);
  float edge = std::max(1.0f, 2 * c.toPixels.s);
  Rect box{px.x + (px.height - side) / 2, px.y + (px.height - side) / 2, side, side};
  float alpha = c.alpha * (toggle->interactable ? 1.0f : kDisabledAlpha);
  fillRect(box, kToggleEdge, alpha);
  fillRect({box.x + edge, box.y + edge, side - 2 * edge, side - 2 * edge}, kToggleBox, alpha);
  if (toggle->isOn()) {
    float inset = side * 0.2f;
    fillRect({box.x + inset, box.y + inset, side - 2 * inset, side - 2 * inset}, kToggleOn, alpha);
  }
}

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
  float radius = std::min(px.width, px.height) * 0.42f * size;
  fillCircle(px.center(), radius, {kDaub.r, kDaub.g, kDaub.b, 170}, c.alpha);
}

void SceneRenderer::fillRect(const Rect& px, Color color, float alpha) {
  if (px.width <= 0 || px.height <= 0)
    return;
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, scaled(color.a, alpha));
  SDL_FRect r = toF(px);
  SDL_RenderFillRectF(renderer_, &r);
}

void SceneRenderer::fillCircle(Vec2 centre, float radius, Color color, float alpha) {
  constexpr int kSegments = 40;
  SDL_Color sc{color.r, color.g, color.b, scaled(color.a, alpha)};
  std::vector<SDL_Vertex> vertices;
  vertices.reserve(kSegments + 1);
  vertices.push_back({{centre.x, centre.y}, sc, {0, 0}});
  for (int i = 0; i < kSegments; ++i) {
    float a = static_cast<float>(2 * M_PI * i / kSegments);
    vertices.push_back(
        {{centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)}, sc, {0, 0}});
  }
  std::vector<int> indices;
  for (int i = 0; i < kSegments; ++i) {
    indices.push_back(0);
    indices.push_back(1 + i);
    indices.push_back(1 + (i + 1) % kSegments);
  }
  SDL_RenderGeometry(renderer_, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                     indices.data(), static_cast<int>(indices.size()));
}

}  // namespace engine
