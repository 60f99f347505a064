/*
 * Checks the generated certificates by reading the PEM files back and examining them with OpenSSL.
 * Each test makes its own set. One runs a table of leaves through verification for an address and
 * for a host name and compares exact error codes; the others cover key pairing, key file
 * permissions and the removal of the folder.
 */
#include "tests/support/TestCertificates.h"

#include <gtest/gtest.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <filesystem>
#include <memory>

namespace testsupport {
namespace {

// Gives null when the file cannot be opened or parsed, which callers must test for.
std::unique_ptr<X509, decltype(&X509_free)> loadCert(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  X509* cert = f ? PEM_read_X509(f, nullptr, nullptr, nullptr) : nullptr;
  if (f)
    std::fclose(f);
  return {cert, X509_free};
}

std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> loadKey(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  EVP_PKEY* key = f ? PEM_read_PrivateKey(f, nullptr, nullptr, nullptr) : nullptr;
  if (f)
    std::fclose(f);
  return {key, EVP_PKEY_free};
}

// Verifies `leaf` as a TLS client would: trusting only the test CA, for the given host or IP.
int verifyAgainstTestCa(const TestCertificates& certs, const CertKeyFiles& leaf,
                        const std::string& host, bool isIp) {
  auto ca = loadCert(certs.ca().cert);
  auto cert = loadCert(leaf.cert);
  EXPECT_TRUE(ca && cert);
  std::unique_ptr<X509_STORE, decltype(&X509_STORE_free)> store(X509_STORE_new(), X509_STORE_free);
  X509_STORE_add_cert(store.get(), ca.get());
  std::unique_ptr<X509_STORE_CTX, decltype(&X509_STORE_CTX_free)> ctx(X509_STORE_CTX_new(),
                                                                      X509_STORE_CTX_free);
  // No extra chain certificates are passed, so the issuer has to be in the store; that is why a
  // leaf of the other CA ends with an issuer error.
  X509_STORE_CTX_init(ctx.get(), store.get(), cert.get(), nullptr);
  X509_VERIFY_PARAM* param = X509_STORE_CTX_get0_param(ctx.get());
  X509_VERIFY_PARAM_set_purpose(param, X509_PURPOSE_SSL_SERVER);
  // Addresses and DNS names match different kinds of subjectAltName entry, so each needs its own
  // call.
  if (isIp) {
    X509_VERIFY_PARAM_set1_ip_asc(param, host.c_str());
  } else {
    X509_VERIFY_PARAM_set1_host(param, host.c_str(), 0);
  }
  // The result is read from the context instead, because the error code tells why a certificate
  // was refused.
  X509_verify_cert(ctx.get());
  return X509_STORE_CTX_get_error(ctx.get());
}

struct VerifyCase {
  const char* name;
  // A pointer to the accessor lets the static table name a certificate before any TestCertificates
  // exists.
  const CertKeyFiles& (TestCertificates::*leaf)() const;
  int expectedForIp;    // verifying for 127.0.0.1
  int expectedForName;  // verifying for localhost
};

const VerifyCase kCases[] = {
    {"server", &TestCertificates::server, X509_V_OK, X509_V_OK},
    {"selfSigned", &TestCertificates::selfSigned, X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT,
     X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT},
    {"fromOtherCa", &TestCertificates::fromOtherCa, X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY,
     X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY},
    {"wrongHost", &TestCertificates::wrongHost, X509_V_ERR_IP_ADDRESS_MISMATCH,
     X509_V_ERR_HOSTNAME_MISMATCH},
    {"expired", &TestCertificates::expired, X509_V_ERR_CERT_HAS_EXPIRED,
     X509_V_ERR_CERT_HAS_EXPIRED},
};

TEST(TestCertificates, EachCertificateVerifiesAsItsRoleSays) {
  TestCertificates certs;
  for (const auto& c : kCases) {
    const CertKeyFiles& leaf = (certs.*c.leaf)();
    EXPECT_EQ(verifyAgainstTestCa(certs, leaf, "127.0.0.1", true), c.expectedForIp) << c.name;
    EXPECT_EQ(verifyAgainstTestCa(certs, leaf, "localhost", false), c.expectedForName) << c.name;
  }
}

TEST(TestCertificates, EveryKeyMatchesItsCertificateAndIsPrivate) {
  TestCertificates certs;
  for (const CertKeyFiles* files :
       {&certs.ca(), &certs.server(), &certs.selfSigned(), &certs.otherCa(), &certs.fromOtherCa(),
        &certs.wrongHost(), &certs.expired()}) {
    auto cert = loadCert(files->cert);
    auto key = loadKey(files->key);
    ASSERT_TRUE(cert && key) << files->cert;
    EXPECT_EQ(X509_check_private_key(cert.get(), key.get()), 1) << files->cert;
    const auto perms = std::filesystem::status(files->key).permissions();
    // The mask drops the owner's bits: 0600 leaves none, while 0640 would leave group_read and
    // fail.
    EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none)
        << files->key;
  }
}

TEST(TestCertificates, FolderIsRemovedWithTheObject) {
  std::filesystem::path folder;
  {
    // The path is copied out because certs dies with this scope. Asserting that a file exists
    // first shows that the folder was there, so its absence afterwards means it was removed.
    TestCertificates certs;
    folder = certs.folder();
    ASSERT_TRUE(std::filesystem::exists(certs.server().cert));
  }
  EXPECT_FALSE(std::filesystem::exists(folder));
}

}  // namespace
}  // namespace testsupport
