/*
 * Plays the inbox through the whole scripted client: notices come in over the live channel, and
 * the bell, the dismiss buttons and the close button are tapped as a player would. The helper
 * struct signs a client in and reads both sides of the result, the rows on screen and the values
 * in the settings store. Tests about restarts create two clients one after the other on the same
 * data folder.
 */
#include "client/notify/InGameNotifications.h"

#include <gtest/gtest.h>

#include "client/notify/NotificationProps.h"
#include "tests/support/ScriptedClient.h"

namespace lottamo {
namespace {

constexpr const char* kBell = "MainCanvas/GameLobby/AccountBar/NotificationButton";
constexpr const char* kBadge = "MainCanvas/GameLobby/AccountBar/NotificationButton/Badge/Count";
constexpr const char* kPanel = "MainCanvas/NotificationPanel";
constexpr const char* kRows = "MainCanvas/NotificationPanel/Card/Scroll/Content";
constexpr const char* kClose = "MainCanvas/NotificationPanel/Card/CloseButton";
constexpr const char* kEmpty = "MainCanvas/NotificationPanel/Card/Empty";

// The scripted clock starts 2024-05-01 10:00:00 (local time is UTC here).
Json notice(const std::string& message, const std::string& expiry = "2024-05-02 10:00:00") {
  // The default expiry is a day after the scripted start, so such a notice is still current. The
  // id is a key the inbox does not read, there to show that notices are stored whole.
  return Json{{"message", message}, {"subject", "s-" + message}, {"expiry", expiry}, {"id", 7}};
}

struct Inbox {
  testsupport::ScriptedClient c;
  // Takes options so that a second client can be given the first one's data folder.
  explicit Inbox(testsupport::ScriptedClientOptions options = {}) : c(std::move(options)) {
    c.startSignedIn();
  }
  // The messages of the rows the panel lists, top to bottom, with each row's position.
  std::vector<std::pair<std::string, int>> rows() {
    std::vector<std::pair<std::string, int>> seen;
    for (const auto& row : c.object(kRows).children()) {
      // Rows from before a rebuild are hidden at once but may stay in the container until the
      // frame ends, so they are left out.
      if (!row->activeSelf() || row->destroyed())
        continue;
      auto* props = row->getComponent<NotificationProps>();
      // The row's NotificationSubject shows the notice's message, since that is the text the inbox
      // passes to it.
      seen.emplace_back(props->NotificationSubject->plain(), props->NotificationID);
    }
    return seen;
  }
  // Reads the store and not the component, so it shows what a restart would find.
  Json stored() { return Json::parse(c.settingsStore().getString("LMNotification", "[]")); }
  std::int64_t unread() { return c.settingsStore().getInt("LMNotificationIndex", 0); }
  void dismiss(int row) {
    // Found first and tapped after: the tap rebuilds the rows under the loop.
    std::string button;
    int at = 0;
    for (const auto& child : c.object(kRows).children()) {
      if (!child->activeSelf() || child->destroyed())
        continue;
      // Counts visible rows only, so the number matches the positions rows() returns.
      if (at++ == row)
        button = child->path() + "/RemoveButton";
    }
    ASSERT_FALSE(button.empty());
    ASSERT_TRUE(c.tap(button));
    // Lets the frame end, which removes the rows the tap replaced.
    c.frame();
  }
};

using Rows = std::vector<std::pair<std::string, int>>;

TEST(NotificationInbox, CountsAndKeepsNoticesAcrossARestartUntilTheBellIsTapped) {
  // Declared outside the inner block, so the folder outlives the first client and the second finds
  // its data there.
  engine::TestFolder folder;
  testsupport::ScriptedClientOptions options;
  options.dataDir = folder.path();
  {
    Inbox first(options);
    EXPECT_EQ(first.c.textOf(kBadge), "");
    EXPECT_FALSE(first.c.shown(kBadge)) << "an empty badge reads as news";
    for (const char* m : {"one", "two", "three"})
      first.c.deliver("InGameNotification", notice(m));
    EXPECT_EQ(first.c.textOf(kBadge), "3");
    EXPECT_TRUE(first.c.shown(kBadge));
    EXPECT_EQ(first.unread(), 3);
    EXPECT_EQ(first.stored().size(), 3u);
    EXPECT_EQ(first.stored()[0], notice("one"));  // kept whole, other keys too
  }
  Inbox second(options);
  EXPECT_EQ(second.c.textOf(kBadge), "3");
  // One more after the restart adds to the stored count rather than starting again at 1.
  second.c.deliver("InGameNotification", notice("four"));
  EXPECT_EQ(second.c.textOf(kBadge), "4");
  EXPECT_EQ(second.unread(), 4);

  ASSERT_TRUE(second.c.tap(kBell));
  // Longer than the 0.2 seconds of kScrollDelaySeconds, so the delayed scroll runs within the test
  // too.
  second.c.advance(0.3);
  EXPECT_TRUE(second.c.shown(kPanel));
  EXPECT_EQ(second.c.textOf(kBadge), "");
  EXPECT_FALSE(second.c.shown(kBadge));
  // Opening clears the stored count as well as the badge, so a restart would not bring the 4 back.
  EXPECT_EQ(second.unread(), 0);
  EXPECT_EQ(second.rows(), (Rows{{"one", 0}, {"two", 1}, {"three", 2}, {"four", 3}}));
  EXPECT_FALSE(second.c.shown(kEmpty));
  ASSERT_TRUE(second.c.tap(kClose));
  EXPECT_FALSE(second.c.shown(kPanel));
}

TEST(NotificationInbox, ExpiredNoticesGoWhenItOpensAndDismissedOnesAtOnce) {
  Inbox box;
  // One hour before the scripted 10:00, so already expired. The next notice is a day old and
  // written month first, which has to be read as a date too.
  box.c.deliver("InGameNotification", notice("old", "2024-05-01 09:00:00"));
  box.c.deliver("InGameNotification", notice("older", "04/30/2024 09:00:00"));
  box.c.deliver("InGameNotification", notice("current"));
  // An expiry that cannot be read never passes, so this one must survive the opening.
  box.c.deliver("InGameNotification", notice("no date", "whenever"));
  box.c.deliver("InGameNotification", notice("last"));
  ASSERT_TRUE(box.c.tap(kBell));
  box.c.frame();
  // Positions are given after the filtering: "current" arrived third and is now row 0.
  EXPECT_EQ(box.rows(), (Rows{{"current", 0}, {"no date", 1}, {"last", 2}}));

  box.dismiss(0);
  // "no date" has moved from 1 to 0. With its old position, the next dismissal would remove the
  // wrong notice.
  EXPECT_EQ(box.rows(), (Rows{{"no date", 0}, {"last", 1}}));
  // Written before the panel closes, so quitting now loses nothing.
  ASSERT_EQ(box.stored().size(), 2u);
  EXPECT_EQ(box.stored()[0]["message"], "no date");
  box.dismiss(1);
  box.dismiss(0);
  EXPECT_TRUE(box.rows().empty());
  EXPECT_TRUE(box.c.shown(kEmpty));
  EXPECT_EQ(box.stored(), Json::array());
}

TEST(NotificationInbox, ANoticeWhileItIsOpenIsListedAtOnceKeptAtExitAndLeavesTheBadge) {
  engine::TestFolder folder;
  testsupport::ScriptedClientOptions options;
  options.dataDir = folder.path();
  {
    Inbox first(options);
    first.c.deliver("InGameNotification", notice("before"));
    ASSERT_TRUE(first.c.tap(kBell));
    first.c.frame();
    first.c.deliver("InGameNotification", notice("while open"));
    EXPECT_EQ(first.rows(), (Rows{{"before", 0}, {"while open", 1}}));
    // A notice that arrives while the panel is open is already on view, so it does not count as
    // unread.
    EXPECT_EQ(first.c.textOf(kBadge), "");
    EXPECT_EQ(first.unread(), 0);
    // The client ends with the panel open.
  }
  Inbox second(options);
  EXPECT_EQ(second.c.textOf(kBadge), "");
  ASSERT_TRUE(second.c.tap(kBell));
  second.c.frame();
  // "while open" can only come from the write made as it arrived, because the first client never
  // closed its panel.
  EXPECT_EQ(second.rows(), (Rows{{"before", 0}, {"while open", 1}}));
}

TEST(NotificationInbox, OnlyObjectsAreTakenAndTheNewestFiftyKept) {
  Inbox box;
  // Covers both ways to fail: text that does not parse, and values that are valid JSON but not
  // objects, such as the array inside "[1,2]".
  for (Json bad : {Json("not json {"), Json(42), Json::array({1}), Json(nullptr), Json("[1,2]")})
    box.c.deliver("InGameNotification", bad);
  EXPECT_EQ(box.stored(), Json::array());
  EXPECT_EQ(box.c.textOf(kBadge), "");
  // JSON text of an object is a notice.
  box.c.deliver("InGameNotification", Json(notice("as text").dump()));
  ASSERT_EQ(box.stored().size(), 1u);
  // Stored as the object it describes, not as the text it came in.
  EXPECT_EQ(box.stored()[0]["message"], "as text");

  for (int i = 0; i < 60; ++i)
    box.c.deliver("InGameNotification", notice("n" + std::to_string(i)));
  auto inbox = box.stored();
  ASSERT_EQ(inbox.size(), InGameNotifications::kMaxEntries);
  // With "as text" there were 61 notices; the newest 50 stay, so that one and n0 to n9 are gone.
  EXPECT_EQ(inbox.front()["message"], "n10");
  EXPECT_EQ(inbox.back()["message"], "n59");
  // The count goes by arrivals, so the cap on entries does not hold it at 50.
  EXPECT_EQ(box.c.textOf(kBadge), "61");
}

}  // namespace
}  // namespace lottamo
