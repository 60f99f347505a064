/*
 * Runs the Node game server as a child process in its own temp folder and talks to its control
 * endpoint through libcurl. The constructor makes the folder, writes the settings file if one is
 * given and calls start() with port 0. start() reads the port and the control URL from the
 * process's first output line, so control() has them as soon as construction ends. restart() hands
 * the known port back to start(), while the folder and options stay as they were.
 */
#include "tests/integration/LocalServer.h"

#include <curl/curl.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "tests/support/SourcePath.h"

namespace testsupport {

std::filesystem::path makeTempFolder(const std::string& prefix) {
  auto pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  // mkdtemp writes the final name over the X's in place, so the pattern must be a mutable string,
  // and that same string is the result.
  if (!mkdtemp(pattern.data()))
    throw std::runtime_error("cannot make a temp folder");
  return pattern;
}

LocalServer::LocalServer(std::string cadence, std::vector<std::string> extra,
                         const std::string& settings)
    : folder_(makeTempFolder("lottamo-server")),
      clientConfig_(folder_ / "client.json"),
      cadence_(std::move(cadence)),
      extra_(std::move(extra)) {
  if (!settings.empty()) {
    const auto file = folder_ / "settings.json";
    // The temporary stream closes at the end of this statement, so the file is complete before
    // start() names it to the server.
    std::ofstream(file) << settings;
    extra_.insert(extra_.end(), {"--settings", file.string()});
  }
  start(0);
}

void LocalServer::start(int port) {
  std::vector<std::string> command = {"node",
                                      sourcePath("server/src/main.js").string(),
                                      "--port",
                                      std::to_string(port),
                                      "--data",
                                      (folder_ / "data").string(),
                                      "--tls",
                                      (folder_ / "tls").string(),
                                      "--cadence",
                                      cadence_,
                                      "--control",
                                      "--write-client-config",
                                      clientConfig_.string()};
  command.insert(command.end(), extra_.begin(), extra_.end());
  process_ = std::make_unique<PeerProcess>(command, std::chrono::seconds(60));
  // Output that is not JSON, or has no port, throws here; a missing control URL only leaves it
  // empty.
  auto ready = nlohmann::json::parse(process_->firstLine());
  port_ = ready.at("port").get<int>();
  controlUrl_ = ready.value("control_url", "");
}

void LocalServer::stop() {
  process_.reset();
}

void LocalServer::restart() {
  stop();
  start(port_);
}

LocalServer::~LocalServer() {
  // The process goes first, so it no longer writes into the folder being removed; the error_code
  // overload keeps a failed removal from throwing out of the destructor.
  process_.reset();
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

std::string LocalServer::control(const std::string& path, const std::string& body) const {
  return postControl(controlUrl_ + path, body);
}

namespace {

std::string requestControl(const std::string& url, const std::string* body) {
  std::string out;
  CURL* curl = curl_easy_init();
  curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  // Setting the fields turns the request into a POST. curl keeps only the pointer, so the body
  // must live until the transfer ends.
  if (body)
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body->c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, 20L);
  curl_easy_setopt(
      curl, CURLOPT_WRITEFUNCTION, +[](char* p, size_t s, size_t n, void* u) {
        static_cast<std::string*>(u)->append(p, s * n);
        return s * n;
      });
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &out);
  curl_easy_perform(curl);
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  return out;
}

}  // namespace

std::string postControl(const std::string& url, const std::string& body) {
  return requestControl(url, &body);
}

std::string getControl(const std::string& url) {
  return requestControl(url, nullptr);
}

lottamo::BuildSettings LocalServer::clientSettings() const {
  return lottamo::BuildSettings::fromFile(clientConfig_);
}

}  // namespace testsupport
