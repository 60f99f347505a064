#include <gtest/gtest.h>

#include "engine/net/http/CurlHttpClient.h"
#include "engine/net/http/HttpTestPeer.h"

namespace engine {
namespace {

using testsupport::CertKeyFiles;
using testsupport::TestCertificates;

const HttpHeaders kSecretHeaders{{"Authorization", "Bearer secret-token"}};

// Only once the peer saw the connection close can the absence of requests be judged. A wrong
// host name is caught after the handshake, so the peer may see "secure" but never a request.
void expectRefusedBeforeAnyRequest(testsupport::PeerProcess& peer, const HttpResponse& response,
                                   const char* what) {
  EXPECT_TRUE(response.transportError) << what;
  EXPECT_EQ(response.status, 0) << what;
  EXPECT_TRUE(peer.waitForLine(
      [](const std::string& l) { return l.find("\"close\"") != std::string::npos; },
      std::chrono::seconds(20)))
      << what;
  EXPECT_TRUE(peerEvents(peer, "request").empty()) << what;
  for (const auto& line : peer.lines())
    EXPECT_EQ(line.find("secret-token"), std::string::npos) << what;
}

TEST(CurlHttpClientTls, TrustedCertificateWorksByAddressAndByName) {
  TestCertificates certs;
  auto peer = startHttpsPeer(certs.server());
  MainThreadQueue queue;
  CurlHttpClient http(queue, testOptions(certs));
  for (const char* host : {"127.0.0.1", "localhost"}) {
    auto response = fetch(http, queue, HttpRequest::get(httpsUrl(peer, "/empty", host)));
    ASSERT_TRUE(response) << host;
    EXPECT_FALSE(response->transportError) << host << ": " << response->errorText;
    EXPECT_EQ(response->status, 200) << host;
  }
}

TEST(CurlHttpClientTls, ClientsOfOneNetworkResumeEachOthersTlsSessions) {
  TestCertificates certs;
  auto peer = startHttpsPeer(certs.server());
  auto network = std::make_shared<CurlNetwork>();
  MainThreadQueue queue;
  CurlHttpClient first(queue, testOptions(certs), network);
  CurlHttpClient second(queue, testOptions(certs), network);
  // Each request ends its connection, so the next one needs a handshake of its own. The first
  // reply comes late enough for the server's session ticket to have arrived before it.
  const HttpHeaders closing{{"Connection", "close"}};
  for (auto [http, path] : {std::pair{&first, "/delay/300"}, std::pair{&second, "/empty"}}) {
    auto response = fetch(*http, queue, HttpRequest::get(httpsUrl(peer, path), closing));
    ASSERT_TRUE(response && !response->transportError);
  }
  // The peer's report of a handshake may lag behind the reply that followed it.
  auto handshakes = waitForEvents(peer, "secure", 2);
  ASSERT_EQ(handshakes.size(), 2u);
  EXPECT_FALSE(handshakes[0]["reused"].get<bool>());
  EXPECT_TRUE(handshakes[1]["reused"].get<bool>());
}

TEST(CurlHttpClientTls, UntrustedCertificatesAreRefusedBeforeAnyRequest) {
  TestCertificates certs;
  const struct {
    const char* what;
    const CertKeyFiles& files;
  } cases[] = {{"self-signed", certs.selfSigned()},
               {"from another CA", certs.fromOtherCa()},
               {"for another host", certs.wrongHost()},
               {"expired", certs.expired()}};
  MainThreadQueue queue;
  CurlHttpClient http(queue, testOptions(certs));
  for (const auto& c : cases) {
    auto peer = startHttpsPeer(c.files);
    auto response = fetch(http, queue, HttpRequest::get(httpsUrl(peer, "/echo"), kSecretHeaders));
    ASSERT_TRUE(response) << c.what;
    expectRefusedBeforeAnyRequest(peer, *response, c.what);
  }
}

TEST(CurlHttpClientTls, WithoutCaFileOnlyTheSystemStoreIsTrusted) {
  TestCertificates certs;
  auto peer = startHttpsPeer(certs.server());
  MainThreadQueue queue;
  auto options = testOptions(certs);
  options.caFile.clear();
  CurlHttpClient http(queue, options);
  auto response = fetch(http, queue, HttpRequest::get(httpsUrl(peer, "/echo"), kSecretHeaders));
  ASSERT_TRUE(response);
  expectRefusedBeforeAnyRequest(peer, *response, "test CA not in the system store");
}

}  // namespace
}  // namespace engine
