#include "engine/net/live/LivePacket.h"

#include <charconv>
#include <limits>

#include "engine/json/ParseJson.h"

namespace engine {
namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// A non-negative integer of at most 15 digits, as socket.io-parser accepts for ids.
std::optional<std::uint64_t> readNumber(std::string_view text, std::size_t& pos) {
  std::size_t end = pos;
  while (end < text.size() && isDigit(text[end]))
    ++end;
  if (end == pos || end - pos > 15)
    return std::nullopt;
  std::uint64_t value = 0;
  std::from_chars(text.data() + pos, text.data() + end, value);
  pos = end;
  return value;
}

std::optional<std::chrono::milliseconds> readMillis(const nlohmann::json& open, const char* key) {
  auto it = open.find(key);
  if (it == open.end() || !it->is_number_unsigned())
    return std::nullopt;
  const auto value = it->get<std::uint64_t>();
  // A day is far beyond any sane timing; larger values would overflow the timers.
  if (value > 86'400'000)
    return std::nullopt;
  return std::chrono::milliseconds(value);
}

bool fitsType(SocketPacketType type, const nlohmann::ordered_json& data) {
  switch (type) {
    case SocketPacketType::Connect:
      return data.is_object();
    case SocketPacketType::Disconnect:
      return false;
    case SocketPacketType::ConnectError:
      return data.is_object() || data.is_string();
    case SocketPacketType::Event:
    case SocketPacketType::BinaryEvent:
      return data.is_array() && !data.empty() && data.front().is_string();
    case SocketPacketType::Ack:
    case SocketPacketType::BinaryAck:
      return data.is_array();
  }
  return false;
}

bool isBinary(SocketPacketType type) {
  return type == SocketPacketType::BinaryEvent || type == SocketPacketType::BinaryAck;
}

}  // namespace

std::optional<EnginePacket> parseEnginePacket(std::string_view frame) {
  if (frame.empty() || frame[0] < '0' || frame[0] > '6')
    return std::nullopt;
  return EnginePacket{static_cast<EnginePacketType>(frame[0] - '0'), frame.substr(1)};
}

std::optional<EngineOpen> parseEngineOpen(std::string_view data) {
  const auto open = parseJson(data);
  if (!open.is_object())
    return std::nullopt;
  auto sid = open.find("sid");
  if (sid == open.end() || !sid->is_string() || sid->get_ref<const std::string&>().empty()) {
    return std::nullopt;
  }
  auto interval = readMillis(open, "pingInterval");
  auto timeout = readMillis(open, "pingTimeout");
  if (!interval || !timeout)
    return std::nullopt;
  EngineOpen result{sid->get<std::string>(), *interval, *timeout, 0};
  if (auto max = open.find("maxPayload"); max != open.end() && max->is_number_unsigned()) {
    result.maxPayload = max->get<std::uint64_t>();
  }
  return result;
}

std::optional<SocketPacket> parseSocketPacket(std::string_view text) {
  if (text.empty() || text[0] < '0' || text[0] > '6')
    return std::nullopt;
  SocketPacket packet;
  packet.type = static_cast<SocketPacketType>(text[0] - '0');
  std::size_t pos = 1;
  if (isBinary(packet.type)) {
    auto count = readNumber(text, pos);
    if (!count || pos >= text.size() || text[pos] != '-')
      return std::nullopt;
    if (*count > std::numeric_limits<std::uint32_t>::max())
      return std::nullopt;
    packet.attachments = static_cast<std::uint32_t>(*count);
    ++pos;
  }
  if (pos < text.size() && text[pos] == '/') {
    const auto comma = text.find(',', pos);
    const auto end = comma == std::string_view::npos ? text.size() : comma;
    packet.nsp.assign(text.substr(pos, end - pos));
    pos = comma == std::string_view::npos ? end : end + 1;
  }
  if (pos < text.size() && isDigit(text[pos])) {
    packet.ackId = readNumber(text, pos);
    if (!packet.ackId)
      return std::nullopt;
  }
  if (pos < text.size()) {
    packet.data = parseJson<nlohmann::ordered_json>(text.substr(pos));
    if (packet.data.is_discarded() || !fitsType(packet.type, packet.data))
      return std::nullopt;
    packet.hasData = true;
  } else if (packet.type == SocketPacketType::Event || packet.type == SocketPacketType::Ack) {
    return std::nullopt;
  }
  return packet;
}

LiveEvent takeEvent(SocketPacket&& packet) {
  LiveEvent event;
  event.name = std::move(packet.data[0].get_ref<std::string&>());
  if (packet.data.size() > 1)
    event.payload = std::move(packet.data[1]);
  return event;
}

std::string encodeConnect() {
  return "40";
}

std::string encodePong(std::string_view probe) {
  std::string frame = "3";
  frame += probe;
  return frame;
}

namespace {

// Invalid UTF-8 from the caller is replaced rather than thrown, so an emit never fails here.
std::string toText(const nlohmann::ordered_json& value) {
  return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

std::string encodeEvent(std::string_view name) {
  return "42[" + toText(nlohmann::ordered_json(name)) + "]";
}

std::string encodeEvent(std::string_view name, const nlohmann::ordered_json& payload) {
  return "42[" + toText(nlohmann::ordered_json(name)) + "," + toText(payload) + "]";
}

}  // namespace engine
