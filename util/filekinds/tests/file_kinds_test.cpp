#include <platform/ole.h>
#include <qndul50/filekinds.h>
#include <qndul50/storage.h>
#include <qndul50/streams.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

bxFileProperties newRecord() {
  bxFileProperties r{};
  r.size = BXFP_SIZE;
  r.version = BXFP_VERSION;
  return r;
}

// A writable memory stream holding `bytes`, positioned at `at`.
LONG memoryStream(const std::string& bytes, LONG at = 0) {
  LONG h = bxOpenMemFileEx(nullptr, BXF_READWRITE | BXF_CREATE, 0);
  EXPECT_NE(h, -1);
  if (!bytes.empty()) bxLwrite(h, bytes.data(), static_cast<LONG>(bytes.size()));
  bxSetPos(h, at, 0);
  return h;
}

struct KindCase {
  const char* label;
  std::string bytes;
  DWORD kind;
  DWORD flags;
};

class Signatures : public testing::TestWithParam<KindCase> {};

TEST_P(Signatures, KindAndFlagsWithThePositionRestored) {
  std::string data = "pad!" + GetParam().bytes;
  LONG h = memoryStream(data, 4);
  bxFileProperties r = newRecord();
  EXPECT_EQ(bxGetFileProperties(h, &r) != 0, GetParam().kind != 0);
  EXPECT_EQ(r.kind, GetParam().kind);
  EXPECT_EQ(r.kindFlags, GetParam().flags);
  EXPECT_EQ(bxGetPos(h), 4);
  bxClose(h, nullptr);
}

std::string bytesOf(std::initializer_list<int> list) {
  std::string s;
  for (int c : list) s += static_cast<char>(c);
  return s;
}

