// The media loaders of the load entry (sounds, movies, actors, MCI devices,
// window images, chart data) and the raw media writes of operations 5001 to
// 5004, over files in a scratch folder with stand-ins for the sound ports
// and the chart engine.
#include <platform/clipboard.h>
#include <platform/core.h>
#include <platform/memory.h>
#include <platform/user.h>
#include <qndul50/dib.h>
#include <qndul50/streams.h>
#include <qnden50/files.h>
#include <qnden50/objects.h>
#include <qndtest/outside_tools.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "chart/chart_service.h"
#include "clipboard/clipboard.h"
#include "model/model.h"
#include "model/records.h"
#include "objects/actor_record.h"
#include "save_fixture.h"
#include "sndport/playback_service.h"
#include "tests/file_fixture.h"
#include "services/services.h"
#include "sndport/sndport.h"
#include "spfile/loaders.h"
#include "spfile/file_preview.h"
#include "spfile/raw_media.h"
#include "qsd_text.h"

namespace {

// A 2 x 2 24-bit BMP file.
std::string TwoPixelBmp() {
  std::string bmp = "BM";
  // The file is 14 + 40 + 16 = 70 bytes long: file header, info header and two rows of eight
  // bytes. The pixels begin behind both headers, at 54.
  AppendLittle32(bmp, 14 + 40 + 16), AppendLittle32(bmp, 0), AppendLittle32(bmp, 14 + 40);
  AppendLittle32(bmp, 40), AppendLittle32(bmp, 2), AppendLittle32(bmp, 2), AppendLittle16(bmp, 1),
      AppendLittle16(bmp, 24), AppendLittle32(bmp, 0), AppendLittle32(bmp, 16);
  AppendLittle32(bmp, 2835), AppendLittle32(bmp, 2835), AppendLittle32(bmp, 0), AppendLittle32(bmp, 0);
  // Pixels are stored blue, green, red: 00 00 FF is red and 00 FF 00 is green. Two more bytes pad
  // the row to a multiple of four. The length is given because the text begins with a zero byte
  // and would otherwise end there.
  for (int row = 0; row < 2; ++row) bmp += std::string("\x00\x00\xFF\x00\xFF\x00\x00\x00", 8);
  return bmp;
}

// Sound ports that know a WAVE file by its size; every port made is recorded.
class FakeMediaPlayback : public engine::PlaybackService {
 public:
  std::vector<WORD> ports;
  LONG sndCreatePort(qxSound* sound, WORD kind, LONG) override {
    ports.push_back(kind);
    // Success without a port: the loader learns about the sound through the length and format
    // calls below, which read the file themselves.
    sound->port = nullptr;
    return 0;
  }
  void sndReleasePort(qxSound* sound) override { sound->port = nullptr; }
  LONG sndPortLength(qxSound* sound) override {
    std::ifstream in(Host(sound->sourceFile), std::ios::binary | std::ios::ate);
    const auto size = static_cast<LONG>(in ? static_cast<long>(in.tellg()) : 0L);
    // Takes off the 44 header bytes and counts eight bytes to a millisecond, one byte a sample at
    // 8000 samples a second. A file of 8044 bytes lasts (8044 - 44) / 8 = 1000 ms; one that is
    // absent, shorter or without data gives 0.
    return size > 44 ? (size - 44) / 8 : 0;
  }
  BOOL sndWaveFormat(qxSound* sound, LONG format[3]) override {
    // Goes by the length, so a file that cannot be played has neither length nor format and the
    // two answers agree.
    if (sndPortLength(sound) == 0) return FALSE;
    format[0] = 1, format[1] = 8, format[2] = 8000;
    return TRUE;
  }
  // The host path of a path in Windows form.
  static std::string Host(std::string path) {
    // Only a drive letter is dropped, and the separators are then turned: C:\tmp\a.wav becomes
    // /tmp/a.wav.
    if (path.size() > 2 && path[1] == ':') path.erase(0, 2);
    for (char& c : path)
      if (c == '\\') c = '/';
    return path;
  }
};

class FakeChart : public engine::ChartService {
 public:
  std::vector<std::string> imports;
  // Given back by every import. 0 lets the load succeed; another value stands for an engine that
  // refuses the data.
  LONG answer = 0;
  LONG chtImportData(qxPresentation*, LPCSTR name, LONG) override {
    imports.push_back(name ? name : "");
    return answer;
  }
};

// Runs loads and saves through qxLoadPresentation and qxSavePresentation, with the sound ports and
// the chart engine replaced by fakes that record what they are asked. The helpers note each object
// a load hands out in owned, and TearDown disposes those before the presentation. A test that
// gives such an object away or disposes it itself must take it off the list.
class MediaLoaders : public SaveFolderTest {
 protected:
  void SetUp() override {
    SaveFolderTest::SetUp();
    engine::InstallPlayback(&playback);
    engine::InstallChart(&chart);
    ASSERT_EQ(qxCreateObject(type_code::kPresentation, &presentation, nullptr), qxOK);
  }
  void TearDown() override {
    // Runs while the fakes are still installed, because letting go of a sound may call the
    // playback service for its port.
    for (qxObject* o : owned) qxDisposeObject(o);
    qxDisposeObject(presentation);
    engine::InstallPlayback(nullptr);
    engine::InstallChart(nullptr);
    SaveFolderTest::TearDown();
  }
  // A load of the file with the presentation as target (selector 0) or none (3).
  LONG load(const std::string& name, LONG operation, qxLoadRequest* out, LONG selector = 0) {
    // The request holds the address of text, which points into file. Both are members, so the
    // source in the copy handed to the test stays valid until the next load.
    file = path(name);
    text = file.c_str();
    qxLoadRequest r{};
    r.sourceKind = qx_source::kPath;
    r.source = &text;
    r.operation = operation;
    r.target = selector == 0 ? presentation : nullptr;
    r.selector = selector;
    const LONG status = qxLoadPresentation(&r);
    // A load can answer with the target presentation itself. TearDown disposes that separately, so
    // noting it here would dispose it twice.
    if (r.result && r.result != presentation) owned.push_back(r.result);
    *out = r;
    return status;
  }
  LONG loadMemory(const std::string& data, LONG operation, qxLoadRequest* out) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, data.size());
    std::memcpy(GlobalLock(block), data.data(), data.size());
    GlobalUnlock(block);
    qxLoadRequest r{};
    r.sourceKind = qx_source::kMemory;
    // The field is a pointer, but for a memory source it carries the handle of the block as a
    // number and not the address of its data.
    r.source = reinterpret_cast<void*>(static_cast<UINT_PTR>(block));
    r.operation = operation;
    r.target = presentation;
    const LONG status = qxLoadPresentation(&r);
    // The block stays with the caller and is freed as soon as the load returns, so a loaded object
    // that still relied on it would be caught by the checks that follow.
    GlobalFree(block);
    if (r.result) owned.push_back(r.result);
    *out = r;
    return status;
  }
  // Saves the resource's raw data with the operation to a file of the folder.
  LONG saveRaw(qxObject* resource, LONG operation, const std::string& name) {
    qxSaveRequest r{};
    // A save takes the address of a CString, where a load takes the address of a plain string
    // pointer. It has to live until the save returns.
    CString target(path(name).c_str());
    r.targetKind = qx_target::kPath;
    r.name = &target;
    r.operation = operation;
    r.object = resource;
    r.container = presentation;
    return qxSavePresentation(&r, nullptr);
  }
  qxPresentation* asPresentation() { return reinterpret_cast<qxPresentation*>(presentation); }

  FakeMediaPlayback playback;
  FakeChart chart;
  qxObject* presentation = nullptr;
  std::vector<qxObject*> owned;
  std::string file;
  LPCSTR text = nullptr;
};

