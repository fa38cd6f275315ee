// Saving presentations: the option word, the header and string forms the
// options choose, and the round trip W(R(W(x))) == W(x) over assembled
// presentations, compressed and plain.
#include <qndul50/memory.h>

#include <cstring>
#include <memory>
#include <string>

#include <platform/display.h>
#include <platform/memory.h>
#include <platform/user.h>
#include <qndul50/dib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "load_fixture.h"
#include "loader/flburst.h"
#include "services/services.h"
#include "spsave/save_document.h"
#include "spsave/save_options.h"

namespace save_test {

struct PresentationDeleter {
  void operator()(qxPresentation* p) const { objDisposePresentation(p); }
};
using PresentationPtr = std::unique_ptr<qxPresentation, PresentationDeleter>;

constexpr DWORD kPinnedTime = 0x5F000000;
DWORD PinnedClock() { return kPinnedTime; }

struct OptionCase {
  DWORD word;
  LONG kind;
  DWORD expected;
  LONG pictureCode;
};

TEST(SaveOptions, ForcedCombinationsAndPictureCodes) {
  using namespace save_option;
  const OptionCase cases[] = {
      {kCompress, 1, kCompress, picture_code::kJpegClass3},
      {kPlayerExport, 1, kPlayerExport, picture_code::kJpegClass2},
      {kCompress | kPlayerExport, 1, kCompress | kPlayerExport, picture_code::kJpegClass2},
      {kCompress | kPreviousVersion, 1, kCompress | kPreviousVersion, picture_code::kNone},
      {kCompress | kEmbedFonts | kPlayerFormat, 1, kPlayerFormat | kTextAsBitmaps | kTextureBitmaps | kPreviousVersion,
       picture_code::kNone},
      {kPlayerProgram, 1, kPlayerProgram | kCompress | kEmbedResources | kPlayerExport, picture_code::kNone},
      {kPlayerProgram | kPlayerFormat, 1,
       kPlayerProgram | kPlayerFormat | kTextAsBitmaps | kTextureBitmaps | kPreviousVersion, picture_code::kNone},
      {kCompress, 7, kPlayerFormat | kTextAsBitmaps | kTextureBitmaps | kPreviousVersion, picture_code::kJpegClass3},
      {1u << 5 | 1u << 14, 1, 1u << 5 | 1u << 14, picture_code::kNone},
  };
  for (const OptionCase& c : cases) {
    const spSaveOptions options = spDecodeSaveOptions(c.word, c.kind);
    EXPECT_EQ(options.word, c.expected) << std::hex << c.word << " kind " << c.kind;
    EXPECT_EQ(options.pictureCode, c.pictureCode) << std::hex << c.word;
  }
  EXPECT_EQ(spPictureCodeClass(picture_code::kJpegClass3), 3);
  EXPECT_EQ(spPictureCodeClass(picture_code::kJpegClass2), 2);
  EXPECT_EQ(spPictureCodeClass(picture_code::kNone), 0);
}

class Save : public LoadTest {
 protected:
  void SetUp() override {
    LoadTest::SetUp();
    spSetSaveClock(PinnedClock);
  }
  void TearDown() override {
    spSetSaveClock(nullptr);
    LoadTest::TearDown();
  }

