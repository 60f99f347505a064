// libFuzzer target: any frame from the server goes through the packet parsers and a session, as
// the network thread would feed it. The first byte picks the session's phase.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/net/live/LivePacket.h"
#include "engine/net/live/LiveSession.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0)
    return 0;
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);

  if (auto packet = engine::parseSocketPacket(input)) {
    if (packet->type == engine::SocketPacketType::Event)
      engine::takeEvent(std::move(*packet));
  }
  engine::parseEngineOpen(input);

  engine::LiveSession session;
  if (data[0] & 1) {
    session.onFrame(R"(0{"sid":"f","pingInterval":100,"pingTimeout":100})");
    if (data[0] & 2)
      session.onFrame(R"(40{"sid":"s"})");
  }
  // Several frames separated by newlines, so sequences are explored too.
  std::size_t start = 0;
  while (start <= input.size()) {
    auto end = input.find('\n', start);
    if (end == std::string_view::npos)
      end = input.size();
    auto step = session.onFrame(input.substr(start, end - start));
    if (step.event)
      step.event->payload().dump();
    start = end + 1;
  }
  return 0;
}
