#pragma once
// The command line's timed actions on a running client: taps on named buttons and the scene dump
// after a number of seconds. Seconds count the client's real time since start.
#include <functional>
#include <iosfwd>
#include <vector>

#include "app/Options.h"
#include "engine/core/World.h"

namespace lottamo {

class TimedActions {
 public:
  TimedActions(const Options& options, std::ostream& out, std::ostream& err);
  // Runs what is due after a frame; returns false once the client should exit.
  bool afterFrame(engine::World& world);
  // Optional screenshot taker, called for each --screenshot when due.
  void onScreenshot(std::function<bool(const std::filesystem::path&)> take) {
    screenshot_ = std::move(take);
  }
  // How a tap on a named object is made (the front end taps at its centre); by name otherwise.
  void onTap(std::function<bool(const std::string&)> tap) { tap_ = std::move(tap); }

 private:
  std::vector<TimedTap> taps_;
  std::vector<TimedScreenshot> screenshots_;
  std::optional<double> dumpAfter_;
  std::ostream& out_;
  std::ostream& err_;
  std::function<bool(const std::filesystem::path&)> screenshot_;
  std::function<bool(const std::string&)> tap_;
};

}  // namespace lottamo
