/*
 * Each question appends its name to the call log and queues a completer, then suspends until the
 * matching answer method completes it. Sign-ins, profile requests and disconnects have separate
 * queues, each answered from the front. A cancelled question only marks its entry as dropped; the
 * entry is skipped when counting and removed when an answer reaches it.
 */
#include "engine/identity/ScriptedIdentityProvider.h"

#include <stdexcept>

namespace engine {

template <typename T>
Awaitable<T> ScriptedIdentityProvider::ask(std::deque<Waiting<T>>& queue) {
  Awaitable<T> answer;
  // The flag is shared by the cancel handler and the queue entry, so either may outlive the other.
  auto dropped = std::make_shared<bool>(false);
  answer.onCancel([dropped] { *dropped = true; });
  queue.push_back({answer.completer(), dropped});
  return answer;
}

template <typename T>
void ScriptedIdentityProvider::answer(std::deque<Waiting<T>>& queue, T value, const char* what) {
  // Dropped entries are cleared only from the front. One behind a live question stays queued until
  // that question has been answered.
  while (!queue.empty() && *queue.front().dropped)
    queue.pop_front();
  if (queue.empty())
    throw std::logic_error(std::string("no ") + what + " is waiting for an answer");
  // The entry leaves the queue before complete runs, so whatever completion sets off finds the
  // queue already up to date.
  auto completer = queue.front().completer;
  queue.pop_front();
  completer.complete(std::move(value));
}

template <typename T>
std::size_t ScriptedIdentityProvider::waiting(const std::deque<Waiting<T>>& queue) {
  std::size_t n = 0;
  for (const auto& w : queue)
    n += *w.dropped ? 0 : 1;
  return n;
}

Task<SignInResult> ScriptedIdentityProvider::signIn() {
  return awaitSignIn("signIn");
}

Task<SignInResult> ScriptedIdentityProvider::signInSilently() {
  return awaitSignIn("signInSilently");
}

Task<SignInResult> ScriptedIdentityProvider::awaitSignIn(std::string call) {
  calls_.push_back(std::move(call));
  auto answer = ask(signIns_);
  SignInResult result = co_await answer;
  // Only success touches the session; a failed or cancelled answer leaves the person stored before
  // it.
  if (result.ok())
    user_ = result.user;
  co_return result;
}

Task<HttpResponse> ScriptedIdentityProvider::apiGet(std::string pathAndQuery) {
  calls_.push_back("apiGet " + pathAndQuery);
  auto answer = ask(apiCalls_);
  co_return co_await answer;
}

void ScriptedIdentityProvider::signOut() {
  calls_.push_back("signOut");
  user_.reset();
}

Task<bool> ScriptedIdentityProvider::disconnect() {
  calls_.push_back("disconnect");
  // The session ends before the wait, so the person is gone whatever the answer turns out to be.
  user_.reset();
  auto answer = ask(disconnects_);
  co_return co_await answer;
}

std::size_t ScriptedIdentityProvider::pendingSignIns() const {
  return waiting(signIns_);
}

void ScriptedIdentityProvider::answerSignIn(SignInResult result) {
  answer(signIns_, std::move(result), "sign-in");
}

std::size_t ScriptedIdentityProvider::pendingApiCalls() const {
  return waiting(apiCalls_);
}

void ScriptedIdentityProvider::answerApi(HttpResponse response) {
  answer(apiCalls_, std::move(response), "profile request");
}

void ScriptedIdentityProvider::answerDisconnect(bool told) {
  answer(disconnects_, told, "disconnect");
}

}  // namespace engine
