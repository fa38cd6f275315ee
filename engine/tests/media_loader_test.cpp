/*
 * Exercises the media loader, which fetches pictures from their place in a file on demand,
 * releases them under memory pressure and copies their stored bytes into a save. The fixture
 * writes records to a real file and runs only the header pass over them, so its pictures start
 * with a location but without pixels, and a load call then brings the pixels in. Time and memory
 * load come from a virtual clock and a settable figure, which lets a test cross the idle and purge
 * limits without waiting. The loader's state is global and is reset before each test. The tree
 * tests add a show and linked slides to the same fixture.
 */
#include <gtest/gtest.h>
#include <platform/clock.h>
#include <platform/display.h>
#include <platform/memory.h>
#include <platform/memory_status.h>
#include <qndul50/dib.h>

#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <memory>
#include <cstring>
#include <string>

#include "loader/aliases.h"
#include "loader/flburst.h"
#include "loader/media_loader.h"
#include "model/alloc.h"
#include "model/engine_state.h"
#include "model/model.h"
#include "services/services.h"
#include "show/show.h"
#include "tests/file_fixture.h"

namespace {

// The memory load in per cent that the loader is told. SetUp puts it back to 10, so a test may
// leave it high.
DWORD g_memoryLoad = 10;

void PlayedMemory(LPMEMORYSTATUS status) {
  *status = MEMORYSTATUS{};
  status->dwMemoryLoad = g_memoryLoad;
}

// High byte first, the order in which the records store their sizes: 0x0102 becomes 00 00 01 02.
Bytes U32(uint32_t v) {
  return {static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8),
          static_cast<uint8_t>(v)};
}

// The size counts the data without its own four bytes: three bytes of data give seven bytes
// beginning 00 00 00 03. Nested blocks are therefore built from the inside out.
Bytes Block(const Bytes& data) { return Concat({U32(static_cast<uint32_t>(data.size())), data}); }

// Sets the second byte of every pixel, green, to the shade. A different shade for each picture
// lets a test tell which record was read.
Bytes DibBytes(BYTE shade) {
  bxPackedDib dib = bxCreateDib(24, 4, 4);
  for (LONG y = 0; y < 4; ++y)
    for (LONG x = 0; x < 4; ++x) bxDibXY(dib, x, y)[1] = shade;
  MemStream out;
  bxWriteDIB(out.handle(), dib);
  bxFreeDibBlock(dib);
  return out.bytes();
}

// A picture record holding a DIB, and one holding a pixmap whose DIB cannot
// be built (the files fake runs out of memory).
Bytes DibRecord(BYTE shade) { return Block(Concat({Text("DBPX"), Block(DibBytes(shade)), Text("END ")})); }
Bytes UnbuildablePixmapRecord() {
  return Block(Concat({Text("PMPX"), Block(Concat({Text("HABA"), Block({1, 2, 3}), Text("END ")})), Text("END ")}));
}

// Files whose DIB builder finds no memory.
class ExhaustedFiles : public engine::FilesService {
 public:
  // The bits are handed over by the caller, so they are freed even though no DIB comes of them.
  void* spBuildDib(HGLOBAL bits, LONG, const spPixMapRecord*, HPALETTE) override {
    if (bits != 0) GlobalFree(bits);
    return nullptr;
  }
};

class MediaLoaderTest : public FileTest {
 protected:
  void SetUp() override {
    FileTest::SetUp();
    clock = std::make_shared<platform::VirtualClock>(1'000'000);
    platform::SetClockSource(clock);
    g_memoryLoad = 10;
    platform::SetMemoryStatusSource(PlayedMemory);
    engine::InstallFiles(&files);
    // This state outlives a test; without the reset an open handle, the busy flag or the purge
    // counter could carry over into the next one.
    flbState() = flbLoaderState{};
    presentation = static_cast<qxPresentation*>(objAlloc(type_code::kPresentation));
    engState().fileContext = presentation;
  }
  void TearDown() override {
    flbCloseFile();
    // The engine's pointer is cleared before the presentation is freed, so that it does not
    // dangle. The loop after it ends only because freeing a picture also takes it off the head of
    // the presentation's list.
    engState().fileContext = nullptr;
    while (presentation->firstPicture != nullptr) objFreeResource(presentation->firstPicture);
    objFreeRecord(presentation);
    flbFreeAliases();
    for (const std::string& path : written) std::remove(path.c_str());
    engine::InstallFiles(nullptr);
    platform::SetMemoryStatusSource(nullptr);
    platform::SetClockSource(nullptr);
    FileTest::TearDown();
  }

