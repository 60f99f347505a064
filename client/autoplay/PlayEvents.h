#pragma once
// Milestones of a client's play as one JSON object a line ({"event":"call","count":12,...}),
// for tests, demos and load runs that watch a headless client from outside.
#include <functional>
#include <string>

#include "client/records/JsonRead.h"

namespace lottamo {

class PlayEvents {
 public:
  using Sink = std::function<void(const std::string& line)>;
  explicit PlayEvents(Sink sink = {}) : sink_(std::move(sink)) {}

  void emit(const std::string& event, Json fields = Json::object());
  bool enabled() const { return static_cast<bool>(sink_); }

 private:
  Sink sink_;
};

}  // namespace lottamo
