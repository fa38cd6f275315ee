// Media properties of items and resources read and changed through #100 and #101.
#include <gtest/gtest.h>

#include <qnden50/properties.h>

#include <cstring>
#include <vector>

#include <platform/gdi.h>
#include <platform/memory.h>

#include "model/model.h"
#include "model/page_sound.h"
#include "sndport/playback_service.h"
#include "tests/fakes.h"

namespace {

// Drives the media property getter and setter against a presentation built afresh for each test,
// with a fake playback service supplying sound lengths and wave formats. The tests write raw
// kinds, durations and handles straight into the model structs, then read them back through a
// helper that requests every property at once. The fixture owns the presentation and the resources
// it hands out, and releases the resources first. A test that hangs a resource on an item by hand
// must therefore clear that pointer before it ends.
class LengthPlayback : public engine::PlaybackService {
 public:
  LONG sndPortLength(qxSound*) override {
    ++asked;
    return 4321;
  }
  BOOL sndWaveFormat(qxSound*, LONG format[3]) override {
    format[0] = channels;
    format[1] = 16;
    format[2] = 22050;
    return TRUE;
  }
  // Calls since the fixture was built, which lets a test tell a remembered length from one asked
  // for again.
  int asked = 0;
  LONG channels = 1;
};

class MediaPropsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::InstallPlayback(&ports);
    ASSERT_EQ(qxCreateObject(0x0200, &presentation, nullptr), qxOK);
    slide = reinterpret_cast<qxObject*>(reinterpret_cast<qxPresentation*>(presentation)->firstSlide);
  }
  void TearDown() override {
    // Resources go before the presentation and its items, and the fake is uninstalled only after
    // both, so disposal still runs with a playback service in place.
    for (qxObject* r : resources) EXPECT_EQ(qxDisposeObject(r), qxOK);
    EXPECT_EQ(qxDisposeObject(presentation), qxOK);
    engine::InstallPlayback(nullptr);
    EngineTest::TearDown();
  }
  // The cast is unchecked: T has to be the struct that belongs to the type code, as in qxPicture
  // with 0x0403.
  template <typename T>
  T* Resource(DWORD type) {
    qxObject* object = nullptr;
    EXPECT_EQ(qxCreateObject(type, &object, nullptr), qxOK) << std::hex << type;
    resources.push_back(object);
    return reinterpret_cast<T*>(object);
  }
  static qxMediaProps Get(void* object, LONG expected = qxOK) {
    qxMediaProps a{};
    // Requests every property, so the individual states can stay zero on the way in. They come
    // back filled, and the tests compare them.
    a.all = 1;
    EXPECT_EQ(qxGetMediaProperties(static_cast<qxObject*>(object), &a), expected);
    return a;
  }
  LengthPlayback ports;
  qxObject* presentation = nullptr;
  qxObject* slide = nullptr;
  std::vector<qxObject*> resources;
};

TEST_F(MediaPropsTest, ObjectsWithoutMediaAnswerFour) {
  qxObject* item = nullptr;
  ASSERT_EQ(qxAddNewObject(slide, nullptr, 0x0109, &item), qxOK);
  Get(item, qxWrongType);
  Get(presentation, qxWrongType);
  qxMediaProps a{};
  EXPECT_EQ(qxGetMediaProperties(nullptr, &a), qxBadArgument);
  // Null properties are reported as a bad argument even though this item has just answered
  // qxWrongType to a read.
  EXPECT_EQ(qxSetMediaProperties(item, nullptr), qxBadArgument);
  qxObject* shape = nullptr;
  ASSERT_EQ(qxAddNewObject(slide, nullptr, 0x0101, &shape), qxOK);
  const qxMediaProps r = Get(shape);
  EXPECT_EQ(r.states[qxMfLoop], 1);
  EXPECT_EQ(r.states[qxMfFormat], 0x100);
}

