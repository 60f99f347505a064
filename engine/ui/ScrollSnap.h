#pragma once
// A snapping horizontal pager over a ScrollRect: each active child of the view's content is one
// page as wide as the view. When no finger holds the view, it glides to a page: the next one in
// the direction it was pushed once pushed past a small part of a page, else back. goToScreen
// glides to a page on request. It only moves the view's normalised position; the layout places
// the content.
#include "engine/core/Component.h"
#include "engine/core/Link.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

class ScrollSnap : public Component {
 public:
  Required<ScrollRect> scroll{this, "scroll"};
  // How long a glide to a page takes, in seconds of real time.
  double glideSeconds = 0.3;
  // The part of a page a push must pass to turn the page.
  float turnThreshold = 0.05f;

  int pageCount() const;
  // The page shown, or the one the pager glides to.
  int pageIndex() const { return page_; }
  bool gliding() const { return gliding_; }
  // Glides to `page` (clamped to the pages there are).
  void goToScreen(int page);
  // Shows `page` at once.
  void jumpToScreen(int page);

  void Update() override;

 private:
  float positionOf(int page) const;
  int pageToSettleOn() const;
  void glideTo(int page);

  int page_ = 0;
  bool gliding_ = false;
  float from_ = 0, to_ = 0;
  double startedAt_ = 0;
};

}  // namespace engine