TEST_F(MediaLoaders, AWaveFileBecomesASoundOnItsWavePort) {
  write("beep.wav", WaveFile(8000));
  qxLoadRequest r{};
  ASSERT_EQ(load("beep.wav", 1, &r), qxOK);
  EXPECT_EQ(r.resultKind, 5001);
  ASSERT_NE(r.result, nullptr);
  ASSERT_EQ(TypeOf(r.result), type_code::kSound);
  auto* sound = reinterpret_cast<qxSound*>(r.result);
  // The name comes from the file name without its extension and with a capital first letter.
  EXPECT_STREQ(sound->name, "Beep");
  EXPECT_STREQ(sound->sourceFile, path("beep.wav").c_str());
  EXPECT_EQ(sound->deviceKind, kSndWaveform);
  EXPECT_EQ(sound->length, 1000);
  EXPECT_EQ(sound->volume, 0x10000) << "a sound brought in plays at full volume";
  ASSERT_EQ(playback.ports.size(), 1u);
  EXPECT_EQ(playback.ports[0], kSndWaveform);
  EXPECT_EQ(asPresentation()->firstSound, nullptr) << "the sound is handed out detached";
}

TEST_F(MediaLoaders, AWaveBlockIsKeptInATemporaryFileAndEmbedded) {
  qxLoadRequest r{};
  ASSERT_EQ(loadMemory(WaveFile(4000), 5001, &r), qxOK);
  ASSERT_EQ(r.resultKind, 5001);
  auto* sound = reinterpret_cast<qxSound*>(r.result);
  EXPECT_EQ(sound->embedded, 1);
  EXPECT_EQ(sound->deleteTemp, 1);
  EXPECT_STREQ(sound->name, "Sound") << "a nameless source keeps the default name";
  // The length is (4044 - 44) / 8 = 500. The fake port reads it from the file named in the sound,
  // so the whole block must have reached the temporary file.
  EXPECT_EQ(sound->length, 500);

  // A MIDI block is no WAVE file: no loader takes it.
  qxLoadRequest midi{};
  // The length of 14 is spelled out because the text holds zero bytes, at the first of which it
  // would otherwise end.
  EXPECT_EQ(loadMemory(std::string("MThd\0\0\0\6\0\0\0\1\0\x60", 14), 5001, &midi), qxBadFormat);
  EXPECT_EQ(midi.result, nullptr);
}

