#include "engine/frontend/ScreenAudit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>

#include <SDL_ttf.h>

#include "engine/core/GameObject.h"
#include "engine/core/Wiring.h"
#include "engine/frontend/CanvasSpace.h"
#include "engine/frontend/DrawObserver.h"
#include "engine/frontend/FontLibrary.h"
#include "engine/frontend/PixelProbe.h"
#include "engine/ui/Button.h"
#include "engine/ui/Contrast.h"
#include "engine/ui/Image.h"
#include "engine/ui/Notice.h"
#include "engine/ui/SitsOn.h"
#include "engine/ui/Tap.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

namespace {

// A covering picture hides what lies under it from this opacity on (modal shades are about half).
constexpr float kCoveringAlpha = 0.45f;
// A letter pixel counts for contrast from this share of the text's strongest coverage.
constexpr float kCoreCoverage = 0.6f;
// Letters hidden in part: more than this share of their cores look otherwise.
constexpr double kHiddenShare = 0.1;
// A picture drawn more than this many times wider (or taller) than its art is misshapen.
constexpr float kMostStretch = 2.0f;
// Overlaps smaller than this (pixels, each way) are a shared edge, not an overlap.
constexpr float kOverlapPixels = 2.0f;

struct Recorded {
  const GameObject* object;
  Rect rect;
  Rect clip;
  float alpha;
  float scale;
  int order;
};

struct RecordedText {
  const GameObject* object;
  const Text* text;
  Rect rect;
  Rect clip;
  float alpha;
  float scale;
  int pixels;
  float lineHeight;
  std::vector<PlacedText> pieces;
  int order;
};

class Recorder : public DrawObserver {
 public:
  void objectDrawn(const DrawnObject& d) override {
    order_[&d.object] = static_cast<int>(objects.size());
    objects.push_back(
        {&d.object, d.rect, d.clip, d.alpha, d.scale, static_cast<int>(objects.size())});
  }
  void textDrawn(const DrawnText& d) override {
    texts.push_back({&d.object, &d.text, d.rect, d.clip, d.alpha, d.scale, d.pixels, d.lineHeight,
                     d.pieces, orderOf(d.object)});
  }
  int orderOf(const GameObject& o) const {
    auto it = order_.find(&o);
    return it == order_.end() ? -1 : it->second;
  }

  std::vector<Recorded> objects;
  std::vector<RecordedText> texts;

 private:
  std::unordered_map<const GameObject*, int> order_;
};

Rect intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool empty(const Rect& r) {
  return r.width <= 0 || r.height <= 0;
}

bool contains(const Rect& outer, const Rect& inner, float slack = 1.0f) {
  return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
         inner.x + inner.width <= outer.x + outer.width + slack &&
         inner.y + inner.height <= outer.y + outer.height + slack;
}

bool isAncestorOrSelf(const GameObject* ancestor, const GameObject* o) {
  for (; o; o = o->parent())
    if (o == ancestor)
      return true;
  return false;
}

bool related(const GameObject* a, const GameObject* b) {
  return isAncestorOrSelf(a, b) || isAncestorOrSelf(b, a);
}

// The notice `o` belongs to, if any.
const GameObject* noticeOf(const GameObject* o) {
  for (; o; o = o->parent())
    if (o->getComponent<Notice>())
      return o;
  return nullptr;
}

bool declaredOver(const GameObject* top, const GameObject* below) {
  for (auto* t = top; t; t = t->parent())
    if (auto* sits = t->getComponent<SitsOn>())
      for (auto* b = below; b; b = b->parent())
        if (sits->over(*b))
          return true;
  return false;
}

std::string hex(Color c) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
  return text;
}

std::string quoted(const std::string& words) {
  constexpr std::size_t kLongest = 40;
  std::string shown = words;
  for (auto& ch : shown)
    if (ch == '\n')
      ch = ' ';
  if (shown.size() > kLongest)
    shown = shown.substr(0, kLongest) + "...";
  return "'" + shown + "'";
}

std::string ratio(double r) {
  char text[16];
  std::snprintf(text, sizeof text, "%.2f:1", r);
  return text;
}

std::string pixels(float v) {
  return std::to_string(static_cast<int>(std::lround(v))) + " px";
}

