/*
 * Runs the connection as a state machine over phase_, which goes from AwaitingOpen through
 * AwaitingConnect to Connected, with Ended reachable from each of them and final. Every frame
 * enters at onFrame, which splits off the Engine.IO layer and passes message data to the Socket.IO
 * handlers. The handlers write replies, an event or an ending into the Step that onFrame returns.
 * Frames must come in arrival order, since the same text means different things in different
 * phases.
 */
#include "engine/net/live/LiveSession.h"

namespace engine {
namespace {

// The server may send the reason as a bare string or as an object: 4"no" and 4{"message":"no"}
// both give "no". Other shapes fall through to a generic word.
std::string connectErrorText(const SocketPacket& packet) {
  JsonView data = packet.data.view();
  if (data.is_string())
    return data.get<std::string>();
  if (data["message"].is_string())
    return data["message"].get<std::string>();
  return "refused";
}

}  // namespace

LiveSession::Step LiveSession::onFrame(std::string_view frame) {
  Step step;
  // An ended session answers with an empty step whose ending is None, so the ending is reported
  // only once, in the step that caused it.
  if (phase_ == Phase::Ended)
    return step;
  auto packet = parseEnginePacket(frame);
  if (!packet) {
    end(step, Ending::Failed, "parse error");
    return step;
  }
  // Nothing may come before the open packet; even a ping here fails the session.
  if (phase_ == Phase::AwaitingOpen) {
    if (packet->type == EnginePacketType::Open) {
      onOpen(packet->data, step);
    } else {
      end(step, Ending::Failed, "no open packet");
    }
    return step;
  }
  switch (packet->type) {
    case EnginePacketType::Ping:
      // The ping's data is echoed, so 2probe is answered with 3probe. This also works while the
      // CONNECT reply is still awaited.
      step.replies.push_back(encodePong(packet->data));
      step.pinged = true;
      break;
    case EnginePacketType::Message:
      onMessage(packet->data, step);
      break;
    case EnginePacketType::Close:
      end(step, Ending::Closed, "transport close");
      break;
    case EnginePacketType::Open:
      end(step, Ending::Failed, "second open packet");
      break;
    case EnginePacketType::Pong:
    case EnginePacketType::Upgrade:
    case EnginePacketType::Noop:
      break;
  }
  return step;
}

void LiveSession::onOpen(std::string_view data, Step& step) {
  auto open = parseEngineOpen(data);
  if (!open) {
    end(step, Ending::Failed, "bad open packet");
    return;
  }
  // pingDeadline() adds up the timings stored here, so it is meaningful only from this point on.
  open_ = std::move(*open);
  phase_ = Phase::AwaitingConnect;
  step.replies.push_back(encodeConnect());
}

void LiveSession::onMessage(std::string_view text, Step& step) {
  // Parsing comes before the namespace check, so a malformed packet ends the session whatever
  // namespace it names.
  auto packet = parseSocketPacket(text, reader_);
  if (!packet) {
    end(step, Ending::Failed, "parse error");
    return;
  }
  // Other namespaces are never joined, so their packets are not ours.
  if (packet->nsp != "/")
    return;
  if (phase_ == Phase::AwaitingConnect) {
    onConnectReply(std::move(*packet), step);
  } else {
    onConnectedPacket(std::move(*packet), step);
  }
}

void LiveSession::onConnectReply(SocketPacket&& packet, Step& step) {
  if (packet.type == SocketPacketType::ConnectError) {
    end(step, Ending::Failed, "connect error: " + connectErrorText(packet));
    return;
  }
  // An event that overtakes the CONNECT reply is dropped and the session goes on waiting.
  if (packet.type != SocketPacketType::Connect)
    return;
  // The id is optional: without a string sid the session still connects and sid_ stays as it was.
  if (auto sid = packet.data.view()["sid"]; sid.is_string())
    sid_ = sid.get<std::string>();
  phase_ = Phase::Connected;
  step.connected = true;
}

void LiveSession::onConnectedPacket(SocketPacket&& packet, Step& step) {
  switch (packet.type) {
    case SocketPacketType::Event:
      // takeEvent consumes the packet, so it must not be read afterwards.
      step.event.emplace(takeEvent(std::move(packet)));
      break;
    case SocketPacketType::Disconnect:
      end(step, Ending::Closed, "io server disconnect");
      break;
    case SocketPacketType::ConnectError:
      end(step, Ending::Failed, "connect error: " + connectErrorText(packet));
      break;
    case SocketPacketType::Connect:
    case SocketPacketType::Ack:
    case SocketPacketType::BinaryEvent:
    case SocketPacketType::BinaryAck:
      // No acknowledgements are requested and binary events are not supported; their
      // attachments arrive as binary frames, which the transport skips.
      break;
  }
}

void LiveSession::end(Step& step, Ending ending, std::string reason) {
  phase_ = Phase::Ended;
  step.ending = ending;
  step.reason = std::move(reason);
}

}  // namespace engine