  PresentationPtr load(const std::string& text) {
    qxPresentation* p = nullptr;
    EXPECT_EQ(loadPresentation(text, &p), 0) << text;
    return PresentationPtr(p);
  }
  PresentationPtr loadBytes(const Bytes& bytes) {
    MemStream stream(bytes);
    qxPresentation* p = nullptr;
    EXPECT_EQ(spLoadPresentationFile(stream.handle(), "", "", spTag("DCDC"), &p), 0) << qsd::Dump(bytes);
    return PresentationPtr(p);
  }
  // The bytes of a whole-presentation save with the options.
  Bytes save(qxPresentation* p, DWORD options, LONG expected = 0) {
    MemStream stream;
    EXPECT_EQ(spSaveDocument(p, stream.handle(), options, nullptr, 0, save_content::kPresentation), expected);
    return stream.bytes();
  }
};

constexpr const char* kTalk =
    "KTND{LO 0x40000} DCDC{STNM \"Talk\" reDR 0 0 0x78000 0xA0000 BLCN 1 SHFT 3 BYS2 7 "
    "CLC1 0x1000 0x2000 0x3000 "
    "SLSL{SHID 1 STNM \"Opening\" LOTM 5000 NCDT 3 LOP1 1 LOP2 2 NCTI 500 STHB \"before\" "
    "ITIT{SHTY 1 reDR 0x10000 0x20000 0x30000 0x48000 ATIT{CLFF 0xFF00 0x8000 0x4000 BYFP 1 SHSW 3} "
    "EVIT{SHAC 9 STAF \"http\" STAP \"http://example.org/\" STAD \"\"} STIN \"note\"} "
    "ITIT{SHTY 2 reDR 0x40000 0x40000 0x50000 0x60000 SHMI 100 SHTI 900 SHTO 20000 SHMO 30000} "
    "PAWS{STPN \"cue\" SHMI 1 LOTM 300 SHWH 1 BLBR 0}} "
    "SLSL{SHID 2 STNM \"Closing\" SHSS 1 ITIT{SHTY 3 reDR 0 0 0x8000 0x8000}}} END";

TEST_F(Save, WritingWhatWasReadWritesTheSameBytes) {
  for (DWORD options : {0u, save_option::kCompress}) {
    auto p = load(kTalk);
    ASSERT_NE(p, nullptr);
    const Bytes first = save(p.get(), options);
    auto again = loadBytes(first);
    ASSERT_NE(again, nullptr);
    const Bytes second = save(again.get(), options);
    EXPECT_EQ(qsd::Dump(second), qsd::Dump(first)) << "options " << options;
    EXPECT_EQ(second, first);
  }
}

// The file of a fixed presentation saved at a pinned time, reviewed with
// qsddump; QND_UPDATE_GOLDEN=1 rewrites it after a deliberate change.
TEST_F(Save, AFixedPresentationMatchesItsGoldenFile) {
  auto p = load(kTalk);
  ASSERT_NE(p, nullptr);
  const Bytes bytes = save(p.get(), 0);
  const std::string path = std::string(QND_ENGINE_TEST_DATA) + "/save/talk.qsd";
  if (std::getenv("QND_UPDATE_GOLDEN") != nullptr)
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  std::ifstream in(path, std::ios::binary);
  const Bytes golden((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(golden.empty()) << path;
  EXPECT_EQ(qsd::Dump(bytes), qsd::Dump(golden));
}

TEST_F(Save, TheHeaderFollowsThePlayerSwitches) {
  auto p = load(kTalk);
  ASSERT_NE(p, nullptr);
  const Bytes plain = save(p.get(), 0);
  ASSERT_GE(plain.size(), 20u);
  EXPECT_EQ(std::string(plain.begin(), plain.begin() + 4), "KTND");
  EXPECT_EQ(std::string(plain.begin() + 12, plain.begin() + 16), "LOTS");
  EXPECT_EQ((Bytes(plain.begin() + 16, plain.begin() + 20)), (Bytes{0x5F, 0, 0, 0})) << "the pinned clock";
  const Bytes player = save(p.get(), save_option::kPlayerFormat);
  EXPECT_EQ(std::string(player.begin(), player.begin() + 4), "DCDC") << "no header and no save time";
  const Bytes exported = save(p.get(), save_option::kPlayerExport);
  EXPECT_EQ(std::string(exported.begin(), exported.begin() + 4), "KTCD");
  const Bytes previous = save(p.get(), save_option::kPlayerExport | save_option::kPreviousVersion);
  EXPECT_EQ(std::string(previous.begin(), previous.begin() + 4), "KTND");
}

TEST_F(Save, LongNamesAreCountedOrCutByFormat) {
  const std::string name(300, 'n');
  auto p = load(kTalk);
  ASSERT_NE(p, nullptr);
  bxDisposPtr(p->firstSlide->buffers[1]);
  p->firstSlide->buffers[1] = bxNewPtrN(static_cast<LONG>(name.size() + 1));
  std::memcpy(p->firstSlide->buffers[1], name.c_str(), name.size() + 1);
  const std::string current = qsd::Dump(save(p.get(), 0));
  EXPECT_NE(current.find("NSHB \"" + name + "\""), std::string::npos) << current;
  const std::string player = qsd::Dump(save(p.get(), save_option::kPreviousVersion));
  EXPECT_NE(player.find("STHB \"" + name.substr(0, 255) + "\""), std::string::npos) << player;
}

TEST_F(Save, MagnificationIsStoredAndKept) {
  auto p = load(
      "KTND{LO 0x40000} DCDC{STNM \"Big\" reDR 0 0 0x78000 0xA0000 DOMG 2.0 "
      "SLSL{SHID 1 ITIT{SHTY 1 reDR 0x10000 0x20000 0x30000 0x48000}}} END");
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->scale.scaleX, 0x20000);
  const qxScaleRecord before = p->scale;
  const RECT frame = p->firstSlide->firstItem->frame.unscaled;
  const Bytes bytes = save(p.get(), 0);
  EXPECT_EQ(p->scale.scaleX, before.scaleX);
  EXPECT_EQ(p->firstSlide->firstItem->frame.unscaled.right, frame.right) << "the items are put back";
  EXPECT_NE(qsd::Dump(bytes).find("DOMG 2"), std::string::npos) << qsd::Dump(bytes);
  auto again = loadBytes(bytes);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->scale.scaleX, 0x20000);
  EXPECT_EQ(save(again.get(), 0), bytes);
}

// A picture resource of the presentation holding a DIB of the depth with a
// pattern of colours, shown by the next picture item of the first slide.
qxPicture* AddPicture(qxPresentation* p, LONG bits, const char* name) {
  auto* picture = reinterpret_cast<qxPicture*>(objNewResource(type_code::kPicture));
  bxPackedDib dib = bxCreateDib(bits, 16, 12);
  for (LONG y = 0; y < 12; ++y) {
    BYTE* row = bxDibXY(dib, 0, y);
    for (LONG x = 0; x < 16 * bits / 8; ++x) row[x] = static_cast<BYTE>(x * 16 + y * 8);
  }
  picture->dib = GlobalHandle(dib);
  GlobalUnlock(picture->dib);
  picture->embedded = 1;
  picture->state.kind = media_kind::kDib;
  picture->frame = RECT{0, 0, 16, 12};
  std::snprintf(picture->name, sizeof picture->name, "%s", name);
  objAddResource(p, &picture->head);
  for (qxItem* item = p->firstSlide->firstItem; item != nullptr; item = item->next) {
    if ((item->type & 0xFF) != item_kind::kPicture || item->style->picture != nullptr) continue;
    item->style->picture = &picture->head;
    break;
  }
  return picture;
}

// The payload of the first record whose tag begins with `family`.
Bytes PayloadOf(const Bytes& file, const std::string& family) {
  for (size_t i = 0; i + 8 <= file.size(); ++i) {
    if (std::string(file.begin() + i, file.begin() + i + 2) != family) continue;
    const size_t length = size_t{file[i + 4]} << 24 | size_t{file[i + 5]} << 16 | size_t{file[i + 6]} << 8 | file[i + 7];
    if (i + 8 + length > file.size()) continue;
    return Bytes(file.begin() + i + 8, file.begin() + i + 8 + length);
  }
  return {};
}

// The top-level records of a file, as their tags and names.
std::vector<std::string> TopLevel(const Bytes& file) {
  std::vector<std::string> out;
  for (size_t i = 0; i + 4 <= file.size();) {
    const std::string tag(file.begin() + i, file.begin() + i + 4);
    if (tag == "END " || i + 8 > file.size()) {
      out.push_back(tag);
      i += 4;
      continue;
    }
    if (tag == "LOTS") {
      out.push_back(tag);
      i += 8;
      continue;
    }
    const size_t length = size_t{file[i + 4]} << 24 | size_t{file[i + 5]} << 16 | size_t{file[i + 6]} << 8 | file[i + 7];
    out.push_back(tag);
    i += 8 + length;
  }
  return out;
}

std::string TagsOf(const Bytes& file) { return qsd::Dump(file); }

constexpr const char* kPictures =
    "KTND{LO 0x40000} DCDC{STNM \"Album\" reDR 0 0 0x78000 0xA0000 "
    "SLSL{SHID 1 STNM \"Photos\" ITIT{SHTY 9 reDR 0 0 0x20000 0x18000} ITIT{SHTY 9 reDR 0x20000 0 0x40000 0x18000}}} END";

TEST_F(Save, PicturesGoOutByDepthAndSwitches) {
  auto p = load(kPictures);
  ASSERT_NE(p, nullptr);
  AddPicture(p.get(), 8, "flat");
  AddPicture(p.get(), 24, "deep");
  const std::string plain = TagsOf(save(p.get(), 0));
  EXPECT_NE(plain.find("DBPX"), std::string::npos);
  EXPECT_EQ(plain.find("DZPX"), std::string::npos);
  const Bytes compressed = save(p.get(), save_option::kCompress);
  const std::string packed = TagsOf(compressed);
  EXPECT_NE(packed.find("DZPX"), std::string::npos) << "an 8-bit picture is imploded";
  EXPECT_NE(packed.find("DJPX"), std::string::npos) << "a 24-bit one is codec data";
  const std::string previous = TagsOf(save(p.get(), save_option::kCompress | save_option::kPreviousVersion));
  EXPECT_EQ(previous.find("DJPX"), std::string::npos) << "the previous version keeps DIBs";
  EXPECT_NE(TagsOf(save(p.get(), save_option::kPlayerExport)).find("DJPX"), std::string::npos);

  // The codec data is a JPEG file of the picture's size that djpeg reads.
  const Bytes jpeg = PayloadOf(compressed, "DJ");
  ASSERT_GT(jpeg.size(), 4u);
  EXPECT_EQ(jpeg[0], 0xFF);
  EXPECT_EQ(jpeg[1], 0xD8);
  if (std::system("command -v djpeg >/dev/null 2>&1") != 0) {
    const char* ci = std::getenv("CI");
    if (ci != nullptr && std::string(ci) == "true") FAIL() << "djpeg is missing";
    GTEST_SKIP() << "no djpeg";
  }
  const std::string base = "/tmp/save_test_" + std::to_string(getpid());
  std::ofstream(base + ".jpg", std::ios::binary).write(reinterpret_cast<const char*>(jpeg.data()), jpeg.size());
  ASSERT_EQ(std::system(("djpeg -pnm -outfile " + base + ".ppm " + base + ".jpg").c_str()), 0);
  std::ifstream ppm(base + ".ppm");
  std::string magic, width, height;
  ppm >> magic >> width >> height;
  EXPECT_EQ(magic + " " + width + " " + height, "P6 16 12");
  std::remove((base + ".jpg").c_str());
  std::remove((base + ".ppm").c_str());
}

TEST_F(Save, PicturesReopenAsTheyWereWritten) {
  for (DWORD options : {0u, save_option::kCompress}) {
    auto p = load(kPictures);
    ASSERT_NE(p, nullptr);
    AddPicture(p.get(), 8, "flat");
    AddPicture(p.get(), 4, "few");
    const Bytes first = save(p.get(), options);
    auto again = loadBytes(first);
    ASSERT_NE(again, nullptr);
    const Bytes second = save(again.get(), options);
    EXPECT_EQ(qsd::Dump(PayloadOf(second, options != 0 ? "DZ" : "DB")), qsd::Dump(PayloadOf(first, options != 0 ? "DZ" : "DB")));
    EXPECT_EQ(qsd::Dump(second), qsd::Dump(first)) << "options " << options;
  }
}

// A presentation saved into a file and read back from it keeps its stored
// picture data: codec data and imploded DIBs reopen byte for byte.
TEST_F(Save, StoredPictureDataReopensByteForByte) {
  auto p = load(kPictures);
  ASSERT_NE(p, nullptr);
  AddPicture(p.get(), 8, "flat");
  AddPicture(p.get(), 24, "deep");
  char folder[] = "/tmp/save_pictures_XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  auto saveTo = [&](qxPresentation* presentation, const std::string& path) {
    LONG file = -1;
    EXPECT_EQ(spOpenForWrite(path.c_str(), &file), 0);
    EXPECT_EQ(spSaveDocument(presentation, file, save_option::kCompress, nullptr, 0, save_content::kPresentation), 0);
    bxClose(file, nullptr);
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  const std::string first = std::string(folder) + "/first.qsd";
  const Bytes written = saveTo(p.get(), first);
  ASSERT_NE(qsd::Dump(written).find("DJPX"), std::string::npos);
  LONG file = -1;
  ASSERT_EQ(spOpenForRead(first.c_str(), &file), 0);
  qxPresentation* reopened = nullptr;
  ASSERT_EQ(spLoadPresentationFile(file, first.c_str(), "", spTag("DCDC"), &reopened), 0);
  PresentationPtr again(reopened);
  const Bytes rewritten = saveTo(again.get(), std::string(folder) + "/second.qsd");
  EXPECT_EQ(qsd::Dump(rewritten), qsd::Dump(written));
  again.reset();
  bxClose(file, nullptr);
  std::filesystem::remove_all(folder);
}

// Sounds with their embedded data and MCI scripts with their command lists,
// and the items that play them.
TEST_F(Save, SoundsAndScriptsGoOutWithTheirItems) {
  auto p = load(
      "KTND{LO 0x40000} DCDC{STNM \"Sounds\" reDR 0 0 0x78000 0xA0000 "
      "SLSL{SHID 1 STNM \"Noisy\" SNSS{SHID 1 SHSI 1 BLBS 1 LOVL 0x8000} SNSS{SHID 2 SHIM 1 SHSI 1 SHEV 0}}} "
      "SSDS{NCTY 522 STNM \"Chime\" SHSI 1 BLEM 1 HAMK <00 00 00 00 00 00 00 05 00 00 00 09 03 63 75 65 "
      "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00> "
      "HASS <52 49 46 46 24 00 00 00 57 41 56 45> BLNA 0} "
      "MCID{STNM \"Disc\" SHMI 1 MLTI{STCL \"play cdaudio\" STCL \"stop cdaudio\"} MLTO{STCL \"close cdaudio\"}} END");
  ASSERT_NE(p, nullptr);
  const Bytes first = save(p.get(), 0);
  const std::string dump = qsd::Dump(first);
  EXPECT_EQ(TopLevel(first), (std::vector<std::string>{"KTND", "LOTS", "DCDC", "SSDS", "MCID", "DIST", "END "})) << dump;
  EXPECT_NE(dump.find("HASS <52 49 46 46 24 00 00 00 57 41 56 45>"), std::string::npos) << dump;
  EXPECT_NE(dump.find("STCL \"stop cdaudio\""), std::string::npos);
  EXPECT_NE(dump.find("SHIM 1"), std::string::npos) << "the MCI item";
  auto again = loadBytes(first);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(qsd::Dump(save(again.get(), 0)), dump);
}

constexpr const char* kMastered =
    "KTND{LO 0x40000} DCDC{STNM \"Deck\" reDR 0 0 0x78000 0xA0000 "
    "SLSL{SHID 1 STNM \"One\" SHMI 1 ITIT{SHTY 9 reDR 0 0 0x20000 0x18000}} "
    "SLSL{SHID 2 STNM \"Two\" SHMI 2 ITIT{SHTY 9 reDR 0 0 0x20000 0x18000}}} "
    "SLMS{SHID 1 STNM \"Plain\" ITIT{SHTY 1 reDR 0 0 0x8000 0x8000}} "
    "SLMS{SHID 2 STNM \"Fancy\" ITIT{SHTY 2 reDR 0 0 0x8000 0x8000}} "
    "SLHM{SHID 3 STNM \"Handout\" SHMI 1 ITIT{SHTY 3 reDR 0 0 0x8000 0x8000}} END";

TEST_F(Save, SlidesTakeOnlyTheMastersAndPicturesTheyUse) {
  auto p = load(kMastered);
  ASSERT_NE(p, nullptr);
  AddPicture(p.get(), 8, "first");
  qxPicture* second = AddPicture(p.get(), 8, "unused");
  qxItem* onSecond = p->firstSlide->next->firstItem;
  onSecond->style->picture = &second->head;
  MemStream stream;
  qxObject* slides[] = {reinterpret_cast<qxObject*>(p->firstSlide->next)};
  ASSERT_EQ(spSaveDocument(p.get(), stream.handle(), 0, slides, 1, save_content::kSlides), 0);
  const std::string dump = qsd::Dump(stream.bytes());
  EXPECT_EQ(TopLevel(stream.bytes()), (std::vector<std::string>{"KTND", "LOTS", "SLSL", "SLMS", "PHDP", "END "})) << dump;
  EXPECT_NE(dump.find("\"Fancy\""), std::string::npos);
  EXPECT_EQ(dump.find("\"Plain\""), std::string::npos);
  EXPECT_NE(dump.find("\"unused\""), std::string::npos) << "the picture of the saved slide";
  EXPECT_EQ(dump.find("\"first\""), std::string::npos);

  // A whole presentation keeps every resource, used or not, and its print masters.
  const Bytes whole = save(p.get(), 0);
  EXPECT_EQ(TopLevel(whole), (std::vector<std::string>{"KTND", "LOTS", "DCDC", "SLMS", "SLMS", "PHDP", "PHDP", "SLHM",
                                                        "DIST", "END "}));
}

TEST_F(Save, PrintMastersAreWrittenWithTheirMasters) {
  auto p = load(kMastered);
  ASSERT_NE(p, nullptr);
  ASSERT_NE(p->firstPrintMaster, nullptr);
  p->firstPrintMaster->master = p->firstMaster;
  MemStream stream;
  qxObject* pages[] = {reinterpret_cast<qxObject*>(p->firstPrintMaster)};
  ASSERT_EQ(spSaveDocument(p.get(), stream.handle(), 0, pages, 1, save_content::kPrintMasters), 0);
  EXPECT_EQ(TopLevel(stream.bytes()), (std::vector<std::string>{"KTND", "LOTS", "SLMS", "SLHM", "END "}))
      << qsd::Dump(stream.bytes());
  const std::string dump = qsd::Dump(stream.bytes());
  EXPECT_NE(dump.find("\"Handout\""), std::string::npos);
  EXPECT_NE(dump.find("\"Plain\""), std::string::npos);
}

TEST_F(Save, SeparateMastersLeaveAReferenceAndAFileEach) {
  auto p = load(kMastered);
  ASSERT_NE(p, nullptr);
  char folder[] = "/tmp/save_masters_XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string path = std::string(folder) + "/Deck.qsd";
  LONG file = -1;
  ASSERT_EQ(spOpenForWrite(path.c_str(), &file), 0);
  ASSERT_EQ(spSaveDocument(p.get(), file, save_option::kSeparateMasters, nullptr, 0, save_content::kPresentation), 0);
  bxClose(file, nullptr);
  std::ifstream in(path, std::ios::binary);
  const Bytes main((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string dump = qsd::Dump(main);
  EXPECT_NE(dump.find("SLMS {\n  SHID 1\n  BYWT 0\n  STNM \"Plain\"\n  BLWB 1\n}"), std::string::npos) << dump;
  EXPECT_EQ(dump.find("SHTY 2"), std::string::npos) << "no master's items stay in the presentation file";
  std::vector<std::string> separate;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path() == path) continue;
    std::ifstream part(entry.path(), std::ios::binary);
    const Bytes bytes((std::istreambuf_iterator<char>(part)), std::istreambuf_iterator<char>());
    const std::vector<std::string> records = TopLevel(bytes);
    ASSERT_EQ(records.size(), 2u) << qsd::Dump(bytes);
    separate.push_back(records[0]);
    EXPECT_EQ(records[1], "END ");
  }
  std::sort(separate.begin(), separate.end());
  EXPECT_EQ(separate, (std::vector<std::string>{"SLMS", "SLMS", "SLSL", "SLSL"}));
  std::filesystem::remove_all(folder);
}

// A preview that presses Esc while the save runs.
class EscapingRendering : public engine::RenderingService {
 public:
  qxPicture* objGetSlidePreview(qxPage*) override {
    platform::display::InjectKey(VK_ESCAPE, true);
    platform::display::InjectKey(VK_ESCAPE, false);
    return &preview;
  }
  qxPicture preview{};
};

TEST_F(Save, EscAndYesAbortTheSave) {
  EscapingRendering rendering;
  auto p = load(kTalk);
  ASSERT_NE(p, nullptr);
  bxPackedDib dib = bxCreateDib(8, 4, 4);
  rendering.preview.dib = GlobalHandle(dib);
  engine::InstallRendering(&rendering);
  struct Uninstall {
    ~Uninstall() { engine::InstallRendering(nullptr); }
  } uninstall;
  qxObject* source[] = {reinterpret_cast<qxObject*>(p->firstSlide)};
  boxAnswer = IDYES;
  MemStream stream;
  EXPECT_EQ(spSaveDocument(p.get(), stream.handle(), 0, source, 1, save_content::kPresentation), 2304);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(spStatusFromMessage(2304), 25);
  // No: the save goes on.
  boxes.clear();
  boxAnswer = IDNO;
  MemStream again;
  EXPECT_EQ(spSaveDocument(p.get(), again.handle(), 0, source, 1, save_content::kPresentation), 0);
  EXPECT_EQ(boxes.size(), 1u);
  bxFreeDibBlock(dib);
}

}  // namespace save_test