TEST_F(MediaLoaders, SoundsTheirPortCannotOpenGiveTheirKindsStatus) {
  // The fake gives both files the length 0, as the first has no data behind its header and the
  // second is shorter than one. The status therefore follows from the kind of sound: 38 for the
  // wave file, 41 for the MIDI file.
  struct Case {
    const char* name;
    std::string bytes;
    LONG status;
  } cases[] = {
      {"empty.wav", WaveFile(0), 38},
      {"tune.mid", std::string("MThd\0\0\0\6\0\0\0\1\0\x60", 14), 41},
  };
  for (const Case& c : cases) {
    write(c.name, c.bytes);
    qxLoadRequest r{};
    EXPECT_EQ(load(c.name, 1, &r), c.status) << c.name;
    EXPECT_EQ(r.result, nullptr) << c.name;
  }
  // A sound whose port failed must not stay behind in the presentation either.
  EXPECT_EQ(asPresentation()->firstSound, nullptr);
}

TEST_F(MediaLoaders, ARealMediaLinkFileGivesItsFirstLineWhenItIsAnAddress) {
  struct Case {
    std::string content;
    std::string url;
  } cases[] = {
      {"pnm://media.example/talk.rm\r\nsecond line", "pnm://media.example/talk.rm"},
      {"rtsp://a.b\n", "rtsp://a.b"},
      {"a://b", ""},                        // not longer than 8 characters
      {"no address on this line\nhttp://x.y/z", ""},
      {"", ""},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string name = "link" + std::to_string(n++) + ".ram";
    write(name, c.content);
    EXPECT_EQ(spReadUrlFile(path(name).c_str()), c.url) << c.content;
  }
  // The line is 9 + 3000 = 3009 characters long, so the result ends where the reading does. The
  // absent file after it gives an empty string, the same as a file without an address.
  write("long.ram", "http://h/" + std::string(3000, 'a'));
  EXPECT_EQ(spReadUrlFile(path("long.ram").c_str()).size(), 2047u) << "only the first 2047 bytes are read";
  EXPECT_EQ(spReadUrlFile(path("missing.ram").c_str()), "");
}

TEST_F(MediaLoaders, APictureOfSeveralImagesBecomesAnActor) {
  QND_REQUIRE_PROGRAMS("convert");
  const std::string frames = host("frames.gif");
  // The delay is counted in hundredths of a second, so 20 must come out as 200 ms on each frame.
  const std::string command = "convert -size 8x6 -delay 20 xc:red xc:lime xc:blue " + frames + " 2>/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  qxLoadRequest r{};
  ASSERT_EQ(load("frames.gif", 5000, &r), qxOK);
  EXPECT_EQ(r.resultKind, 5004);
  ASSERT_EQ(TypeOf(r.result), type_code::kActor);
  auto* actor = reinterpret_cast<qxActor*>(r.result);
  EXPECT_STREQ(actor->name, "Frames");
  LONG count = 0;
  for (qxMediaInstance* f = actor->firstFrame; f; f = f->next, ++count) {
    EXPECT_NE(f->dib, 0u);
    EXPECT_EQ(f->rect.right, 8);
    EXPECT_EQ(f->rect.bottom, 6);
    EXPECT_EQ(f->delay, 200);
  }
  EXPECT_EQ(count, 3);
  EXPECT_EQ(actor->framesInFile, 1);

  // One image: operation 5000 gives a picture, 5004 a one-frame actor.
  write("one.bmp", TwoPixelBmp());
  qxLoadRequest picture{};
  ASSERT_EQ(load("one.bmp", 5000, &picture), qxOK);
  EXPECT_EQ(picture.resultKind, 5002);
  qxLoadRequest single{};
  ASSERT_EQ(load("one.bmp", 5004, &single), qxOK);
  EXPECT_EQ(single.resultKind, 5004);
  ASSERT_NE(reinterpret_cast<qxActor*>(single.result)->firstFrame, nullptr);
  EXPECT_EQ(reinterpret_cast<qxActor*>(single.result)->firstFrame->next, nullptr);
}