  // Writes the records to a file in `folder` modified ten days ago, reads
  // their headers as the file reader does, and gives the pictures.
  std::vector<qxPicture*> Load(const std::vector<Bytes>& records, const std::string& folder = "") {
    // Named by process, as test processes of this binary share one folder.
    const std::string path =
        folder + "loader_" + std::to_string(getpid()) + "_" + std::to_string(written.size()) + ".qsd";
    {
      // The inner scope closes the stream before the file time is set. A flush after that point
      // would renew the modification time, and the reader could find the records incomplete.
      std::ofstream file(path, std::ios::binary);
      for (const Bytes& r : records) file.write(reinterpret_cast<const char*>(r.data()), static_cast<std::streamsize>(r.size()));
    }
    const time_t old = std::time(nullptr) - 10 * 86400;
    utimbuf times{old, old};
    utime(path.c_str(), &times);
    written.push_back(path);
    LONG handle = -1;
    EXPECT_EQ(spOpenForRead(path.c_str(), &handle), 0);
    std::vector<qxPicture*> pictures;
    {
      spFileSession session(spFileSession::Kind::Load, handle);
      for (size_t i = 0; i < records.size(); ++i) {
        qxPicture* picture = nullptr;
        // Nothing seeks between the rounds: each header pass has to leave the handle at the start
        // of the next record, so the pictures come out in file order.
        EXPECT_EQ(flbReadPictureMedia(&picture, kHeaderPass), 0);
        objAddResource(presentation, &picture->head);
        pictures.push_back(picture);
      }
    }
    spCloseFile(handle, 0);
    // The handle was opened here and not by the loader. Once it is closed the loader must forget
    // it, or it would read through a dead handle; the first real load then opens the file by
    // itself.
    flbForgetBorrowedHandle();
    return pictures;
  }

  LONG LoadPicture(qxPicture* p) { return flbLoadMedia(&p->state, presentation, p); }

  std::shared_ptr<platform::VirtualClock> clock;
  ExhaustedFiles files;
  qxPresentation* presentation = nullptr;
  // The files TearDown deletes. The length of this list also numbers the next file, so two loads
  // in one test do not overwrite each other.
  std::vector<std::string> written;
};

TEST_F(MediaLoaderTest, PicturesOfOneFileShareOneOpenUntilIdle) {
  auto pictures = Load({DibRecord(10), DibRecord(20)});
  ASSERT_EQ(pictures.size(), 2u);
  // The header pass has noted where the picture lies but fetched no pixels.
  EXPECT_EQ(pictures[0]->dib, HGLOBAL{});
  ASSERT_EQ(LoadPicture(pictures[0]), 0);
  ASSERT_EQ(LoadPicture(pictures[1]), 0);
  EXPECT_EQ(flbState().opens, 1);
  ASSERT_NE(pictures[1]->dib, HGLOBAL{});
  // The shade 20 shows that the second record was read, and not the first one again through the
  // shared handle.
  EXPECT_EQ(bxDibXY(GlobalLock(pictures[1]->dib), 0, 0)[1], 20);
  GlobalUnlock(pictures[1]->dib);
  EXPECT_EQ(pictures[1]->bitCount, 24);
  EXPECT_NE(pictures[0]->state.flags & media_flag::kLoaded, 0);

  // After 9000 ms without a load the file stays open. The further 1001 ms bring the pause to 10001
  // ms, and the next idle call closes it.
  clock->advance(9000);
  flbIdle(presentation, FALSE, FALSE);
  EXPECT_NE(flbState().openHandle, -1);
  clock->advance(1001);
  flbIdle(presentation, FALSE, FALSE);
  EXPECT_EQ(flbState().openHandle, -1);
  // Closing is no error, and the next real one is the one recorded.
  EXPECT_EQ(pending(), 0);
  // A copy of the state is spoiled, so the picture itself stays loadable. With the loaded flag
  // cleared the loader has to look up alias 999, which names no file.
  qxMediaState lost = pictures[0]->state;
  lost.fileAlias = 999;
  lost.flags &= ~media_flag::kLoaded;
  EXPECT_EQ(flbOpenFile(&lost), 2202);
  EXPECT_EQ(pending(), 2202);
}