// One pixel of a text's letters: where, how much the letter covers it, in which colour.
struct Ink {
  int x, y;
  float coverage;
  Color color;
};

// The letters of a text as the renderer draws them: each piece rendered by SDL_ttf at its place.
std::vector<Ink> inkOf(const RecordedText& t, FontLibrary& fonts) {
  std::vector<Ink> ink;
  for (auto& piece : t.pieces) {
    if (piece.text.find_first_not_of(' ') == std::string::npos)
      continue;
    TTF_Font* font = fonts.font(t.pixels, piece.style);
    if (!font)
      continue;
    SDL_Surface* drawn = TTF_RenderUTF8_Blended(font, piece.text.c_str(), {255, 255, 255, 255});
    if (!drawn)
      continue;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(drawn);
    if (!rgba)
      continue;
    const int x0 = static_cast<int>(std::round(piece.x)),
              y0 = static_cast<int>(std::round(piece.y));
    auto* bytes = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y)
      for (int x = 0; x < rgba->w; ++x) {
        std::uint8_t a = bytes[y * rgba->pitch + x * 4 + 3];
        if (a > 0)
          ink.push_back({x0 + x, y0 + y, a / 255.0f, piece.color});
      }
    SDL_FreeSurface(rgba);
  }
  return ink;
}

// The colour a letter shows where it covers a pixel whole, from a pixel it covers by `coverage`
// (`drawn`) and the same pixel without the text (`behind`).
Color seenLetter(Color drawn, Color behind, float coverage) {
  auto channel = [coverage](std::uint8_t d, std::uint8_t b) {
    float v = b + (static_cast<float>(d) - b) / coverage;
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
  };
  return {channel(drawn.r, behind.r), channel(drawn.g, behind.g), channel(drawn.b, behind.b), 255};
}

Rect boundsOf(const std::vector<Ink>& ink, float minCoverage) {
  int x0 = INT32_MAX, y0 = INT32_MAX, x1 = INT32_MIN, y1 = INT32_MIN;
  for (auto& i : ink) {
    if (i.coverage < minCoverage)
      continue;
    x0 = std::min(x0, i.x), y0 = std::min(y0, i.y);
    x1 = std::max(x1, i.x + 1), y1 = std::max(y1, i.y + 1);
  }
  if (x0 > x1)
    return {};
  return {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0),
          static_cast<float>(y1 - y0)};
}

std::size_t lineCount(const std::vector<PlacedText>& pieces) {
  std::vector<float> ys;
  for (auto& p : pieces)
    if (std::find(ys.begin(), ys.end(), p.y) == ys.end())
      ys.push_back(p.y);
  return ys.size();
}

}  // namespace

struct ScreenAudit::Impl {
  World& world;
  ScreenSize screen;
  AuditRules rules;
  OffscreenRenderer renderer;
  FontLibrary fonts;

  Impl(World& w, ScreenSize s, ArtFolders art, AuditRules r)
      : world(w), screen(s), rules(r), renderer(w, s, art), fonts(art.fonts) {}

