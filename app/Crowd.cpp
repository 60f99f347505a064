/*
 * Builds a load run from one setup: the constructor puts factories for the common networks and the
 * notice recorders into base_, and join() copies base_, changing only the data folder. Each frame
 * of run() then joins at most one client, ticks all present, drops those that asked to quit and
 * sleeps for the rest of the period. joined_ counts the clients that have joined so far, not those
 * present, so one that leaves is not replaced. stopping_ is atomic, so stop() may be called from
 * another thread; the loop reads it once per frame.
 */
#include "app/Crowd.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "client/autoplay/Autoplayer.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/net/http/CurlHttpClient.h"
#include "engine/net/live/SocketIoClient.h"
#include "engine/notify/RecordingNotifier.h"
#include "engine/notify/UserTimer.h"
#ifdef LOTTAMO_HAVE_SCENES
#include "client/scenes/Scenes.h"
#endif

namespace lottamo {

struct Crowd::Member {
  int number = 0;
  std::unique_ptr<Client> client;
};

Crowd::Crowd(const Options& options, ClientSetup base, EventSink events)
    : options_(options),
      base_(std::move(base)),
      events_(std::move(events)),
      http_(std::make_shared<engine::CurlNetwork>()),
      live_(std::make_shared<engine::LiveNetwork>()) {
  engine::CurlHttpOptions http;
  http.caFile = base_.settings.ca_file;
  http.allowPlainHttp = base_.settings.allow_plain_http;
  // The lambda holds its own pointer to the network, so it works from any copy of base_.
  base_.makeHttp = [network = http_, http](engine::MainThreadQueue& queue) {
    return std::make_shared<engine::CurlHttpClient>(queue, http, network);
  };
  base_.makeLiveChannel = [network = live_] {
    return std::unique_ptr<engine::LiveChannel>(new engine::SocketIoClient(network));
  };
  // The players of a load run have no desktop: no service shows their notices (each client
  // logs them) and no session timer takes their reminders, which last while the run does.
  base_.makeNotifier = [](engine::MainThreadQueue& queue) {
    auto notifier = std::make_shared<engine::RecordingNotifier>(queue);
    notifier->serviceRuns = false;
    return notifier;
  };
  base_.makeUserTimer = [](engine::MainThreadQueue& queue) {
    auto timer = std::make_shared<engine::RecordingUserTimer>(queue);
    timer->managerRuns = false;
    return timer;
  };
}

Crowd::~Crowd() {
  // Every client lets go of the shared networks before they stop.
  members_.clear();
}

std::string Crowd::folderName(int client) {
  // Padded to four digits so that names sort by number: 7 gives client-0007.
  char name[32];
  std::snprintf(name, sizeof name, "client-%04d", client);
  return name;
}

std::string Crowd::tagged(const std::string& line, int client) {
  // For client 7, {"a":1} becomes {"client":7,"a":1}, while {} takes no comma and becomes
  // {"client":7}. A line that does not open with a brace goes back unchanged.
  if (line.size() < 2 || line.front() != '{')
    return line;
  std::string tag = "{\"client\":" + std::to_string(client);
  return tag + (line[1] == '}' ? "" : ",") + line.substr(1);
}

void Crowd::join(int number) {
  ClientSetup setup = base_;
  setup.dataDir = base_.dataDir / folderName(number);
  auto member = std::make_unique<Member>();
  member->number = number;
  member->client = std::make_unique<Client>(setup);
  auto& world = member->client->world();
  world.services().set<engine::AudioDevice>(std::make_shared<engine::NullAudioDevice>());
#ifdef LOTTAMO_HAVE_SCENES
  registerScenes(world);
  world.loadSceneNow(kFirstScene);
#endif
  PlayEvents events;
  if (events_)
    events = PlayEvents(
        [sink = events_, number](const std::string& line) { sink(tagged(line, number)); });
  world.createObject("Autoplayer", &world.persistentRoot())
      .addComponent<Autoplayer>(true, std::move(events), options_.games);
  world.notifyPause(false);
  members_.push_back(std::move(member));
}

double Crowd::frameSeconds() const {
  if (options_.fps)
    return 1.0 / *options_.fps;
  int fps = 0;
  // Without --fps the fastest client sets the pace: targets of 30 and 60 give 1/60 s. The floor of
  // 1 below avoids a division by zero when no member is left.
  for (auto& m : members_)
    fps = std::max(fps, m->client->world().targetFrameRate());
  return 1.0 / std::max(fps, 1);
}

void Crowd::run(const std::function<bool()>& keepGoing) {
  using clock = std::chrono::steady_clock;
  auto last = clock::now();
  while (!stopping_.load() && (joined_ < options_.clients || !members_.empty())) {
    auto frameStart = clock::now();
    double seconds = std::chrono::duration<double>(frameStart - last).count();
    last = frameStart;
    if (joined_ < options_.clients)
      join(++joined_);
    for (auto& m : members_)
      m->client->world().tick(seconds);
    // Done after the tick loop, as erasing inside it would invalidate its iterators.
    std::erase_if(members_, [](auto& m) { return m->client->world().quitRequested(); });
    if (keepGoing && !keepGoing())
      break;
    // Counted from the start of the frame, so its work is part of the period: at 10 fps, 30 ms of
    // work leave 70 ms of sleep, and an overlong frame does not sleep.
    std::this_thread::sleep_until(frameStart + std::chrono::duration_cast<clock::duration>(
                                                   std::chrono::duration<double>(frameSeconds())));
  }
}

}  // namespace lottamo