TEST_F(MediaLoaderTest, BusyLoaderAnswersNotLoadedNow) {
  auto pictures = Load({DibRecord(1)});
  // Being busy is not an error: the call has an answer of its own, leaves the picture unloaded and
  // records nothing as pending, so the same call succeeds once the flag is cleared.
  flbState().busy = true;
  EXPECT_EQ(LoadPicture(pictures[0]), kFlbNotLoadedNow);
  EXPECT_EQ(pictures[0]->dib, HGLOBAL{});
  EXPECT_EQ(pending(), 0);
  flbState().busy = false;
  EXPECT_EQ(LoadPicture(pictures[0]), 0);
}

TEST_F(MediaLoaderTest, HighMemoryLoadPurgesAtTheSixthCheck) {
  auto pictures = Load({DibRecord(1)});
  ASSERT_EQ(LoadPicture(pictures[0]), 0);
  g_memoryLoad = 75;
  // Five checks at 75 % leave the picture alone and bring the counter to 5. Between them the clock
  // moves on by 3000 ms and the picture is used again, so the sixth check is the first that finds
  // both a high enough counter and something to release.
  for (int check = 0; check < 5; ++check) {
    flbIdle(presentation, TRUE, FALSE);
    EXPECT_NE(pictures[0]->dib, HGLOBAL{}) << check;
    clock->advance(3000);
    LoadPicture(pictures[0]);
  }
  // Counter value 5: level 4 releases what loaded in under 100 ms.
  flbIdle(presentation, TRUE, FALSE);
  EXPECT_EQ(pictures[0]->dib, HGLOBAL{});
  EXPECT_EQ(flbState().counter, 6);
  // Below 70 % the count starts again.
  g_memoryLoad = 50;
  clock->advance(3000);
  flbIdle(presentation, TRUE, FALSE);
  EXPECT_EQ(flbState().counter, 0);
  // A released picture loads again from its place.
  EXPECT_EQ(LoadPicture(pictures[0]), 0);
  EXPECT_NE(pictures[0]->dib, HGLOBAL{});
}

TEST_F(MediaLoaderTest, OutOfMemoryIsRetriedAfterEachPurgeLevel) {
  auto pictures = Load({UnbuildablePixmapRecord(), DibRecord(3)});
  // An otherwise empty slide serves as a probe: the value 7 is only a mark that purge level 6
  // resets to 0.
  qxPage* slide = objNewSlide();
  objLinkPage(presentation, slide, kInsertLast, nullptr);
  slide->file.mark = 7;
  // Loaded first, so that the purges set off by the failing picture have something to release.
  ASSERT_EQ(LoadPicture(pictures[1]), 0);
  // Each attempt ends in ExhaustedFiles::spBuildDib, which gives no DIB however much was released.
  // When the levels are used up, the load gives up with 2100.
  EXPECT_EQ(LoadPicture(pictures[0]), 2100);
  // Six purges: level 6 cleared the load marks, level 1 released everything.
  EXPECT_EQ(slide->file.mark, 0);
  EXPECT_EQ(pictures[1]->dib, HGLOBAL{});
  // Unlinked before it is freed, as the presentation's list would otherwise keep pointing at it.
  objUnlinkPage(presentation, slide, TRUE);
  objFreeSlide(slide);
}

TEST_F(MediaLoaderTest, TemporaryFilesAreKept) {
  // The only difference from the other loads is the folder. A picture from the temporary directory
  // is flagged to be kept, so even level 1, which releases everything else, passes it by.
  auto pictures = Load({DibRecord(1)}, ::testing::TempDir());
  ASSERT_EQ(LoadPicture(pictures[0]), 0);
  flbPurgeMedia(presentation, 1);
  EXPECT_NE(pictures[0]->dib, HGLOBAL{});
  // The mask checks two flags at once: kKeep must be set and kReloadable must be clear.
  EXPECT_EQ(pictures[0]->state.flags & (media_flag::kKeep | media_flag::kReloadable), media_flag::kKeep);
}

