/*
 * Checks picture files and reaction stores against a real data folder, through the component that
 * the main scene creates. Store files are built byte by byte with small helpers, so each damaged
 * case can change one known position and expect the "{}" fallback. The fixture loads the scene
 * before a test body runs; the test of loading at start builds its own client, since its files
 * must exist first.
 */
#include "client/media/PersistentData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/media/PictureDecoder.h"
#include "tests/support/ScriptedClient.h"

namespace lottamo {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Lowest byte first. The value is made unsigned before shifting, so -1 becomes ff ff ff ff and 1
// becomes 01 00 00 00.
void putLe32(Bytes& out, std::int32_t v) {
  for (int i = 0; i < 4; ++i)
    out.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
}

// One text value as MS-NRBF: header record, object string record, message end.
Bytes nrbf(const std::string& text) {
  // The header takes 17 bytes: the record type at 0, then the root id at 1, the header id at 5,
  // the major version at 9 and the minor version at 13. The damage table below relies on these
  // offsets.
  Bytes out = {0};
  for (std::int32_t v : {1, -1, 1, 0})
    putLe32(out, v);
  // The string record starts at 17, its object id at 18 and its length at 22. With a one-byte
  // length the text begins at 23.
  out.push_back(6);
  putLe32(out, 1);
  // Writes the length in groups of 7 bits, lowest first, with the high bit set while more follow.
  // A length of 312 becomes b8 02. The test for the end comes after the write, so an empty text
  // still gets its one zero byte.
  for (std::size_t n = text.size();; n >>= 7) {
    out.push_back(static_cast<std::uint8_t>((n & 0x7f) | (n >= 0x80 ? 0x80 : 0)));
    if (n < 0x80)
      break;
  }
  out.insert(out.end(), text.begin(), text.end());
  out.push_back(11);
  return out;
}

void writeStoreFile(engine::DataFolder& files, const std::string& name, const Bytes& bytes) {
  files.createFolder("EmojiChatData");
  files.writeAll("EmojiChatData/" + name + ".dat", bytes);
}

// The main scene's files component, on the scripted client's data folder.
struct PersistentDataTest : ::testing::Test {
  testsupport::ScriptedClient run;
  engine::DataFolder& files = *run.context().dataFolder;
  // The comma expression loads the scene first and only then looks up the component. The members
  // depend on their order: `run` must exist before `files` and `scene` are taken from it.
  PersistentData* scene = (run.loadMainScene("16x8"), &run.component<PersistentData>("socket"));
  PersistentData& data = *scene;