// A two-frame GIF without transparency, each frame red on its left half:
// red is no key colour of the actor's frames, and turned a quarter as a
// whole through the actor's properties every frame stands upright.
TEST_F(MediaLoaders, AnOpaqueAnimatedGifKeepsItsColoursAndTurnsAsAWhole) {
  QND_REQUIRE_PROGRAMS("convert");
  const std::string frames = host("halves.gif");
  const std::string command = "convert -size 20x10 -delay 20 \\( xc:red -fill blue -draw 'rectangle 10,0 19,9' \\) "
                              "\\( xc:red -fill yellow -draw 'rectangle 10,0 19,9' \\) '" + frames + "' 2>/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  qxLoadRequest r{};
  ASSERT_EQ(load("halves.gif", 5000, &r), qxOK);
  ASSERT_EQ(TypeOf(r.result), type_code::kActor);
  auto* actor = reinterpret_cast<qxActor*>(r.result);
  // If red were taken as the key colour, the left half of each frame would turn transparent.
  for (const qxMediaInstance* f = actor->firstFrame; f; f = f->next)
    EXPECT_NE(RGB(f->transparent.red, f->transparent.green, f->transparent.blue), RGB(255, 0, 0));
  qxActorProps turn{};
  turn.states[2] = turn.states[3] = turn.states[4] = qxStateValid;  // start angle, end angle, direction
  // Both ends of the turn are 90 degrees, so the actor stands at that angle throughout and does
  // not rotate from one to another.
  turn.startAngle = turn.endAngle = 90;
  ASSERT_EQ(qxSetObjectProperties(r.result, &turn), qxOK);
  LONG count = 0;
  for (const qxMediaInstance* f = actor->firstFrame; f; f = f->next, ++count) {
    // A frame of 20 x 10 turned by 90 degrees measures 10 x 20. One pixel either way is allowed
    // for rounding.
    EXPECT_NEAR(f->rect.right - f->rect.left, 10, 1) << count;
    EXPECT_NEAR(f->rect.bottom - f->rect.top, 20, 1) << count;
  }
  EXPECT_EQ(count, 2);
}

TEST_F(MediaLoaders, AnActorFileNeedsATargetAndLeavesNothingWhenItCannotLoad) {
  write("walker.act", std::string("ACTR\0\0\0\x10", 8) + std::string(16, '\0'));
  qxLoadRequest r{};
  // Selector 3 passes no target. That is refused with a status of its own, different from the file
  // error that the same file gives when there is a target.
  EXPECT_EQ(load("walker.act", 1, &r, 3), qxBadMode);
  qxLoadRequest loaded{};
  // The record claims more bytes than the file holds: the load fails as a file error.
  EXPECT_EQ(load("walker.act", 5004, &loaded), qxFileError);
  EXPECT_EQ(loaded.result, nullptr);
  EXPECT_EQ(asPresentation()->firstActor, nullptr);
}

TEST_F(MediaLoaders, MoviesOpenThroughTheirPlayer) {
  QND_REQUIRE_PROGRAMS("ffmpeg");
  const std::string avi = host("clip.avi");
  const std::string command =
      "ffmpeg -loglevel error -y -f lavfi -i testsrc=size=64x48:rate=5 -t 1 -c:v mjpeg " + avi;
  ASSERT_EQ(std::system(command.c_str()), 0);
  qxLoadRequest r{};
  ASSERT_EQ(load("clip.avi", 1, &r), qxOK);
  EXPECT_EQ(r.resultKind, 5003);
  ASSERT_EQ(TypeOf(r.result), type_code::kMovie);
  auto* movie = reinterpret_cast<qxMovie*>(r.result);
  EXPECT_STREQ(movie->name, "Clip");
  // The scratch folder is the temporary one: the movie plays from a copy of its own.
  EXPECT_STREQ(movie->copyPath[0] ? movie->copyPath : movie->path, path("clip.avi").c_str());
  EXPECT_EQ(movie->width, 64);
  EXPECT_EQ(movie->height, 48);
  EXPECT_EQ(movie->volume, 0x10000) << "a movie brought in plays at full volume";

  qxLoadRequest none{};
  EXPECT_EQ(load("clip.avi", 5003, &none, 3), qxBadMode) << "a movie needs a target presentation";
  // Starts as an AVI file does and then holds only zeros, so there is no stream in it to play.
  write("broken.avi", std::string("RIFF\x24\0\0\0AVI LIST", 16) + std::string(32, '\0'));
  qxLoadRequest broken{};
  // Cut short, it is a bad file, not a movie the video system cannot play.
  EXPECT_EQ(load("broken.avi", 5003, &broken), qxBadFormat);
  EXPECT_EQ(broken.result, nullptr);
}

