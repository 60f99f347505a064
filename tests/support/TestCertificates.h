#pragma once
// A throw-away PKI for TLS tests, made with libcrypto in a fresh temporary folder that is removed
// when the object dies. It is for tests only: keys are unencrypted and the CA signs anything.
//
// Usage:
//   testsupport::TestCertificates certs;                 // a few milliseconds (EC P-256 keys)
//   client options: ca_file = certs.ca().cert
//   server:         cert = certs.server().cert, key = certs.server().key    -> must be accepted
//   certs.selfSigned(), certs.fromOtherCa(), certs.wrongHost(), certs.expired() -> must be refused
//
// Every server certificate except wrongHost() names IP 127.0.0.1 and DNS localhost in its
// subjectAltName; wrongHost() names only "example.invalid". Each instance makes new keys, so tests
// running in parallel never share files.
#include <filesystem>
#include <string>

namespace testsupport {

struct CertKeyFiles {
  std::string cert;  // PEM certificate
  std::string key;   // PEM private key (PKCS#8, unencrypted)
};

class TestCertificates {
 public:
  // Throws std::runtime_error when OpenSSL or the file system fails.
  TestCertificates();
  ~TestCertificates();
  TestCertificates(const TestCertificates&) = delete;
  TestCertificates& operator=(const TestCertificates&) = delete;

  const std::filesystem::path& folder() const { return folder_; }

  // The test CA; ca().cert is the file a client trusts.
  const CertKeyFiles& ca() const { return ca_; }
  // Signed by ca() for 127.0.0.1 and localhost, valid now.
  const CertKeyFiles& server() const { return server_; }
  // For 127.0.0.1 and localhost, signed by its own key.
  const CertKeyFiles& selfSigned() const { return selfSigned_; }
  // A second CA that nobody trusts, and a server certificate it signed for the right names.
  const CertKeyFiles& otherCa() const { return otherCa_; }
  const CertKeyFiles& fromOtherCa() const { return fromOtherCa_; }
  // Signed by ca() for "example.invalid" only.
  const CertKeyFiles& wrongHost() const { return wrongHost_; }
  // Signed by ca() for the right names, but valid only in the past.
  const CertKeyFiles& expired() const { return expired_; }

 private:
  std::filesystem::path folder_;
  CertKeyFiles ca_, server_, selfSigned_, otherCa_, fromOtherCa_, wrongHost_, expired_;
};

}  // namespace testsupport
