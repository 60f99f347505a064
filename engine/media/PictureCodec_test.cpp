#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/media/PictureDecoder.h"
#include "engine/media/PictureEncoder.h"
#include "engine/media/PictureError.h"

namespace engine {
namespace {

// A gradient with a distinct value per pixel and channel, so a swapped axis or channel shows.
Picture gradient(int width, int height, std::uint8_t alpha = 255) {
  Picture p;
  p.width = width;
  p.height = height;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      p.rgba.push_back(static_cast<std::uint8_t>(x * 255 / std::max(1, width - 1)));
      p.rgba.push_back(static_cast<std::uint8_t>(y * 255 / std::max(1, height - 1)));
      p.rgba.push_back(static_cast<std::uint8_t>((x + y) % 256));
      p.rgba.push_back(alpha);
    }
  return p;
}

void putBigEndian(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// A PNG signature and header chunk that declare a size, with no pixel data behind them.
std::vector<std::uint8_t> pngHeaderDeclaring(std::uint32_t width, std::uint32_t height) {
  std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  putBigEndian(out, 13);
  out.insert(out.end(), {'I', 'H', 'D', 'R'});
  putBigEndian(out, width);
  putBigEndian(out, height);
  out.insert(out.end(), {8, 6, 0, 0, 0});
  putBigEndian(out, 0);  // the decoder does not check the CRC
  return out;
}

std::vector<std::uint8_t> bytesOf(std::string text) {
  return {text.begin(), text.end()};
}

int maxChannelError(const Picture& a, const Picture& b, int channels) {
  int worst = 0;
  for (std::size_t i = 0; i < a.rgba.size(); ++i)
    if (static_cast<int>(i % 4) < channels)
      worst = std::max(worst, std::abs(int(a.rgba[i]) - int(b.rgba[i])));
  return worst;
}

TEST(PictureCodec, PngRoundTripIsExact) {
  const Picture original = gradient(37, 21, 128);
  const auto bytes = encodePng(original);
  EXPECT_EQ(pictureFormat(bytes), PictureFormat::Png);
  const Picture decoded = decodePicture(bytes);
  EXPECT_EQ(decoded.width, 37);
  EXPECT_EQ(decoded.height, 21);
  EXPECT_EQ(decoded.rgba, original.rgba);
}

TEST(PictureCodec, JpegRoundTripKeepsSizeAndApproximatesColours) {
  const Picture original = gradient(64, 48);
  const auto best = encodeJpeg(original, 95);
  const auto small = encodeJpeg(original, 25);
  EXPECT_EQ(pictureFormat(small), PictureFormat::Jpeg);
  EXPECT_LT(small.size(), best.size());

  const Picture decoded = decodePicture(best);
  ASSERT_EQ(decoded.width, 64);
  ASSERT_EQ(decoded.height, 48);
  EXPECT_LT(maxChannelError(original, decoded, 3), 40);
  for (std::size_t i = 3; i < decoded.rgba.size(); i += 4)
    ASSERT_EQ(decoded.rgba[i], 255) << "JPEG has no alpha; decoded pixels are opaque";
}

TEST(PictureCodec, DecodesOpaquePngFromAnEncoderOtherThanOurs) {
  // 1x1 greyscale PNG, a format our encoder never writes: expanded to RGBA.
  const std::vector<std::uint8_t> grey = {
      0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48,
      0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x00, 0x00, 0x00,
      0x00, 0x3a, 0x7e, 0x9b, 0x55, 0x00, 0x00, 0x00, 0x0a, 0x49, 0x44, 0x41, 0x54, 0x78,
      0x9c, 0x63, 0x70, 0x00, 0x00, 0x00, 0x42, 0x00, 0x41, 0x29, 0x37, 0xf4, 0xef, 0x00,
      0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
  const Picture p = decodePicture(grey);
  ASSERT_EQ(p.width, 1);
  ASSERT_EQ(p.height, 1);
  EXPECT_EQ(p.rgba, (std::vector<std::uint8_t>{0x40, 0x40, 0x40, 0xff}));
}

TEST(PictureCodec, RefusesDeclaredSizesOverTheCapBeforeDecoding) {
  struct Case {
    std::uint32_t width, height;
  };
  // 2048 x 2048 is the most the defaults take; a small file that inflates to 4096 x 4096 fails.
  for (const Case c : {Case{4097, 1}, Case{1, 4097}, Case{100000, 100000}, Case{4096, 4096},
                       Case{2049, 2048}, Case{0xffffffffu, 0xffffffffu}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    EXPECT_THROW(decodePicture(pngHeaderDeclaring(c.width, c.height)), PictureError);
  }
}

TEST(PictureCodec, APictureThatInflatesPastTheCapIsRefusedUndecoded) {
  // One colour compresses about a thousand to one: 2049 x 2049 is a few tens of kilobytes.
  Picture flat;
  flat.width = 2049;
  flat.height = 2049;
  flat.rgba.assign(std::size_t{2049} * 2049 * 4, 0x80);
  const auto bomb = encodePng(flat);
  ASSERT_LT(bomb.size(), 200000u);
  try {
    decodePicture(bomb);
    ADD_FAILURE() << "decoded";
  } catch (const PictureError& e) {
    EXPECT_STREQ(e.what(), "picture too large: 2049x2049");  // by its header, not by a decode
  }
  EXPECT_EQ(decodePicture(bomb, PictureLimits{.maxPixelBytes = flat.rgba.size()}).width, 2049);
}

TEST(PictureCodec, TheEncodedSizeIsCappedToo) {
  const auto png = encodePng(gradient(64, 64));
  EXPECT_NO_THROW(decodePicture(png, PictureLimits{.maxFileBytes = png.size()}));
  EXPECT_THROW(decodePicture(png, PictureLimits{.maxFileBytes = png.size() - 1}), PictureError);
}

TEST(PictureCodec, CapsApplyToRealPictures) {
  const auto wide = encodePng(gradient(17, 2));
  EXPECT_NO_THROW(decodePicture(wide, PictureLimits{.maxSide = 17, .maxPixelBytes = 17 * 2 * 4}));
  EXPECT_THROW(decodePicture(wide, PictureLimits{.maxSide = 16}), PictureError);
  EXPECT_THROW(decodePicture(wide, PictureLimits{.maxSide = 100, .maxPixelBytes = 17 * 2 * 4 - 1}),
               PictureError);
  const auto jpeg = encodeJpeg(gradient(40, 40), 50);
  EXPECT_THROW(decodePicture(jpeg, PictureLimits{.maxSide = 39}), PictureError);
}

TEST(PictureCodec, GarbageIsRefusedWithAnError) {
  const auto png = encodePng(gradient(32, 32));
  const auto jpeg = encodeJpeg(gradient(32, 32), 80);
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
  };
  const Case cases[] = {
      {"empty", {}},
      {"one byte", {0x89}},
      {"text", bytesOf("<html>404 Not Found</html>")},
      {"png signature only", {png.begin(), png.begin() + 8}},
      {"png cut inside its header", {png.begin(), png.begin() + 20}},
      {"png without pixel data", pngHeaderDeclaring(32, 32)},
      {"png with zero width", pngHeaderDeclaring(0, 32)},
      {"png cut after its header", {png.begin(), png.begin() + 40}},
      {"jpeg start marker only", {0xff, 0xd8, 0xff}},
      {"jpeg cut inside its tables", {jpeg.begin(), jpeg.begin() + 60}},
      {"gif", bytesOf("GIF89a\x01\x00\x01\x00\x00\x00\x00;")},
      {"bmp", bytesOf("BM\x3a\x00\x00\x00\x00\x00\x00\x00\x36\x00\x00\x00")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THROW(decodePicture(c.bytes), PictureError);
  }
}

TEST(PictureCodec, EncodingRefusesPixelsThatDoNotMatchTheSize) {
  Picture bad = gradient(4, 4);
  bad.rgba.pop_back();
  EXPECT_THROW(encodePng(bad), PictureError);
  EXPECT_THROW(encodeJpeg(bad, 25), PictureError);
  EXPECT_THROW(encodePng(Picture{}), PictureError);
}

}  // namespace
}  // namespace engine
