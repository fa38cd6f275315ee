/*
 * Runs bxGetFileProperties against small files built in memory or on disk and checks kind, flags,
 * info bytes, pictures and the restored stream position. Parameterised suites cover signatures,
 * presentation headers, movies and bare pictures; single tests cover names, compound files, the
 * hook, previews and registered programs. Helpers write pictures and packed blocks through the
 * library's own writers, so several tests check writer and reader together. The MCI tests depend
 * on the WIN.INI entries of the environment, and the association test writes its own registry
 * keys.
 */
#include <platform/ole.h>
#include <platform/registry.h>
#include <qndul50/compress.h>
#include <qndul50/dib.h>
#include <qndul50/filekinds.h>
#include <qndul50/imagefiles.h>
#include <qndul50/storage.h>
#include <qndul50/streams.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Size and version must be set, or the call refuses the record before looking at anything else.
// All other fields start at zero, which means no picture is asked for.
bxFileProperties newRecord() {
  bxFileProperties r{};
  r.size = BXFP_SIZE;
  r.version = BXFP_VERSION;
  return r;
}

// A writable memory stream holding `bytes`, positioned at `at`.
LONG memoryStream(const std::string& bytes, LONG at = 0) {
  // Such a stream carries no file name, so the extension, MCI and association steps stay out of
  // the result. The caller closes it.
  LONG h = bxOpenMemFileEx(nullptr, BXF_READWRITE | BXF_CREATE, 0);
  EXPECT_NE(h, -1);
  if (!bytes.empty()) bxLwrite(h, bytes.data(), static_cast<LONG>(bytes.size()));
  bxSetPos(h, at, 0);
  return h;
}

// `bytes` is a std::string because many cases contain zero bytes; kind 0 stands for a file that is
// not recognised.
struct KindCase {
  const char* label;
  std::string bytes;
  DWORD kind;
  DWORD flags;
};

class Signatures : public testing::TestWithParam<KindCase> {};

TEST_P(Signatures, KindAndFlagsWithThePositionRestored) {
  // Four foreign bytes in front show that detection starts at the caller's position and not at
  // offset 0, and that the same position is restored.
  std::string data = "pad!" + GetParam().bytes;
  LONG h = memoryStream(data, 4);
  bxFileProperties r = newRecord();
  // Without a picture request the return value says no more than whether a kind was found.
  EXPECT_EQ(bxGetFileProperties(h, &r) != 0, GetParam().kind != 0);
  EXPECT_EQ(r.kind, GetParam().kind);
  EXPECT_EQ(r.kindFlags, GetParam().flags);
  EXPECT_EQ(bxGetPos(h), 4);
  bxClose(h, nullptr);
}

// Takes ints so that values above 127 and zeros can be written without casts or an explicit
// length.
std::string bytesOf(std::initializer_list<int> list) {
  std::string s;
  for (int c : list) s += static_cast<char>(c);
  return s;
}

// Fills up with 'x' to an exact size, for tests that look at a fixed offset; a longer head would
// be cut.
std::string padded(std::string head, size_t size) {
  head.resize(size, 'x');
  return head;
}

// Literals with zeros inside give their length explicitly. In the file type case the literal is
// split after \x14, because the "f" of "ftyp" would otherwise be read as another hex digit. The
// pict case has neither extension nor the word "PICT", so it passes on its version bytes at 522
// alone.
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
                    KindCase{"quicktime file type", std::string("\0\0\0\x14" "ftypqt  \0\0\x02\0", 16), 19, 0x5C2},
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
      // Test names may hold only letters, digits and underscores, so the spaces of the labels are
      // replaced.
      std::string name = info.param.label;
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

