/*
 * Runs delayed calls and coroutine tasks from three stores: invokes with due times, tasks by id,
 * and wakes that pair a suspended handle with what it waits for. resumeTask publishes the
 * scheduler and task id in a thread-local context; an awaitable reads them there and files a wake,
 * which runDueWakes later turns into another resumeTask. beginFrame must come before both run
 * passes, since they skip entries filed under the current frame number. A task may be stopped from
 * inside its own body, so its destruction waits until the resumption has returned.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <iostream>

#include "engine/core/Coroutine.h"

namespace engine {

namespace detail {
TaskContext& currentTask() {
  thread_local TaskContext context;
  return context;
}
}  // namespace detail

struct Scheduler::TaskRecord {
  ScheduleOwner* owner;
  Task<void> task;
  int resuming = 0;
  bool stopped = false;
};

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() {
  // Destroying the frames may run destructors that cancel requests; none of them resumes a task.
  tasks_.clear();
}

void Scheduler::beginFrame(double seconds) {
  // A negative step would move both clocks backwards, so it counts as zero.
  if (seconds < 0)
    seconds = 0;
  ++frame_;
  unscaledTime_ += seconds;
  deltaTime_ = seconds * timeScale_;
  time_ += deltaTime_;
}

void Scheduler::invoke(ScheduleOwner* owner, std::string name, double delay, double repeat) {
  // A negative delay counts as zero, and a repeat of zero or less makes a one-shot call. The
  // sequence number settles ties between calls due at the same time.
  invokes_.push_back(
      {nextSeq_++, owner, std::move(name), time_ + std::max(0.0, delay), repeat, frame_});
}

void Scheduler::cancelInvoke(ScheduleOwner* owner, const std::string& name) {
  std::erase_if(invokes_,
                [&](const InvokeRecord& r) { return r.owner == owner && r.name == name; });
}

void Scheduler::cancelInvokes(ScheduleOwner* owner) {
  std::erase_if(invokes_, [&](const InvokeRecord& r) { return r.owner == owner; });
}

bool Scheduler::isInvoking(const ScheduleOwner* owner, const std::string& name) const {
  return std::any_of(invokes_.begin(), invokes_.end(),
                     [&](const InvokeRecord& r) { return r.owner == owner && r.name == name; });
}

bool Scheduler::isInvoking(const ScheduleOwner* owner) const {
  return std::any_of(invokes_.begin(), invokes_.end(),
                     [&](const InvokeRecord& r) { return r.owner == owner; });
}

void Scheduler::runDueInvokes() {
  // Each due call runs once per frame, earliest first; a call may cancel or add others.
  for (;;) {
    // The search starts afresh after each call, because the called method may add or erase invokes
    // and so invalidate iterators.
    auto due = invokes_.end();
    for (auto it = invokes_.begin(); it != invokes_.end(); ++it) {
      if (it->createdFrame >= frame_ || it->due > time_)
        continue;
      if (due == invokes_.end() || it->due < due->due ||
          (it->due == due->due && it->seq < due->seq))
        due = it;
    }
    if (due == invokes_.end())
      return;
    // A copy, since the record may be erased here or by the method it calls.
    InvokeRecord fired = *due;
    if (fired.repeat > 0) {
      // Steps from the old due time, not from now, so the cadence does not drift. With a period of
      // 1 and a frame that jumps to 10, the call due at 1 fires and moves to 2, then fires again
      // in the next frame.
      due->due += fired.repeat;
      due->createdFrame = frame_;  // runs again in a later frame at the earliest
    } else {
      invokes_.erase(due);
    }
    fired.owner->callMethod(fired.name);
  }
}

std::uint64_t Scheduler::start(ScheduleOwner* owner, Task<void> task) {
  auto id = nextSeq_++;
  auto handle = task.handle();
  if (!handle)
    return 0;
  tasks_.emplace(id, std::make_unique<TaskRecord>(TaskRecord{owner, std::move(task)}));
  resumeTask(id, handle);
  // The task may already have finished in resumeTask; the id is still returned, and isRunning
  // gives false for it.
  return id;
}

void Scheduler::stop(std::uint64_t taskId) {
  auto it = tasks_.find(taskId);
  if (it == tasks_.end())
    return;
  if (it->second->resuming) {
    // A coroutine frame must not be destroyed while it executes, so it is only marked here and
    // finishIfDone removes it.
    it->second->stopped = true;  // destroyed once its resumption unwinds
  } else {
    // Taken out of the map before it is destroyed, so destructors in the frame that call back find
    // the task already gone.
    auto record = std::move(it->second);
    tasks_.erase(it);
  }
}

void Scheduler::stopTasks(ScheduleOwner* owner) {
  // Ids are collected first because stop() erases from the map being walked.
  std::vector<std::uint64_t> ids;
  for (auto& [id, record] : tasks_)
    if (record->owner == owner)
      ids.push_back(id);
  for (auto id : ids)
    stop(id);
}

bool Scheduler::isRunning(std::uint64_t taskId) const {
  auto it = tasks_.find(taskId);
  return it != tasks_.end() && !it->second->stopped;
}

std::size_t Scheduler::taskCount(const ScheduleOwner* owner) const {
  return std::count_if(tasks_.begin(), tasks_.end(), [&](auto& entry) {
    return entry.second->owner == owner && !entry.second->stopped;
  });
}

void Scheduler::resumeTask(std::uint64_t taskId, std::coroutine_handle<> h) {
  auto it = tasks_.find(taskId);
  // The lookup must come before h.done(): once the task is gone, its handle may point to a freed
  // frame.
  if (it == tasks_.end() || it->second->stopped || !h || h.done())
    return;
  auto& context = detail::currentTask();
  // One task can start another while it runs, so the outer task's context has to return before its
  // next co_await reads it.
  auto saved = context;
  context = {this, taskId};
  ++it->second->resuming;
  h.resume();
  context = saved;
  // The resumed code may have changed the map, so the entry is looked up again.
  it = tasks_.find(taskId);
  if (it == tasks_.end())
    return;
  --it->second->resuming;
  finishIfDone(taskId);
}

void Scheduler::finishIfDone(std::uint64_t taskId) {
  auto it = tasks_.find(taskId);
  if (it == tasks_.end() || it->second->resuming)
    return;
  auto& record = *it->second;
  if (!record.stopped && !record.task.done())
    return;
  // A task that was stopped ends silently; an error is reported only when the task ended by
  // itself.
  if (!record.stopped) {
    if (auto error = record.task.error()) {
      try {
        std::rethrow_exception(error);
      } catch (const std::exception& e) {
        report(std::string("task failed: ") + e.what());
      } catch (...) {
        report("task failed");
      }
    }
  }
  // Keeps the record alive past the erase, so its destructors run when the map no longer lists it.
  auto keep = std::move(it->second);
  tasks_.erase(it);
}

void Scheduler::wakeAfter(std::uint64_t taskId, std::coroutine_handle<> h, double seconds,
                          bool realtime) {
  auto kind = realtime ? WakeKind::RealTime : WakeKind::GameTime;
  // The deadline is fixed on the clock chosen here, so a time scale of zero holds back game-time
  // waits but not real-time ones.
  double at = (realtime ? unscaledTime_ : time_) + std::max(0.0, seconds);
  wakes_.push_back({kind, at, nullptr, taskId, h, frame_});
}

void Scheduler::wakeNextFrame(std::uint64_t taskId, std::coroutine_handle<> h) {
  wakes_.push_back({WakeKind::Frame, 0, nullptr, taskId, h, frame_});
}

void Scheduler::wakeWhen(std::uint64_t taskId, std::coroutine_handle<> h,
                         std::function<bool()> condition) {
  wakes_.push_back({WakeKind::Condition, 0, std::move(condition), taskId, h, frame_});
}

void Scheduler::runDueWakes() {
  std::vector<Wake> due;
  std::vector<Wake> later;
  for (auto& w : wakes_) {
    bool ready = false;
    if (w.createdFrame < frame_ && tasks_.count(w.taskId)) {
      switch (w.kind) {
        case WakeKind::GameTime:
          ready = w.at <= time_;
          break;
        case WakeKind::RealTime:
          ready = w.at <= unscaledTime_;
          break;
        case WakeKind::Frame:
          ready = true;
          break;
        case WakeKind::Condition:
          ready = w.condition();
          break;
      }
    } else if (!tasks_.count(w.taskId)) {
      continue;  // its task is gone
    }
    (ready ? due : later).push_back(std::move(w));
  }
  // Wakes are sorted out before anything resumes, because resumed tasks append new ones to wakes_.
  // A task stopped by an earlier one in this pass is caught by the check in resumeTask.
  wakes_ = std::move(later);
  for (auto& w : due)
    resumeTask(w.taskId, w.handle);
}

void Scheduler::setErrorHandler(std::function<void(const std::string&)> handler) {
  errorHandler_ = std::move(handler);
}

void Scheduler::report(const std::string& text) {
  if (errorHandler_)
    errorHandler_(text);
  else
    std::cerr << text << '\n';
}

// Awaitables.

void WaitForSeconds::await_suspend(std::coroutine_handle<> h) const {
  auto& ctx = detail::currentTask();
  ctx.scheduler->wakeAfter(ctx.taskId, h, seconds, false);
}

void WaitForSecondsRealtime::await_suspend(std::coroutine_handle<> h) const {
  auto& ctx = detail::currentTask();
  ctx.scheduler->wakeAfter(ctx.taskId, h, seconds, true);
}

void NextFrame::await_suspend(std::coroutine_handle<> h) const {
  auto& ctx = detail::currentTask();
  ctx.scheduler->wakeNextFrame(ctx.taskId, h);
}

void WaitUntil::await_suspend(std::coroutine_handle<> h) const {
  auto& ctx = detail::currentTask();
  ctx.scheduler->wakeWhen(ctx.taskId, h, condition);
}

}  // namespace engine
