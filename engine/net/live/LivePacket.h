#pragma once
// Engine.IO 4 and Socket.IO 5 packets as text: parsing what the server sends and encoding what
// the client sends. Plain functions without I/O; binary packets and attachments are not handled.
// What arrives is parsed with Boost.JSON (engine/json/JsonReader.h) and read through JsonView;
// what is sent is written with nlohmann, so emits keep their field order and number forms.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/json/JsonDocument.h"
#include "engine/json/JsonReader.h"
#include "engine/json/JsonView.h"

namespace engine {

enum class EnginePacketType { Open = 0, Close, Ping, Pong, Message, Upgrade, Noop };

struct EnginePacket {
  EnginePacketType type;
  std::string_view data;  // the rest of the frame, after the type digit
};

// nullopt for an empty frame or an unknown type.
std::optional<EnginePacket> parseEnginePacket(std::string_view frame);

struct EngineOpen {
  std::string sid;
  std::chrono::milliseconds pingInterval{0};
  std::chrono::milliseconds pingTimeout{0};
  std::uint64_t maxPayload = 0;
};

// The data of an open packet; nullopt when it lacks a sid or the ping timings.
std::optional<EngineOpen> parseEngineOpen(std::string_view data);

enum class SocketPacketType {
  Connect = 0,
  Disconnect,
  Event,
  Ack,
  ConnectError,
  BinaryEvent,
  BinaryAck
};

struct SocketPacket {
  SocketPacketType type = SocketPacketType::Connect;
  std::string nsp = "/";
  std::optional<std::uint64_t> ackId;
  std::uint32_t attachments = 0;
  bool hasData = false;
  JsonDocument data;
};

// The text of an Engine.IO message, its data read by `reader`. nullopt when malformed, including
// payloads that do not fit the packet type (an event must be an array that starts with its name).
std::optional<SocketPacket> parseSocketPacket(std::string_view text, JsonReader& reader);
std::optional<SocketPacket> parseSocketPacket(std::string_view text);

// A server event: its name and the parsed packet that holds its first argument.
struct LiveEvent {
  std::string name;
  JsonDocument packet;  // the event's array, name first; null for none

  // The first argument, or null.
  JsonView payload() const;
  // An event built from a value of the caller's (tests and scripted channels).
  static LiveEvent of(std::string name, const nlohmann::ordered_json& payload);
};

// Moves the name and first argument out of a parsed EVENT packet.
LiveEvent takeEvent(SocketPacket&& packet);

// Whole Engine.IO frames, ready to send.
std::string encodeConnect();
std::string encodePong(std::string_view probe);
std::string encodeEvent(std::string_view name);
std::string encodeEvent(std::string_view name, const nlohmann::ordered_json& payload);

}  // namespace engine
