#pragma once
// Marks a short message that floats over its page for a moment (a toast, a notice): it may lie
// over the page's words and pictures, but never over a button, and it takes no taps itself
// unless it has buttons of its own. Screen checks hold it to exactly that.
#include "engine/core/Component.h"

namespace engine {

class Notice : public Component {};

}  // namespace engine
