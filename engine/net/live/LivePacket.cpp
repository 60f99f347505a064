/*
 * Turns received text into typed packets and builds the frames to send. parseEnginePacket strips
 * the outer type digit, and the data of a message packet is what parseSocketPacket takes;
 * takeEvent then turns a parsed event into a LiveEvent. Malformed input gives nullopt at each
 * parsing stage. The encoders write both type digits themselves, so their results need no further
 * wrapping.
 */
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
  // Fifteen digits always fit in 64 bits, so the conversion below cannot overflow and its result
  // needs no check. pos moves only on success.
  if (end == pos || end - pos > 15)
    return std::nullopt;
  std::uint64_t value = 0;
  std::from_chars(text.data() + pos, text.data() + end, value);
  pos = end;
  return value;
}

std::optional<std::chrono::milliseconds> readMillis(const nlohmann::json& open, const char* key) {
  auto it = open.find(key);
  // The unsigned test also refuses negative, fractional and quoted numbers.
  if (it == open.end() || !it->is_number_unsigned())
    return std::nullopt;
  const auto value = it->get<std::uint64_t>();
  // A day is far beyond any sane timing; larger values would overflow the timers.
  if (value > 86'400'000)
    return std::nullopt;
  return std::chrono::milliseconds(value);
}

bool fitsType(SocketPacketType type, const boost::json::value& data) {
  switch (type) {
    case SocketPacketType::Connect:
      return data.is_object();
    case SocketPacketType::Disconnect:
      // A disconnect carries no payload, so one with data is malformed.
      return false;
    case SocketPacketType::ConnectError:
      return data.is_object() || data.is_string();
    case SocketPacketType::Event:
    case SocketPacketType::BinaryEvent:
      // The order matters: element 0 may be read only once the value is known to be a non-empty
      // array.
      return data.is_array() && !data.get_array().empty() && data.get_array()[0].is_string();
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
  // The digits 0 to 6 match the enumerators, which makes the cast valid. data is a view into
  // frame, so the frame's text must outlive the packet.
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
  // Optional, unlike the fields above: when it is absent or not an unsigned number, maxPayload
  // stays 0.
  if (auto max = open.find("maxPayload"); max != open.end() && max->is_number_unsigned()) {
    result.maxPayload = max->get<std::uint64_t>();
  }
  return result;
}

std::optional<SocketPacket> parseSocketPacket(std::string_view text) {
  JsonReader reader;
  return parseSocketPacket(text, reader);
}

// Reads the parts in wire order, each moving pos on: type, attachment count with '-', namespace
// with ',', ack id, JSON. For example 51-/a,12["x"] gives type 5, one attachment, namespace /a,
// ack id 12 and the data ["x"].
std::optional<SocketPacket> parseSocketPacket(std::string_view text, JsonReader& reader) {
  if (text.empty() || text[0] < '0' || text[0] > '6')
    return std::nullopt;
  SocketPacket head;
  head.type = static_cast<SocketPacketType>(text[0] - '0');
  std::size_t pos = 1;
  if (isBinary(head.type)) {
    auto count = readNumber(text, pos);
    if (!count || pos >= text.size() || text[pos] != '-')
      return std::nullopt;
    // Up to 15 digits get through readNumber, more than 32 bits hold, so the range is checked
    // before narrowing.
    if (*count > std::numeric_limits<std::uint32_t>::max())
      return std::nullopt;
    head.attachments = static_cast<std::uint32_t>(*count);
    ++pos;
  }
  // Without a leading '/', nsp keeps its default "/". Without a comma, the rest of the text is the
  // namespace and no data follows.
  if (pos < text.size() && text[pos] == '/') {
    const auto comma = text.find(',', pos);
    const auto end = comma == std::string_view::npos ? text.size() : comma;
    head.nsp.assign(text.substr(pos, end - pos));
    pos = comma == std::string_view::npos ? end : end + 1;
  }
  if (pos < text.size() && isDigit(text[pos])) {
    head.ackId = readNumber(text, pos);
    // A digit was seen, so a failure here means the id has more than 15 digits.
    if (!head.ackId)
      return std::nullopt;
  }
  if (pos >= text.size()) {
    if (head.type == SocketPacketType::Event || head.type == SocketPacketType::Ack)
      return std::nullopt;
    return head;
  }
  auto data = reader.read(text.substr(pos));
  if (!data || !fitsType(head.type, data->value()))
    return std::nullopt;
  return SocketPacket{head.type, std::move(head.nsp), head.ackId, head.attachments,
                      true,      std::move(*data)};
}

LiveEvent takeEvent(SocketPacket&& packet) {
  // Nothing is checked here: the packet must be an event with data that passed fitsType. name
  // refers into packet.data, and the braces evaluate left to right, so the string is copied before
  // the document is moved away.
  const auto& name = packet.data.value().get_array()[0].get_string();
  return LiveEvent{std::string(name.data(), name.size()), std::move(packet.data)};
}

JsonView LiveEvent::payload() const {
  // Element 0 is the event's name, so the first argument is at index 1.
  return packet.view()[1];
}

LiveEvent LiveEvent::of(std::string name, const nlohmann::ordered_json& payload) {
  // name is copied into the array here, before the next line moves it.
  auto packet = JsonDocument::of(nlohmann::ordered_json::array({name, payload}));
  return LiveEvent{std::move(name), std::move(packet)};
}

std::string encodeConnect() {
  // 4 is an Engine.IO message and 0 a Socket.IO CONNECT; with no namespace given it means "/".
  return "40";
}

std::string encodePong(std::string_view probe) {
  // 3 is the pong type, and the ping's data is sent back after it.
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
  // 4 is a message and 2 an event. The name is written as JSON, so quotes in it are escaped; the
  // name a gives 42["a"].
  return "42[" + toText(nlohmann::ordered_json(name)) + "]";
}

std::string encodeEvent(std::string_view name, const nlohmann::ordered_json& payload) {
  // The payload becomes the second array element, where payload() looks for it on the receiving
  // side: a with 1 gives 42["a",1].
  return "42[" + toText(nlohmann::ordered_json(name)) + "," + toText(payload) + "]";
}

}  // namespace engine
