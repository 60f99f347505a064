// lottamo-test-notifications --bus ADDRESS: the test notification service as a program. Prints
// {"ready":true} once it owns the name, then one JSON object a line for each notification it
// gets; ends on SIGTERM or SIGINT.
#include <csignal>
#include <cstring>
#include <iostream>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/notify/FakeNotificationService.h"

namespace {
volatile std::sig_atomic_t stop = 0;
void onSignal(int) {
  stop = 1;
}
}  // namespace

int main(int argc, char** argv) {
  std::string address;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--bus") == 0)
      address = argv[i + 1];
  if (address.empty()) {
    std::cerr << "usage: lottamo-test-notifications --bus ADDRESS\n";
    return 2;
  }
  std::signal(SIGTERM, onSignal);
  std::signal(SIGINT, onSignal);
  try {
    engine::FakeNotificationService service(address);
    service.onNotify([](const engine::ReceivedNotification& n) {
      nlohmann::json line = {{"method", "Notify"}, {"app_name", n.appName}, {"summary", n.summary},
                             {"body", n.body},     {"icon", n.icon},        {"urgency", n.urgency}};
      std::cout << line.dump() << std::endl;
    });
    std::cout << R"({"ready":true})" << std::endl;
    while (!stop)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
  } catch (const std::exception& e) {
    std::cerr << e.what() << '\n';
    return 1;
  }
  return 0;
}
