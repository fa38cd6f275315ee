// Items a plug-in builds from its records: pictures from DIBs, metafiles and
// files, picture fills, buttons, rotated text and OLE objects taken at
// storage level.
#include <gtest/gtest.h>
#include <platform/memory.h>
#include <platform/ole.h>
#include <qndtest/outside_tools.h>
#include <qndul50/dib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "impmain/impmain.h"
#include "model/model.h"
#include "ole/ole.h"
#include "text/txobject.h"
#include "tests/fakes.h"
#include "text/txengine.h"
#include "text/txrecords.h"

namespace {

namespace fs = std::filesystem;

// Runs records through an import service table bound to a fresh presentation and inspects the
// engine items that come out. The base fixture opens the presentation, fills the table, names the
// document folder and makes a slide, in that order, and added items land on the current slide.
// Small builders produce BMP, metafile and compound-file bytes, so the tests control what the
// importer reads. The OLE fixture extends the first; its compound file has to be written before
// the item is added, because the record carries just the file's path and a storage name. The
// current page, group and document folder are state outside the fixture that persists between
// calls.
const LONG kBox[4] = {0, 0, 2 * 65536, 65536};

// A 2 x 2 24-bit BMP file whose pixels are all `value`.
std::vector<char> Bmp(BYTE value) {
  // 14 bytes of file header, 40 of info header and 16 of pixels make 70. A row of two pixels takes
  // 6 bytes but is padded to 8, so two rows need 16.
  std::vector<char> bytes(14 + 40 + 16, 0);
  // Stores a 32-bit value low byte first, as BMP headers need whatever the host's byte order.
  auto put32 = [&](size_t at, DWORD v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(v >> (8 * i));
  };
  bytes[0] = 'B';
  bytes[1] = 'M';
  put32(2, static_cast<DWORD>(bytes.size()));
  // Pixels start right after both headers, at 14 + 40 = 54.
  put32(10, 54);
  put32(14, 40);
  put32(18, 2);
  put32(22, 2);
  bytes[26] = 1;
  bytes[28] = 24;
  put32(34, 16);
  // Starts at 54 and also fills the two padding bytes of each row, which readers skip.
  for (size_t i = 54; i < bytes.size(); ++i) bytes[i] = static_cast<char>(value);
  return bytes;
}

// A Windows metafile of one rectangle.
std::vector<BYTE> Wmf() {
  // Lengths count 16-bit words: 9 + 7 + 3 = 19, or 38 bytes. Record parameters are stored last to
  // first, so 50, 80, 10, 10 reads as bottom, right, top, left.
  const WORD words[] = {1, 9, 0x300, 19, 0, 0, 0, 7, 0,  // header: 19 words, largest record 7
                        7, 0, 0x041B, 50, 80, 10, 10,     // Rectangle(10, 10, 80, 50)
                        3, 0, 0};                         // end of file
  std::vector<BYTE> bytes;
  for (WORD w : words) {
    // Low byte first: 0x041B becomes 1B 04.
    bytes.push_back(static_cast<BYTE>(w));
    bytes.push_back(static_cast<BYTE>(w >> 8));
  }
  return bytes;
}

// Copies the bytes into a movable block, which has to be locked to get a pointer and unlocked
// again before the handle is passed on. Nothing here frees the block; the handle goes to the
// caller.
HGLOBAL Global(const void* data, size_t size) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
  std::memcpy(GlobalLock(block), data, size);
  GlobalUnlock(block);
  return block;
}

// Widens byte by byte without decoding, which is right for ASCII names. The control character at
// the front of a native stream's name passes through unchanged.
std::basic_string<WCHAR> Wide(const std::string& text) { return {text.begin(), text.end()}; }

