/*
 * Checks the log from the outside by reading back what reached the file or the terminal. In each
 * test the Log lives in an inner block, so its file is closed before the content is examined. The
 * tests cover masking, the two level thresholds, rotation at the size cap and logging from several
 * threads at once.
 */
#include "engine/platform/Log.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/platform/TestFolder.h"

namespace engine {
namespace {

std::string contentOf(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Three forms of secret are tried: a registered one inside free text, a bearer header in a
// multi-line message, and a token field in a query. Only the first was registered, so the other
// two must be recognised by their form.
TEST(LogTest, SecretsNeverReachTheFile) {
  TestFolder temp;
  const auto file = temp / Log::kFileName;
  {
    Log log({.file = file, .toStderr = false});
    log.addSecret("tok-1234567890");
    log.info("restored session tok-1234567890 for player");
    log.debug("GET /api/account\nAuthorization: Bearer tok-other-987\nAccept: */*");
    log.warning("----------------------SOCET OPEN----------------------\n?token=tok-third&x=1");
    log.error("done");
  }
  const auto text = contentOf(file);
  EXPECT_EQ(text.find("tok-1234567890"), std::string::npos) << text;
  EXPECT_EQ(text.find("tok-other-987"), std::string::npos) << text;
  EXPECT_EQ(text.find("tok-third"), std::string::npos) << text;
  // Only the secret is replaced; the words around it remain readable.
  EXPECT_NE(text.find("restored session *** for player"), std::string::npos) << text;
  EXPECT_NE(text.find(" warning ----------------------SOCET OPEN"), std::string::npos) << text;
  EXPECT_NE(text.find(" error done"), std::string::npos) << text;
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  // The file must be readable and writable by its owner alone.
  EXPECT_EQ(info.st_mode & 07777, 0600u);
}

TEST(LogTest, LevelsBelowTheMinimumAreDropped) {
  TestFolder temp;
  const auto file = temp / Log::kFileName;
  {
    Log log({.file = file, .toStderr = false, .minLevel = LogLevel::warning});
    log.info("quiet");
    log.warning("loud");
  }
  const auto text = contentOf(file);
  EXPECT_EQ(text.find("quiet"), std::string::npos);
  EXPECT_NE(text.find("loud"), std::string::npos);
}

TEST(LogTest, TheTerminalGetsWarningsAndErrorsWhileTheFileKeepsEverything) {
  TestFolder temp;
  const auto file = temp / Log::kFileName;
  const auto terminal = temp / "stderr.txt";
  // Log writes to the descriptor and not to a C++ stream, so the test has to redirect the
  // descriptor itself. The duplicate is kept to restore the real stderr afterwards.
  const int saved = ::dup(STDERR_FILENO);
  const int capture = ::open(terminal.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ::dup2(capture, STDERR_FILENO);
  {
    // Left at the default options, so debug and info go to the file only.
    Log log({.file = file});
    log.debug("step one");
    log.info("step two");
    log.warning("look here");
    log.error("and here");
  }
  {
    // An empty path means no file, so the lowered stderr threshold is the only way this message
    // can appear.
    Log verbose({.file = {}, .stderrLevel = LogLevel::debug});
    verbose.debug("every detail");
  }
  ::dup2(saved, STDERR_FILENO);
  ::close(saved);
  ::close(capture);
  const auto shown = contentOf(terminal);
  EXPECT_EQ(shown.find("step one"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("step two"), std::string::npos) << shown;
  EXPECT_NE(shown.find("look here"), std::string::npos);
  EXPECT_NE(shown.find("and here"), std::string::npos);
  EXPECT_NE(shown.find("every detail"), std::string::npos);
  const auto kept = contentOf(file);
  for (const char* line : {"step one", "step two", "look here", "and here"})
    EXPECT_NE(kept.find(line), std::string::npos) << line;
}

TEST(LogTest, TheFileIsCappedByRotation) {
  TestFolder temp;
  const auto file = temp / Log::kFileName;
  {
    Log log({.file = file, .toStderr = false, .maxFileBytes = 4096});
    for (int i = 0; i < 1000; ++i)
      log.info("line " + std::to_string(i) + std::string(40, '.'));
  }
  EXPECT_LE(std::filesystem::file_size(file), 4096u);
  EXPECT_LE(std::filesystem::file_size(temp / "lottamo.log.1"), 4096u);
  // Rotation happens before the append, so the newest line is in the current file and not in the
  // older one.
  EXPECT_NE(contentOf(file).find("line 999."), std::string::npos);
}

TEST(LogTest, ThreadsLogWholeLines) {
  TestFolder temp;
  const auto file = temp / Log::kFileName;
  {
    // The cap of 16 MiB is far above what 2000 short lines need, so no rotation splits them over
    // two files.
    Log log({.file = file, .toStderr = false, .maxFileBytes = 1 << 24});
    log.addSecret("shared-secret");
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
      // The thread number is captured by value because the loop changes it while earlier threads
      // still run; the log is shared by reference.
      threads.emplace_back([&log, t] {
        for (int i = 0; i < 500; ++i)
          log.info("thread " + std::to_string(t) + " shared-secret");
      });
    }
    // The threads must end before the block does, as they use the log that is destroyed there.
    for (auto& thread : threads)
      thread.join();
  }
  std::ifstream lines(file);
  int count = 0;
  for (std::string line; std::getline(lines, line); ++count) {
    // Two lines mixed together would break the expected start or the masked end, and a lost line
    // would lower the count below 2000.
    ASSERT_NE(line.find(" info thread "), std::string::npos) << line;
    ASSERT_TRUE(line.ends_with(" ***")) << line;
  }
  EXPECT_EQ(count, 4 * 500);
}

}  // namespace
}  // namespace engine