std::string padded(std::string head, size_t size) {
  head.resize(size, 'x');
  return head;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, Signatures,
    testing::Values(KindCase{"bmp", "BM" + std::string(60, 'x'), 1, 0x41},
                    KindCase{"gif", "GIF89a" + std::string(20, 'x'), 2, 0x20041},
                    KindCase{"tiff", bytesOf({0x49, 0x49, 0x2A, 0}) + "rest", 4, 0x20041},
                    KindCase{"jpeg", bytesOf({0xFF, 0xD8, 0xFF, 0xE0, 0, 0x10}) + "JFIF" + std::string(8, 'x'), 7, 0x20041},
                    KindCase{"png", bytesOf({0x89}) + "PNG\r\n" + bytesOf({0x1A, '\n'}) + "data", 8, 0x20041},
                    KindCase{"older animation", "BXKTdata", 13, 0x4C4},
                    KindCase{"actor", "ACTRdata", 14, 0x4C4},
                    KindCase{"avi", std::string("RIFF\x10\0\0\0AVI data", 16), 18, 0x405C2},
                    KindCase{"wave", std::string("RIFF\x10\0\0\0WAVEdata", 16), 24, 0x40088},
                    KindCase{"riff dib", std::string("RIFF\x10\0\0\0DIB data", 16), 1, 0x40041},
                    KindCase{"midi", "MThd" + bytesOf({0, 0, 0, 6}), 23, 0x88},
                    KindCase{"quicktime", std::string("\0\0\0\x10moovdata", 12), 19, 0x5C2},
                    KindCase{"indeo", "IVDVdata", 20, 0x5C2},
                    KindCase{"realmedia", ".RMFdata", 25, 0x1C8},
                    KindCase{"realaudio", ".ra\xFD" "data", 25, 0x88},
                    KindCase{"sun audio", ".snddata", 26, 0x88},
                    KindCase{"web package", bytesOf({0x91, 0xB6, 0x05, 0xAD}) + "data", 30, 0x10},
                    KindCase{"datasheet", bytesOf({0, 0, 0x18, 0}) + std::string("Brixmoore Datasheet\0x", 21), 36, 0x80000},
                    KindCase{"metafile", bytesOf({1, 0, 9, 0}) + "data", 41, 0x201},
                    KindCase{"placeable metafile", bytesOf({0xD7, 0xCD, 0xC6, 0x9A}) + "data", 41, 0x201},
                    KindCase{"ppt4", bytesOf({0x0B, 0xAD, 0xDE, 0xED}) + "data", 45, 0},
                    KindCase{"gsd", "GSD1data", 52, 0x400600},
                    KindCase{"pict", padded(std::string(522, ' ') + bytesOf({0, 0x11, 2, 0xFF}), 600), 40, 0x80201},
                    KindCase{"text", "Plain letters\r\nand more", 49, 0},
                    KindCase{"html", "<HTML><body>", 56, 0},
                    KindCase{"asx", "[Reference]\nRef1=http://x/y.asf\n", 22, 0x1C2},
                    KindCase{"binary", bytesOf({1, 2, 3, 4, 5, 6}), 0, 0},
                    KindCase{"too short", "ab", 0, 0}),
    [](const auto& info) {
      std::string name = info.param.label;
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

TEST(FileKinds, MpegScanNeedsAFullRead) {
  std::string data(4096, 'z');
  for (int i = 0; i < 4; ++i) data.replace(static_cast<size_t>(100 * i), 4, bytesOf({0, 0, 1, 0xBA}));
  LONG h = memoryStream(data);
  bxFileProperties r = newRecord();
  EXPECT_TRUE(bxGetFileProperties(h, &r));
  EXPECT_EQ(r.kind, 21u);
  bxClose(h, nullptr);
  h = memoryStream(data.substr(0, 4000));
  r = newRecord();
  bxGetFileProperties(h, &r);
  EXPECT_NE(r.kind, 21u);
  bxClose(h, nullptr);
}

// Synthetic presentation headers: the suite's own "KTND" header and the
// older "QWND" platform record, then pages and a document record.
std::string presentation(const char* platformTag, const char* documentTag, int pages) {
  std::string bytes;
  auto named = [&](const char* tag, const std::string& body) {
    BYTE length[4] = {BYTE(body.size() >> 24), BYTE(body.size() >> 16), BYTE(body.size() >> 8), BYTE(body.size())};
    bytes += std::string(tag, 4) + std::string(reinterpret_cast<const char*>(length), 4) + body;
  };
  named(platformTag, bytesOf({0, 4, 0, 0}));
  for (int i = 0; i < pages; ++i) named("PMMP", "page");
  named(documentTag, "document body");
  return bytes;
}

struct HeaderCase {
  const char* platform;
  const char* document;
  DWORD kind;
};

class PresentationHeaders : public testing::TestWithParam<HeaderCase> {};

TEST_P(PresentationHeaders, DocumentRecordGivesTheKind) {
  LONG h = memoryStream(presentation(GetParam().platform, GetParam().document, 2));
  bxFileProperties r = newRecord();
  ASSERT_TRUE(bxGetFileProperties(h, &r));
  EXPECT_EQ(r.kind, GetParam().kind);
  EXPECT_EQ(r.kindFlags, 0x410u);
  EXPECT_EQ(r.info[0], 4);                   // format class
  EXPECT_EQ(r.info[4], 1 | 4);               // class known, pages counted
  EXPECT_EQ(r.info[8], 2);                   // pages
  EXPECT_EQ(bxGetPos(h), 0);
  bxClose(h, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Records, PresentationHeaders,
                         testing::Values(HeaderCase{"KTND", "DCDC", 44}, HeaderCase{"QWND", "DCDC", 44},
                                         HeaderCase{"KTND", "DCMS", 29}, HeaderCase{"KTND", "SLSL", 30},
                                         HeaderCase{"KTND", "SLMS", 27}, HeaderCase{"KTND", "SLHM", 31},
                                         HeaderCase{"KTND", "ITEM", 32}, HeaderCase{"KTND", "CUST", 33},
                                         HeaderCase{"KTND", "CSCS", 34}, HeaderCase{"KTND", "GRAF", 35},
                                         HeaderCase{"KTND", "PHTD", 37}, HeaderCase{"KTND", "DCLB", 28}));

class NamedFiles : public testing::Test {
 protected:
  std::string write(const std::string& name, const std::string& bytes) {
    const char* base = std::getenv("QND_TEST_TMP");
    std::filesystem::path path = std::filesystem::path(base ? base : "/tmp") / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return "C:" + path.string();
  }
  DWORD kindOf(const std::string& name, const std::string& bytes, DWORD* flags = nullptr, BOOL* result = nullptr) {
    char path[260];
    std::strncpy(path, write(name, bytes).c_str(), sizeof path - 1);
    path[259] = 0;
    LONG h = bxOpenEx(path, BXF_READ);
    EXPECT_NE(h, -1);
    bxFileProperties r = newRecord();
    BOOL ok = bxGetFileProperties(h, &r);
    bxClose(h, nullptr);
    if (flags) *flags = r.kindFlags;
    if (result) *result = ok;
    return r.kind;
  }
};

TEST_F(NamedFiles, ExtensionsDecideEmptyAndSpreadsheetFiles) {
  BOOL ok = FALSE;
  EXPECT_EQ(kindOf("empty.gif", "", nullptr, &ok), 2u);
  EXPECT_TRUE(ok);
  EXPECT_EQ(kindOf("short.gif", "GI", nullptr, &ok), 0u);
  EXPECT_FALSE(ok);
  DWORD flags = 0;
  EXPECT_EQ(kindOf("sheet.xls", "GIF89a and anything", &flags), 36u);
  EXPECT_EQ(flags, 0x80000u);
  EXPECT_EQ(kindOf("show.qst", presentation("KTND", "DCDC", 0)), 29u);
  EXPECT_EQ(kindOf("show.qsd", presentation("KTND", "DCDC", 0)), 44u);
  EXPECT_EQ(kindOf("pages000.QSZ", bytesOf({0x91, 0xB6, 0x05, 0xAD, 1, 2})), 44u);
}

// Files of no known signature, told by the MCI device of their extension in
// WIN.INI: audio, video, or some other device.
TEST_F(NamedFiles, MciDevicesOfTheExtension) {
  const std::string binary = bytesOf({1, 2, 3, 4, 5, 6, 7, 8});
  DWORD flags = 0;
  EXPECT_EQ(kindOf("clip.wav", binary, &flags), 26u);
  EXPECT_EQ(flags, 0x88088u);
  EXPECT_EQ(kindOf("film.AVI", binary, &flags), 21u);
  EXPECT_EQ(flags, 0x8C002u);
  char path[260];
  std::strncpy(path, write("song.mid", binary).c_str(), sizeof path - 1);
  path[259] = 0;
  LONG h = bxOpenEx(path, BXF_READ);
  bxFileProperties r = newRecord();
  EXPECT_TRUE(bxGetFileProperties(h, &r));
  bxClose(h, nullptr);
  EXPECT_EQ(r.kind, 50u);
  EXPECT_EQ(r.kindFlags, 0x100000u);
  EXPECT_STREQ(reinterpret_cast<const char*>(r.info), "sequencer");
  EXPECT_EQ(kindOf("data.unknownext", binary), 0u);
}

TEST_F(NamedFiles, PhotoCdByExtensionNeedsTheFullHeader) {
  EXPECT_EQ(kindOf("scan.pcd", std::string(2056, '\x01')), 5u);
  EXPECT_EQ(kindOf("small.pcd", std::string(2000, '\x01')), 0u);
}

TEST_F(NamedFiles, CompoundFileStreamsGiveTheKind) {
  std::string windowsPath = write("workbook", "");
  std::filesystem::remove(windowsPath.substr(2));
  bxStorageInfo storage{};
  LONG root = bxOpenStorage(windowsPath.c_str(), STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE, &storage);
  ASSERT_NE(root, -1) << storage.status;
  bxStorageInfo info = storage;
  LONG stream = bxOpenStream(nullptr, "Workbook", STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE, &info);
  ASSERT_NE(stream, -1) << info.status;
  const std::string cells(64, 'c');
  bxLwrite(stream, cells.data(), static_cast<LONG>(cells.size()));
  bxClose(stream, nullptr);
  bxClose(root, nullptr);

  char name[260];
  std::strncpy(name, windowsPath.c_str(), sizeof name - 1);
  name[259] = 0;
  LONG h = bxOpenEx(name, BXF_READ);
  ASSERT_NE(h, -1);
  bxFileProperties r = newRecord();
  EXPECT_TRUE(bxGetFileProperties(h, &r));
  EXPECT_EQ(bxGetPos(h), 0);
  bxClose(h, nullptr);
  EXPECT_EQ(r.kind, 36u);
  EXPECT_EQ(r.kindFlags, 0x20u);
  EXPECT_EQ(r.info[0], 4);  // format class
  EXPECT_EQ(r.info[1], 0);  // sub-version
  EXPECT_EQ(r.info[4], 1);  // class known
}

// Records the header table does not name are skipped by their length, and a
// header found wins over the weaker tests of the bytes that follow.
TEST(FileKinds, PresentationHeaderSkipsUnknownRecordsAndWinsOverWeakTests) {
  std::string file = presentation("KTND", "SLSL", 0);
  std::string unknown = "ZZZZ" + bytesOf({0, 0, 0, 8}) + bytesOf({0, 0, 1, 0xBA, 0, 0, 1, 0xBA});
  std::string data = file.substr(0, 12) + unknown + file.substr(12);
  data.resize(4096, '\0');
  for (size_t at = 1000; at < 4000; at += 200) data.replace(at, 4, bytesOf({0, 0, 1, 0xB3}));
  LONG h = memoryStream(data);
  bxFileProperties r = newRecord();
  EXPECT_TRUE(bxGetFileProperties(h, &r));
  EXPECT_EQ(r.kind, 30u);
  EXPECT_EQ(r.kindFlags, 0x410u);
  bxClose(h, nullptr);
}

TEST(FileKinds, PageIndexOnlyForPresentations) {
  LONG h = memoryStream("GIF89a" + std::string(20, 'x'));
  bxFileProperties r = newRecord();
  r.request = BXFP_PAGE;
  r.pictureIndex = 2;
  EXPECT_FALSE(bxGetFileProperties(h, &r));
  bxClose(h, nullptr);
  h = memoryStream(presentation("KTND", "DCDC", 3));
  r = newRecord();
  r.request = BXFP_PAGE;
  r.pictureIndex = 2;
  EXPECT_TRUE(bxGetFileProperties(h, &r));
  EXPECT_EQ(r.kind, 44u);
  bxClose(h, nullptr);
}

TEST(FileKinds, RefusesABadRecordUntouched) {
  LONG h = memoryStream("GIF89a....");
  bxFileProperties r = newRecord();
  r.size = 567;
  r.kind = 77;
  EXPECT_FALSE(bxGetFileProperties(h, &r));
  EXPECT_EQ(r.kind, 77u);
  r = newRecord();
  EXPECT_FALSE(bxGetFileProperties(-1, &r));
  EXPECT_FALSE(bxGetFileProperties(h, nullptr));
  bxClose(h, nullptr);
}

int hookCalls = 0;
BOOL TestHook(LONG handle, bxFileProperties* record) {
  ++hookCalls;
  EXPECT_TRUE(record->request & BXFP_INHOOK);
  bxSetPos(handle, 2, 0);
  return bxGetFileProperties(handle, record);
}

TEST(FileKinds, HookTakesOverUntilRemoved) {
  bxFileProperties install = newRecord();
  install.request = BXFP_SETHOOK;
  bxFileKindHook hook = &TestHook;
  std::memcpy(install.info, &hook, sizeof hook);
  EXPECT_TRUE(bxGetFileProperties(0, &install));

  LONG h = memoryStream("GIF89a" + std::string(20, 'x'));
  bxFileProperties r = newRecord();
  EXPECT_TRUE(bxGetFileProperties(h, &r));
  EXPECT_EQ(hookCalls, 1);
  EXPECT_EQ(r.request & BXFP_INHOOK, 0u);
  EXPECT_EQ(bxGetPos(h), 0);

  bxFileProperties remove = newRecord();
  remove.request = BXFP_CLEARHOOK;
  EXPECT_TRUE(bxGetFileProperties(0, &remove));
  r = newRecord();
  EXPECT_TRUE(bxGetFileProperties(h, &r));
  EXPECT_EQ(hookCalls, 1);
  EXPECT_EQ(r.kind, 2u);
  bxClose(h, nullptr);
}

}  // namespace
