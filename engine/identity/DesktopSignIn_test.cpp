// The browser sign-in end to end: the real HTTP transport, the loopback listener and the
// scripted browser (in place of xdg-open) against the local server's stand-in providers, whose
// id tokens the game server then accepts.
#include <chrono>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/identity/DesktopIdentityProvider.h"
#include "engine/net/HttpAwait.h"
#include "engine/net/http/CurlHttpClient.h"
#include "engine/platform/MemorySettingsStore.h"
#include "engine/platform/SystemDeviceClock.h"
#include "engine/platform/TestFolder.h"
#include "tests/support/PeerProcess.h"
#include "tests/support/SourcePath.h"

namespace engine {
namespace {

using nlohmann::json;
using testsupport::sourcePath;

struct Runner : Component {};

// One local server with the stand-ins, shared by the tests of this file.
class StandinServer {
 public:
  // The server picks its own port: "--port 0" is passed, and the port in use is read from the
  // first line it prints, a JSON object that also holds the ca_file and app_key returned by the
  // getters below.
  StandinServer()
      : peer_({"node", sourcePath("server/src/main.js").string(), "--port", "0", "--data",
               (folder_ / "data").string(), "--tls", (folder_ / "tls").string(), "--bots", "0",
               "--cadence", "fast", "--identity-standins"},
              std::chrono::seconds(60)) {
    info_ = json::parse(peer_.firstLine());
  }
  std::string origin() const { return "https://127.0.0.1:" + std::to_string(port()); }
  int port() const { return info_["port"].get<int>(); }
  std::string caFile() const { return info_["ca_file"].get<std::string>(); }
  std::string appKey() const { return info_["app_key"].get<std::string>(); }

 private:
  // Declared before peer_ because the server's command line is built from its paths; members die
  // in reverse order, so the folder also outlives the process that works in it.
  TestFolder folder_;
  testsupport::PeerProcess peer_;
  json info_;
};

class DesktopSignIn : public ::testing::Test {
 protected:
  // Starting the server once per suite means its state carries over from one test to the next. It
  // must run before any fixture is constructed, since the constructor already reads
  // server_->caFile().
  static void SetUpTestSuite() { server_ = new StandinServer(); }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }

  // http_ gets the certificate file the server reported, for its https origin on 127.0.0.1.
  // runner_ is a reference to a component living in world_, so both members must come after
  // world_.
  DesktopSignIn()
      : http_(world_.mainThread(), CurlHttpOptions{server_->caFile()}),
        runner_(world_.createObject("Runner").addComponent<Runner>()) {}

  // The scripted browser, playing `person` doing `action`.
  void browse(const json& person, const std::string& action) {
    // Call this before provider(), which dereferences browser_. token_url is Google's whichever
    // provider signs in; the one case here that reports on a stolen code, "steal-code", uses
    // Google.
    const auto plan = folder_ / "plan.json";
    // The stream is a temporary, so the plan is flushed and closed at the end of this statement,
    // before a launcher that names it exists.
    std::ofstream(plan) << json{{"ca_file", server_->caFile()},
                                {"person", person},
                                {"action", action},
                                {"report_file", (folder_ / "report.jsonl").string()},
                                {"token_url", endpoints("google").tokenUrl}}
                               .dump();
    browser_ = std::make_unique<CommandBrowserLauncher>(std::vector<std::string>{
        "node", sourcePath("server/test-support/scripted-browser.js").string(), plan.string()});
  }

