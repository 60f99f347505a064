/*
 * Passes a notification to the desktop notifier and, once the outcome is known, logs a failure and
 * reports the milestone.
 */
#include "client/notify/DesktopNotice.h"

#include "client/session/ClientContext.h"

namespace lottamo {

void showDesktopNotice(engine::Component& owner, const std::string& kind,
                       const engine::Notification& notification) {
  auto& ctx = context(owner);
  // The outcome may come after the owner is gone, so the callback holds copies of the texts and
  // checks the owner's lifetime before it touches ctx.
  ctx.notifier->show(notification, [&ctx, alive = owner.lifetime(), kind,
                                    notification](const engine::NotifyOutcome& outcome) {
    if (alive.expired())
      return;
    if (!outcome.shown)
      ctx.log->info("notification not shown on the desktop (" + outcome.detail +
                    "): " + notification.title + ": " + notification.body);
    reportMilestone(ctx, "notification",
                    {{"kind", kind},
                     {"title", notification.title},
                     {"body", notification.body},
                     {"shown", outcome.shown}});
  });
}

}  // namespace lottamo
