#pragma once
// Runs outside programs (the browser, the desktop's timer and mail tools) without a shell:
// argv[0] is looked up on PATH and every other word is one argument, so nothing in an argument
// can change what runs. The child gets no stdin, its stdout goes to /dev/null unless the caller
// reads it, its stderr is the app's when started and left running, and kept in the result when
// run to its end (a desktop tool's complaint belongs in the log, not on the player's terminal), and
// it inherits no other descriptor of the app. It is not a general process library: no input, no
// environment of its own, no process groups.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// A settings text such as "xdg-open" or "node /path/browser.js plan.json", split at blanks.
std::vector<std::string> splitCommand(const std::string& text);

// Starts the command and leaves it running; a reaper thread collects it when it ends. False when
// it could not be started.
bool startCommand(const std::vector<std::string>& argv);

struct CommandResult {
  int exitCode = 0;    // the program's exit code, or 128 + the signal that ended it
  std::string output;  // its stdout, when asked for (at most 64 KiB)
  std::string errors;  // what it wrote on stderr (at most 64 KiB)
};

// Runs the command to its end and waits for it, at most `timeout`, after which it is killed and
// nothing is returned; nothing too when it could not be started. Blocks the calling thread: call
// it from a worker, never from the main thread.
std::optional<CommandResult> runCommand(const std::vector<std::string>& argv,
                                        std::chrono::milliseconds timeout, bool readOutput = false);

}  // namespace engine