TEST_F(MediaLoaders, MciDevicesAndWindowImagesAnswerTheirOperationsOnly) {
  qxLoadRequest r{};
  r.sourceKind = qx_source::kMciDevice;
  r.operation = 5002;
  r.selector = 3;
  EXPECT_EQ(qxLoadPresentation(&r), qxUnknownRequest);
  // The source kind allows one operation only: 5002 was turned down as unknown, while 5003 goes on
  // to look for the device and reports that there is none.
  r.operation = 5003;
  EXPECT_EQ(qxLoadPresentation(&r), qxFileMissing) << "no device answers as an overlay player";
  EXPECT_EQ(r.result, nullptr);

  HWND window = CreateWindowExA(0, "STATIC", "Chart window", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 40, 30, 0, 0, 0,
                                nullptr);
  ASSERT_NE(window, 0u);
  qxLoadRequest w{};
  w.sourceKind = qx_source::kWindow;
  w.source = reinterpret_cast<void*>(static_cast<UINT_PTR>(window));
  w.operation = 5003;
  w.selector = 3;
  EXPECT_EQ(qxLoadPresentation(&w), qxUnknownRequest);
  w.operation = 5002;
  ASSERT_EQ(qxLoadPresentation(&w), qxOK);
  EXPECT_EQ(w.resultKind, 5002);
  ASSERT_EQ(TypeOf(w.result), type_code::kPicture);
  auto* picture = reinterpret_cast<qxPicture*>(w.result);
  // This load does not go through the fixture's helper, so its result has to be noted for disposal
  // by hand.
  owned.push_back(w.result);
  EXPECT_STREQ(picture->name, "Chart window");
  EXPECT_EQ(picture->embedded, 1);
  ASSERT_NE(picture->dib, 0u);
  BITMAPINFOHEADER info{};
  ASSERT_TRUE(bxDibInfo(GlobalLock(picture->dib), &info));
  GlobalUnlock(picture->dib);
  RECT client{};
  GetClientRect(window, &client);
  // The picture is as wide as the client area, so the frame around the window is not part of it.
  EXPECT_EQ(info.biWidth, client.right);
  DestroyWindow(window);
  w.source = reinterpret_cast<void*>(static_cast<UINT_PTR>(window));
  EXPECT_EQ(qxLoadPresentation(&w), qxUnknownRequest) << "a window that is gone";
}

TEST_F(MediaLoaders, ChartDataGoesToTheChartEngine) {
  write("figures.xls", "any bytes: the extension makes it spreadsheet data");
  qxLoadRequest r{};
  ASSERT_EQ(load("figures.xls", 1110, &r), qxOK);
  EXPECT_EQ(r.resultKind, 1110);
  ASSERT_EQ(chart.imports.size(), 1u);
  EXPECT_EQ(chart.imports[0], path("figures.xls"));
  // From here on the engine refuses. The load turns whatever it answers into a status of its own,
  // here qxBadFormat.
  chart.answer = 4;
  qxLoadRequest refused{};
  EXPECT_EQ(load("figures.xls", 1110, &refused), qxBadFormat);
  qxLoadRequest untargeted{};
  EXPECT_EQ(load("figures.xls", 1110, &untargeted, 3), qxBadFormat);
  // Two imports for three loads: without a target the load is refused before the chart engine is
  // called.
  EXPECT_EQ(chart.imports.size(), 2u);
}

TEST_F(MediaLoaders, RawMediaDataIsWrittenByType) {
  write("beep.wav", WaveFile(800));
  write("logo.bmp", TwoPixelBmp());
  qxLoadRequest sound{}, picture{};
  ASSERT_EQ(load("beep.wav", 5001, &sound), qxOK);
  ASSERT_EQ(load("logo.bmp", 5002, &picture), qxOK);
  ASSERT_EQ(saveRaw(sound.result, 5001, "out.wav"), qxOK);
  EXPECT_EQ(read("out.wav"), WaveFile(800));
  ASSERT_EQ(saveRaw(picture.result, 5002, "out.bmp"), qxOK);
  EXPECT_EQ(read("out.bmp"), TwoPixelBmp()) << "a linked picture copies its file";

  // An embedded picture writes its DIB as a DIB file.
  reinterpret_cast<qxPicture*>(picture.result)->embedded = 1;
  ASSERT_EQ(saveRaw(picture.result, 5002, "dib.bmp"), qxOK);
  const std::string dib = read("dib.bmp");
  ASSERT_GT(dib.size(), 54u);
  EXPECT_EQ(dib.substr(0, 2), "BM");
  // From offset 14 on, info header and pixels must match byte for byte. Of the file header in
  // front of them only the two letters are checked.
  EXPECT_EQ(dib.substr(14), TwoPixelBmp().substr(14));

  // A movie without a file has no raw data; the target is not made.
  qxObject* movie = nullptr;
  ASSERT_EQ(qxCreateObject(type_code::kMovie, &movie, nullptr), qxOK);
  owned.push_back(movie);
  EXPECT_EQ(saveRaw(movie, 5003, "movie.avi"), qxFileError);
  EXPECT_EQ(read("movie.avi"), "<missing>");
  // These bytes are no playable movie. The raw write must copy the file as it is, without opening
  // it through a player.
  write("film.avi", "RIFF film bytes");
  std::snprintf(reinterpret_cast<qxMovie*>(movie)->path, MAX_PATH, "%s", path("film.avi").c_str());
  ASSERT_EQ(saveRaw(movie, 5003, "movie.avi"), qxOK);
  EXPECT_EQ(read("movie.avi"), "RIFF film bytes");

  qxObject* actor = nullptr;
  ASSERT_EQ(qxCreateObject(type_code::kActor, &actor, nullptr), qxOK);
  owned.push_back(actor);
  auto* walker = reinterpret_cast<qxMediaResource*>(actor);
  qxMediaInstance* frame = objNewMediaInstance();
  ASSERT_NE(frame, nullptr);
  // Creating a DIB gives a locked pointer. The frame keeps the handle found from it, and the
  // unlock after it balances the lock left by the creation.
  frame->dib = GlobalHandle(bxCreateDib(8, 4, 2));
  GlobalUnlock(frame->dib);
  // From here the frame belongs to the actor, which is noted in owned, so the frame must not be
  // freed by itself.
  objAddMediaInstance(walker, frame);
  ASSERT_EQ(saveRaw(actor, 5004, "walker.act"), qxOK);
  // The file holds the actor's own record, as the actor writer writes it.
  MemStream record;
  ASSERT_EQ(actWriteActor(walker, record.handle()), 0);
  const Bytes written = record.bytes();
  EXPECT_EQ(read("walker.act"), std::string(written.begin(), written.end()));
  EXPECT_EQ(read("walker.act").substr(0, 4), "ACTR");

  EXPECT_EQ(saveRaw(actor, 5001, "wrong.wav"), qxBadArgument) << "the operation names the resource's type";
  EXPECT_EQ(read("wrong.wav"), "<missing>");
}

