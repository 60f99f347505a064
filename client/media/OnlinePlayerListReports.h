#pragma once
// What the image cache tells the online-players panel about each card's picture, so the panel
// can pace its cards. The panel implements it; the cache holds it by reference.
namespace lottamo {

class OnlinePlayerListReports {
 public:
  virtual ~OnlinePlayerListReports() = default;
  // The card's picture was set (or the card needs none).
  virtual void UpdateUISuccess() = 0;
  // The card's picture could not be set this time.
  virtual void UpdateUIError() = 0;
};

}  // namespace lottamo