TEST_F(MediaLoaderTest, LevelFiveTakesOnlyTheLeastRecentlyUsedAfterAMinute) {
  auto pictures = Load({DibRecord(1), DibRecord(2)});
  ASSERT_EQ(LoadPicture(pictures[0]), 0);
  clock->advance(1000);
  ASSERT_EQ(LoadPicture(pictures[1]), 0);
  // Picture 0 has been unused for 1000 ms and picture 1 for none, so neither has reached the
  // minute.
  flbPurgeMedia(presentation, 5);
  EXPECT_NE(pictures[0]->dib, HGLOBAL{});
  EXPECT_NE(pictures[1]->dib, HGLOBAL{});
  clock->advance(60000);
  // Now picture 0 has been unused for 61000 ms and picture 1 for 60000 ms. Both are old, yet only
  // the one unused for longer goes.
  flbPurgeMedia(presentation, 5);
  EXPECT_EQ(pictures[0]->dib, HGLOBAL{});
  EXPECT_NE(pictures[1]->dib, HGLOBAL{});
}

}  // namespace

TEST_F(MediaLoaderTest, LeavingAPageReleasesOnlyWhatTheNextDoesNotUse) {
  auto pictures = Load({DibRecord(10), DibRecord(20), DibRecord(30)});
  ASSERT_EQ(pictures.size(), 3u);
  for (qxPicture* p : pictures) ASSERT_EQ(LoadPicture(p), 0);
  // Set by hand, as no use count runs in this test. Without the flag picture 2 would be released
  // like picture 0, since neither is on the next page.
  pictures[2]->state.useFlags |= media_use::kManySlides;
  qxPage* leaving = objNewSlide();
  qxPage* next = objNewSlide();
  auto place = [](qxPage* page, qxPicture* picture) {
    qxItem* item = objNewItem(page);
    item->style->picture = &picture->head;
    objLinkItem(page, item, kInsertLast, nullptr);
  };
  place(leaving, pictures[0]);
  place(leaving, pictures[1]);
  place(leaving, pictures[2]);
  place(next, pictures[1]);
  flbReleaseUnshared(leaving, next);
  EXPECT_EQ(pictures[0]->state.flags & media_flag::kLoaded, 0) << "not on the next page";
  EXPECT_NE(pictures[1]->state.flags & media_flag::kLoaded, 0) << "shared with the next page";
  EXPECT_NE(pictures[2]->state.flags & media_flag::kLoaded, 0) << "used on many slides";
  // The item styles only borrow the pictures, which belong to the presentation and are freed in
  // TearDown. The pointers are cleared so that freeing the slides does not reach them.
  for (qxPage* page : {leaving, next})
    for (qxItem* item = page->firstItem; item != nullptr; item = item->next) item->style->picture = nullptr;
  objFreeSlide(leaving);
  objFreeSlide(next);
}

TEST_F(MediaLoaderTest, DrawingDataIsWrittenWithoutItsSizeHeader) {
  // Made outside the presentation, so TearDown does not free it; the last line of the test does.
  auto* picture = reinterpret_cast<qxPicture*>(objNewResource(type_code::kPicture));
  picture->state.kind = media_kind::kDrawing;
  picture->state.flags = media_flag::kLoaded;
  picture->drawingData = GlobalAlloc(GMEM_MOVEABLE, 7);
  auto* data = static_cast<BYTE*>(GlobalLock(picture->drawingData));
  // The first four bytes are the size, low byte first, and count themselves: 4 + 3 = 7. Only the
  // three letters belong in the output.
  const BYTE block[7] = {7, 0, 0, 0, 'a', 'b', 'c'};
  std::memcpy(data, block, sizeof block);
  GlobalUnlock(picture->drawingData);
  {
    MemStream out;
    session(out.handle(), spFileSession::Kind::Save);
    ASSERT_EQ(flbWriteDataBlock(picture), 0);
    EXPECT_EQ(out.bytes(), (Bytes{'a', 'b', 'c'}));
  }
  // A drawing whose data cannot be loaded writes nothing.
  GlobalFree(picture->drawingData);
  // The handle is cleared along with the block, or freeing the picture at the end would meet a
  // block that is already gone.
  picture->drawingData = 0;
  // Reloadable but not loaded, the picture sends the writer back to the loader, where alias 999
  // fails. The load's status comes out of the writer, and the check below makes sure that no part
  // of a block was written before it.
  picture->state.flags = media_flag::kReloadable;
  picture->state.fileAlias = 999;
  MemStream out;
  session(out.handle(), spFileSession::Kind::Save);
  EXPECT_EQ(flbWriteDataBlock(picture), 2101);
  EXPECT_TRUE(out.bytes().empty());
  objFreeResource(&picture->head);
}