TEST_F(MediaLoaders, ASoundGoesOnTheClipboardAsWaveData) {
  write("beep.wav", WaveFile(800));
  qxLoadRequest sound{};
  ASSERT_EQ(load("beep.wav", 5001, &sound), qxOK);
  qxSaveRequest r{};
  r.targetKind = qx_target::kClipboard;
  r.operation = 5001;
  r.object = sound.result;
  r.container = presentation;
  ASSERT_EQ(qxSavePresentation(&r, nullptr), qxOK);
  ASSERT_TRUE(OpenClipboard(0));
  // The block belongs to the clipboard. It is copied and unlocked before the clipboard is closed,
  // and it is not freed here.
  HGLOBAL data = GetClipboardData(CF_WAVE);
  ASSERT_NE(data, 0u);
  const std::string bytes(static_cast<const char*>(GlobalLock(data)), GlobalSize(data));
  GlobalUnlock(data);
  CloseClipboard();
  EXPECT_EQ(bytes, WaveFile(800));
}

// The pixel at (x, y) from the top of a 24-bit DIB, as 0xRRGGBB.
DWORD Pixel(HGLOBAL dib, LONG x, LONG y) {
  const auto* header = static_cast<const BITMAPINFOHEADER*>(GlobalLock(dib));
  // Rows are padded to a multiple of four bytes: 10 pixels take 30 bytes and so 32, while 200
  // pixels take 600 and need no padding.
  const LONG stride = (header->biWidth * 3 + 3) & ~3;
  // A positive height means that the bottom row is stored first. At a height of 300 the top row, y
  // = 0, is then row 299 in memory; a negative height stores it first.
  const LONG row = header->biHeight > 0 ? header->biHeight - 1 - y : y;
  // Pixels follow the header directly, which holds for a 24-bit DIB without a colour table. With
  // another depth this would read the wrong bytes.
  const BYTE* p = reinterpret_cast<const BYTE*>(header) + header->biSize + row * stride + x * 3;
  const DWORD rgb = static_cast<DWORD>(p[2]) << 16 | p[1] << 8 | p[0];
  GlobalUnlock(dib);
  return rgb;
}

bxFileProperties Record(DWORD request) {
  bxFileProperties record{};
  record.size = BXFP_SIZE;
  record.version = BXFP_VERSION;
  record.request = request;
  return record;
}