TEST_F(MediaPropsTest, PictureFormatsFollowTheFileKind) {
  auto* p = Resource<qxPicture>(0x0403);
  // Kinds 39 to 41 and 52 map into the 0x22000 group and the other listed kinds into 0x21000. Both
  // 0 and 11 give 0x21001, so that value is also the answer for a kind without a format of its
  // own.
  const struct {
    LONG kind;
    LONG format;
  } cases[] = {{2, 0x21007}, {3, 0x21005}, {4, 0x21009}, {5, 0x21004}, {6, 0x21008}, {7, 0x21006},
               {39, 0x22003}, {40, 0x22004}, {41, 0x22001}, {52, 0x22002}, {0, 0x21001}, {11, 0x21001}};
  for (const auto& c : cases) {
    p->format = c.kind;
    const qxMediaProps a = Get(p);
    // The unary plus passes the macro a plain value instead of a reference to the struct's field.
    EXPECT_EQ(+a.format, c.format) << c.kind;
    EXPECT_EQ(a.states[qxMfFormat], 0x101);
  }
}

TEST_F(MediaPropsTest, MovieFormatsAndTheDefaultDuration) {
  auto* m = Resource<qxMovie>(0x0401);
  const struct {
    LONG kind;
    LONG format;
    LONG keyed;
  } cases[] = {{2, 0x80001, 1}, {3, 0x80006, 1}, {5, 0x80000, 0}, {6, 0x80003, 0},
               {9, 0x80004, 0}, {10, 0x80005, 0}, {0, 0x80002, 0}};
  for (const auto& c : cases) {
    m->playerKind = c.kind;
    const qxMediaProps a = Get(m);
    EXPECT_EQ(+a.format, c.format) << c.kind;
    EXPECT_EQ(+a.canBeTransparent, c.keyed) << c.kind;
    // No duration has been set on the movie yet, so 15000 is the default for each player kind. The
    // 8000 stored after the loop replaces it.
    EXPECT_EQ(+a.duration, 15000);
    EXPECT_EQ(+a.availability, 1);
  }
  m->duration = 8000;
  EXPECT_EQ(+Get(m).duration, 8000);
}

TEST_F(MediaPropsTest, AKeyedMovieTakesItsTransparentColour) {
  auto* m = Resource<qxMovie>(0x0401);
  qxObject* object = nullptr;
  ASSERT_EQ(qxAddNewObject(slide, nullptr, 0x010E, &object), qxOK);
  auto* item = reinterpret_cast<qxItem*>(object);
  item->movie = &m->head;
  qxMediaProps a{};
  // When setting, a state of 1 marks the field as one to apply.
  a.states[qxMfTransparentColour] = 1;
  a.transparentColour = 0x05332211;  // red 0x11, green 0x22, blue 0x33, a link byte
  a.states[qxMfTransparent] = 1;
  a.transparent = 1;
  // Kind 5 cannot be keyed, so the set still succeeds but leaves the style colours alone, while
  // the transparent flag is stored regardless.
  m->playerKind = 5;
  const BYTE before = item->style->colors[0].red;
  ASSERT_EQ(qxSetMediaProperties(object, &a), qxOK);
  EXPECT_EQ(item->style->colors[0].red, before);
  EXPECT_EQ(item->transparent, 1);
  m->playerKind = 2;
  ASSERT_EQ(qxSetMediaProperties(object, &a), qxOK);
  // With a keyed kind the colour goes into the first two style colours. The low byte becomes red
  // and the third byte blue, and the 0x05 on top is dropped, leaving link at 0.
  for (const qxColor& c : {item->style->colors[0], item->style->colors[1]}) {
    EXPECT_EQ(c.red, 0x11);
    EXPECT_EQ(c.blue, 0x33);
    EXPECT_EQ(c.link, 0);
  }
  // Setting on the movie itself writes the resource's own fields. The read then gives 0x00332211,
  // again without the top byte.
  ASSERT_EQ(qxSetMediaProperties(reinterpret_cast<qxObject*>(m), &a), qxOK);
  EXPECT_EQ(m->transparentColor.green, 0x22);
  EXPECT_EQ(m->transparent, 1);
  EXPECT_EQ(Get(m).transparentColour, 0x00332211u);
  item->movie = nullptr;
}