namespace {

// Adds a show and slides linked into the presentation, so that uses can be counted and media
// released by slide and master. Slides made through Slide() are freed here; the pictures stay with
// the base fixture, whose TearDown must therefore run last.
class MediaTreeTest : public MediaLoaderTest {
 protected:
  void SetUp() override {
    MediaLoaderTest::SetUp();
    // A full-screen show linked as a started one is.
    objSetShowLinkCalls(&shwLinkCalls());
    presentation->show = &show;
  }
  void TearDown() override {
    // The show is a member of this fixture, so the presentation lets go of it before the base
    // class frees the presentation.
    presentation->show = nullptr;
    objSetShowLinkCalls(nullptr);
    for (qxPage* page : pages) {
      for (qxItem* item = page->firstItem; item != nullptr; item = item->next) item->style->picture = nullptr;
      // Asking the list first allows for a page that the test has already unlinked.
      if (objPageInList(presentation, page)) objUnlinkPage(presentation, page, TRUE);
      objFreeSlide(page);
    }
    MediaLoaderTest::TearDown();
  }
  qxPage* Slide() {
    qxPage* page = objNewSlide();
    objLinkPage(presentation, page, kInsertLast, nullptr);
    pages.push_back(page);
    return page;
  }
  qxItem* Place(qxPage* page, qxPicture* picture) {
    qxItem* item = objNewItem(page);
    item->style->picture = &picture->head;
    objLinkItem(page, item, kInsertLast, nullptr);
    return item;
  }
  static bool Loaded(const qxPicture* p) { return (p->state.flags & media_flag::kLoaded) != 0; }
  static WORD DibBits(const qxPicture* p) {
    BITMAPINFOHEADER info{};
    bxDibInfo(GlobalLock(p->dib), &info);
    GlobalUnlock(p->dib);
    return info.biBitCount;
  }

