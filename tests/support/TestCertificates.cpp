/*
 * Builds a small set of EC certificates with OpenSSL and writes each one with its key as PEM files
 * in a single temporary folder. The constructor makes the two CAs first, because signing the
 * leaves needs their certificates and keys, which it keeps in memory until it returns. Each
 * certificate goes through makeKey, makeCert and writePair in that order; the differences come
 * from the CertSpec and the issuer passed in. A failed step throws, and the folder is then removed
 * by the constructor, otherwise by the destructor.
 */
#include "tests/support/TestCertificates.h"

#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace testsupport {
namespace {

struct KeyFree {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertFree {
  void operator()(X509* cert) const { X509_free(cert); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Cert = std::unique_ptr<X509, CertFree>;

constexpr long kDay = 24 * 60 * 60;
const char* const kRightNames = "IP:127.0.0.1,DNS:localhost";

void check(bool ok, const char* what) {
  if (!ok)
    throw std::runtime_error(std::string("test certificates: ") + what);
}

Key makeKey() {
  Key key(EVP_EC_gen("P-256"));
  check(key != nullptr, "key generation failed");
  return key;
}

// The value is text in OpenSSL's configuration syntax, parsed with the help of ctx. X509_add_ext
// stores a copy, so ext is freed here, before the second check can throw.
void addExtension(X509* cert, X509V3_CTX* ctx, int nid, const char* value) {
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, ctx, nid, value);
  check(ext != nullptr, "bad extension");
  const int added = X509_add_ext(cert, ext, -1);
  X509_EXTENSION_free(ext);
  check(added == 1, "cannot add extension");
}

void setRandomSerial(X509* cert) {
  BIGNUM* bn = BN_new();
  check(bn != nullptr && BN_rand(bn, 64, BN_RAND_TOP_ANY, BN_RAND_BOTTOM_ANY) == 1, "serial");
  // Writes into the certificate's own serial field and returns that same field, so the result must
  // not be freed.
  ASN1_INTEGER* serial = BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert));
  BN_free(bn);
  check(serial != nullptr, "serial");
}

struct CertSpec {
  std::string commonName;
  bool isCa = false;
  const char* subjectAltNames = nullptr;  // leaf certificates only
  long validFrom = -kDay;                 // seconds relative to now
  long validUntil = 30 * kDay;
};

// Signs with issuerKey; a null issuer makes the certificate self-signed.
Cert makeCert(const CertSpec& spec, EVP_PKEY* key, X509* issuer, EVP_PKEY* issuerKey) {
  Cert cert(X509_new());
  check(cert != nullptr, "X509_new");
  X509* x = cert.get();
  // X.509 encodes the version as one less than its number, so 2 means v3, which extensions
  // require.
  check(X509_set_version(x, 2) == 1, "version");
  setRandomSerial(x);
  check(X509_gmtime_adj(X509_getm_notBefore(x), spec.validFrom) != nullptr, "notBefore");
  check(X509_gmtime_adj(X509_getm_notAfter(x), spec.validUntil) != nullptr, "notAfter");
  check(X509_set_pubkey(x, key) == 1, "pubkey");

  // This points into the certificate and is not a copy, so the entries below change the
  // certificate directly. They must be added before the name is reused as the issuer of a
  // self-signed certificate.
  X509_NAME* name = X509_get_subject_name(x);
  const auto* org = reinterpret_cast<const unsigned char*>("Lottamo Test");
  const auto* cn = reinterpret_cast<const unsigned char*>(spec.commonName.c_str());
  check(X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, org, -1, -1, 0) == 1, "O");
  check(X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, cn, -1, -1, 0) == 1, "CN");
  check(X509_set_issuer_name(x, issuer ? X509_get_subject_name(issuer) : name) == 1, "issuer");

  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  // The context names the certificates that computed extension values are read from: "hash"
  // digests the subject's public key, so the key has to be set by now.
  X509V3_set_ctx(&ctx, issuer ? issuer : x, x, nullptr, nullptr, 0);
  if (spec.isCa) {
    addExtension(x, &ctx, NID_basic_constraints, "critical,CA:TRUE");
    addExtension(x, &ctx, NID_key_usage, "critical,keyCertSign,cRLSign");
  } else {
    addExtension(x, &ctx, NID_basic_constraints, "critical,CA:FALSE");
    addExtension(x, &ctx, NID_key_usage, "critical,digitalSignature,keyEncipherment");
    addExtension(x, &ctx, NID_ext_key_usage, "serverAuth");
    addExtension(x, &ctx, NID_subject_alt_name, spec.subjectAltNames);
  }
  addExtension(x, &ctx, NID_subject_key_identifier, "hash");
  // The authority identifier is copied from the issuer's subject key identifier, which the issuer
  // has because it was made by this function too.
  if (issuer)
    addExtension(x, &ctx, NID_authority_key_identifier, "keyid:always");

  // Signing comes last, since the signature covers the fields and extensions set above.
  check(X509_sign(x, issuerKey ? issuerKey : key, EVP_sha256()) > 0, "sign");
  return cert;
}

