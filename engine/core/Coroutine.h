#pragma once
// Resumable tasks as C++20 coroutines. A `Task<T>` is lazy: it runs when started on a component
// (Component::StartCoroutine) or when awaited by another task. Tasks resume only on the main
// thread, from the scheduler, and are destroyed with everything they await when their owner is
// deactivated or destroyed, so code after a co_await never runs for a dead owner.
//
//   Task<> showTitle() {
//     co_await WaitForSeconds{0.5};
//     std::string body = co_await request(...);   // an Awaitable<std::string>
//   }
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace engine {

class Scheduler;

namespace detail {

// The task that is resuming right now; leaf awaitables register their wake-ups against it.
struct TaskContext {
  Scheduler* scheduler = nullptr;
  std::uint64_t taskId = 0;
};
TaskContext& currentTask();

// At the end of a task, control passes to the task that awaited it, if any.
struct FinalAwaiter {
  bool await_ready() noexcept { return false; }
  template <typename P>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
    auto next = h.promise().continuation;
    return next ? next : std::noop_coroutine();
  }
  void await_resume() noexcept {}
};

template <typename T>
struct TaskPromiseBase {
  std::coroutine_handle<> continuation;
  std::exception_ptr error;

  std::suspend_always initial_suspend() noexcept { return {}; }
  FinalAwaiter final_suspend() noexcept { return {}; }
  void unhandled_exception() { error = std::current_exception(); }
};

}  // namespace detail

namespace detail {

// What a finished task hands to its awaiter: a value, or nothing for Task<void>.
template <typename T>
struct TaskResult {
  std::optional<T> value;
  template <typename U>
  void return_value(U&& v) {
    value.emplace(std::forward<U>(v));
  }
  T take() { return std::move(*value); }
};

template <>
struct TaskResult<void> {
  void return_void() {}
  void take() {}
};

}  // namespace detail

template <typename T = void>
class [[nodiscard]] Task {
 public:
  struct promise_type : detail::TaskPromiseBase<T>, detail::TaskResult<T> {
    Task get_return_object() {
      return Task{std::coroutine_handle<promise_type>::from_promise(*this)};
    }
  };

  Task() = default;
  explicit Task(std::coroutine_handle<promise_type> h) : handle_(h) {}
  Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Task() { reset(); }

  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
    handle_.promise().continuation = parent;
    return handle_;
  }
  T await_resume() {
    auto& p = handle_.promise();
    if (p.error)
      std::rethrow_exception(p.error);
    return p.take();
  }

  std::coroutine_handle<> handle() const { return handle_; }
  bool done() const { return !handle_ || handle_.done(); }
  std::exception_ptr error() const { return handle_ ? handle_.promise().error : nullptr; }

 private:
  void reset() {
    if (handle_)
      handle_.destroy();
    handle_ = {};
  }
  std::coroutine_handle<promise_type> handle_;
};

// Waits for an amount of scaled game time (frozen while the time scale is 0).
struct WaitForSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};

// Waits for an amount of unscaled time.
struct WaitForSecondsRealtime {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};

// Resumes in the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};

// Resumes in the first frame (from the next one on) where the condition holds.
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const { return false; }
  void await_suspend(std::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};

// The result of an operation that completes later on the main thread (a request, a dialog).
// The producer keeps the Completer and calls complete(value) once; a task co_awaits the
// Awaitable. If the awaiting task dies first, the operation's cancel function runs and a later
// complete() is ignored.
template <typename T>
class Awaitable {
  struct State {
    std::optional<T> value;
    Scheduler* scheduler = nullptr;
    std::uint64_t taskId = 0;
    std::coroutine_handle<> waiter;
    std::function<void()> cancel;
  };

 public:
  class Completer {
   public:
    Completer() = default;
    explicit Completer(std::shared_ptr<State> s) : state_(std::move(s)) {}
    void complete(T value) const;  // main thread
    bool pending() const { return state_ && !state_->value; }

   private:
    std::shared_ptr<State> state_;
  };

  Awaitable() : state_(std::make_shared<State>()) {}
  Awaitable(Awaitable&&) noexcept = default;
  Awaitable& operator=(Awaitable&&) noexcept = default;
  ~Awaitable() {
    if (!state_)
      return;
    state_->waiter = {};
    // Always drop the cancel function: it may hold the producer, which holds our completer.
    auto cancel = std::move(state_->cancel);
    state_->cancel = nullptr;
    if (!state_->value && cancel)
      cancel();
  }

  Completer completer() const { return Completer{state_}; }
  void onCancel(std::function<void()> cancel) { state_->cancel = std::move(cancel); }

  bool await_ready() const noexcept { return state_->value.has_value(); }
  void await_suspend(std::coroutine_handle<> h) {
    auto& ctx = detail::currentTask();
    state_->scheduler = ctx.scheduler;
    state_->taskId = ctx.taskId;
    state_->waiter = h;
  }
  T await_resume() {
    state_->cancel = nullptr;
    return std::move(*state_->value);
  }

 private:
  std::shared_ptr<State> state_;
};

}  // namespace engine

#include "engine/core/Scheduler.h"

namespace engine {

template <typename T>
void Awaitable<T>::Completer::complete(T value) const {
  if (!state_ || state_->value)
    return;
  state_->value.emplace(std::move(value));
  if (state_->waiter && state_->scheduler) {
    auto h = std::exchange(state_->waiter, {});
    state_->scheduler->resumeTask(state_->taskId, h);
  }
}

}  // namespace engine
