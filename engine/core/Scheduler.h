#pragma once
// The frame-driven scheduler of one client instance: delayed and repeating calls by method name,
// and resumable tasks. It knows game time (scaled by the time scale) and real time, and the frame
// number; World::tick advances it. Everything here runs on the main thread. Work created during a
// frame first runs in the next one.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

template <typename T>
class Task;

// Something that owns tasks and invokes, and can run a method by name (a component).
class ScheduleOwner {
 public:
  virtual ~ScheduleOwner() = default;
  virtual bool callMethod(const std::string& name) = 0;
};

class Scheduler {
 public:
  Scheduler();
  ~Scheduler();

  // Time.
  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }
  double deltaTime() const { return deltaTime_; }
  std::uint64_t frameCount() const { return frame_; }
  double timeScale() const { return timeScale_; }
  void setTimeScale(double scale) { timeScale_ = scale < 0 ? 0 : scale; }
  // Starts a new frame that lasted `seconds` of real time.
  void beginFrame(double seconds);

  // Delayed and repeating calls.
  void invoke(ScheduleOwner* owner, std::string name, double delay, double repeat = -1);
  void cancelInvoke(ScheduleOwner* owner, const std::string& name);
  void cancelInvokes(ScheduleOwner* owner);
  bool isInvoking(const ScheduleOwner* owner, const std::string& name) const;
  bool isInvoking(const ScheduleOwner* owner) const;
  void runDueInvokes();

  // Tasks. start() runs the task at once up to its first suspension, as a call would.
  std::uint64_t start(ScheduleOwner* owner, Task<void> task);
  void stop(std::uint64_t taskId);
  void stopTasks(ScheduleOwner* owner);
  bool isRunning(std::uint64_t taskId) const;
  std::size_t taskCount(const ScheduleOwner* owner) const;
  void runDueWakes();

  // Used by awaitables.
  void resumeTask(std::uint64_t taskId, std::coroutine_handle<> h);
  void wakeAfter(std::uint64_t taskId, std::coroutine_handle<> h, double seconds, bool realtime);
  void wakeNextFrame(std::uint64_t taskId, std::coroutine_handle<> h);
  void wakeWhen(std::uint64_t taskId, std::coroutine_handle<> h, std::function<bool()> condition);

  // Where an exception that escapes a task goes (default: stderr).
  void setErrorHandler(std::function<void(const std::string&)> handler);

 private:
  struct TaskRecord;
  struct InvokeRecord {
    std::uint64_t seq;
    ScheduleOwner* owner;
    std::string name;
    double due;
    double repeat;
    std::uint64_t createdFrame;
  };
  enum class WakeKind { GameTime, RealTime, Frame, Condition };
  struct Wake {
    WakeKind kind;
    double at;
    std::function<bool()> condition;
    std::uint64_t taskId;
    std::coroutine_handle<> handle;
    std::uint64_t createdFrame;
  };

  void finishIfDone(std::uint64_t taskId);
  void report(const std::string& text);

  double time_ = 0, unscaledTime_ = 0, deltaTime_ = 0, timeScale_ = 1;
  std::uint64_t frame_ = 0;
  std::uint64_t nextSeq_ = 1;
  std::vector<InvokeRecord> invokes_;
  std::map<std::uint64_t, std::unique_ptr<TaskRecord>> tasks_;
  std::vector<Wake> wakes_;
  std::function<void(const std::string&)> errorHandler_;
};

}  // namespace engine