struct FileClose {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

std::unique_ptr<std::FILE, FileClose> openForWrite(const std::filesystem::path& path) {
  std::unique_ptr<std::FILE, FileClose> file(std::fopen(path.c_str(), "wb"));
  check(file != nullptr, "cannot create a file");
  return file;
}

CertKeyFiles writePair(const std::filesystem::path& folder, const std::string& stem, X509* cert,
                       EVP_PKEY* key) {
  CertKeyFiles files{(folder / (stem + ".crt")).string(), (folder / (stem + ".key")).string()};
  {
    // Each block closes its file at the end, so the PEM text is flushed before the paths are
    // returned.
    auto out = openForWrite(files.cert);
    check(PEM_write_X509(out.get(), cert) == 1, "write certificate");
  }
  {
    auto out = openForWrite(files.key);
    check(PEM_write_PrivateKey(out.get(), key, nullptr, nullptr, 0, nullptr, nullptr) == 1,
          "write key");
  }
  // Replaces the mode that fopen left with 0600, as the key is written unencrypted.
  std::filesystem::permissions(
      files.key, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  return files;
}

std::filesystem::path makeTempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "lottamo-certs-XXXXXX").string();
  // mkdtemp overwrites the XXXXXX in place, so it needs a writable, null-terminated buffer, from
  // which the final name is then read.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  check(mkdtemp(buffer.data()) != nullptr, "mkdtemp failed");
  return std::filesystem::path(buffer.data());
}

}  // namespace

TestCertificates::TestCertificates() : folder_(makeTempFolder()) {
  // The destructor does not run when a constructor throws, so the handler removes the folder
  // itself. The error_code overload keeps a failed removal from replacing the original exception.
  try {
    Key caKey = makeKey();
    Cert caCert = makeCert({"Lottamo Test CA", true}, caKey.get(), nullptr, nullptr);
    ca_ = writePair(folder_, "ca", caCert.get(), caKey.get());

    Key otherCaKey = makeKey();
    Cert otherCaCert = makeCert({"Other Test CA", true}, otherCaKey.get(), nullptr, nullptr);
    otherCa_ = writePair(folder_, "other-ca", otherCaCert.get(), otherCaKey.get());

    const auto leaf = [&](const std::string& stem, const CertSpec& spec, X509* issuer,
                          EVP_PKEY* issuerKey) {
      Key key = makeKey();
      Cert cert = makeCert(spec, key.get(), issuer, issuerKey);
      return writePair(folder_, stem, cert.get(), key.get());
    };
    const CertSpec right{"localhost", false, kRightNames};
    server_ = leaf("server", right, caCert.get(), caKey.get());
    selfSigned_ = leaf("self-signed", right, nullptr, nullptr);
    fromOtherCa_ = leaf("from-other-ca", right, otherCaCert.get(), otherCaKey.get());
    wrongHost_ = leaf("wrong-host", {"example.invalid", false, "DNS:example.invalid"}, caCert.get(),
                      caKey.get());
    // Valid from 60 days ago until one day ago; the issuer and names are those of the server
    // certificate, so the dates alone cause the refusal.
    expired_ = leaf("expired", {"localhost", false, kRightNames, -60 * kDay, -kDay}, caCert.get(),
                    caKey.get());
  } catch (...) {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
    throw;
  }
}

TestCertificates::~TestCertificates() {
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

}  // namespace testsupport