TEST_F(MediaLoaders, ASlidesFilePreviewIsItsFirstPageFittedOnTheBackground) {
  const std::vector<uint8_t> bytes = qsd::Assemble(
      "KTND{LO 0x40000} SLSL{STNM \"Intro\" ITIT{SHTY 1 reDR 0x10000 0x20000 0x30000 0x48000}} SLSL{STNM \"Plan\"} END");
  write("Parts.QSD", std::string(bytes.begin(), bytes.end()));
  char name[MAX_PATH] = {};
  std::snprintf(name, sizeof name, "%s", path("Parts.QSD").c_str());
  const LONG stream = bxOpenEx(name, BXF_READ);
  ASSERT_NE(stream, -1);
  bxFileProperties record = Record(BXFP_PREVIEW | BXFP_FIT | 0x1000);
  // A COLORREF has red in its low byte while Pixel gives red in the high one. Green lies in the
  // middle of both, so the same number can be compared further down.
  record.reserved2 = 0x00FF00;  // green, as a COLORREF
  // The target is taller than it is wide, so a wide page fitted to the width of 200 leaves bands
  // above and below it. The corner (0, 0) lies in such a band and (100, 150) in the centre of the
  // page.
  record.target = {0, 0, 200, 300};
  ASSERT_EQ(spRenderFilePreview(stream, &record), 1);
  EXPECT_EQ(record.kind, 30u);
  ASSERT_NE(record.preview, 0u);
  BITMAPINFOHEADER info{};
  ASSERT_TRUE(bxDibInfo(GlobalLock(record.preview), &info));
  GlobalUnlock(record.preview);
  EXPECT_EQ(info.biWidth, 200);
  // A DIB stored from the top down has a negative height, so either order of rows is accepted.
  EXPECT_EQ(std::abs(info.biHeight), 300);
  EXPECT_EQ(Pixel(record.preview, 0, 0), 0x00FF00u) << "a wide page leaves the top of a tall target to the background";
  EXPECT_NE(Pixel(record.preview, 100, 150), 0x00FF00u) << "the page fills the middle";
  // The preview is handed to the caller, who has to free it.
  GlobalFree(record.preview);

  // Without the preview flag nothing is drawn.
  bxFileProperties plain = Record(0);
  EXPECT_EQ(spRenderFilePreview(stream, &plain), 1);
  EXPECT_EQ(plain.preview, 0u);
  bxClose(stream, nullptr);
}

TEST_F(MediaLoaders, ASoundIsDescribedOnlyWhenItsPropertiesAreAsked) {
  write("beep.wav", WaveFile(8000));
  char name[MAX_PATH] = {};
  std::snprintf(name, sizeof name, "%s", path("beep.wav").c_str());
  const LONG stream = bxOpenEx(name, BXF_READ);
  ASSERT_NE(stream, -1);
  bxFileProperties plain = Record(0);
  EXPECT_EQ(spRenderFilePreview(stream, &plain), 1);
  EXPECT_EQ(plain.kind, 24u);
  EXPECT_TRUE(playback.ports.empty()) << "no sound is made when nothing is asked";
  bxFileProperties record = Record(BXFP_PICTURE);
  ASSERT_EQ(spRenderFilePreview(stream, &record), 1);
  ASSERT_EQ(playback.ports.size(), 1u);
  // The first three values are those the fake's sndWaveFormat gives out. The fourth is the length
  // from sndPortLength, 8000 / 8 = 1000 ms.
  const LONG expected[] = {1, 8, 8000, 1000};
  for (int i = 0; i < 4; ++i) {
    LONG value = 0;
    // The values lie one after another in a byte field, four bytes each. Copying them out does not
    // depend on how that field is aligned.
    std::memcpy(&value, record.info + 4 * i, 4);
    EXPECT_EQ(value, expected[i]) << i;
  }
  bxClose(stream, nullptr);
  // The value -1 is what a failed open gives, and the record is then not described at all.
  EXPECT_EQ(spRenderFilePreview(-1, &record), 0);
}

TEST_F(MediaLoaders, TheOwnSaveAsksOnceAboutEmbeddingLinkedMedia) {
  write("logo.bmp", TwoPixelBmp());
  qxLoadRequest picture{};
  ASSERT_EQ(load("logo.bmp", 5002, &picture), qxOK);
  // The insertion below hands the picture to the presentation, which disposes it. Left in owned,
  // it would be disposed twice.
  owned.pop_back();
  // The scratch folder is the temporary one, whose files load embedded: this one stays linked.
  reinterpret_cast<qxPicture*>(picture.result)->embedded = 0;
  ASSERT_EQ(qxInsertObject(presentation, picture.result, nullptr), qxOK);
  CString target(path("Talk.QSD").c_str());
  qxSaveRequest r{};
  r.targetKind = qx_target::kPath;
  r.name = &target;
  r.operation = 1100;
  r.container = presentation;
  ASSERT_EQ(qxSavePresentation(&r, nullptr), qxOK);
  EXPECT_TRUE(shown.empty()) << "a copy does not ask";
  r.operation = 2100;
  ASSERT_EQ(qxSavePresentation(&r, nullptr), qxOK);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].rfind("The resources you are using are not all embedded.", 0), 0u) << shown[0];
  // The answer is remembered in the presentation, which is why the third save shows no further
  // message.
  EXPECT_TRUE(asPresentation()->file.embeddingAsked);
  EXPECT_EQ(asPresentation()->file.embedResources, 0) << "only Yes embeds";
  ASSERT_EQ(qxSavePresentation(&r, nullptr), qxOK);
  EXPECT_EQ(shown.size(), 1u) << "asked once";
}