TEST_F(MediaPropsTest, SoundFormatsDurationsAndTheLengthAskedOnce) {
  auto* s = Resource<qxSound>(0x0404);
  const struct {
    WORD port;
    BYTE recorded;
    LONG format;
  } cases[] = {{516, 0, 0x40004}, {522, 0, 0x40001}, {522, 1, 0x40003}, {523, 0, 0x40002},
               {4176, 0, 0x40005}, {4177, 0, 0x40006}, {600, 0, 0x40000}};
  for (const auto& c : cases) {
    s->deviceKind = c.port;
    s->recorded = c.recorded;
    EXPECT_EQ(+Get(s).format, c.format) << c.port;
  }
  s->deviceKind = 516;
  // Track in the low byte, minutes in the next, seconds in the third. Track 3 from 1:10 to 2:05 is
  // 125 - 70 = 55 seconds, hence 55000 milliseconds.
  s->trackStart = 3 | (1 << 8) | (10 << 16);
  s->trackEnd = 3 | (2 << 8) | (5 << 16);
  EXPECT_EQ(+Get(s).duration, 55000);
  // The end now lies on another track, and the answer is 10000 rather than a difference of the two
  // times.
  s->trackEnd = 4 | (2 << 8) | (5 << 16);
  EXPECT_EQ(+Get(s).duration, 10000);
  s->deviceKind = 522;
  EXPECT_EQ(+Get(s).duration, 4321);
  EXPECT_EQ(+Get(s).duration, 4321);
  // The count covers the whole test, including the reads of kind 522 in the format loop, so the
  // length is fetched once and then kept with the sound.
  EXPECT_EQ(ports.asked, 1);
  qxMediaProps wave = Get(s);
  EXPECT_EQ(+wave.waveFormat[0], 0);
  EXPECT_EQ(+wave.waveFormat[1], 16);
  EXPECT_EQ(+wave.waveFormat[2], 22050);
  // The wave format is asked for afresh on each read, unlike the length. One channel was reported
  // as 0 and two are reported as 1.
  ports.channels = 2;
  EXPECT_EQ(+Get(s).waveFormat[0], 1);
}

TEST_F(MediaPropsTest, LoopAndVolumeOfResourcesAndItems) {
  auto* s = Resource<qxSound>(0x0404);
  qxMediaProps a{};
  a.states[qxMfLoop] = 1;
  a.loop = 3;
  a.states[qxMfVolume] = 1;
  a.volume = 50;
  ASSERT_EQ(qxSetMediaProperties(reinterpret_cast<qxObject*>(s), &a), qxOK);
  EXPECT_EQ(s->loop, 3);
  // Percent is scaled to a full volume of 0x10000: 50 gives 0x8000, and the 25 used below gives
  // 0x4000.
  EXPECT_EQ(s->volume, 0x8000);
  const qxMediaProps r = Get(s);
  EXPECT_EQ(+r.loop, 3);
  EXPECT_EQ(+r.volume, 50);

  qxObject* item = nullptr;
  ASSERT_EQ(qxAddNewObject(slide, nullptr, 0x0140, &item), qxOK);
  reinterpret_cast<qxItem*>(item)->sound = reinterpret_cast<qxMediaResource*>(s);
  a.volume = 25;
  ASSERT_EQ(qxSetMediaProperties(item, &a), qxOK);
  // The loop value passed is still 3, yet the item reports 1, whereas the resource kept the count.
  // The item's volume is its own too, so the sound stays at 0x8000.
  EXPECT_EQ(objItemLoop(reinterpret_cast<qxItem*>(item)), 1);
  EXPECT_EQ(objItemVolume(reinterpret_cast<qxItem*>(item)), 0x4000);
  EXPECT_EQ(s->volume, 0x8000);
  reinterpret_cast<qxItem*>(item)->sound = nullptr;
}

TEST_F(MediaPropsTest, ABitmapReplacesARasterPictureButNotAVectorOne) {
  auto* p = Resource<qxPicture>(0x0403);
  std::strcpy(p->path, "/nonexistent/picture.pcx");
  p->format = 41;
  HGLOBAL dib = GlobalAlloc(GMEM_MOVEABLE, 64);
  qxMediaProps a{};
  a.states[qxMfBitmap] = 1;
  a.bitmap = dib;
  ASSERT_EQ(qxSetMediaProperties(reinterpret_cast<qxObject*>(p), &a), qxOK);
  // A vector kind accepts the call but ignores the bitmap, so the handle is still unused and can
  // be offered again below.
  EXPECT_EQ(p->dib, 0u);
  EXPECT_EQ(p->format, 41);
  EXPECT_EQ(Get(p).states[qxMfBitmap], 0);
  p->format = 3;
  // The path names no existing file, and the size then reads as 0 instead of the call failing.
  EXPECT_EQ(+Get(p).fileSize, 0);
  // What was made from the old picture goes with it.
  p->bitmap = CreateBitmap(4, 4, 1, 32, nullptr);
  p->mask = CreateBitmap(4, 4, 1, 1, nullptr);
  ASSERT_EQ(qxSetMediaProperties(reinterpret_cast<qxObject*>(p), &a), qxOK);
  EXPECT_EQ(p->bitmap, 0u);
  EXPECT_EQ(p->mask, 0u);
  // The picture holds the very handle it was given, not a copy. With the path emptied and embedded
  // set, it no longer refers to a file.
  EXPECT_EQ(p->dib, dib);
  EXPECT_EQ(p->format, 0);
  EXPECT_EQ(p->path[0], '\0');
  EXPECT_EQ(p->embedded, 1);
  EXPECT_EQ(p->state.kind, 5);
  EXPECT_EQ(Get(p).bitmap, dib);
}

