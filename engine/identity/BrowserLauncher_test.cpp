// The browser command: the address as one argument, no shell, no inherited descriptors.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "engine/identity/BrowserLauncher.h"
#include "engine/platform/TestFolder.h"

namespace engine {
namespace {

// The child writes what it saw into a file; the test waits for the file, with a watchdog.
std::string waitForFile(const std::filesystem::path& file) {
  // The steady clock keeps the ten-second limit right even if the system time is changed during
  // the test.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    // Until the child creates the file the stream fails to open and the text stays empty, so that
    // case simply leads to another try.
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    // The scripts append END as their last step, so once it is there, the output before it is
    // complete.
    if (text.str().find("END") != std::string::npos)
      return text.str();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ADD_FAILURE() << "the browser command never wrote " << file;
  return {};
}

TEST(CommandBrowserLauncher, PassesTheAddressAsOneArgumentWithoutAShell) {
  TestFolder folder;
  const auto out = folder / "seen";
  // With sh -c, the first argument after the script becomes $0 (the output file) and the appended
  // address becomes $1. The script writes the argument count and the address, so an address split
  // in two would show a count other than 1.
  CommandBrowserLauncher browser(
      {"sh", "-c", "printf '%s|%s\\n' \"$#\" \"$1\" > \"$0\"; echo END >> \"$0\"", out.string()});
  // The blank, quote, semicolon, ampersand and $() would each change the result if a shell read
  // the address as code.
  const std::string url = "https://p.example/auth?a=1&b=$(touch x)&c='; rm -rf /'";
  ASSERT_TRUE(browser.open(url));
  EXPECT_EQ(waitForFile(out), "1|" + url + "\nEND\n");
}

TEST(CommandBrowserLauncher, TheBrowserGetsNoDescriptorOfTheApp) {
  TestFolder folder;
  const auto out = folder / "fds";
  int leaky[2];
  ASSERT_EQ(::pipe(leaky), 0);  // no close-on-exec on purpose
  const std::string fds = std::to_string(leaky[0]) + " " + std::to_string(leaky[1]);
  // The child looks for both pipe numbers in its own /proc entry and writes a line for each one it
  // finds open. A file with nothing but END therefore means that neither end of the pipe reached
  // it.
  CommandBrowserLauncher browser({"sh", "-c",
                                  "for fd in " + fds +
                                      "; do if [ -e /proc/$$/fd/$fd ]; then echo open $fd; fi; "
                                      "done > \"$0\"; echo END >> \"$0\"",
                                  out.string()});
  ASSERT_TRUE(browser.open("https://p.example/"));
  EXPECT_EQ(waitForFile(out), "END\n");
  ::close(leaky[0]);
  ::close(leaky[1]);
}

TEST(CommandBrowserLauncher, OpensOnlyWebAndMailAddressesWithACommandThatExists) {
  // The command true ignores its arguments and exits, so the accepted addresses below start a
  // process without opening anything.
  CommandBrowserLauncher browser({"true"});
  // The prefix has to stand at the very start: the mail address with a leading blank is refused,
  // and so is a text that a command would read as an option.
  for (const char* url : {"file:///etc/passwd", "-n", "javascript:alert(1)", "",
                          "market://details?id=com.znqgames.lottamo", " mailto:a@b.example"})
    EXPECT_FALSE(browser.open(url)) << url;
  EXPECT_TRUE(browser.open("http://127.0.0.1:1/"));
  EXPECT_TRUE(browser.open("mailto:support@lottamo.example"));
  // The address is fine in the next two checks; the first fails on starting an unknown program,
  // the second on having no command at all.
  EXPECT_FALSE(CommandBrowserLauncher({"lottamo-no-such-browser"}).open("https://p.example/"));
  EXPECT_FALSE(CommandBrowserLauncher({}).open("https://p.example/"));
}

TEST(CommandBrowserLauncher, OpensALocalPageThatExistsAsItsEncodedFileAddress) {
  TestFolder folder;
  const auto out = folder / "seen";
  // A bare # would begin a fragment and cut the file name short, and the blank needs encoding too;
  // they must arrive as %23 and %20.
  const auto page = folder / "Web View" / "tutorial #1.html";
  std::filesystem::create_directories(page.parent_path());
  std::ofstream(page) << "<p>hi</p>";
  CommandBrowserLauncher browser(
      {"sh", "-c", "printf '%s\\n' \"$1\" > \"$0\"; echo END >> \"$0\"", out.string()});
  ASSERT_TRUE(browser.openLocalFile(page));
  EXPECT_EQ(waitForFile(out),
            "file://" + folder.path().string() + "/Web%20View/tutorial%20%231.html\nEND\n");
  // Only absolute paths of files that are there.
  EXPECT_FALSE(browser.openLocalFile("tutorial.html"));
  // A missing file and an existing folder both fail the regular-file check.
  EXPECT_FALSE(browser.openLocalFile(folder / "missing.html"));
  EXPECT_FALSE(browser.openLocalFile(folder.path()));
  // Encoding goes byte by byte, so the two UTF-8 bytes of one letter give two escapes, %C3%A9, and
  // the question mark becomes %3F instead of starting a query.
  EXPECT_EQ(BrowserLauncher::fileUrl("/a/b c/\xc3\xa9?.html"), "file:///a/b%20c/%C3%A9%3F.html");
}

TEST(CommandBrowserLauncher, SplitsTheSettingAtBlanks) {
  using V = std::vector<std::string>;
  EXPECT_EQ(CommandBrowserLauncher::splitCommand("xdg-open"), V{"xdg-open"});
  // Leading, doubled and trailing blanks yield no empty arguments. A setting of blanks alone gives
  // an empty command, which the launcher then refuses to run.
  EXPECT_EQ(CommandBrowserLauncher::splitCommand("  node /a/b.js  plan.json "),
            (V{"node", "/a/b.js", "plan.json"}));
  EXPECT_TRUE(CommandBrowserLauncher::splitCommand(" ").empty());
}

}  // namespace
}  // namespace engine