  void writeStore(const std::string& name, const Bytes& bytes) {
    writeStoreFile(files, name, bytes);
  }
};

TEST(UrlToFileName, RemovesTheThirteenCharacters) {
  struct Case {
    std::string url, name;
  } cases[] = {
      {"https://cdn.example.com/pics/c_d-e.png", "httpscdnexamplecompicscdepng"},
      {"a/b\\c:d|e>f<g.h*i?j\"k-l_m+n", "abcdefghijklmn"},
      {"http://h/p?id=7&size=large", "httphpid=7&size=large"},
      {"http://h/Ünïcode.jpg", "httphÜnïcodejpg"},
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PersistentData::urlToFileName(c.url), c.name) << c.url;
  // Dropping characters is not reversible, so URLs that differ only in the dropped ones share one
  // cache file.
  EXPECT_EQ(PersistentData::urlToFileName("http://h/a-b.png"),
            PersistentData::urlToFileName("http://h/ab.png"));
}

TEST_F(PersistentDataTest, SavesAndLoadsPictureFiles) {
  EXPECT_FALSE(data.loadImageCliff("x")) << "no picture folder yet";
  ASSERT_TRUE(data.saveImage("data/Images/abc", Bytes{1, 2, 3}));
  EXPECT_EQ(data.loadImageCliff("abc"), (Bytes{1, 2, 3}));
  EXPECT_FALSE(data.loadImageCliff("missing"));
  EXPECT_FALSE(data.loadImageCliff("")) << "the folder itself is no picture";
  // The second content is shorter than the first, so bytes left over from the old file would show.
  ASSERT_TRUE(data.saveImage("data/Images/abc", Bytes{9}));
  EXPECT_EQ(data.loadImageCliff("abc"), (Bytes{9}));
}

TEST_F(PersistentDataTest, AFailedWriteIsReportedNotThrown) {
  files.writeAll("blocker", std::string_view("a file where a folder should be"));
  // The parent folder cannot be created because a file already has its name. In the next case the
  // parent is "..", outside the data folder.
  EXPECT_FALSE(data.saveImage("blocker/pic", Bytes{1}));
  EXPECT_FALSE(data.saveImage("../outside", Bytes{1}));
  EXPECT_FALSE(data.saveJPEGImageLocally(":/.-", engine::Picture{1, 1, {0, 0, 0, 255}}))
      << "a URL of removed characters only has no file name";
}

TEST_F(PersistentDataTest, SavesPicturesAsSmallJpegsUnderTheUrlsFileName) {
  engine::Picture picture{16, 8, std::vector<std::uint8_t>(16 * 8 * 4, 200)};
  ASSERT_TRUE(data.saveJPEGImageLocally("https://h/p/c_d-e.png", picture));
  const auto bytes = data.loadImageCliff("httpshpcdepng");
  // The name passed to loadImageCliff is written out by hand, so this also checks that saving goes
  // through the URL's file name.
  ASSERT_TRUE(bytes);
  EXPECT_EQ(engine::pictureFormat(*bytes), engine::PictureFormat::Jpeg);
  EXPECT_EQ(engine::decodePicture(*bytes).width, 16);
}

TEST_F(PersistentDataTest, ReadsAWellFormedStoreFile) {
  // "{}" as the format has it, byte by byte.
  writeStore("LITERAL",
             Bytes{0x00, 0x01, 0x00, 0x00, 0x00, 0xff, 0xff, 0xff, 0xff, 0x01, 0x00, 0x00, 0x00,
                   0x00, 0x00, 0x00, 0x00, 0x06, 0x01, 0x00, 0x00, 0x00, 0x02, '{',  '}',  0x0b});
  EXPECT_EQ(data.readData("LITERAL"), "{}");

  const std::string shortText = R"({"k":[{"emojiId":"3"}]})";
  const std::string longText = "{\"k\":\"" + std::string(300, 'x') + "😀\"}";  // 2-group length
  // An empty text in a well-formed file comes back as an empty string, not as "{}", which stands
  // for a missing or damaged file.
  const std::string emptyText;
  for (const auto& text : {shortText, longText, emptyText}) {
    writeStore("WINDOWONE", nrbf(text));
    EXPECT_EQ(data.readData("WINDOWONE"), text);
  }
}

TEST_F(PersistentDataTest, MissingOrDamagedStoreFilesGiveAnEmptyStore) {
  EXPECT_EQ(data.readData("WINDOWZERO"), "{}") << "no folder";
  files.createFolder("EmojiChatData");
  EXPECT_EQ(data.readData("WINDOWZERO"), "{}") << "no file";

  // The text has 9 characters, so the file is 33 bytes long: the text lies at 23 to 31 and the
  // message end at 32.
  const Bytes good = nrbf(R"({"a":[1]})");
  // Every cut of a good file is refused.
  for (std::size_t size = 0; size < good.size(); ++size) {
    // Begins with size 0, an existing but empty file, and ends one byte short, where only the
    // message end is missing.
    writeStore("WINDOWZERO", Bytes(good.begin(), good.begin() + size));
    ASSERT_EQ(data.readData("WINDOWZERO"), "{}") << "cut to " << size << " bytes";
  }
  auto damaged = [&](std::size_t at, std::uint8_t value) {
    Bytes b = good;
    b[at] = value;
    return b;
  };
  Bytes trailing = good;
  trailing.push_back(0);
  Bytes overlong = good;  // a length of six 7-bit groups
  overlong.erase(overlong.begin() + 22);
  // Replaces the single length byte 9 by six groups. A 32-bit length needs at most five, so the
  // reader must stop instead of shifting further.
  overlong.insert(overlong.begin() + 22, {0x80, 0x80, 0x80, 0x80, 0x80, 0x09});
  Bytes tooLong = good;
  // Claims 127 bytes of text where only 10 bytes remain in the file.
  tooLong[22] = 0x7f;
  struct Case {
    const char* name;
    Bytes bytes;
  } cases[] = {
      {"wrong first record", damaged(0, 1)},
      {"wrong root id", damaged(1, 2)},
      {"wrong header id", damaged(5, 0)},
      {"wrong major version", damaged(9, 2)},
      {"wrong minor version", damaged(13, 1)},
      {"not a string record", damaged(17, 5)},
      {"wrong object id", damaged(18, 2)},
      {"length past the end", tooLong},
      {"length in too many groups", overlong},
      {"broken UTF-8", damaged(24, 0xff)},
      {"no message end", damaged(good.size() - 1, 0)},
      {"bytes after the end", trailing},
      {"plain JSON", Bytes{'{', '}'}},
  };
  for (const auto& c : cases) {
    writeStore("WINDOWTWO", c.bytes);
    EXPECT_EQ(data.readData("WINDOWTWO"), "{}") << c.name;
  }
  // The path exists, so an existence check alone would let it through; readData also asks whether
  // it is a folder.
  files.createFolder("EmojiChatData/WINDOWONE.dat");
  EXPECT_EQ(data.readData("WINDOWONE"), "{}") << "a folder in the file's place";
}

TEST(PersistentData, LoadsTheThreeStoresWhenItStarts) {
  testsupport::ScriptedClient run;
  auto& files = *run.context().dataFolder;
  // Written before loadMainScene, because the stores are read once when the component starts.
  writeStoreFile(files, "WINDOWZERO", nrbf("[1, 2]"));  // text, but not an object
  writeStoreFile(files, "WINDOWONE", nrbf(R"({"picnodate1":[{"emojiId":"2"}]})"));
  run.loadMainScene("16x8");
  auto& data = run.component<PersistentData>("socket");
  EXPECT_EQ(data.windowZeroEmojies, nlohmann::json::object());
  EXPECT_EQ(data.windowOneEmojies["picnodate1"][0]["emojiId"], "2");
  // No file was written for this window, so it shows the missing case beside the array and the
  // valid object.
  EXPECT_EQ(data.windowTwoEmojies, nlohmann::json::object());
}

}  // namespace
}  // namespace lottamo
