/*
 * Checks the picture encoder and decoder against each other and against files built by hand.
 * Pictures made in memory are encoded and decoded again to compare pixels, while the PNG helpers
 * assemble chunks with valid checksums, so that a file can be wrong in just the way a test wants.
 * The other tests cover size limits, damaged or cut files and pixel buffers that do not match
 * their size, where the codec must answer with PictureError. Many first show that the unaltered
 * file decodes, so that a refusal can be put down to the change made.
 */
#include <gtest/gtest.h>
#include <zlib.h>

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
      // Spreads the columns over 0 to 255: at width 37, column 1 gives 255 / 36 = 7 and column 36
      // gives 255. The max keeps a picture one pixel wide from dividing by zero; rows below do the
      // same.
      p.rgba.push_back(static_cast<std::uint8_t>(x * 255 / std::max(1, width - 1)));
      p.rgba.push_back(static_cast<std::uint8_t>(y * 255 / std::max(1, height - 1)));
      p.rgba.push_back(static_cast<std::uint8_t>((x + y) % 256));
      p.rgba.push_back(alpha);
    }
  return p;
}

// PNG stores its 32-bit numbers highest byte first: 258 is written as 0, 0, 1, 2.
void putBigEndian(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// A PNG of the given chunks after the signature, each with its CRC.
std::vector<std::uint8_t> pngOf(
    const std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& chunks) {
  std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  for (const auto& [type, data] : chunks) {
    // The length counts the data alone, not the type or the checksum.
    putBigEndian(out, static_cast<std::uint32_t>(data.size()));
    // Kept as an index, since the inserts below may move the vector's storage and leave a pointer
    // dangling.
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    // The checksum covers type and data but not the length. It is computed before putBigEndian
    // appends anything, so out still ends with the data.
    putBigEndian(out, static_cast<std::uint32_t>(crc32(0, &out[typeAt], out.size() - typeAt)));
  }
  return out;
}

std::vector<std::uint8_t> headerChunk(std::uint32_t width, std::uint32_t height,
                                      std::uint8_t colourType = 6) {
  std::vector<std::uint8_t> ihdr;
  putBigEndian(ihdr, width);
  putBigEndian(ihdr, height);
  // Bit depth 8 and the colour type, then compression, filter and interlace methods, all 0. Colour
  // type 6 is RGBA and 2 is RGB. With the two sides this makes the 13 bytes an IHDR chunk must
  // have.
  ihdr.insert(ihdr.end(), {8, colourType, 0, 0, 0});
  return ihdr;
}

// A PNG signature and header chunk that declare a size, with no pixel data behind them.
std::vector<std::uint8_t> pngHeaderDeclaring(std::uint32_t width, std::uint32_t height) {
  return pngOf({{"IHDR", headerChunk(width, height)}});
}

// A zlib stream of zeros. As PNG pixel data a zero at the start of a row means no filter, and the
// rest are black samples, so any run of whole rows is valid.
std::vector<std::uint8_t> deflated(std::size_t zeros) {
  const std::vector<std::uint8_t> raw(zeros, 0);
  uLongf size = compressBound(raw.size());
  std::vector<std::uint8_t> out(size);
  EXPECT_EQ(compress2(out.data(), &size, raw.data(), raw.size(), 9), Z_OK);
  // compress2 has replaced the upper bound in size with the length really written.
  out.resize(size);
  return out;
}

std::vector<std::uint8_t> bytesOf(std::string text) {
  return {text.begin(), text.end()};
}

// The largest difference in the first `channels` channels of each pixel; 3 leaves alpha out. Both
// pictures must have the same size, because a's length bounds the reads from b.
int maxChannelError(const Picture& a, const Picture& b, int channels) {
  int worst = 0;
  for (std::size_t i = 0; i < a.rgba.size(); ++i)
    if (static_cast<int>(i % 4) < channels)
      worst = std::max(worst, std::abs(int(a.rgba[i]) - int(b.rgba[i])));
  return worst;
}

TEST(PictureCodec, PngRoundTripIsExact) {
  // Sides that differ show a swap of width and height, and an alpha of 128 shows whether
  // transparency is kept rather than reset to opaque.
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
  // Both sides must match before maxChannelError walks the two buffers together.
  ASSERT_EQ(decoded.width, 64);
  ASSERT_EQ(decoded.height, 48);
  // JPEG is lossy, so colours may drift; alpha is checked on its own below.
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
  // The one grey sample is repeated in red, green and blue, and alpha is filled in as opaque.
  EXPECT_EQ(p.rgba, (std::vector<std::uint8_t>{0x40, 0x40, 0x40, 0xff}));
}

TEST(PictureCodec, RefusesDeclaredSizesOverTheCapBeforeDecoding) {
  struct Case {
    // At four bytes a pixel, 2049 x 2048 takes 16785408 bytes, 8192 more than 2048 x 2048. The
    // last case would need about 2^66 bytes, so even a 64-bit product wraps unless the sides are
    // bounded first.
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
  // The size_t operand makes the whole product size_t: 16793604 bytes.
  flat.rgba.assign(std::size_t{2049} * 2049 * 4, 0x80);
  const auto bomb = encodePng(flat);
  ASSERT_LT(bomb.size(), 200000u);
  // Written out instead of EXPECT_THROW because the message matters: it shows which check refused
  // the file.
  try {
    decodePicture(bomb);
    ADD_FAILURE() << "decoded";
  } catch (const PictureError& e) {
    EXPECT_STREQ(e.what(), "picture too large: 2049x2049");  // by its header, not by a decode
  }
  // With the limit raised to exactly the picture's bytes the same file decodes, so only its size
  // stood in the way.
  EXPECT_EQ(decodePicture(bomb, PictureLimits{.maxPixelBytes = flat.rgba.size()}).width, 2049);
}

TEST(PictureCodec, TheEncodedSizeIsCappedToo) {
  const auto png = encodePng(gradient(64, 64));
  // The limit is inclusive: a file of exactly maxFileBytes passes, and one byte less of allowance
  // refuses it.
  EXPECT_NO_THROW(decodePicture(png, PictureLimits{.maxFileBytes = png.size()}));
  EXPECT_THROW(decodePicture(png, PictureLimits{.maxFileBytes = png.size() - 1}), PictureError);
}

// Hostile files that once broke stb_image (found by fuzz_picture), and others of their kind: each
// is refused, or decodes to no more than the size it declares.
TEST(PictureCodec, HostilePicturesAreRefusedOrStayWithinTheirDeclaredSize) {
  // 8 x 8 RGB needs 8 * (1 + 24) = 200 inflated bytes.
  const auto header = headerChunk(8, 8, 2);
  auto chunkPastTheEnd = pngOf({{"IHDR", header}});
  const std::vector<std::uint8_t> hugeIdat = {0xff, 0xff, 0xfd, 0x31, 'I', 'D', 'A',
                                              'T',  0x50, 0,    0,    0,   0,   0};
  // The signature's 8 bytes, the header chunk's 25 and these 14 make the 47 bytes named below. The
  // chunk's length field reaches far past them.
  chunkPastTheEnd.insert(chunkPastTheEnd.end(), hugeIdat.begin(), hugeIdat.end());
  const struct {
    const char* name;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"a chunk that claims 4 GB in a file of 47 bytes", chunkPastTheEnd},
      {"pixel data that inflates 5000 times past its size",
       pngOf({{"IHDR", header}, {"IDAT", deflated(1000000)}, {"IEND", {}}})},
      {"an empty first pixel-data chunk",
       pngOf({{"IHDR", header}, {"IDAT", {}}, {"IDAT", deflated(200)}, {"IEND", {}}})},
      {"Apple's variant", pngOf({{"CgBI", {0x50, 0x00, 0x20, 0x06}}, {"IHDR", header}})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Either outcome passes: a PictureError, or a picture of exactly the declared 8 x 8. An
    // exception of another type still fails the test.
    try {
      const Picture p = decodePicture(c.bytes);
      EXPECT_EQ(p.width, 8);
      EXPECT_EQ(p.rgba.size(), 8u * 8 * 4);
    } catch (const PictureError&) {
    }
  }
  // Exactly the bytes the picture needs decode.
  const auto exact =
      decodePicture(pngOf({{"IHDR", header}, {"IDAT", deflated(200)}, {"IEND", {}}}));
  EXPECT_EQ(exact.width, 8);
  // Zero samples give black, and RGB data has no alpha, so it is filled in as opaque.
  EXPECT_EQ(exact.rgba[0], 0);
  EXPECT_EQ(exact.rgba[3], 0xff);
}

TEST(PictureCodec, InterlacedAndSixteenBitPngsDecode) {
  const std::vector<std::uint8_t> interlaced = {
      0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
      0x52, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x03, 0x08, 0x02, 0x00, 0x00, 0x01, 0xae,
      0x4d, 0x12, 0x7e, 0x00, 0x00, 0x00, 0x21, 0x49, 0x44, 0x41, 0x54, 0x08, 0xd7, 0x35, 0xc7,
      0x31, 0x01, 0x00, 0x20, 0x00, 0x02, 0xb0, 0x69, 0x25, 0x3a, 0xd1, 0x89, 0xb6, 0x5e, 0xee,
      0x9b, 0x74, 0xd2, 0x9d, 0x74, 0x90, 0xee, 0xe2, 0x97, 0x07, 0x7b, 0xe4, 0x05, 0xff, 0xd6,
      0x3e, 0xf1, 0x7c, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
  const auto three = decodePicture(interlaced);
  ASSERT_EQ(three.width, 3);
  // Nine equal pixels: the file is 3 x 3 in one colour, without alpha of its own.
  EXPECT_EQ(three.rgba,
            (std::vector<std::uint8_t>{0x33, 0x66, 0x99, 0xff, 0x33, 0x66, 0x99, 0xff, 0x33,
                                       0x66, 0x99, 0xff, 0x33, 0x66, 0x99, 0xff, 0x33, 0x66,
                                       0x99, 0xff, 0x33, 0x66, 0x99, 0xff, 0x33, 0x66, 0x99,
                                       0xff, 0x33, 0x66, 0x99, 0xff, 0x33, 0x66, 0x99, 0xff}));
  // 16 bits a sample, grey with alpha, comes out as 8-bit RGBA.
  std::vector<std::uint8_t> ihdr;
  putBigEndian(ihdr, 2);
  putBigEndian(ihdr, 1);
  // Bit depth 16 and colour type 4, grey with alpha: four bytes a pixel.
  ihdr.insert(ihdr.end(), {16, 4, 0, 0, 0});
  // A filter byte, then grey and alpha for each of two pixels, high byte first. The second pixel's
  // alpha 0x8000 comes out as 0x80.
  std::vector<std::uint8_t> row = {0, 0xff, 0xff, 0xff, 0xff, 0x00, 0x00, 0x80, 0x00};
  uLongf size = compressBound(row.size());
  std::vector<std::uint8_t> idat(size);
  ASSERT_EQ(compress2(idat.data(), &size, row.data(), row.size(), 9), Z_OK);
  idat.resize(size);
  const auto grey = decodePicture(pngOf({{"IHDR", ihdr}, {"IDAT", idat}, {"IEND", {}}}));
  ASSERT_EQ(grey.width, 2);
  EXPECT_EQ(grey.rgba, (std::vector<std::uint8_t>{0xff, 0xff, 0xff, 0xff, 0x00, 0x00, 0x00, 0x80}));
}

TEST(PictureCodec, AJpegHuffmanTableOfMoreThan256CodesIsRefused) {
  const auto jpeg = encodeJpeg(gradient(16, 16), 80);
  // The untouched file must decode, or the refusals below would prove nothing.
  ASSERT_NO_THROW(decodePicture(jpeg));
  // The first DHT segment: ff c4, length, then class/id and the sixteen counts.
  std::size_t dht = 2;
  // Starts at 2, past the start-of-image marker.
  while (dht + 1 < jpeg.size() && !(jpeg[dht] == 0xff && jpeg[dht + 1] == 0xc4))
    ++dht;
  // Keeps the sixteen counts, at dht + 5 to dht + 20, inside the file before they are overwritten:
  // two bytes of marker, two of length and one of class and id come first.
  ASSERT_LT(dht + 21, jpeg.size());
  auto tooMany = jpeg;
  for (std::size_t i = dht + 5; i < dht + 21; ++i)
    tooMany[i] = 0x20;  // 16 * 32 = 512 codes: stb_image wrote past its table
  EXPECT_THROW(decodePicture(tooMany), PictureError);
  auto pastTheEnd = jpeg;
  // Cuts the file after the first of the sixteen counts.
  pastTheEnd.resize(dht + 6);
  EXPECT_THROW(decodePicture(pastTheEnd), PictureError);
}

TEST(PictureCodec, CapsApplyToRealPictures) {
  const auto wide = encodePng(gradient(17, 2));
  // Both limits are met exactly: a side of 17 and 17 * 2 * 4 = 136 bytes.
  EXPECT_NO_THROW(decodePicture(wide, PictureLimits{.maxSide = 17, .maxPixelBytes = 17 * 2 * 4}));
  EXPECT_THROW(decodePicture(wide, PictureLimits{.maxSide = 16}), PictureError);
  // The side limit is now wide enough, so the one missing byte of 136 is what refuses it.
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
  // The PNG cuts fall at different stages: 8 bytes are the signature alone, 20 end between the
  // width and the height, and 40 end 7 bytes after the header chunk, which closes at byte 33.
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
    // The type matters: an exception of any other kind fails the case.
    EXPECT_THROW(decodePicture(c.bytes), PictureError);
  }
}

TEST(PictureCodec, AJpegWithDamagedOrMissingScanDataIsRefusedNotShownAsGarbage) {
  Picture busy;  // a picture with detail everywhere, so every part of the scan matters
  busy.width = busy.height = 96;
  busy.rgba.resize(96 * 96 * 4);
  for (std::size_t i = 0; i < busy.rgba.size(); ++i)
    busy.rgba[i] = static_cast<std::uint8_t>((i * 7) ^ (i >> 9));
  const auto jpeg = encodeJpeg(busy, 85);
  auto damaged = jpeg;
  // Leaves the first quarter and at least the last eight bytes as they were, so the file still
  // begins and ends like a JPEG and the fault lies between.
  for (std::size_t i = damaged.size() / 4; i + 8 < damaged.size(); ++i)
    damaged[i] = static_cast<std::uint8_t>(0x5a ^ (i * 31));
  const struct {
    const char* name;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"scan data overwritten", damaged},
      {"cut before its end", {jpeg.begin(), jpeg.begin() + jpeg.size() * 2 / 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THROW(decodePicture(c.bytes), PictureError);
  }
  EXPECT_EQ(decodePicture(jpeg).width, 96) << "the whole picture still decodes";
}

TEST(PictureCodec, EncodingRefusesPixelsThatDoNotMatchTheSize) {
  Picture bad = gradient(4, 4);
  // 4 x 4 pixels need 64 bytes; this leaves 63, so the last pixel has no alpha.
  bad.rgba.pop_back();
  EXPECT_THROW(encodePng(bad), PictureError);
  EXPECT_THROW(encodeJpeg(bad, 25), PictureError);
  // A picture without any pixels cannot be encoded either.
  EXPECT_THROW(encodePng(Picture{}), PictureError);
}

}  // namespace
}  // namespace engine