// A picture file's format ("BMP" or "EMF") and its size in pixels, read from
// its header; an empty format for other bytes.
struct PictureFile {
  std::string format;
  LONG width = 0;
  LONG height = 0;
};
PictureFile ReadPictureFile(const std::string& bytes) {
  auto at = [&](size_t offset) {
    int32_t value = 0;
    // An offset too near the end gives 0 instead of reading past the data, so a picture file that
    // was cut short fails the size checks.
    if (offset + 4 <= bytes.size()) std::memcpy(&value, bytes.data() + offset, 4);
    return static_cast<LONG>(value);
  };
  // A bitmap's width is at 18 and its height at 22. The height is negative when the rows are
  // stored from the top down, so its sign is dropped.
  if (bytes.compare(0, 2, "BM") == 0) return {"BMP", at(18), std::abs(at(22))};
  // The signature of an EMF file is at byte 40 of its header. Its bounds include both edges, hence
  // the + 1: left 0 and right 99 make a width of 100.
  if (bytes.size() > 44 && bytes.compare(40, 4, " EMF") == 0) return {"EMF", at(16) - at(8) + 1, at(20) - at(12) + 1};
  return {};
}

TEST_F(MediaLoaders, SlidesAndItemsAreSavedAsPicturesByThePictureExporter) {
  // A newly created presentation already has a slide, so none has to be added.
  qxPage* slide = asPresentation()->firstSlide;
  ASSERT_NE(slide, nullptr);
  qxObject* item = nullptr;
  const qxPlacement last{0, nullptr, 0, 0, nullptr};
  ASSERT_EQ(qxAddNewObject(reinterpret_cast<qxObject*>(slide), &last, type_code::kItemClass | item_kind::kRectangle, &item),
            qxOK);
  // The format follows from the operation and not from the file name: 7101 writes EMF data into
  // slide.wmf. The order of the rows matters, as the size checks below go by position.
  struct Case {
    LONG operation;
    qxObject* object;
    const char* name;
    const char* format;
  } cases[] = {
      {6101, reinterpret_cast<qxObject*>(slide), "slide.bmp", "BMP"},
      {7101, reinterpret_cast<qxObject*>(slide), "slide.wmf", "EMF"},
      {6102, item, "item.bmp", "BMP"},
      {7102, item, "item.emf", "EMF"},
  };
  std::vector<PictureFile> made;
  for (const Case& c : cases) {
    CString target(path(c.name).c_str());
    qxSaveRequest r{};
    r.targetKind = qx_target::kPath;
    r.name = &target;
    r.operation = c.operation;
    r.object = c.object;
    r.container = presentation;
    ASSERT_EQ(qxSavePresentation(&r, nullptr), qxOK) << c.operation;
    made.push_back(ReadPictureFile(read(c.name)));
    EXPECT_EQ(made.back().format, c.format) << c.operation;
  }
  // One picture each, none numbered beside it; an item's picture is the item's, smaller than its slide's.
  EXPECT_EQ(names(), (std::vector<std::string>{"item.bmp", "item.emf", "slide.bmp", "slide.wmf"}));
  // Entries 0 and 1 are the slide as BMP and EMF, entries 2 and 3 the item in the same order, so
  // kind + 2 compares an item with its slide in one format.
  for (size_t kind = 0; kind < 2; ++kind) {
    EXPECT_GT(made[kind + 2].width, 0) << kind;
    EXPECT_LT(made[kind + 2].width, made[kind].width) << kind;
    EXPECT_LT(made[kind + 2].height, made[kind].height) << kind;
  }
  qxSaveRequest r{};
  CString target(path("other.bmp").c_str());
  r.targetKind = qx_target::kPath;
  r.name = &target;
  // The item is the one that 6102 accepted, so it is the operation that the exporter turns down
  // here.
  r.operation = 6103;
  r.object = item;
  r.container = presentation;
  EXPECT_EQ(qxSavePresentation(&r, nullptr), qxNotApplicable);
}

TEST_F(MediaLoaders, ALoadedColourSchemeIsDisposedAsARecordOfItsOwn) {
  // Every colour set: a scheme read as another record type would free them as pointers.
  std::string colours;
  for (int i = 0; i < 24; ++i) colours += " CL 0xFF00 0x8800 0x4400";
  const std::vector<uint8_t> bytes = qsd::Assemble("KTND{LO 0x40000} CSCS{STNM \"Warm\" HACL{" + colours + "}}");
  write("Warm.QSD", std::string(bytes.begin(), bytes.end()));
  qxLoadRequest r{};
  ASSERT_EQ(load("Warm.QSD", 1109, &r), qxOK);
  ASSERT_EQ(TypeOf(r.result), type_code::kColorScheme);
  EXPECT_STREQ(reinterpret_cast<qxColorScheme*>(r.result)->name, "Warm");
  // Taken off the list because the test disposes the scheme itself to see the status. TearDown
  // would otherwise dispose it a second time.
  owned.pop_back();
  EXPECT_EQ(qxDisposeObject(r.result), qxOK);
}

}  // namespace
