#pragma once
// Shows a notification on the desktop for a component of the client, with the log in its place
// where no notification service runs, and tells `--events` watchers either way.
#include <string>

#include "engine/core/Component.h"
#include "engine/notify/DesktopNotifier.h"

namespace lottamo {

// `kind` names what the notification is for in the milestone ("reminder", "topic").
void showDesktopNotice(engine::Component& owner, const std::string& kind,
                       const engine::Notification& notification);

}  // namespace lottamo