  shwShowRecord show;
  std::vector<qxPage*> pages;
};

TEST_F(MediaTreeTest, MediaOnAQuarterOfTheSlidesCountAsShared) {
  auto pictures = Load({DibRecord(1), DibRecord(2), DibRecord(3)});
  std::vector<qxPage*> slides;
  for (int i = 0; i < 8; ++i) slides.push_back(Slide());
  // Twice on one slide counts once; a quarter of 8 slides is 2.
  Place(slides[0], pictures[0]);
  Place(slides[0], pictures[0]);
  Place(slides[0], pictures[1]);
  Place(slides[5], pictures[1]);
  Place(slides[7], pictures[2]);
  // A stale mark on a picture that is on one slide only. The windowed count must leave it as it
  // is, and the full-screen count must remove it, which shows that counting also clears marks.
  pictures[2]->state.useFlags |= media_use::kManySlides;
  show.params[show_param::kWindowed] = 1;
  flbCountUses(presentation);
  EXPECT_NE(pictures[2]->state.useFlags & media_use::kManySlides, 0) << "a windowed show counts nothing";
  show.params[show_param::kWindowed] = 0;
  flbCountUses(presentation);
  EXPECT_EQ(pictures[0]->state.useFlags & media_use::kManySlides, 0);
  EXPECT_NE(pictures[1]->state.useFlags & media_use::kManySlides, 0);
  EXPECT_EQ(pictures[2]->state.useFlags & media_use::kManySlides, 0);
}

TEST_F(MediaTreeTest, GoingOnReleasesOnlyWhatTheItemsToComeDoNotNeed) {
  auto pictures = Load({DibRecord(1), DibRecord(2), DibRecord(3), DibRecord(4)});
  for (qxPicture* p : pictures) ASSERT_EQ(LoadPicture(p), 0);
  qxPage* master = Slide();
  qxPage* slide = Slide();
  slide->master = master;
  // The show is halfway through the slide: items whose exit is over lie behind it.
  show.currentSlide = slide;
  show.position = 16000;
  const auto placeEnding = [&](qxPage* page, qxPicture* picture, WORD exitEnd) {
    Place(page, picture)->exit.end = exitEnd;
  };
  // Against the position of 16000, an exit that ended at 8000 is over and one that ends at 32000
  // is still to come. Picture 2 is on the master to show that its items are judged too; picture 3
  // has passed as well, but its use flag protects it.
  placeEnding(slide, pictures[0], 8000);
  placeEnding(slide, pictures[1], 32000);
  placeEnding(master, pictures[2], 8000);
  placeEnding(slide, pictures[3], 8000);
  pictures[3]->state.useFlags |= media_use::kManySlides;

  flbMarkMedia(slide, presentation->show, media_mark::kReleaseUnneeded | media_mark::kKeepShared);
  EXPECT_FALSE(Loaded(pictures[0])) << "passed";
  EXPECT_TRUE(Loaded(pictures[1])) << "still to come";
  EXPECT_FALSE(Loaded(pictures[2])) << "passed, on the master";
  EXPECT_TRUE(Loaded(pictures[3])) << "used on many slides";
  // The mark is working state of a single call and must be gone from kept and released pictures
  // alike, or a later pass would act on it.
  for (qxPicture* p : pictures) EXPECT_EQ(p->state.flags & media_flag::kMarkedForRelease, 0);

  // Mode 1 releases only what holds a device bitmap.
  pictures[3]->bitmap = CreateBitmap(2, 2, 1, 1, nullptr);
  flbMarkMedia(slide, presentation->show, media_mark::kReleaseWithBitmap);
  EXPECT_TRUE(Loaded(pictures[1]));
  EXPECT_FALSE(Loaded(pictures[3]));
  EXPECT_EQ(pictures[3]->bitmap, HBITMAP{});
}

TEST_F(MediaTreeTest, MediaFitTheDeviceAndComeBackInFullColour) {
  auto pictures = Load({DibRecord(0x80), DibRecord(0x40)});
  qxPage* master = Slide();
  qxPage* slide = Slide();
  slide->master = master;
  Place(slide, pictures[0]);
  Place(master, pictures[1]);
  // The pictures have only been through the header pass, so this call has to load them as well as
  // fit them.
  flbFitMediaTree(presentation->show, slide);
  ASSERT_TRUE(Loaded(pictures[0]));
  ASSERT_TRUE(Loaded(pictures[1])) << "the master's media come too";
  EXPECT_EQ(DibBits(pictures[0]), 24) << "a full-colour display keeps the DIB";

  // Its destructor also runs when a failed ASSERT leaves the test early. The screen format is
  // global and would otherwise carry over into later tests.
  struct RestoreScreen {
    ~RestoreScreen() { platform::display::SetHeadlessScreenSize(1024, 768); }
  } restore;
  // Each row gives the screen depth, the depth the DIB must then have and the conversion mark. The
  // rows run on one picture in this order: the 32-bit row follows the 16-bit one, so the DIB has
  // to return to 24 bits with no mark left. A 4-bit screen still gets an 8-bit DIB.
  struct {
    int bits;
    WORD dibBits;
    LONG mark;
  } const cases[] = {{8, 8, media_flag::kConverted}, {16, 16, media_flag::kConverted16}, {32, 24, 0},
                     {4, 8, media_flag::kConverted}};
  for (const auto& c : cases) {
    ASSERT_TRUE(platform::display::SetHeadlessScreenFormat(64, 48, c.bits));
    EXPECT_EQ(flbMediaForDC(&pictures[0]->state, presentation, pictures[0], 0), 1) << c.bits;
    EXPECT_EQ(DibBits(pictures[0]), c.dibBits) << c.bits;
    // kConverted is the mask here for both kinds of mark, so the comparison tells a 16-bit
    // conversion from an 8-bit one.
    EXPECT_EQ(pictures[0]->state.flags & media_flag::kConverted, c.mark) << c.bits;
  }
  // A 16-bit pixel keeps the top five bits of each channel.
  ASSERT_TRUE(platform::display::SetHeadlessScreenFormat(64, 48, 16));
  ASSERT_EQ(flbMediaForDC(&pictures[1]->state, presentation, pictures[1], 0), 1);
  const BYTE* pixel = bxDibXY(GlobalLock(pictures[1]->dib), 0, 0);
  // Green 0x40 loses its low three bits and becomes 8; shifted up by five that is 0x100, stored as
  // the bytes 00 01.
  EXPECT_EQ(pixel[0] | pixel[1] << 8, (0x40 >> 3) << 5);
  GlobalUnlock(pictures[1]->dib);

  // The purge is there to drop the DIB, so that fitting would need a new load, which the busy
  // loader refuses.
  flbState().busy = true;
  flbPurgeMedia(presentation, 1);
  EXPECT_EQ(flbMediaForDC(&pictures[0]->state, presentation, pictures[0], 0), 0) << "not loaded now";
  flbState().busy = false;
}

TEST_F(MediaTreeTest, MaskedFrameKeepsItsTransparencyOnAPaletteDisplay) {
  // A loaded 16-bit frame: a colour and a clear pixel, the mask says which.
  qxMediaInstance frame{};
  // The frame is a local outside the presentation's lists, so nothing but this test frees its DIB
  // and mask. The loaded flag makes the loader take the DIB as it stands.
  frame.state.kind = media_kind::kActorFrame;
  frame.state.flags = media_flag::kLoaded | media_flag::kReloadable;
  bxPackedDib dib = bxCreateDib(16, 2, 1);
  // 0x1F fills the low five bits of the 16-bit pixel, which is full blue.
  bxDibXY(dib, 0, 0)[0] = 0x1F;
  frame.dib = GlobalHandle(dib);
  // One bit for each pixel from the highest down, padded to 16 bits a row: 0x40 is 01 at the top,
  // so pixel 0 is opaque and pixel 1 is clear.
  const BYTE maskRow[2] = {0x40, 0x00};
  frame.mask = CreateBitmap(2, 1, 1, 1, maskRow);

  struct RestoreScreen {
    ~RestoreScreen() { platform::display::SetHeadlessScreenSize(1024, 768); }
  } restore;
  ASSERT_TRUE(platform::display::SetHeadlessScreenFormat(64, 48, 8));
  ASSERT_EQ(flbMediaForDC(&frame.state, presentation, &frame, 0), 1);
  EXPECT_EQ(frame.state.flags & media_flag::kConverted, media_flag::kConverted);
  auto* fitted = static_cast<bxPackedDib>(GlobalLock(frame.dib));
  BITMAPINFOHEADER info{};
  ASSERT_TRUE(bxDibInfo(fitted, &info));
  EXPECT_EQ(info.biBitCount, 8);
  EXPECT_EQ(info.biClrImportant, 1u) << "index 0 is transparent";
  // The clear pixel must take index 0, and the coloured one must stay off it or it would vanish
  // too. Its palette entry must still be a strong blue.
  EXPECT_EQ(bxDibXY(fitted, 1, 0)[0], 0);
  const BYTE opaque = bxDibXY(fitted, 0, 0)[0];
  EXPECT_NE(opaque, 0);
  const auto* colors = static_cast<const RGBQUAD*>(bxDibPalettePtr(fitted));
  EXPECT_GT(colors[opaque].rgbBlue, 0xC0);
  GlobalUnlock(frame.dib);
  // Fitting may have put a new DIB in the frame, so the handle is read from the frame and not from
  // the DIB made above.
  GlobalFree(frame.dib);
  DeleteObject(frame.mask);
}

// The index follows the tag, high byte first. Behind the four size bytes and the four of the tag
// it lies at offsets 8 and 9 of the record.
Bytes NamedDibRecord(WORD index) {
  return Block(Concat({Text("SHPI"), Bytes{static_cast<uint8_t>(index >> 8), static_cast<uint8_t>(index)},
                       Text("DBPX"), Block(DibBytes(9)), Text("END ")}));
}

TEST_F(MediaTreeTest, SavedMediaAreCopiedFromTheirRecords) {
  const Bytes record = NamedDibRecord(3);
  auto pictures = Load({DibRecord(1), record});
  qxPicture* picture = pictures[1];
  ASSERT_NE(picture->state.flags & media_flag::kCopyOnSave, 0);
  // Differs from the stored 3, so the copy shows whether the index was brought up to date: 00 03
  // must become 01 07 while every other byte stays.
  picture->dataIndex = 0x0107;
  {
    MemStream out;
    session(out.handle(), spFileSession::Kind::Save);
    ASSERT_EQ(flbCopyMediaData(&picture->state, static_cast<LONG>(record.size())), 0);
    Bytes expected = record;
    expected[4 + 4] = 0x01;  // the data index behind "SHPI" is the picture's current one
    expected[4 + 5] = 0x07;
    EXPECT_EQ(out.bytes(), expected);
  }
  // Each row gives one reason to refuse a copy. A refusal has an answer of its own and must leave
  // the stream untouched.
  struct {
    const char* why;
    LONG switches;
    LONG jpeg;
    LONG size;
  } const refusals[] = {{"the save forbids copies", sp_save::kNoMediaCopy, 0, 10},
                        {"a JPEG pixmap into a plain save", 0, media_flag::kJpegPixmap, 10},
                        {"a plain pixmap into a JPEG save", sp_save::kJpegPixmaps, 0, 10},
                        {"no size and not kept", 0, 0, 0}};
  for (const auto& r : refusals) {
    // Replaces the JPEG flag alone. The others, kCopyOnSave among them, carry over, so the row's
    // own reason is the one that refuses.
    picture->state.flags = (picture->state.flags & ~media_flag::kJpegPixmap) | r.jpeg;
    MemStream out;
    // The older format forbids copies; a save that may compress keeps JPEG pixmaps.
    spFileState& save = session(out.handle(), spFileSession::Kind::Save);
    save.olderFormatWrite = (r.switches & sp_save::kNoMediaCopy) != 0;
    save.compressionAllowed = (r.switches & sp_save::kJpegPixmaps) != 0;
    // Checks the set-up of the row: the switches are worked out from the save's state, so the two
    // settings above must give exactly the combination in the table.
    ASSERT_EQ(spSaveSwitches(), r.switches) << r.why;
    EXPECT_EQ(flbCopyMediaData(&picture->state, r.size), kFlbDataElsewhere) << r.why;
    EXPECT_TRUE(out.bytes().empty()) << r.why;
  }
}

TEST_F(MediaTreeTest, APictFileIsCopiedWithoutItsHeader) {
  const std::string path = "pict_" + std::to_string(getpid()) + ".pct";
  // The filler has the length of a PICT file's header. Any of its bytes left in the output would
  // make the comparison with the body fail.
  Bytes file(512, 0xEE);
  const Bytes body = Text("picture body");
  file.insert(file.end(), body.begin(), body.end());
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  written.push_back(path);
  auto* picture = reinterpret_cast<qxPicture*>(objNewResource(type_code::kPicture));
  objAddResource(presentation, &picture->head);
  std::snprintf(picture->path, sizeof picture->path, "%s", path.c_str());
  ASSERT_EQ(flbSetMediaLocation(&picture->state, presentation, path.c_str(), media_kind::kPict, -1, 0, FALSE), 1);
  picture->state.flags |= media_flag::kCopyOnSave | media_flag::kKeep;
  MemStream out;
  session(out.handle(), spFileSession::Kind::Save);
  // A size of 0 is accepted because kKeep is set; the test above has a size of 0 refused for a
  // picture that is not kept.
  ASSERT_EQ(flbCopyMediaData(&picture->state, 0), 0);
  EXPECT_EQ(out.bytes(), body);
}

}  // namespace
