#pragma once
// The connectivity probe: one real request to an outside address, to confirm the internet can be
// reached. Start it on the component that wants the answer.
#include <functional>

#include "engine/core/Component.h"

namespace lottamo {

// Calls action(true) when a GET of the settings' probe address ends without error, else false.
engine::Task<> isNetworkAvailable(engine::Component& owner, std::function<void(bool)> action);

}  // namespace lottamo