  Rect screenRect() const {
    return {0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
  }

  // The background: the same frame with every letter left out.
  RgbPicture drawWithoutLetters() {
    renderer.scene().showLetters(false);
    RgbPicture background = renderer.draw();
    renderer.scene().showLetters(true);
    return background;
  }

  // Whether a later-drawn picture outside `o`'s subtree hides `area` whole: a page or a shade.
  bool coveredBy(const Recorder& rec, const GameObject* o, int order, const Rect& area) const {
    auto covers = coveringOver(rec, o, order, area);
    return std::any_of(covers.begin(), covers.end(),
                       [&](const Rect& r) { return contains(r, area); });
  }

  // The areas of later-drawn pictures outside `o`'s subtree that hide what is under them and
  // reach into `area`.
  std::vector<Rect> coveringOver(const Recorder& rec, const GameObject* o, int order,
                                 const Rect& area) const {
    std::vector<Rect> covers;
    for (std::size_t i = order + 1; i < rec.objects.size(); ++i) {
      auto& later = rec.objects[i];
      // A notice floats over the page's words for a moment; that is what it is for.
      if (isAncestorOrSelf(o, later.object) || noticeOf(later.object))
        continue;
      auto* image = later.object->getComponent<Image>();
      if (!image || !image->enabled() || image->preserveAspect ||
          image->color.a / 255.0f * later.alpha < kCoveringAlpha)
        continue;
      Rect r = intersect(later.rect, later.clip);
      if (!empty(intersect(r, area)))
        covers.push_back(r);
    }
    return covers;
  }

  // The areas of later-drawn notices (outside `o`'s subtree) that reach into `area`: what lies
  // under a notice for a moment is neither hidden for good nor judged for contrast.
  std::vector<Rect> noticesOver(const Recorder& rec, const GameObject* o, int order,
                                const Rect& area) const {
    std::vector<Rect> found;
    for (std::size_t i = order + 1; i < rec.objects.size(); ++i) {
      auto& later = rec.objects[i];
      if (isAncestorOrSelf(o, later.object) || !noticeOf(later.object) ||
          !later.object->getComponent<Image>())
        continue;
      Rect r = intersect(later.rect, later.clip);
      if (!empty(intersect(r, area)))
        found.push_back(r);
    }
    return found;
  }

  // Later-drawn objects outside `o`'s subtree that draw over part of `area`.
  std::string drawnOver(const Recorder& rec, const GameObject* o, int order,
                        const Rect& area) const {
    std::string names;
    for (std::size_t i = order + 1; i < rec.objects.size(); ++i) {
      auto& later = rec.objects[i];
      if (isAncestorOrSelf(o, later.object) || isAncestorOrSelf(later.object, o))
        continue;
      auto* image = later.object->getComponent<Image>();
      if (!image || !image->enabled() || image->color.a == 0)
        continue;
      if (empty(intersect(intersect(later.rect, later.clip), area)))
        continue;
      names += (names.empty() ? "" : ", ") + later.object->path();
      if (names.size() > 200)
        break;
    }
    return names.empty() ? "a mark drawn over it" : names;
  }

  struct Item {
    const GameObject* object;
    Rect area;
    std::string what;
  };

  void checkText(const Recorder& rec, const RecordedText& t, const RgbPicture& full,
                 const RgbPicture& bare, AuditReport& report, std::vector<Item>& items) {
    const std::string path = t.object->path();
    const std::string words = t.text->plain();
    auto ink = inkOf(t, fonts);
    if (ink.empty())
      return;
    // A scroll view hides what is scrolled out of it on purpose; the screen's edge does not.
    const Rect screen = screenRect();
    const bool inScrollView = !(t.clip == screen);
    std::vector<Ink> inView, seen;
    for (auto& i : ink)
      if (!inScrollView || t.clip.contains({i.x + 0.5f, i.y + 0.5f}))
        inView.push_back(i);
    for (auto& i : inView)
      if (screen.contains({i.x + 0.5f, i.y + 0.5f}))
        seen.push_back(i);
    const Rect allInk = boundsOf(ink, 0.25f);
    const Rect viewInk = boundsOf(inView, 0.25f);
    const Rect seenInk = boundsOf(seen, 0.25f);
    if (empty(viewInk))
      return;
    const std::string who = path + " " + quoted(words);
    if (!contains(screen, viewInk, 0.0f))
      report.faults.push_back(who + " is cut by the screen's edge");
    if (empty(seenInk))
      return;
    if (coveredBy(rec, t.object, t.order, seenInk))
      return;

    const float units = t.pixels / t.scale;
    const bool bold = t.text->bold;
    const bool large = units >= rules.largeSize || (bold && units >= rules.largeBoldSize);
    const double needed = large ? rules.largeContrast : rules.contrast;

    float strongest = 0;
    for (auto& i : seen)
      strongest = std::max(strongest, i.coverage);
    // Letters under a picture that hides what it covers are a fault of their own. The others
    // are measured as drawn: the letter's colour where it covers a pixel whole, against the same
    // pixel without any text, so a wash or a mark drawn over the words counts as a person sees it.
    std::vector<std::pair<double, Color>> ratios;  // with the colour behind
    std::size_t cores = 0, hidden = 0;
    const auto covers = coveringOver(rec, t.object, t.order, seenInk);
    auto underCover = [&](const Ink& i) {
      return std::any_of(covers.begin(), covers.end(), [&](const Rect& r) {
        return r.contains({i.x + 0.5f, i.y + 0.5f});
      });
    };
    const auto notices = noticesOver(rec, t.object, t.order, seenInk);
    auto underNotice = [&](const Ink& i) {
      return std::any_of(notices.begin(), notices.end(), [&](const Rect& r) {
        return r.contains({i.x + 0.5f, i.y + 0.5f});
      });
    };
    for (auto& i : seen) {
      if (i.coverage < strongest * kCoreCoverage || underNotice(i))
        continue;
      ++cores;
      if (underCover(i)) {
        ++hidden;
        continue;
      }
      Color behind = probe::at(bare, i.x, i.y);
      Color letter = seenLetter(probe::at(full, i.x, i.y), behind, i.coverage);
      ratios.push_back({contrastRatio(letter, behind), behind});
    }
    if (cores == 0)
      return;
    if (static_cast<double>(hidden) / cores > kHiddenShare)
      report.faults.push_back(who + " is hidden in part (" + std::to_string(100 * hidden / cores) +
                              "% of its letters) by " + drawnOver(rec, t.object, t.order, seenInk));
    double met = 0;
    if (!ratios.empty()) {
      std::sort(ratios.begin(), ratios.end(), [](auto& a, auto& b) { return a.first < b.first; });
      const auto& [worst, behind] =
          ratios[static_cast<std::size_t>(ratios.size() * rules.contrastSlack)];
      met = worst;
      if (met < needed)
        report.faults.push_back(who + " has contrast " + ratio(met) + ", under " + ratio(needed) +
                                " (" + hex(t.pieces.front().color) + " on " + hex(behind) + ")");
    }
    report.texts.push_back({path, words, met, large});
    checkFit(t, allInk, who, report);
    items.push_back({t.object, seenInk, "text"});
  }

  void checkFit(const RecordedText& t, const Rect& allInk, const std::string& who,
                AuditReport& report) {
    // Laid out with room for every line, the text shows how many it has.
    TextBox everything{
        {t.rect.x, t.rect.y, t.rect.width, 1e6f}, t.text->alignment, t.text->wrap, t.lineHeight};
    auto measure = [&](std::string_view s, TextStyle style) {
      return fonts.measure(s, t.pixels, style);
    };
    auto runs = t.text->richText
                    ? parseRichText(t.text->text)
                    : std::vector<TextRun>{TextRun{t.text->text, false, false, std::nullopt}};
    auto all = layoutText(runs, t.text->color, t.text->bold, everything, measure);
    const std::size_t shown = lineCount(t.pieces), wanted = lineCount(all);
    if (shown < wanted)
      report.faults.push_back(who + " is cut: " + std::to_string(shown) + " of " +
                              std::to_string(wanted) + " lines fit its rect");

    const float across = 2.0f, down = std::max(2.0f, 0.15f * t.pixels);
    const Rect& r = t.rect;
    float left = r.x - allInk.x, right = allInk.x + allInk.width - (r.x + r.width);
    float top = r.y - allInk.y, bottom = allInk.y + allInk.height - (r.y + r.height);
    std::string spills;
    if (left > across)
      spills += " left by " + pixels(left);
    if (right > across)
      spills += " right by " + pixels(right);
    if (top > down)
      spills += " above by " + pixels(top);
    if (bottom > down)
      spills += " below by " + pixels(bottom);
    if (!spills.empty())
      report.faults.push_back(who + " overflows its rect" + spills);
  }

  void checkButtons(const Recorder& rec, const std::vector<std::string>& wiring,
                    AuditReport& report, std::vector<Item>& items) {
    const CanvasSpace space = primaryCanvasSpace(world, screen);
    for (auto& o : rec.objects) {
      auto* button = o.object->getComponent<Button>();
      if (!button || !button->isActiveAndEnabled())
        continue;
      Rect area = intersect(intersect(o.rect, o.clip), screenRect());
      if (empty(area) || coveredBy(rec, o.object, o.order, area))
        continue;
      const std::string path = o.object->path();
      report.buttons.push_back(path);
      items.push_back({o.object, area, "button"});
      for (auto& fault : wiring)
        if (fault.rfind(path + " (", 0) == 0)
          report.faults.push_back(fault);
      Vec2 centre = space.toCanvas(area.center());
      GameObject* hit = touchedAt(world, centre, space.size);
      const GameObject* taker = hit;
      while (taker && !taker->getComponent<Button>() && !taker->getComponent<Toggle>())
        taker = taker->parent();
      if (taker != o.object)
        report.faults.push_back(path + ": a tap at its centre reaches " +
                                (hit ? hit->path() : std::string("nothing")));
    }
  }

  // A notice's own parts over a text that is not part of it.
  static bool noticeOverWords(const Item& a, const Item& b) {
    const GameObject* notice = noticeOf(a.object);
    return notice && noticeOf(b.object) != notice && b.what == "text";
  }

  void checkOverlaps(const std::vector<Item>& items, AuditReport& report) {
    for (std::size_t i = 0; i < items.size(); ++i)
      for (std::size_t j = i + 1; j < items.size(); ++j) {
        auto& a = items[i];
        auto& b = items[j];
        if (related(a.object, b.object) || declaredOver(a.object, b.object) ||
            declaredOver(b.object, a.object) || noticeOverWords(a, b) || noticeOverWords(b, a))
          continue;
        Rect both = intersect(a.area, b.area);
        if (both.width < kOverlapPixels || both.height < kOverlapPixels)
          continue;
        report.faults.push_back(a.object->path() + " (" + a.what + ") overlaps " +
                                b.object->path() + " (" + b.what + ") by " +
                                std::to_string(static_cast<int>(both.width)) + "x" +
                                std::to_string(static_cast<int>(both.height)) + " px");
      }
  }

  // Pictures whose art is drawn far out of its shape (a round button drawn as a tall slab).
  void checkShapes(const Recorder& rec, AuditReport& report) {
    for (auto& o : rec.objects) {
      auto* image = o.object->getComponent<Image>();
      if (!image || !image->enabled() || image->preserveAspect || image->sprite.empty() ||
          image->picture || o.rect.width < 4 || o.rect.height < 4)
        continue;
      const Rect area = intersect(intersect(o.rect, o.clip), screenRect());
      if (empty(area) || coveredBy(rec, o.object, o.order, area))
        continue;
      auto natural = renderer.scene().textures().spriteSize(image->sprite);
      if (!natural || natural->width <= 0 || natural->height <= 0)
        continue;
      const float art = static_cast<float>(natural->width) / natural->height;
      const float drawn = o.rect.width / o.rect.height;
      const float stretch = std::max(art / drawn, drawn / art);
      if (stretch > kMostStretch) {
        char times[16];
        std::snprintf(times, sizeof times, "%.1f", stretch);
        report.faults.push_back(o.object->path() + ": picture '" + image->sprite +
                                "' is drawn " + times + " times out of its shape");
      }
    }
  }

  AuditReport check() {
    AuditReport report;
    Recorder rec;
    renderer.scene().observe(&rec);
    report.frame = renderer.draw();
    renderer.scene().observe(nullptr);
    RgbPicture bare = drawWithoutLetters();

    std::vector<std::string> wiring;
    world.forEachRoot([&](GameObject& root) {
      auto faults = checkWiring(root);
      wiring.insert(wiring.end(), faults.begin(), faults.end());
    });

    std::vector<Item> items;
    // Texts first, then buttons: an item list in draw order is not needed for pairs.
    std::vector<Item> textItems;
    for (auto& t : rec.texts)
      checkText(rec, t, report.frame, bare, report, textItems);
    checkButtons(rec, wiring, report, items);
    items.insert(items.end(), textItems.begin(), textItems.end());
    checkOverlaps(items, report);
    checkShapes(rec, report);
    return report;
  }
};

ScreenAudit::ScreenAudit(World& world, ScreenSize screen, ArtFolders art, AuditRules rules)
    : impl_(std::make_unique<Impl>(world, screen, std::move(art), rules)) {}

ScreenAudit::~ScreenAudit() = default;

AuditReport ScreenAudit::check() {
  return impl_->check();
}

}  // namespace engine
