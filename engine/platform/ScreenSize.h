#pragma once
// A screen's size in pixels. Only a value; the window owns the real one.
namespace engine {

struct ScreenSize {
  int width = 1280;
  int height = 720;

  friend bool operator==(const ScreenSize&, const ScreenSize&) = default;
};

}  // namespace engine