// Writes a compound file with one storage holding one stream.
void WriteCompound(const fs::path& file, const std::string& storage, const std::string& stream,
                   const std::vector<char>& data) {
  IStorage* root = nullptr;
  // One mode serves the file, the storage and the stream. STGM_CREATE replaces an earlier file, so
  // a test can write the same path again on each pass of a loop; inner elements have to be opened
  // for exclusive sharing.
  const DWORD mode = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
  // A failed ASSERT leaves just this helper, which is why it returns void; the calling test
  // carries on.
  ASSERT_TRUE(SUCCEEDED(StgCreateDocfile(Wide(file.string()).c_str(), mode, 0, &root)));
  IStorage* sub = nullptr;
  ASSERT_TRUE(SUCCEEDED(root->CreateStorage(Wide(storage).c_str(), mode, 0, 0, &sub)));
  IStream* out = nullptr;
  ASSERT_TRUE(SUCCEEDED(sub->CreateStream(Wide(stream).c_str(), mode, 0, 0, &out)));
  ULONG written = 0;
  out->Write(data.data(), static_cast<ULONG>(data.size()), &written);
  // Released from the inside out. Giving up the root last closes the file, which was held
  // exclusively, before the importer has to open it.
  out->Release();
  sub->Release();
  root->Release();
}

// Fixture with a working folder per process: "deck" stands for the document's folder, and its
// parent holds files that lie outside it.
class ImportItemsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The process id keeps test processes that run at the same time out of each other's files.
    dir = fs::temp_directory_path() / ("import_items_" + std::to_string(getpid()));
    fs::create_directories(dir / "deck");
    p = objNewPresentation();
    impBuildServices(&table, p);
    // Takes the path of the document, not of its folder. The file itself need not exist; the OLE
    // tests are the ones that write it.
    impSetDocumentFolder((dir / "deck" / "show.ppt").c_str());
    // Items need a current page. If this ASSERT fails in SetUp, the test body is not run.
    ASSERT_NE(table.impNewSlide("One", nullptr, nullptr, nullptr), nullptr);
  }
  void TearDown() override {
    objDisposePresentation(p);
    // The folder is set outside the fixture's own members, so it is cleared here lest the next
    // test inherit a path that is about to be deleted.
    impSetDocumentFolder(nullptr);
    fs::remove_all(dir);
    EngineTest::TearDown();
  }
  // The record is untyped, so its type has to match the kind: a picture record for 9, a button for
  // 16, a text instance for 8, an OLE record for 61. A null style leaves the defaults.
  qxItem* Add(LONG kind, void* record, const qxImportStyle* style = nullptr) {
    return reinterpret_cast<qxItem*>(table.impAddItem(kBox, kind, 0, style, record, 0));
  }
  // Reads through the item's style, which must not be null; the result is null when the style has
  // no picture.
  static qxPicture* PictureOf(const qxItem* item) { return reinterpret_cast<qxPicture*>(item->style->picture); }
  // The kind is the low byte of the type word; the higher bits are masked off so that comparisons
  // see the kind alone.
  static BYTE KindOf(const qxItem* item) { return static_cast<BYTE>(item->type & 0xFF); }
  fs::path dir;
  qxPresentation* p = nullptr;
  qxImportServices table{};
};

