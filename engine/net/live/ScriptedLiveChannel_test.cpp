/*
 * Checks that the scripted channel drops emits while disconnected, holds events back until
 * update() and stays silent after close(), since tests of other components rely on this.
 */
#include "engine/net/live/ScriptedLiveChannel.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(ScriptedLiveChannelTest, RecordsEmitsOnlyWhileConnected) {
  ScriptedLiveChannel channel;
  ASSERT_TRUE(channel.connect("wss://h/s/?accesstoken=t", {}));
  EXPECT_EQ(channel.url(), "wss://h/s/?accesstoken=t");
  // connect() has succeeded, but the channel counts as connected only after fireOpen(), so this
  // emit is dropped.
  channel.emit("cachegames");
  EXPECT_EQ(channel.dropped(), 1u);

  std::vector<std::string> notices;
  channel.onOpen([&](const std::string& t) { notices.push_back("open " + t); });
  channel.onError([&](const std::string& t) { notices.push_back("error " + t); });
  channel.onClose([&](const std::string& t) { notices.push_back("close " + t); });
  channel.fireOpen("s1");
  EXPECT_TRUE(channel.isConnected());
  channel.emit("cachegames");
  // nlohmann reads a braced list of string-keyed pairs as an object, hence {"schid":"7"} below.
  channel.emit("join", {{"schid", "7"}});
  ASSERT_EQ(channel.emitted().size(), 2u);
  EXPECT_EQ(channel.emitted()[0].name, "cachegames");
  EXPECT_FALSE(channel.emitted()[0].payload);
  EXPECT_EQ(channel.emitted()[1].payload->dump(), R"({"schid":"7"})");

  channel.fireError("down");
  EXPECT_FALSE(channel.isConnected());
  channel.emit("gameChat", {{"a", 1}});
  EXPECT_EQ(channel.emitted().size(), 2u);
  EXPECT_EQ(channel.dropped(), 2u);
  // The close notice still runs after an error, because only close() silences the handlers.
  channel.fireClose("transport close");
  EXPECT_EQ(notices, (std::vector<std::string>{"open s1", "error down", "close transport close"}));
}

TEST(ScriptedLiveChannelTest, DeliveredEventsWaitForUpdate) {
  ScriptedLiveChannel channel;
  std::vector<std::string> seen;
  channel.on("WorkingGames", [&](const JsonView& p) { seen.push_back(p.dump()); });
  EXPECT_EQ(channel.handlerCount("WorkingGames"), 1u);
  channel.deliver("WorkingGames", {{"n", 1}});
  // Nobody subscribed to this name, so it must pass without effect and not hold up the event
  // behind it.
  channel.deliver("Unsubscribed", {{"n", 2}});
  channel.deliver("WorkingGames");
  EXPECT_TRUE(seen.empty());
  channel.update();
  // Events arrive in the order of delivery, and one delivered without a payload reaches the
  // handler as JSON null.
  EXPECT_EQ(seen, (std::vector<std::string>{R"({"n":1})", "null"}));
}

TEST(ScriptedLiveChannelTest, NothingAfterClose) {
  ScriptedLiveChannel channel;
  int calls = 0;
  channel.on("x", [&](const JsonView&) { ++calls; });
  channel.onOpen([&](const std::string&) { ++calls; });
  // Queued before close() and never dispatched, while the delivery further down is refused on
  // arrival. The count of zero covers both cases as well as the open notice.
  channel.deliver("x");
  channel.close();
  channel.fireOpen();
  channel.deliver("x");
  channel.update();
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(channel.isConnected());
}

}  // namespace
}  // namespace engine