TEST(FileKinds, MpegScanNeedsAFullRead) {
  std::string data(4096, 'z');
  // Four start codes at 0, 100, 200 and 300 are just enough for a stream without the .mpg
  // extension, and the even offsets suit the scan's step of two.
  for (int i = 0; i < 4; ++i) data.replace(static_cast<size_t>(100 * i), 4, bytesOf({0, 0, 1, 0xBA}));
  LONG h = memoryStream(data);
  bxFileProperties r = newRecord();
  EXPECT_TRUE(bxGetFileProperties(h, &r));
  EXPECT_EQ(r.kind, 21u);
  bxClose(h, nullptr);
  // The same four codes are still there, but 4000 bytes are fewer than the scan demands.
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
    // Record lengths are big-endian, the order in which the header reader takes them.
    BYTE length[4] = {BYTE(body.size() >> 24), BYTE(body.size() >> 16), BYTE(body.size() >> 8), BYTE(body.size())};
    bytes += std::string(tag, 4) + std::string(reinterpret_cast<const char*>(length), 4) + body;
  };
  // A 4 in the second byte and a 0 in the fourth select format class 4, which the tests below
  // expect in info[0].
  named(platformTag, bytesOf({0, 4, 0, 0}));
  // The page bodies hold no bitmap record. That does no harm, as pages are counted without opening
  // them unless a preview is wanted.
  for (int i = 0; i < pages; ++i) named("PMMP", "page");
  named(documentTag, "document body");
  return bytes;
}

// Pairs a platform tag with a document tag; the kind must depend on the document tag alone.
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
  // 0x10 marks a presentation and 0x400 a header found in a plain stream rather than inside a
  // compound file.
  EXPECT_EQ(r.kindFlags, 0x410u);
  EXPECT_EQ(r.info[0], 4);                   // format class
  EXPECT_EQ(r.info[4], 1 | 4);               // class known, pages counted
  EXPECT_EQ(r.info[8], 2);                   // pages
  EXPECT_EQ(bxGetPos(h), 0);
  bxClose(h, nullptr);
}

// The streams have no name, so "DCDC" stays kind 44 here; the .qst extension that turns it into 29
// is tested with NamedFiles.
INSTANTIATE_TEST_SUITE_P(Records, PresentationHeaders,
                         testing::Values(HeaderCase{"KTND", "DCDC", 44}, HeaderCase{"QWND", "DCDC", 44},
                                         HeaderCase{"KTND", "DCMS", 29}, HeaderCase{"KTND", "SLSL", 30},
                                         HeaderCase{"KTND", "SLMS", 27}, HeaderCase{"KTND", "SLHM", 31},
                                         HeaderCase{"KTND", "ITEM", 32}, HeaderCase{"KTND", "CUST", 33},
                                         HeaderCase{"KTND", "CSCS", 34}, HeaderCase{"KTND", "GRAF", 35},
                                         HeaderCase{"KTND", "PHTD", 37}, HeaderCase{"KTND", "DCLB", 28}));

