/*
 * Checks both encoders against one table, then the joining of form fields, and last how
 * HttpRequest::postForm uses the form encoder.
 */
#include "engine/net/http/UrlEncoding.h"

#include <gtest/gtest.h>

#include "engine/net/http/HttpRequest.h"

namespace engine {
namespace {

struct EncodeCase {
  std::string text;
  std::string percent;  // percentEncode
  std::string form;     // as a form value
};

// The row with a NUL passes its length, since a plain literal would end at that first byte. Only
// the row with a space differs between the two encodings.
const EncodeCase kEncodeCases[] = {
    {"", "", ""},
    {"AZaz09-._~", "AZaz09-._~", "AZaz09-._~"},
    {"a b", "a%20b", "a+b"},
    {"a+b", "a%2Bb", "a%2Bb"},
    {"k=v&x=y", "k%3Dv%26x%3Dy", "k%3Dv%26x%3Dy"},
    {"/?#[]@!$'()*,;%", "%2F%3F%23%5B%5D%40%21%24%27%28%29%2A%2C%3B%25",
     "%2F%3F%23%5B%5D%40%21%24%27%28%29%2A%2C%3B%25"},
    {"\r\n", "%0D%0A", "%0D%0A"},
    {std::string("\0\xff", 2), "%00%FF", "%00%FF"},
    {"h\xc3\xa9", "h%C3%A9", "h%C3%A9"},  // UTF-8 bytes, each encoded
};

TEST(UrlEncoding, EncodesEachByteAsTheTableSays) {
  for (const auto& c : kEncodeCases) {
    EXPECT_EQ(percentEncode(c.text), c.percent) << c.text;
    EXPECT_EQ(formUrlEncode({{"v", c.text}}), "v=" + c.form) << c.text;
  }
}

TEST(UrlEncoding, FormKeepsFieldOrderAndEncodesNames) {
  // Both id fields stay in place, and an empty value still leaves its '='.
  EXPECT_EQ(formUrlEncode({{"secret", "s p"}, {"id", "2"}, {"a&b", ""}, {"id", "3"}}),
            "secret=s+p&id=2&a%26b=&id=3");
  EXPECT_EQ(formUrlEncode({}), "");
}

TEST(HttpRequest, PostFormCarriesTheEncodedBodyAndItsType) {
  const auto request = HttpRequest::postForm("https://h/x", {{"n", "1 2"}}, {{"Accept", "a/b"}});
  EXPECT_EQ(request.method, HttpMethod::Post);
  EXPECT_EQ(request.body, "n=1+2");
  EXPECT_EQ(request.contentType, "application/x-www-form-urlencoded");
  // The content type has a field of its own and is not added to the headers.
  EXPECT_EQ(request.headers, (HttpHeaders{{"Accept", "a/b"}}));
}

}  // namespace
}  // namespace engine
