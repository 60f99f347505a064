// The tests' identity provider answers what it was asked, in order, and forgets dead askers.
#include "engine/identity/ScriptedIdentityProvider.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"

namespace engine {
namespace {

// An empty component, there only to own the coroutines the tests start.
struct Runner : Component {};

// Runs a task on the component and writes its result to `out`, which stays empty until the task
// finishes. The lambda takes the task and the target as parameters because those are kept in the
// coroutine's frame, whereas captures would die with the temporary lambda. `out` is held by
// reference and must outlive the coroutine.
template <typename T>
void start(Component& c, Task<T> task, std::optional<T>& out) {
  c.StartCoroutine([](Task<T> t, std::optional<T>& o) -> Task<> { o = co_await std::move(t); }(
                                                          std::move(task), out));
}

TEST(ScriptedIdentityProvider, AnswersInOrderAndASuccessStoresThePerson) {
  World world;
  auto& runner = world.createObject("R").addComponent<Runner>();
  ScriptedIdentityProvider fb("facebook");
  std::optional<SignInResult> first, second;
  start(runner, fb.signIn(), first);
  start(runner, fb.signInSilently(), second);
  EXPECT_EQ(fb.pendingSignIns(), 2u);
  fb.answerSignIn(SignInResult::success({"1", "Ava", "", "tok"}));
  fb.answerSignIn(SignInResult::failed(SignInError::Network, "down"));
  // The results are checked only after a tick, which gives the answered coroutines their chance to
  // resume.
  world.tick(0.1);
  ASSERT_TRUE(first && second);
  EXPECT_TRUE(first->ok());
  EXPECT_EQ(second->error, SignInError::Network);
  // The second sign-in failed after the first succeeded, so this also shows that a failure does
  // not clear the stored person.
  EXPECT_TRUE(fb.isSignedIn());
  EXPECT_EQ(fb.currentUser()->displayName, "Ava");

  std::optional<HttpResponse> profile;
  start(runner, fb.apiGet("me?fields=name"), profile);
  fb.answerApi(HttpResponse::withStatus(200, "{}"));
  world.tick(0.1);
  ASSERT_TRUE(profile);
  fb.signOut();
  EXPECT_FALSE(fb.isSignedIn());
  const std::vector<std::string> calls{"signIn", "signInSilently", "apiGet me?fields=name",
                                       "signOut"};
  EXPECT_EQ(fb.calls(), calls);
  // Both sign-ins were answered above, so the queue is empty and a further answer has nobody to go
  // to.
  EXPECT_THROW(fb.answerSignIn(SignInResult::canceled()), std::logic_error);
}

TEST(ScriptedIdentityProvider, ASignInWhoseTaskDiedIsNoLongerWaiting) {
  World world;
  auto& runner = world.createObject("R").addComponent<Runner>();
  ScriptedIdentityProvider google("google");
  std::optional<SignInResult> gone, kept;
  start(runner, google.signIn(), gone);
  // Stopping the coroutine destroys the waiting task, which marks its queue entry as dropped.
  runner.StopAllCoroutines();
  start(runner, google.signIn(), kept);
  EXPECT_EQ(google.pendingSignIns(), 1u);
  // The dead entry is still at the front here; the answer has to pass over it to reach the second
  // sign-in.
  google.answerSignIn(SignInResult::canceled());
  world.tick(0.1);
  EXPECT_FALSE(gone);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->status, SignInStatus::Canceled);
}

}  // namespace
}  // namespace engine
