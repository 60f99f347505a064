#pragma once
// Which main scene fits a screen's shape: squarish tablets get "4x3", very long phones "16x8",
// everything between "Lottamo". The layout code goes into the app details the about panel shows.
#include <string>

namespace lottamo {

struct MainSceneChoice {
  std::string scene;
  std::string layoutCode;
  friend bool operator==(const MainSceneChoice&, const MainSceneChoice&) = default;
};

// Width over height in pixels: up to 1.5 "4x3"/"IP", from 2.0 "16x8"/"ST", else "Lottamo"/"LM".
MainSceneChoice chooseMainScene(int widthPixels, int heightPixels);

}  // namespace lottamo