  // What the browser saw, once it has written its report.
  json report() {
    const auto file = folder_ / "report.jsonl";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The file may not exist yet, so each turn opens it anew and a failed read just means another
    // try 20 ms later. After 20 seconds the test is marked failed and an empty object is returned.
    while (std::chrono::steady_clock::now() < deadline) {
      std::ifstream in(file);
      std::string line;
      if (std::getline(in, line))
        return json::parse(line);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ADD_FAILURE() << "the scripted browser wrote no report";
    return json::object();
  }

  IdentityEndpoints endpoints(const std::string& name) const {
    const std::string base = server_->origin() + "/providers/" + name;
    IdentityEndpoints e;
    e.name = name;
    // Any name other than "facebook" gets the Google set. Only Facebook has an apiUrl, whose
    // closing slash lets a relative path such as "me/picture" follow it directly; only Google has
    // a revokeUrl and asks for offline access.
    if (name == "facebook") {
      e.title = "Facebook";
      e.clientId = "lottamo-local-facebook-app";
      e.authorizeUrl = base + "/dialog/oauth";
      e.tokenUrl = base + "/oauth/access_token";
      e.apiUrl = base + "/graph/";
      e.scope = "openid public_profile";
    } else {
      e.title = "Google";
      e.clientId = "lottamo-local-google-client";
      e.authorizeUrl = base + "/o/oauth2/v2/auth";
      e.tokenUrl = base + "/token";
      e.revokeUrl = base + "/revoke";
      e.scope = "openid profile";
      e.offlineAccess = true;
    }
    return e;
  }

  // Every call builds a new provider over the same store_, so a second call within a test stands
  // for the app's next start.
  std::unique_ptr<DesktopIdentityProvider> provider(const std::string& name) {
    return std::make_unique<DesktopIdentityProvider>(
        endpoints(name), DesktopIdentityOptions{"Lottamo", 60}, http_, world_.mainThread(),
        world_.scheduler(), store_, clock_, *browser_);
  }

  // Runs `task` on the runner in real time until it ends (a watchdog fails the test).
  template <typename T>
  T run(Task<T> task) {
    std::optional<T> out;
    // The lambda captures nothing on purpose: captures would live in the closure, which is gone
    // after this statement, while parameters are kept in the coroutine's own frame until it ends.
    runner_.StartCoroutine([](Task<T> t, std::optional<T>& o) -> Task<> {
      o = co_await std::move(t);
    }(std::move(task), out));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!out && std::chrono::steady_clock::now() < deadline) {
      // Each turn passes 1/60 of a second to the world while at least 5 ms really go by, leaving
      // the network and the browser time to work. In 30 seconds that makes at most about 6000
      // ticks, or 100 seconds of world time.
      world_.tick(1.0 / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // An exception, because ASSERT macros only work in functions returning void; GoogleTest
    // reports it as a failure of the running test.
    if (!out)
      throw std::runtime_error("the task did not end in time");
    return std::move(*out);
  }

  HttpResponse post(const std::string& endpoint, const HttpFields& form) {
    const std::string url = server_->origin() + "/bingo/api/" + endpoint;
    return run(awaitResponseTask(HttpRequest::postForm(url, form)));
  }
  // Puts the await into a Task, the form run() takes. The request is taken by value so that it
  // lives in the coroutine's frame.
  Task<HttpResponse> awaitResponseTask(HttpRequest request) {
    co_return co_await awaitResponse(http_, std::move(request));
  }

  // Shared by the whole suite, whereas the members below are new for each test, so every test
  // starts with a store of its own.
  static StandinServer* server_;
  TestFolder folder_;
  World world_;
  CurlHttpClient http_;
  MemorySettingsStore store_;
  SystemDeviceClock clock_;
  std::unique_ptr<CommandBrowserLauncher> browser_;
  Runner& runner_;
};

StandinServer* DesktopSignIn::server_ = nullptr;

const json kAva = {{"login", "ava@example.test"}, {"name", "Ava Stone"}, {"gender", "male"}};
const json kBea = {{"login", "bea@example.test"}, {"name", "Bea Moss"}};

TEST_F(DesktopSignIn, AFacebookPlayerConsentsAndTheGameServerBelievesTheIdToken) {
  browse(kAva, "consent");
  auto facebook = provider("facebook");
  const SignInResult result = run(facebook->signIn());
  ASSERT_TRUE(result.ok()) << result.message;
  EXPECT_EQ(result.user.displayName, "Ava Stone");
  // The sign-in can end before the browser has written down the page it was shown, so report()
  // waits for the file.
  const json seen = report();
  EXPECT_NE(seen["sign_in_page"].get<std::string>().find("Lottamo would like to use your name"),
            std::string::npos);
  EXPECT_EQ(seen["app_status"], 200);
  EXPECT_NE(seen["app_page"].get<std::string>().find("You are signed in with Facebook."),
            std::string::npos);
  EXPECT_NE(seen["app_page"].get<std::string>().find("return to Lottamo"), std::string::npos);

  const HttpResponse profile = run(facebook->apiGet(result.user.userId + "?fields=name,gender"));
  // Whole objects are compared: a missing or an extra field fails, the order of fields does not
  // matter.
  EXPECT_EQ(json::parse(profile.body),
            (json{{"id", result.user.userId}, {"name", "Ava Stone"}, {"gender", "male"}}));
  // With redirect=false the API answers with JSON naming the picture's address; the next request
  // leaves it out and gets the image itself.
  const HttpResponse picture = run(facebook->apiGet(
      result.user.userId + "/picture?type=square&height=284&width=284&redirect=false"));
  EXPECT_EQ(json::parse(picture.body)["data"]["url"], result.user.pictureUrl);
  const HttpResponse image = run(facebook->apiGet("me/picture?type=square&height=284&width=284"));
  EXPECT_EQ(image.status, 200);
  // A PNG file starts with a non-text byte followed by these three letters, hence the offset of 1.
  EXPECT_EQ(image.body.substr(1, 3), "PNG");

  const HttpResponse check =
      post("fbcheck", {{"fbid", "fb" + result.user.userId}, {"id_token", result.user.idToken}});
  EXPECT_EQ(check.status, 200);
  // Status 200 with this text means the token was accepted but no account exists yet. The leading
  // space is part of the server's answer.
  EXPECT_EQ(json::parse(check.body)["result"], " no user exist with this fbid");
  // The same id without its token: knowing a person's id must not be enough.
  const HttpResponse forged = post("fbcheck", {{"fbid", "fb" + result.user.userId}});
  EXPECT_EQ(forged.status, 401);
}

TEST_F(DesktopSignIn, AReturningGooglePlayerSignsInSilentlyUntilDisconnected) {
  browse(kBea, "consent");
  // The provider is a temporary that lives until run() returns, so what the next one knows can
  // only come from what both share.
  const SignInResult first = run(provider("google")->signIn());
  ASSERT_TRUE(first.ok()) << first.message;

  auto later = provider("google");  // the next start: only the store remains
  ASSERT_TRUE(later->isSignedIn());
  const SignInResult silent = run(later->signInSilently());
  ASSERT_TRUE(silent.ok()) << silent.message;
  EXPECT_EQ(silent.user.userId, first.user.userId);
  EXPECT_EQ(silent.user.displayName, "Bea Moss");
  // Posts the token of the silent sign-in, not the first one, to show that the game server accepts
  // that one too.
  const HttpResponse accepted = post("gmaillogin", {{"id", "2"},
                                                    {"secret", server_->appKey()},
                                                    {"gmailid", "google" + silent.user.userId},
                                                    {"GuestLoginid", ""},
                                                    {"gmailname", "Bea Moss"},
                                                    {"gender", "0"},
                                                    {"id_token", silent.user.idToken}});
  EXPECT_EQ(accepted.status, 200) << accepted.body;

  EXPECT_TRUE(run(later->disconnect()));
  EXPECT_FALSE(later->isSignedIn());
  // The error must be SignInRequired: disconnecting has also emptied the session here, so nothing
  // is left to renew.
  const SignInResult afterwards = run(later->signInSilently());
  EXPECT_EQ(afterwards.error, SignInError::SignInRequired);
}

// In each case the player gets no session, yet still lands on a page that leads back to the app.
// Cancelling is an outcome of its own and carries no error.
TEST_F(DesktopSignIn, CancelledTamperedOrInterceptedSignInsSignNobodyIn) {
  const struct {
    const char* action;
    SignInStatus status;
    SignInError error;
  } cases[] = {
      {"cancel", SignInStatus::Canceled, SignInError::None},
      {"tamper-state", SignInStatus::Failed, SignInError::StateMismatch},
      {"steal-code", SignInStatus::Failed, SignInError::Refused},
  };
  for (const auto& c : cases) {
    // Otherwise report() would return the previous case's line at once. On the first turn there is
    // no file, which remove() does not treat as an error.
    std::filesystem::remove(folder_ / "report.jsonl");
    browse(kAva, c.action);
    auto google = provider("google");
    const SignInResult result = run(google->signIn());
    EXPECT_EQ(result.status, c.status) << c.action;
    EXPECT_EQ(result.error, c.error) << c.action << ": " << result.message;
    EXPECT_FALSE(google->isSignedIn()) << c.action;
    const json seen = report();
    EXPECT_NE(seen["app_page"].get<std::string>().find("return to Lottamo"), std::string::npos)
        << c.action;
    // The thief's own attempt to redeem the code gets 400, and the app's sign-in ends as Refused.
    if (std::string(c.action) == "steal-code")
      EXPECT_EQ(seen["thief"]["status"], 400) << "a stolen code is useless without the verifier";
  }
  // All three cases share store_, so this one check shows that none of them left anything behind.
  EXPECT_EQ(store_.size(), 0u);
}

}  // namespace
}  // namespace engine
