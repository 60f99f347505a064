#pragma once
// A hand-driven IdentityProvider for unit tests of the sign-in flows. It records what it was
// asked, in order, and a sign-in, silent sign-in, profile request or disconnect waits until the
// test answers it. The stored session is whatever the test sets; a successful answer to a
// sign-in stores its person, as the real provider does. It opens no browser and checks nothing.
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/identity/IdentityProvider.h"

namespace engine {

class ScriptedIdentityProvider : public IdentityProvider {
 public:
  explicit ScriptedIdentityProvider(std::string name) : name_(std::move(name)) {}

  const std::string& name() const override { return name_; }
  Task<SignInResult> signIn() override;
  Task<SignInResult> signInSilently() override;
  bool isSignedIn() const override { return user_.has_value(); }
  std::optional<IdentityUser> currentUser() const override { return user_; }
  Task<HttpResponse> apiGet(std::string pathAndQuery) override;
  void signOut() override;
  Task<bool> disconnect() override;

  // What was asked so far: "signIn", "signInSilently", "apiGet " + path, "signOut",
  // "disconnect".
  const std::vector<std::string>& calls() const { return calls_; }
  // Sign-ins (interactive or silent) waiting for an answer.
  std::size_t pendingSignIns() const;
  // Answers the oldest waiting sign-in. Throws std::logic_error when none waits.
  void answerSignIn(SignInResult result);
  std::size_t pendingApiCalls() const;
  // Answers the oldest waiting profile request. Throws std::logic_error when none waits.
  void answerApi(HttpResponse response);
  // Answers the oldest waiting disconnect. Throws std::logic_error when none waits.
  void answerDisconnect(bool told);
  // The stored session's person, or none.
  void setSignedIn(std::optional<IdentityUser> user) { user_ = std::move(user); }

 private:
  Task<SignInResult> awaitSignIn(std::string call);

  std::string name_;
  std::optional<IdentityUser> user_;
  std::vector<std::string> calls_;
  // A question the test has not answered yet; `dropped` once the task that asked has died.
  template <typename T>
  struct Waiting {
    typename Awaitable<T>::Completer completer;
    std::shared_ptr<bool> dropped;
  };
  template <typename T>
  static Awaitable<T> ask(std::deque<Waiting<T>>& queue);
  template <typename T>
  static void answer(std::deque<Waiting<T>>& queue, T value, const char* what);
  template <typename T>
  static std::size_t waiting(const std::deque<Waiting<T>>& queue);

  std::deque<Waiting<SignInResult>> signIns_;
  std::deque<Waiting<HttpResponse>> apiCalls_;
  std::deque<Waiting<bool>> disconnects_;
};

}  // namespace engine
