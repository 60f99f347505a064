// The lobby chat: every lobby sticker goes to the end of its list while the lobby shows, the
// badge counts those that came while the panel was closed, and the list follows the newest only
// when the player is at its bottom.
#include <gtest/gtest.h>

#include "client/chat/InLobbyChat.h"
#include "client/lobby/SocialScript.h"
#include "engine/ui/ScrollRect.h"

namespace lottamo::socialtest {
namespace {

const std::string kBadge = "MainCanvas/GameLobby/Social/ChatButton/Badge";
const std::string kEntries = std::string(kLobbyChat) + "/Card/List/Content";

struct LobbyChat : ::testing::Test {
  SocialScript c;
  std::size_t entries() {
    std::size_t n = 0;
    for (auto& child : c.object(kEntries).children())
      n += !child->destroyed();
    return n;
  }
  void openPanel() {
    ASSERT_TRUE(c.tap("MainCanvas/GameLobby/Social/ChatButton"));
    c.advance(0.5);
  }
};

TEST(LobbyChatBadge, CountsUpToNinetyNineThenSaysHundredPlus) {
  const std::pair<int, std::string> cases[] = {
      {0, ""}, {1, "1"}, {99, "99"}, {100, "100+"}, {250, "100+"}};
  for (auto& [count, text] : cases)
    EXPECT_EQ(InLobbyChat::badgeText(count), text) << count;
}

TEST_F(LobbyChat, TheBadgeCountsWhatCameWhileClosedAndOpeningClearsIt) {
  EXPECT_FALSE(c.shown(kBadge));
  for (int i = 1; i <= 99; ++i)
    c.deliver("GameChat", lobbySticker(1 + i % 12, "Ann"));
  EXPECT_TRUE(c.shown(kBadge));
  EXPECT_EQ(c.textOf(kBadge + "/Count"), "99");
  c.deliver("GameChat", lobbySticker(2, "Ann"));
  EXPECT_EQ(c.textOf(kBadge + "/Count"), "100+");
  openPanel();
  EXPECT_FALSE(c.shown(kBadge));
  EXPECT_EQ(c.component<InLobbyChat>("MainCanvas/GameLobby").chatCount, 0);
  // While it is open nothing counts.
  c.deliver("GameChat", lobbySticker(3, "Ann"));
  EXPECT_FALSE(c.shown(kBadge));
}

TEST_F(LobbyChat, OnlyLobbyStickersAreListedAndOnlyWhileTheLobbyShows) {
  c.deliver("GameChat", lobbySticker(5, "Ann"));
  c.deliver("GameChat", sticker(6, "Bob"));
  c.deliver("GameChat", sticker(6, "Bob", kLobbyText, kDate));
  EXPECT_EQ(entries(), 1u);
  c.enter();
  c.deliver("GameChat", lobbySticker(7, "Cy"));
  c.leave();
  EXPECT_EQ(entries(), 1u);
  EXPECT_EQ(c.textOf(kBadge + "/Count"), "1");
}

TEST_F(LobbyChat, TheListFollowsTheNewestOnlyFromItsBottomAndKeepsTheLatestHundred) {
  openPanel();
  auto& list = c.component<engine::ScrollRect>(std::string(kLobbyChat) + "/Card/List");
  for (int i = 0; i < 8; ++i)
    c.deliver("GameChat", lobbySticker(1, "Ann"));
  c.advance(0.1);
  list.setVerticalNormalizedPosition(1);  // the player reads the oldest
  c.advance(0.1);
  c.deliver("GameChat", lobbySticker(2, "Bob"));
  EXPECT_FLOAT_EQ(list.verticalNormalizedPosition(), 1);
  list.setVerticalNormalizedPosition(0.1f);  // near the bottom
  c.advance(0.1);
  c.deliver("GameChat", lobbySticker(3, "Cy"));
  EXPECT_FLOAT_EQ(list.verticalNormalizedPosition(), 0);

  for (int i = 0; i < 120; ++i)
    c.deliver("GameChat", lobbySticker(1 + i % 12, numbered("P", i)));
  c.advance(0.1);
  EXPECT_EQ(entries(), InLobbyChat::kMaxEntries);
}

TEST_F(LobbyChat, AStickerButtonSendsToTheLobby) {
  openPanel();
  ASSERT_TRUE(c.tap(std::string(kLobbyChat) + "/Card/Stickers/Strip/Sticker7"));
  auto sent = c.emitted("gameChat");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["index"], 7);
  EXPECT_EQ(sent[0]["gamedate"], "gamelobby");
  EXPECT_EQ(sent[0]["scheduleid"], "gamelobby");
  // It shows when the server relays it, like anybody's.
  EXPECT_EQ(entries(), 0u);
  c.deliver("GameChat", lobbySticker(7, "Guest Player"));
  EXPECT_EQ(entries(), 1u);
}

}  // namespace
}  // namespace lottamo::socialtest
