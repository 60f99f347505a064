/*
 * Hands the browser script its instructions in plan.json and reads its answers, one JSON object a
 * line, from reports.jsonl, both in a folder inside the server's. The constructor and each plays()
 * write the whole plan anew, so plays() must come before the sign-in it is meant for. The server
 * is held by reference and must outlive this object.
 */
#include "tests/integration/ScriptedBrowser.h"

#include <fstream>

#include "tests/support/SourcePath.h"

namespace testsupport {

ScriptedBrowser::ScriptedBrowser(const LocalServer& server)
    : server_(server), folder_(server.folder() / "browser") {
  std::filesystem::create_directories(folder_);
  writePlan();
}

void ScriptedBrowser::plays(const nlohmann::json& person, const std::string& action,
                            const std::string& provider) {
  person_ = person;
  action_ = action;
  provider_ = provider;
  writePlan();
}

void ScriptedBrowser::writePlan() const {
  const auto settings = server_.clientSettings();
  nlohmann::json plan{{"ca_file", settings.ca_file},
                      {"person", person_},
                      {"action", action_},
                      {"report_file", (folder_ / "reports.jsonl").string()},
                      {"token_url", provider_ == "google" ? settings.google_token_url
                                                          : settings.facebook_token_url}};
  std::ofstream(folder_ / "plan.json") << plan.dump();
}

std::string ScriptedBrowser::command() const {
  return "node " + sourcePath("server/test-support/scripted-browser.js").string() + " " +
         (folder_ / "plan.json").string();
}

std::vector<nlohmann::json> ScriptedBrowser::reports() const {
  std::vector<nlohmann::json> out;
  // Before anything is reported the file may not exist; the stream then fails at once and the list
  // is empty.
  std::ifstream in(folder_ / "reports.jsonl");
  for (std::string line; std::getline(in, line);)
    if (!line.empty())
      out.push_back(nlohmann::json::parse(line));
  return out;
}

}  // namespace testsupport