// Gives the tests real files, since the steps that use an extension need a handle with a file name
// behind it.
class NamedFiles : public testing::Test {
 protected:
  std::string write(const std::string& name, const std::string& bytes) {
    const char* base = std::getenv("QND_TEST_TMP");
    std::filesystem::path path = std::filesystem::path(base ? base : "/tmp") / name;
    std::ofstream(path, std::ios::binary) << bytes;
    // The standard library writes to the plain path, while the stream functions get it with a
    // drive letter. Code that needs the plain path again cuts the first two characters off.
    return "C:" + path.string();
  }
  DWORD kindOf(const std::string& name, const std::string& bytes, DWORD* flags = nullptr, BOOL* result = nullptr) {
    char path[260];
    std::strncpy(path, write(name, bytes).c_str(), sizeof path - 1);
    // strncpy writes no terminator when the source fills the buffer.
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
  // Two bytes are too few for the signature tests, and unlike the empty file this one is not
  // judged by its extension.
  EXPECT_EQ(kindOf("short.gif", "GI", nullptr, &ok), 0u);
  EXPECT_FALSE(ok);
  DWORD flags = 0;
  // The GIF signature is found first and then overruled by the extension, flags included.
  EXPECT_EQ(kindOf("sheet.xls", "GIF89a and anything", &flags), 36u);
  EXPECT_EQ(flags, 0x80000u);
  // Identical bytes under two names: only .qst changes the kind, from 44 to 29.
  EXPECT_EQ(kindOf("show.qst", presentation("KTND", "DCDC", 0)), 29u);
  EXPECT_EQ(kindOf("show.qsd", presentation("KTND", "DCDC", 0)), 44u);
  // The name is compared in lower case, so the capital extension still matches "000.qsz".
  EXPECT_EQ(kindOf("pages000.QSZ", bytesOf({0x91, 0xB6, 0x05, 0xAD, 1, 2})), 44u);
}

// Files of no known signature, told by the MCI device of their extension in
// WIN.INI: audio, video, or some other device.
TEST_F(NamedFiles, MciDevicesOfTheExtension) {
  // Low control bytes match no signature and are refused as text, which leaves the decision to the
  // extension's device.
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
  // The device name stays in info because kind 50 has none of the low four flag bits that clear
  // it.
  EXPECT_STREQ(reinterpret_cast<const char*>(r.info), "sequencer");
  // Neither a device nor a program is registered for this extension, so every step fails and the
  // kind remains 0.
  EXPECT_EQ(kindOf("data.unknownext", binary), 0u);
}

TEST_F(NamedFiles, PhotoCdByExtensionNeedsTheFullHeader) {
  // The bytes carry no Photo CD marker; the extension and a length of exactly 2056 are enough.
  EXPECT_EQ(kindOf("scan.pcd", std::string(2056, '\x01')), 5u);
  EXPECT_EQ(kindOf("small.pcd", std::string(2000, '\x01')), 0u);
}

TEST_F(NamedFiles, CompoundFileStreamsGiveTheKind) {
  std::string windowsPath = write("workbook", "");
  // The helper is called for its path. The empty file it made goes away again, so the storage is
  // created from nothing.
  std::filesystem::remove(windowsPath.substr(2));
  bxStorageInfo storage{};
  LONG root = bxOpenStorage(windowsPath.c_str(), STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE, &storage);
  ASSERT_NE(root, -1) << storage.status;
  // A copy is passed on, so the root's own storage record stays as bxOpenStorage filled it.
  bxStorageInfo info = storage;
  LONG stream = bxOpenStream(nullptr, "Workbook", STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE, &info);
  ASSERT_NE(stream, -1) << info.status;
  // 64 bytes are more than the 21 that must be readable before the stream's name is accepted as
  // the kind.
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
  // The file has no extension, so nothing replaces the compound bit, and a stream known by name
  // adds no flags of its own.
  EXPECT_EQ(r.kindFlags, 0x20u);
  EXPECT_EQ(r.info[0], 4);  // format class
  EXPECT_EQ(r.info[1], 0);  // sub-version
  EXPECT_EQ(r.info[4], 1);  // class known
}

// Records the header table does not name are skipped by their length, and a
// header found wins over the weaker tests of the bytes that follow.
TEST(FileKinds, PresentationHeaderSkipsUnknownRecordsAndWinsOverWeakTests) {
  // The first 12 bytes are the platform record: tag, length and a four-byte body. The unknown
  // record goes in right behind it, before the document record.
  std::string file = presentation("KTND", "SLSL", 0);
  std::string unknown = "ZZZZ" + bytesOf({0, 0, 0, 8}) + bytesOf({0, 0, 1, 0xBA, 0, 0, 1, 0xBA});
  std::string data = file.substr(0, 12) + unknown + file.substr(12);
  data.resize(4096, '\0');
  // These codes lie at even offsets in a full 4096 bytes, so the MPEG scan would report kind 21 if
  // it ran before the header was read.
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
  // Index 2 asks for a third page. A GIF has no pages, so the call fails, while the presentation
  // of three pages accepts it.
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
  // The wrong size is refused before the first write, so the 77 put into `kind` must still be
  // there afterwards.
  r.size = 567;
  r.kind = 77;
  EXPECT_FALSE(bxGetFileProperties(h, &r));
  EXPECT_EQ(r.kind, 77u);
  r = newRecord();
  EXPECT_FALSE(bxGetFileProperties(-1, &r));
  EXPECT_FALSE(bxGetFileProperties(h, nullptr));
  bxClose(h, nullptr);
}

// Counts the entries into TestHook, which shows both that the hook ran once and that it no longer
// runs after removal.
int hookCalls = 0;
BOOL TestHook(LONG handle, bxFileProperties* record) {
  ++hookCalls;
  EXPECT_TRUE(record->request & BXFP_INHOOK);
  // Moves the stream on purpose. The test's later position check proves that the guard around the
  // hook puts it back.
  bxSetPos(handle, 2, 0);
  // The request still carries BXFP_INHOOK, so this call goes to the normal detection and does not
  // come back here.
  return bxGetFileProperties(handle, record);
}

TEST(FileKinds, HookTakesOverUntilRemoved) {
  // The hook applies to the whole process, so it has to be removed before the test ends, or the
  // other tests would run through it.
  bxFileProperties install = newRecord();
  install.request = BXFP_SETHOOK;
  bxFileKindHook hook = &TestHook;
  std::memcpy(install.info, &hook, sizeof hook);
  // Handle 0 will do, because hook requests are answered before the handle is used.
  EXPECT_TRUE(bxGetFileProperties(0, &install));

  LONG h = memoryStream("GIF89a" + std::string(20, 'x'));
  bxFileProperties r = newRecord();
  EXPECT_TRUE(bxGetFileProperties(h, &r));
  EXPECT_EQ(hookCalls, 1);
  // The flag is set only around the hook call and must not leak into the caller's record.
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

// The bytes written to a fresh memory stream by `write`.
template <typename Write>
std::string streamBytes(Write write) {
  LONG h = bxOpenMemFileEx(nullptr, BXF_READWRITE | BXF_CREATE, 0);
  write(h);
  // The size is taken after `write` has run. The stream stands at its end then, hence the rewind
  // before reading.
  std::string bytes(static_cast<size_t>(bxGetSize(h)), '\0');
  bxSetPos(h, 0, 0);
  bxLread(h, bytes.data(), static_cast<LONG>(bytes.size()));
  bxClose(h, nullptr);
  return bytes;
}

// A picture of the given size in one of four grey levels.
bxPackedDib greyPicture(LONG bits, LONG width, LONG height, BYTE level) {
  bxPackedDib dib = bxCreateDib(bits, width, height);
  BITMAPINFOHEADER info{};
  bxDibInfo(dib, &info);
  // Fills the whole pixel block with one byte value: a palette index at 8 bits, each colour
  // component at 24 bits. The caller frees the DIB.
  std::memset(bxDibXY(dib, 0, 0), level, info.biSizeImage);
  return dib;
}

std::string bmpFile(LONG width, LONG height) {
  bxPackedDib dib = greyPicture(24, width, height, 0x80);
  std::string bytes = streamBytes([&](LONG h) { bxWriteDIB(h, dib); });
  bxFreeDibBlock(dib);
  return bytes;
}

std::string gifFile(LONG width, LONG height) {
  // GIF stores palette indices, so the source picture has 8 bits per pixel.
  bxPackedDib dib = greyPicture(8, width, height, 1);
  std::string bytes = streamBytes([&](LONG h) {
    bxImageRequest request{};
    request.format = BXIMG_GIF;
    request.dib = dib;
    bxSaveFileImage(h, &request);
  });
  bxFreeDibBlock(dib);
  return bytes;
}

std::string bigEndian32(size_t value) {
  return bytesOf({int(value >> 24) & 0xFF, int(value >> 16) & 0xFF, int(value >> 8) & 0xFF, int(value) & 0xFF});
}

// The length covers the body only, not the eight bytes of tag and length before it.
std::string record(const char* tag, const std::string& body) { return std::string(tag, 4) + bigEndian32(body.size()) + body; }

// The packed variant of a picture record: its body as one implode block.
std::string packedRecord(const char* tag, const std::string& body) {
  // Writing in implode mode produces the block with its header of packed and plain size, the form
  // ReadPacked expects. The caller passes the packed tag, "DZBM" or "DZPV".
  std::string block = streamBytes([&](LONG h) {
    bxFileCompressed(h, BX_COMPRESS_IMPLODE);
    bxHwrite(h, body.data(), static_cast<LONG>(body.size()));
    bxFileCompressed(h, BX_COMPRESS_NONE);
  });
  return record(tag, block);
}

// Puts the given page records between a class 4 platform record and the document record that ends
// the reader's search.
std::string header(const std::string& pages) {
  return record("KTND", bytesOf({0, 4, 0, 0})) + pages + record("DCDC", "document body");
}

// Locks the handle just long enough to read the header; the memory stays with the caller, who
// still has to free it.
LONG widthOf(HGLOBAL preview) {
  BITMAPINFOHEADER info{};
  bxDibInfo(GlobalLock(preview), &info);
  GlobalUnlock(preview);
  return info.biWidth;
}

// Builds a movie of 128 header bytes followed by its frames, with numbers stored low byte first.
// Each frame is 22 bytes long, as its own first field says.
std::string movieHeader(WORD magic, WORD frames, WORD width, WORD height) {
  std::string bytes(128, '\0');
  auto put = [&](size_t at, DWORD value, int n) {
    for (int i = 0; i < n; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
  };
  put(4, magic, 2), put(6, frames, 2), put(8, width, 2), put(10, height, 2), put(12, 8, 2), put(16, 40, 4);
  // Frames of one black sub-chunk each.
  for (int i = 0; i < frames; ++i) bytes += bytesOf({22, 0, 0, 0, 0xFA, 0xF1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6, 0, 0, 0, 13, 0});
  return bytes;
}

// A 40-byte info header and 8-bit pixels without a file header.
std::string bareDib() {
  bxPackedDib dib = greyPicture(8, 4, 4, 2);
  BITMAPINFOHEADER info{};
  bxDibInfo(dib, &info);
  // Header, palette and pixels lie in one block, so a single copy of their summed sizes gives the
  // bare picture.
  size_t size = info.biSize + static_cast<size_t>(bxPaletteSize(dib)) + info.biSizeImage;
  std::string bytes(static_cast<const char*>(dib), size);
  bxFreeDibBlock(dib);
  return bytes;
}

class MovieAndPictureKinds : public testing::TestWithParam<KindCase> {};

// What the movie loader and the picture readers recognise after the
// signatures, with the caller's stream position kept.
TEST_P(MovieAndPictureKinds, KindAndFlagsWithThePositionRestored) {
  std::string data = "pad!" + GetParam().bytes;
  LONG h = memoryStream(data, 4);
  bxFileProperties r = newRecord();
  EXPECT_EQ(bxGetFileProperties(h, &r) != 0, GetParam().kind != 0);
  EXPECT_EQ(r.kind, GetParam().kind);
  EXPECT_EQ(r.kindFlags, GetParam().flags);
  EXPECT_EQ(bxGetPos(h), 4);
  bxClose(h, nullptr);
}

// A movie of one frame is expected to stay unknown. The bare DIB gets 0x20041 from the picture
// readers, where a file beginning with "BM" gets 0x41.
INSTANTIATE_TEST_SUITE_P(
    Readers, MovieAndPictureKinds,
    testing::Values(KindCase{"flc", movieHeader(0xAF12, 2, 16, 8), 16, 0x444},
                    KindCase{"fli", movieHeader(0xAF11, 3, 320, 200), 16, 0x444},
                    KindCase{"one frame movie", movieHeader(0xAF12, 1, 16, 8), 0, 0},
                    KindCase{"bare dib", bareDib(), 1, 0x20041}),
    [](const auto& info) {
      std::string name = info.param.label;
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

TEST(PictureKinds, TheReaderFillsTheDescriptionAndFormat) {
  LONG h = memoryStream("pad!" + gifFile(12, 7), 4);
  bxFileProperties r = newRecord();
  ASSERT_TRUE(bxGetFileProperties(h, &r));
  EXPECT_EQ(r.kind, 2u);
  // Nothing was asked for, so no picture is handed out even though the reader ran to fill the
  // description.
  EXPECT_EQ(r.preview, HGLOBAL{0});
  BITMAPINFOHEADER info{};
  std::memcpy(&info, r.info, sizeof info);
  EXPECT_EQ(info.biSize, 40u);
  EXPECT_EQ(info.biWidth, 12);
  EXPECT_EQ(info.biHeight, 7);
  // The format follows directly behind the 40 bytes of the bitmap header.
  EXPECT_EQ(r.info[40], 2);  // the reader's format
  EXPECT_EQ(bxGetPos(h), 4);
  bxClose(h, nullptr);
}

TEST(PictureKinds, APictureRequestHandsThePictureOver) {
  LONG h = memoryStream(bmpFile(30, 20));
  bxFileProperties r = newRecord();
  // A picture request is not fitted to a rectangle, so the full width of 30 comes back. The test
  // then owns the memory and frees it.
  r.request = BXFP_PICTURE;
  ASSERT_TRUE(bxGetFileProperties(h, &r));
  EXPECT_EQ(r.kind, 1u);
  ASSERT_NE(r.preview, HGLOBAL{0});
  EXPECT_EQ(widthOf(r.preview), 30);
  GlobalFree(r.preview);
  EXPECT_EQ(bxGetPos(h), 0);
  bxClose(h, nullptr);
}

// A preview larger than the target is scaled into it with its proportions.
TEST(PictureKinds, FittedPreviewKeepsTheProportions) {
  LONG h = memoryStream(bmpFile(40, 20));
  bxFileProperties r = newRecord();
  r.request = BXFP_PREVIEW | BXFP_FIT;
  // The picture is twice as wide as high, so the width fills the box at 10 and the height follows
  // with 5.
  r.target = RECT{0, 0, 10, 10};
  ASSERT_TRUE(bxGetFileProperties(h, &r));
  ASSERT_NE(r.preview, HGLOBAL{0});
  BITMAPINFOHEADER info{};
  bxDibInfo(GlobalLock(r.preview), &info);
  GlobalUnlock(r.preview);
  EXPECT_EQ(info.biWidth, 10);
  EXPECT_EQ(info.biHeight, 5);
  GlobalFree(r.preview);
  bxClose(h, nullptr);
}

TEST(PictureKinds, NoPictureMeansFalseWithTheKindKept) {
  // Two letters are enough for the signature, but the picture reader finds no bitmap behind them,
  // so the kind stays while the call fails.
  LONG h = memoryStream("BM" + std::string(60, 'x'));
  bxFileProperties r = newRecord();
  r.request = BXFP_PICTURE;
  EXPECT_FALSE(bxGetFileProperties(h, &r));
  EXPECT_EQ(r.kind, 1u);
  EXPECT_EQ(r.preview, HGLOBAL{0});
  bxClose(h, nullptr);
  h = memoryStream("Plain words");
  r = newRecord();
  r.request = BXFP_PICTURE;
  EXPECT_TRUE(bxGetFileProperties(h, &r));  // text counts as an answer
  EXPECT_EQ(r.kind, 49u);
  bxClose(h, nullptr);
}

// Previews of a presentation: a page's "DBPV" record, the "DBBM" record
// inside a page record, plain or packed; pages are counted from 0.
TEST(PresentationPreviews, TheAskedPageGivesItsPicture) {
  // The widths 8, 12 and 16 identify the pages, which the loop checks as 8 + 4 * page. The second
  // page hides its bitmap behind an unknown record that must be skipped first.
  std::string pages = record("DBPV", bmpFile(8, 8)) +
                      record("PMMP", record("ZZQQ", "ab") + packedRecord("DZBM", bmpFile(12, 6)) + "END ") +
                      packedRecord("DZPV", bmpFile(16, 4));
  std::string file = header(pages);
  for (DWORD page : {0u, 1u, 2u}) {
    LONG h = memoryStream(file);
    bxFileProperties r = newRecord();
    r.request = BXFP_PREVIEW | BXFP_PAGE;
    r.pictureIndex = page;
    ASSERT_TRUE(bxGetFileProperties(h, &r)) << page;
    EXPECT_EQ(r.kind, 44u);
    // All three pages are counted whichever one is asked for, because reading goes on after the
    // preview.
    EXPECT_EQ(r.info[8], 3);  // every page counted
    EXPECT_EQ(r.pictureIndex, page);
    ASSERT_NE(r.preview, HGLOBAL{0});
    EXPECT_EQ(widthOf(r.preview), LONG(8 + 4 * page));
    GlobalFree(r.preview);
    EXPECT_EQ(bxGetPos(h), 0);
    bxClose(h, nullptr);
  }
}

TEST(PresentationPreviews, WithoutAPageIndexTheFirstPageIsTakenAndFitted) {
  LONG h = memoryStream(header(record("DBPV", bmpFile(40, 10)) + record("DBPV", bmpFile(8, 8))));
  bxFileProperties r = newRecord();
  r.request = BXFP_PREVIEW | BXFP_FIT;
  // Without BXFP_PAGE this index is ignored and set back to 0. The two pictures differ in width,
  // so taking the second one would show.
  r.pictureIndex = 1;
  // The box is 20 by 20 wherever it lies, so the 40 by 10 picture shrinks to 20 by 5.
  r.target = RECT{5, 5, 25, 25};
  ASSERT_TRUE(bxGetFileProperties(h, &r));
  EXPECT_EQ(r.pictureIndex, 0u);
  ASSERT_NE(r.preview, HGLOBAL{0});
  EXPECT_EQ(widthOf(r.preview), 20);
  GlobalFree(r.preview);
  bxClose(h, nullptr);
}

TEST(PresentationPreviews, AMissingOrDamagedPreviewGivesFalse) {
  // Three ways to fail: a page without a bitmap record, a plain body that is no picture, and a
  // packed body that unpacks correctly but is no picture either. The kind must survive each of
  // them.
  for (const std::string& pages : {record("PMMP", "no picture here"), record("DBPV", "BM damaged"),
                                   record("PMMP", packedRecord("DZBM", "not a picture") + "END ")}) {
    LONG h = memoryStream(header(pages));
    bxFileProperties r = newRecord();
    r.request = BXFP_PREVIEW;
    EXPECT_FALSE(bxGetFileProperties(h, &r));
    EXPECT_EQ(r.kind, 44u);
    EXPECT_EQ(r.preview, HGLOBAL{0});
    EXPECT_EQ(bxGetPos(h), 0);
    bxClose(h, nullptr);
  }
}

// Files no signature or text test recognises, opened by a program that the
// registered file types name.
TEST_F(NamedFiles, AssociatedProgramGivesKind51) {
  ASSERT_EQ(RegSetValueA(HKEY_CLASSES_ROOT, ".zzq", REG_SZ, "Zzq.Document", 0), ERROR_SUCCESS);
  // The open command is reached in two steps, from the extension to its type name and from there
  // to the command. The first command is quoted and contains a space, the second is not quoted.
  ASSERT_EQ(RegSetValueA(HKEY_CLASSES_ROOT, "Zzq.Document\\shell\\open\\command", REG_SZ,
                         "\"C:\\Program Files\\Zzq\\zzq.exe\" \"%1\"", 0),
            ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueA(HKEY_CLASSES_ROOT, ".zzr", REG_SZ, "Zzr.Document", 0), ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueA(HKEY_CLASSES_ROOT, "Zzr.Document\\shell\\open\\command", REG_SZ, "C:\\bin\\zzr.exe %1", 0),
            ERROR_SUCCESS);
  // Neither a signature nor the text test takes these bytes, so the search gets as far as the
  // registered program.
  const std::string binary = bytesOf({1, 2, 3, 4, 5, 6, 7, 8});
  char path[260];
  std::strncpy(path, write("data.zzq", binary).c_str(), sizeof path - 1);
  path[259] = 0;
  LONG h = bxOpenEx(path, BXF_READ);
  bxFileProperties r = newRecord();
  EXPECT_TRUE(bxGetFileProperties(h, &r));
  bxClose(h, nullptr);
  EXPECT_EQ(r.kind, 51u);
  EXPECT_EQ(r.kindFlags, 0x200000u);
  // Only the program's path is kept; the quotes and the "%1" argument are gone.
  EXPECT_STREQ(reinterpret_cast<const char*>(r.info), "C:\\Program Files\\Zzq\\zzq.exe");
  DWORD flags = 0;
  EXPECT_EQ(kindOf("other.zzr", binary, &flags), 51u);
  // Text is tested before the association, so a registered extension does not turn readable words
  // into kind 51.
  EXPECT_EQ(kindOf("notes.zzq", "Just some words"), 49u);
  EXPECT_EQ(kindOf("data.zzs", binary), 0u);
}

}  // namespace