TEST_F(MediaPropsTest, AnActorCountsItsFramesAndReportsTheFirstFramesDepth) {
  auto* actor = Resource<qxActor>(0x0402);
  // Read before any frame exists: there is no first frame to take a depth from, so the state is
  // 0x100.
  EXPECT_EQ(Get(actor).states[qxMfColourDepth], 0x100);
  for (int i = 0; i < 3; ++i) objAddMediaInstance(&actor->head, objNewMediaInstance());
  // Room for the header, a 256-entry palette and one pixel row: a single 8-bit pixel is padded to
  // 4 bytes, giving 40 + 1024 + 4 = 1068.
  HGLOBAL dib = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(BITMAPINFOHEADER) + 256 * 4 + 4);
  auto* info = static_cast<BITMAPINFOHEADER*>(GlobalLock(dib));
  info->biSize = sizeof(BITMAPINFOHEADER);
  info->biWidth = info->biHeight = 1;
  info->biPlanes = 1;
  info->biBitCount = 8;
  GlobalUnlock(dib);
  // The other two frames stay without a bitmap, so the depth of 8 can only come from this one.
  actor->firstFrame->dib = dib;
  actor->speed = 12;
  const qxMediaProps a = Get(actor);
  EXPECT_EQ(+a.format, 0x10000);
  EXPECT_EQ(+a.frameCount, 3);
  EXPECT_EQ(+a.colourDepth, 8);
  EXPECT_EQ(+a.speed, 12);
}

TEST_F(MediaPropsTest, MciScriptsHaveNoSource) {
  auto* m = Resource<qxMCIScript>(0x0406);
  const qxMediaProps a = Get(m);
  EXPECT_EQ(+a.format, 0x100000);
  EXPECT_EQ(+a.availability, 1);
  // The source state is 3 although the string is empty, so a caller has to look at the text as
  // well as the state.
  EXPECT_EQ(a.states[qxMfSource], 3);
  EXPECT_TRUE(a.source.IsEmpty());
  EXPECT_EQ(a.states[qxMfDuration], 0x100);
  EXPECT_EQ(a.states[qxMfAvailability], 0x101);
}

TEST_F(MediaPropsTest, TheWebExportPrefersAnEarlierLongerMidiSound) {
  auto* midi = Resource<qxSound>(0x0404);
  auto* cd = Resource<qxSound>(0x0404);
  midi->deviceKind = 523;
  cd->deviceKind = 516;
  qxObject* first = nullptr;
  qxObject* second = nullptr;
  ASSERT_EQ(qxAddNewObject(slide, nullptr, 0x0140, &first), qxOK);
  ASSERT_EQ(qxAddNewObject(slide, nullptr, 0x0140, &second), qxOK);
  reinterpret_cast<qxItem*>(first)->sound = reinterpret_cast<qxMediaResource*>(midi);
  reinterpret_cast<qxItem*>(second)->sound = reinterpret_cast<qxMediaResource*>(cd);
  // Puts the CD sound's start at 100 while the MIDI item keeps the start it was created with.
  reinterpret_cast<qxItem*>(second)->entry.start = 100;
  EXPECT_EQ(mediaPrefersFirst(first, second), 1);
  // Swapping the arguments must flip the answer, which shows that it depends on the items and not
  // on their position.
  EXPECT_EQ(mediaPrefersFirst(second, first), 0);
  reinterpret_cast<qxItem*>(first)->sound = nullptr;
  reinterpret_cast<qxItem*>(second)->sound = nullptr;
}

}  // namespace
