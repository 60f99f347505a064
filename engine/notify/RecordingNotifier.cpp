/*
 * Numbers notifications from 1 while serviceRuns is true; a refused one uses up no id. Either
 * answer is posted through mainThread_, not given inside show.
 */
#include "engine/notify/RecordingNotifier.h"

namespace engine {

void RecordingNotifier::show(const Notification& notification, Done done) {
  NotifyOutcome outcome;
  if (serviceRuns) {
    shown.push_back(notification);
    outcome.shown = true;
    outcome.id = nextId_++;
  } else {
    outcome.detail = "no notification service: none in this test";
  }
  if (done)
    mainThread_.post([done = std::move(done), outcome] { done(outcome); });
}

}  // namespace engine
