#pragma once
// The scripted browser (server/test-support/scripted-browser.js) in place of xdg-open for a
// client's sign-in: who the person is at the provider's page and what they do there, the command
// for the client's `browser_command` setting, and what the browser reported of each visit.
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/integration/LocalServer.h"

namespace testsupport {

class ScriptedBrowser {
 public:
  explicit ScriptedBrowser(const LocalServer& server);

  // The person who signs in next at `provider` ("facebook" or "google"), and what they do:
  // "consent", "cancel", "ignore", "tamper-state" or "steal-code" (see the script's header).
  void plays(const nlohmann::json& person, const std::string& action = "consent",
             const std::string& provider = "facebook");
  // The value of the client's `browser_command` setting.
  std::string command() const;
  // One report per visit of the sign-in page, in order.
  std::vector<nlohmann::json> reports() const;

 private:
  void writePlan() const;

  const LocalServer& server_;
  std::filesystem::path folder_;
  nlohmann::json person_;
  std::string action_ = "consent";
  std::string provider_ = "facebook";
};

}  // namespace testsupport