// Takes one picture record through each source it can name. The first two sources are added twice
// to show that the record is marked and its picture shared.
TEST_F(ImportItemsTest, PicturesFromDibsMetafilesAndFiles) {
  // A DIB becomes the picture's own; a second item of the same DIB shows the same picture.
  bxPackedDib dib = bxCreateDib(24, 4, 4);
  qxImportPicture fromDib{};
  fromDib.flags = 1;
  // bxCreateDib returns a pointer to the packed bitmap, while the record wants the handle of its
  // memory block.
  fromDib.dib = GlobalHandle(dib);
  qxItem* first = Add(9, &fromDib);
  ASSERT_EQ(KindOf(first), 9);
  ASSERT_NE(PictureOf(first), nullptr);
  // The same handle comes back, so the bitmap was not copied: it now belongs to the picture and
  // the test must not free it.
  EXPECT_EQ(PictureOf(first)->dib, fromDib.dib);
  EXPECT_EQ(PictureOf(first)->head.presentation, p);
  EXPECT_NE(fromDib.flags & 0x8000, 0u);
  EXPECT_EQ(PictureOf(Add(9, &fromDib)), PictureOf(first));

  // A Windows metafile is played into an enhanced one the size of the item.
  const std::vector<BYTE> wmf = Wmf();
  qxImportPicture fromMetafile{};
  fromMetafile.flags = 4;
  fromMetafile.metafile = Global(wmf.data(), wmf.size());
  qxItem* drawn = Add(9, &fromMetafile);
  ASSERT_EQ(KindOf(drawn), 9);
  ASSERT_NE(PictureOf(drawn), nullptr);
  // Either form counts as a drawn metafile, an enhanced metafile or a bitmap.
  EXPECT_TRUE(PictureOf(drawn)->metafile != 0 || PictureOf(drawn)->dib != 0);
  EXPECT_NE(fromMetafile.flags & 0x8000, 0u);
  EXPECT_EQ(PictureOf(Add(9, &fromMetafile)), PictureOf(drawn));
  // A fill made from a metafile is its style's own: once its page is gone, the
  // same block makes a new picture.
  qxImportPicture fill{};
  fill.flags = 4;
  fill.metafile = Global(wmf.data(), wmf.size());
  qxImportStyle filled{};
  filled.picture = &fill;
  ASSERT_NE(table.impNewSlide("Two", nullptr, nullptr, nullptr), nullptr);
  qxObject* second = reinterpret_cast<qxObject*>(impState().currentPage);
  qxItem* shape = Add(1, nullptr, &filled);
  ASSERT_NE(PictureOf(shape), nullptr);
  // A null presentation marks a picture kept out of the presentation's list, unlike the shared
  // picture above, so it lives and dies with the style.
  EXPECT_EQ(PictureOf(shape)->head.presentation, nullptr);
  ASSERT_EQ(table.impFreePage(second), 0);
  qxImportPicture again{};
  again.flags = 4;
  again.metafile = fill.metafile;
  ASSERT_NE(table.impNewSlide("Three", nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(KindOf(Add(9, &again)), 1);

  // A file in the document's folder is loaded; one outside it is never opened.
  const std::vector<char> bmp = Bmp(0x40);
  // The temporary stream closes at the end of the statement, so the bytes are on disk before the
  // importer looks for them.
  std::ofstream(dir / "deck" / "logo.bmp", std::ios::binary).write(bmp.data(), static_cast<std::streamsize>(bmp.size()));
  std::ofstream(dir / "outside.bmp", std::ios::binary).write(bmp.data(), static_cast<std::streamsize>(bmp.size()));
  const struct {
    fs::path file;
    BYTE kind;
  } files[] = {{dir / "deck" / "logo.bmp", 9}, {dir / "outside.bmp", 1}, {dir / "deck" / ".." / "outside.bmp", 1}};
  // The third path begins with the deck folder's own text but climbs out through "..", so
  // comparing the beginning of the path would not be enough to refuse it.
  for (const auto& f : files) {
    SCOPED_TRACE(f.file.string());
    qxImportPicture named{};
    named.flags = 0x8000;
    // Copies at most one byte less than the field holds; the record was zeroed, so a terminator
    // remains even for a long path.
    std::strncpy(named.fileName, f.file.c_str(), sizeof named.fileName - 1);
    qxItem* item = Add(9, &named);
    EXPECT_EQ(KindOf(item), f.kind);
    if (f.kind != 9) continue;
    ASSERT_NE(PictureOf(item), nullptr);
    EXPECT_NE(PictureOf(item)->dib, HGLOBAL{});
    // The picture's name is the last part of the path, without the folder.
    EXPECT_STREQ(PictureOf(item)->name, "logo.bmp");
    EXPECT_EQ(PictureOf(item)->embedded, 0);
  }

  // A record that brings nothing leaves an incomplete item.
  qxImportPicture empty{};
  // The flags promise a DIB but the handle is null, so the item stays at kind 1 instead of
  // becoming a picture.
  empty.flags = 1;
  EXPECT_EQ(KindOf(Add(9, &empty)), 1);
}

// Two groups are left open on purpose when their page goes. Had the state kept pointing at them,
// the next item would be given a parent that no longer exists.
TEST_F(ImportItemsTest, FreeingAPageClosesTheGroupsOpenOnIt) {
  qxObject* page = reinterpret_cast<qxObject*>(impState().currentPage);
  ASSERT_NE(table.impBeginGroup(0), nullptr);
  ASSERT_NE(table.impBeginGroup(0), nullptr);
  ASSERT_EQ(table.impFreePage(page), 0);
  EXPECT_EQ(impState().currentGroup, nullptr);
  EXPECT_EQ(impState().groupDepth, 0);
  // The freed page was the current one, so a new slide is needed before an item can be added.
  ASSERT_NE(table.impNewSlide("Two", nullptr, nullptr, nullptr), nullptr);
  qxItem* item = Add(1, nullptr);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->parent, nullptr);
  EXPECT_EQ(item->page, impState().currentPage);
}

TEST_F(ImportItemsTest, PictureFillsAreTheStylesOwnAndTiledWhenAsked) {
  for (LONG tiled : {0, 1}) {
    SCOPED_TRACE(tiled);
    qxImportPicture fill{};
    fill.flags = 1;
    // A new bitmap for each pass, since the picture made from it takes over the block.
    fill.dib = GlobalHandle(bxCreateDib(24, 2, 2));
    qxImportStyle style{};
    style.picture = &fill;
    style.pictureFill = tiled;
    qxItem* item = Add(1, nullptr, &style);
    ASSERT_NE(PictureOf(item), nullptr);
    EXPECT_EQ(PictureOf(item)->dib, fill.dib);
    // Not in the presentation's list: the style frees it.
    EXPECT_EQ(PictureOf(item)->head.presentation, nullptr);
    // Tiling is recorded in the style's fileByte, 2 when asked for and 0 otherwise; the picture
    // itself is the same in both passes.
    EXPECT_EQ(item->style->fileByte, tiled != 0 ? 2 : 0);
  }
}

TEST_F(ImportItemsTest, ButtonsAndRotatedText) {
  qxImportButton button{3, "Next"};
  qxItem* item = Add(16, &button);
  ASSERT_EQ(KindOf(item), 16);
  ASSERT_NE(item->button, nullptr);
  EXPECT_EQ(static_cast<qxBevel*>(item->button)->kind, 3);
  ASSERT_NE(item->text, nullptr);
  const tx::qxTextInstance* label = tx::AsInstance(item->text->instance);
  ASSERT_NE(label, nullptr);
  // The label is stored with a line break in front, so code that looks for the caption has to
  // allow for one extra character.
  EXPECT_EQ(std::string(label->text.data()), "\nNext");
  // A null record still makes a button with a text instance, and that text is empty.
  qxItem* bare = Add(16, nullptr);
  EXPECT_EQ(KindOf(bare), 16);
  EXPECT_EQ(txTextLength(bare->text->instance), 0);

  // Counter-clockwise degrees turn the text the other way; the text is laid out at once.
  const struct {
    SHORT rotation;
    LONG angle;
  } turns[] = {{0, 0}, {90, 2700}, {-90, 900}, {360, 0}};
  // Angles are tenths of a degree, clockwise, from 0 up to but not including 3600: 90 gives 3600 -
  // 900 = 2700, -90 gives 900, and 360 wraps to 0.
  for (const auto& t : turns) {
    SCOPED_TRACE(t.rotation);
    qxImportStyle turned{};
    turned.rotation = t.rotation;
    qxObject* instance = table.impNewText(0, 0, 0);
    ASSERT_NE(instance, nullptr);
    qxItem* text = Add(8, instance, &turned);
    ASSERT_EQ(KindOf(text), 8);
    const tx::qxTextInstance* t2 = tx::AsInstance(instance);
    ASSERT_NE(t2, nullptr);
    EXPECT_EQ(t2->angle, t.angle);
    if (t.angle != 0) {
      // Turned text takes the width of the box as its right indent: 131072 - 0 = 131072.
      EXPECT_EQ(txGetStyle(instance, t2->insertion.style)->rightIndent, kBox[2] - kBox[0]);
    }
    // These two bits mark deferred layout; adding the text to an item clears them without a
    // separate call to finish it.
    EXPECT_EQ(t2->layoutFlags & 0x41, 0u);
  }
}

// Adds the two halves of an OLE import: a compound file on disk and a record that points into it.
// Both sides have to agree on the path and on the storage name "Obj1".
class ImportOleTest : public ImportItemsTest {
 protected:
  // An OLE record for the object in storage "Obj1" of the deck's compound file.
  qxImportOle Record(const char* source, qxImportPicture* picture) {
    qxImportOle ole{};
    std::strncpy(ole.sourceName, source, sizeof ole.sourceName - 1);
    std::strncpy(ole.compoundFile, (dir / "deck" / "show.ppt").c_str(), sizeof ole.compoundFile - 1);
    std::strcpy(ole.storage, "Obj1");
    ole.picture = picture;
    return ole;
  }
  // Replaces the deck's compound file, so it is called before each Add that should see new data.
  void Native(const std::vector<char>& data) { WriteCompound(dir / "deck" / "show.ppt", "Obj1", "\001Ole10Native", data); }
};

TEST_F(ImportOleTest, NativePictureDataBecomesAPicture) {
  std::vector<char> data(4, 0);
  const std::vector<char> bmp = Bmp(0x80);
  // Native data starts with a 32-bit length, low byte first. The 70 bytes of the BMP fit in the
  // first byte, so the other three stay 0.
  data[0] = static_cast<char>(bmp.size());
  data.insert(data.end(), bmp.begin(), bmp.end());
  Native(data);
  qxImportOle ole = Record("photo.bmp", nullptr);
  qxItem* item = Add(61, &ole);
  ASSERT_EQ(KindOf(item), 9);
  ASSERT_NE(PictureOf(item), nullptr);
  EXPECT_NE(PictureOf(item)->dib, HGLOBAL{});
  // Marks data that came out of the document; a picture loaded from a file in the folder has 0
  // here.
  EXPECT_EQ(PictureOf(item)->embedded, 1);
}

TEST_F(ImportOleTest, NativeSoundDataBecomesASound) {
  // A WAVE file of 8 silent 8-bit samples.
  std::vector<char> wave = {'R', 'I', 'F', 'F', 44, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0,
                            1, 0, 1, 0, 0x40, 0x1F, 0, 0, 0x40, 0x1F, 0, 0, 1, 0, 8, 0, 'd', 'a', 't', 'a', 8, 0, 0, 0};
  // Unsigned 8-bit samples rest at 0x80, so these are silent. The file is 44 + 8 = 52 bytes, and
  // its RIFF size of 44 leaves out the first 8.
  wave.insert(wave.end(), 8, static_cast<char>(0x80));
  std::vector<char> data = {static_cast<char>(wave.size()), 0, 0, 0};
  data.insert(data.end(), wave.begin(), wave.end());
  Native(data);
  qxImportOle ole = Record("chime.wav", nullptr);
  qxItem* item = Add(61, &ole);
  ASSERT_EQ(KindOf(item), 64);
  ASSERT_NE(item->sound, nullptr);
  EXPECT_EQ(item->style->flags, 1);
  // The sound plays from a copy of its data of its own, not from the compound file.
  const auto* sound = reinterpret_cast<const qxSound*>(item->sound);
  EXPECT_EQ(sound->deleteTemp, 1);
  EXPECT_NE(std::string(sound->sourceFile), (dir / "deck" / "show.ppt").string());
}

// None of the three has native data the importer can convert, so the source name decides: a
// clip-art path or an empty name becomes a plain picture, and a document name keeps the object
// together with its picture.
TEST_F(ImportOleTest, ForeignObjectsKeepTheirStorageOrShowTheirPicture) {
  // Read as a length, the first four bytes give 0x78787878, far more than the 60 bytes behind
  // them.
  const std::vector<char> opaque(64, 'x');
  const struct {
    const char* source;
    BYTE kind;
    bool picture;
  } cases[] = {
      {"C:\\Office\\CLIPART\\Tree.wmf", 9, true},
      {"", 9, true},
      {"report.doc", 61, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    Native(opaque);
    qxImportPicture shown{};
    shown.flags = 1;
    shown.dib = GlobalHandle(bxCreateDib(24, 2, 2));
    qxImportOle ole = Record(c.source, &shown);
    qxItem* item = Add(61, &ole);
    EXPECT_EQ(KindOf(item), c.kind);
    EXPECT_EQ(PictureOf(item) != nullptr, c.picture);
    if (c.kind != 61) continue;
    // The object's storage is kept as a compound file of its own holding its native data.
    ASSERT_NE(item->oleRecord, nullptr);
    auto* record = reinterpret_cast<qxOleRecord*>(item->oleRecord);
    ASSERT_NE(record->storage, HGLOBAL{});
    ILockBytes* bytes = nullptr;
    // FALSE leaves the memory block alone when the lock bytes are released; it still belongs to
    // the item's record and is read again below.
    ASSERT_TRUE(SUCCEEDED(CreateILockBytesOnHGlobal(record->storage, FALSE, &bytes)));
    IStorage* root = nullptr;
    ASSERT_TRUE(SUCCEEDED(StgOpenStorageOnILockBytes(bytes, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &root)));
    IStream* native = nullptr;
    EXPECT_TRUE(SUCCEEDED(root->OpenStream(Wide("\001Ole10Native").c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &native)));
    if (native != nullptr) native->Release();
    root->Release();
    bytes->Release();

    // An outside reader of compound files finds the object's native data in the copy.
    QND_REQUIRE_PROGRAMS("python3");
    const fs::path copy = dir / "object.stg";
    {
      std::ofstream file(copy, std::ios::binary);
      // Writes storageSize bytes and not the size of the block, because a global block may be
      // larger than what was asked for.
      file.write(static_cast<const char*>(GlobalLock(record->storage)), static_cast<std::streamsize>(record->storageSize));
      GlobalUnlock(record->storage);
    }
    const std::string command = "/usr/bin/python3 -c \"import olefile,sys; f=olefile.OleFileIO(sys.argv[1]); "
                                "print(len(f.openstream('\\x01Ole10Native').read()))\" '" + copy.string() + "'";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char line[64] = {};
    const bool got = std::fgets(line, sizeof line, pipe) != nullptr;
    // Closed before the result is checked, since a failing ASSERT would return and leave the pipe
    // open.
    pclose(pipe);
    ASSERT_TRUE(got);
    EXPECT_STREQ(line, "64\n");
  }
}

// The native data here names a file instead of containing one. The same folder rule as for picture
// records applies: a file inside becomes a picture, and for one outside the item stays an OLE
// object.
TEST_F(ImportOleTest, LinkedMediaFilesAreOpenedOnlyInTheDocumentFolder) {
  const std::vector<char> bmp = Bmp(0x20);
  std::ofstream(dir / "deck" / "clip.bmp", std::ios::binary).write(bmp.data(), static_cast<std::streamsize>(bmp.size()));
  std::ofstream(dir / "secret.bmp", std::ios::binary).write(bmp.data(), static_cast<std::streamsize>(bmp.size()));
  const struct {
    fs::path file;
    BYTE kind;
  } cases[] = {{dir / "deck" / "clip.bmp", 9}, {dir / "secret.bmp", 61}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.string());
    // A media-player object: the name of its file at byte 12.
    std::vector<char> data(12, 0);
    data[0] = 100;
    // Seven characters from byte 4 to byte 10; byte 11 stays 0 and ends the string, and the file
    // name follows at 12.
    std::memcpy(data.data() + 4, "mplayer", 7);
    const std::string name = c.file.string();
    data.insert(data.end(), name.begin(), name.end());
    // The zero bytes end the file name, which was appended without a terminator.
    data.resize(data.size() + 8, 0);
    Native(data);
    qxImportOle ole = Record("video.avi", nullptr);
    qxItem* item = Add(61, &ole);
    EXPECT_EQ(KindOf(item), c.kind);
    if (c.kind == 9) {
      EXPECT_STREQ(PictureOf(item)->path, name.c_str());
    }
  }
}

}  // namespace
