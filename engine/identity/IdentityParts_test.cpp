// The pure parts of a browser sign-in: encodings, PKCE, the redirect's reading and page, the id
// token's claims.
#include <gtest/gtest.h>

#include "engine/identity/Base64Url.h"
#include "engine/identity/IdTokenClaims.h"
#include "engine/identity/Pkce.h"
#include "engine/identity/QueryText.h"
#include "engine/identity/RedirectAnswer.h"

namespace engine {
namespace {

TEST(Base64Url, EncodesWithoutPaddingAndDecodesBack) {
  const struct {
    std::string bytes, text;
  } cases[] = {{"", ""},
               {"f", "Zg"},
               {"fo", "Zm8"},
               {"foo", "Zm9v"},
               {"foob", "Zm9vYg"},
               {"\xfb\xff\xbf", "-_-_"},
               {std::string("\x00\x01", 2), "AAE"}};
  for (const auto& c : cases) {
    EXPECT_EQ(base64UrlEncode(c.bytes), c.text);
    EXPECT_EQ(base64UrlDecode(c.text), c.bytes) << c.text;
  }
}

TEST(Base64Url, RefusesWhatIsNotUnpaddedBase64Url) {
  // Padding, the plain alphabet's "+" and "/", and spaces are all refused. So is a lone "Z": its 6
  // bits cannot fill a byte.
  for (const char* bad : {"Zg==", "Zm9v+", "a/b", "Z", "Zm9v!", "A Bc", "Zm 9v"})
    EXPECT_FALSE(base64UrlDecode(bad)) << bad;
}

TEST(Pkce, ChallengeIsTheVerifiersSha256AsInRfc7636) {
  EXPECT_EQ(pkceChallenge("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"),
            "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
  const Pkce a = Pkce::make();
  const Pkce b = Pkce::make();
  // 32 bytes are 256 bits; at 6 bits a character that takes 42 full characters and one partly
  // used.
  EXPECT_EQ(a.verifier.size(), 43u);
  EXPECT_EQ(a.challenge, pkceChallenge(a.verifier));
  EXPECT_NE(a.verifier, b.verifier);
  EXPECT_NE(randomToken(), randomToken());
  EXPECT_TRUE(sameSecret("abc", "abc"));
  EXPECT_FALSE(sameSecret("abc", "abd"));
  // A text that merely begins with the other is not equal to it.
  EXPECT_FALSE(sameSecret("abc", "abcd"));
}

TEST(QueryText, ReadsPairsAndUndoesEscapes) {
  // Covers "+" as a space, a value that itself holds "=", a name without "=" read as empty, and a
  // fragment that is dropped.
  auto q = queryOf("/callback?code=a%2Fb+c&state=x%3D&empty=&flag#frag");
  ASSERT_TRUE(q);
  const HttpFields expected{{"code", "a/b c"}, {"state", "x="}, {"empty", ""}, {"flag", ""}};
  EXPECT_EQ(*q, expected);
  // No query at all is an empty list, while a broken escape, in a name or a value, makes the whole
  // query unreadable.
  EXPECT_EQ(queryOf("/callback")->size(), 0u);
  for (const char* bad : {"/?a=%", "/?a=%4", "/?a=%zz", "/?%g1=b"})
    EXPECT_FALSE(queryOf(bad)) << bad;
}

// The state is judged before the rest is believed: an error without it is StateMismatch, not
// Denied, so a stray request cannot pass for the player's cancellation. "S" does not match "S1",
// as the whole text must be equal. A repeated code or state is Malformed even when the first one
// is right, because it would be unclear which counts.
TEST(RedirectAnswer, CountsACodeOrAnErrorOnlyWithThisRequestsState) {
  using K = RedirectAnswer::Kind;
  const struct {
    const char* target;
    K kind;
    const char* code;
  } cases[] = {
      {"/callback?code=abc&state=S1", K::Code, "abc"},
      {"/callback?state=S1&code=a%2Bb", K::Code, "a+b"},
      {"/callback?error=access_denied&state=S1", K::Denied, ""},
      {"/callback?error=invalid_request&error_description=x&state=S1", K::ProviderError, ""},
      {"/callback?code=abc&state=S2", K::StateMismatch, ""},
      {"/callback?code=abc&state=S", K::StateMismatch, ""},
      {"/callback?code=abc", K::StateMismatch, ""},
      {"/callback?error=access_denied", K::StateMismatch, ""},
      {"/callback?code=abc&state=S1&state=S2", K::Malformed, ""},
      {"/callback?code=a&code=b&state=S1", K::Malformed, ""},
      {"/callback?state=S1", K::Malformed, ""},
      {"/callback?code=&state=S1", K::Malformed, ""},
      {"/callback?code=%zz&state=S1", K::Malformed, ""},
  };
  for (const auto& c : cases) {
    const RedirectAnswer a = readRedirect(c.target, "S1");
    EXPECT_EQ(a.kind, c.kind) << c.target;
    EXPECT_EQ(a.code, c.code) << c.target;
  }
}

TEST(RedirectAnswer, ThePageSendsThePlayerBackAndEchoesNothing) {
  const std::string signedIn =
      redirectPage(readRedirect("/callback?code=c&state=S", "S"), "Facebook", "Lottamo");
  EXPECT_NE(signedIn.find("You are signed in with Facebook."), std::string::npos);
  EXPECT_NE(signedIn.find("return to Lottamo"), std::string::npos);
  const std::string cancelled =
      redirectPage(readRedirect("/callback?error=access_denied&state=S", "S"), "Google", "Lottamo");
  EXPECT_NE(cancelled.find("Sign-in was cancelled."), std::string::npos);
  // The state "T" is not the expected "S", and the code carries markup. As the word "script" must
  // appear nowhere, the page cannot repeat any of it, nor use a script of its own.
  const std::string forged = redirectPage(
      readRedirect("/callback?code=<script>x</script>&state=T", "S"), "Google", "Lottamo");
  EXPECT_NE(forged.find("Sign-in did not finish."), std::string::npos);
  EXPECT_NE(forged.find("return to Lottamo"), std::string::npos);
  EXPECT_EQ(forged.find("script"), std::string::npos);
  // The names given by the caller do appear on the page, so they have to be escaped: "<App>"
  // becomes "&lt;App&gt;".
  EXPECT_NE(redirectPage({}, "A&B", "<App>").find("&lt;App&gt;"), std::string::npos);
}

// Builds a token around the given claims. The third part is fixed filler, which is enough because
// read() never looks at the signature.
std::string token(const std::string& claims) {
  return base64UrlEncode(R"({"alg":"RS256"})") + "." + base64UrlEncode(claims) + ".c2ln";
}

TEST(IdTokenClaims, ReadsWhoSignedInAndForWhom) {
  auto c = IdTokenClaims::read(token(
      R"({"iss":"https://p","aud":"app","sub":"42","name":"Ava Stone","picture":"https://p/a.png","nonce":"n"})"));
  ASSERT_TRUE(c);
  EXPECT_EQ(c->subject, "42");
  EXPECT_EQ(c->name, "Ava Stone");
  EXPECT_EQ(c->picture, "https://p/a.png");
  EXPECT_EQ(c->nonce, "n");
  EXPECT_TRUE(c->isFor("app"));
  EXPECT_FALSE(c->isFor("other"));
  auto many = IdTokenClaims::read(token(R"({"aud":["x","app"],"sub":"7"})"));
  ASSERT_TRUE(many);
  EXPECT_TRUE(many->isFor("app"));
  // In order: no subject, an array instead of an object, no JSON, one dot too few, one too many,
  // and a subject that is not text.
  for (const std::string& bad : {token(R"({"aud":"app"})"), token("[1]"), token("not json"),
                                 std::string("a.b"), std::string("a.b.c.d"), token(R"({"sub":5})")})
    EXPECT_FALSE(IdTokenClaims::read(bad)) << bad;
}

}  // namespace
}  // namespace engine
