#pragma once
// A frame pump for tests: runs a MainThreadQueue frame after frame until a condition holds or a
// deadline passes. The deadline is a watchdog, not a measurement: on timeout the current test
// fails with `what`, and the caller gets false so it can stop early (ASSERT_TRUE(runUntil(...))).
#include <chrono>
#include <functional>
#include <string_view>

#include "engine/core/MainThreadQueue.h"

namespace testsupport {

bool runUntil(engine::MainThreadQueue& queue, const std::function<bool()>& done,
              std::chrono::milliseconds timeout = std::chrono::seconds(20),
              std::string_view what = "condition");

// Runs exactly `frames` frames of the queue; returns how many jobs ran in them.
std::size_t runFrames(engine::MainThreadQueue& queue, int frames);

}  // namespace testsupport
