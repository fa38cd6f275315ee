/*
 * Builds presentation-file records byte by byte, feeds them to the resource readers through a
 * stream and checks the objects, error numbers and stream positions that come back. Each test
 * assembles its fields with a chained builder, opens a memory stream or a real file, makes its
 * handle current with session and then calls one reader. The readers start at the record's length,
 * after its tag. Many tests also check that the stream stands just after the record, because the
 * next read depends on it, even when the record was skipped.
 */
#include <gtest/gtest.h>
#include <platform/files.h>
#include <platform/gdi.h>
#include <qndul50/memory.h>
#include <qndul50/streams.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <string>
#include <utility>

#include "chart/chart_service.h"
#include "errors/error_report.h"
#include "model/alloc.h"
#include "model/model.h"
#include "services/services.h"
#include "spload/movie_source.h"
#include "spload/resource_io.h"
#include "spload/resource_readers.h"
#include "spload/sound_records.h"
#include "errors/error_ids.h"
#include "tests/load_fixture.h"

namespace {

// Big-endian fields and tagged records as the presentation file holds them.
struct Rec {
  Bytes b;
  // Appends exactly four characters without a terminator, so t must have at least four. Like the
  // other field methods it returns the builder itself, which allows the chaining.
  Rec& tag(const char* t) {
    b.insert(b.end(), t, t + 4);
    return *this;
  }
  Rec& u8(uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    return *this;
  }
  // The high byte goes first and u8 cuts each part to 8 bits: 0x1234 becomes 12 34.
  Rec& u16(uint32_t v) { return u8(v >> 8).u8(v); }
  Rec& u32(uint32_t v) { return u16(v >> 16).u16(v & 0xFFFF); }
  Rec& raw(const Bytes& more) {
    b.insert(b.end(), more.begin(), more.end());
    return *this;
  }
  Rec& block(const Bytes& data) { return u32(static_cast<uint32_t>(data.size())).raw(data); }
  // The length is a single byte, so s must stay below 256 characters or the stored length would no
  // longer match the text.
  Rec& str(const char* t, const std::string& s) {
    tag(t).u8(static_cast<uint32_t>(s.size()));
    return raw(Bytes(s.begin(), s.end()));
  }
  Rec& word(const char* t, uint32_t v) { return tag(t).u16(v); }
  // The record's payload: its 32-bit length, the fields and "END ".
  Bytes record() const {
    // Works on a copy, so record() can be called again, for instance to learn its size. The length
    // counts the closing "END " but not itself: an empty builder gives 00 00 00 04 and "END ", 8
    // bytes in all.
    Bytes all = b;
    all.insert(all.end(), {'E', 'N', 'D', ' '});
    return Rec{}.block(all).b;
  }
};

// A cue table entry: optional 4 unused bytes, two big-endian values, a name in 32 bytes.
Bytes CueEntry(bool sound, uint32_t a, uint32_t b, const std::string& name) {
  Rec e;
  if (sound) e.u32(0);
  e.u32(a).u32(b).u8(static_cast<uint32_t>(name.size()));
  e.raw(Bytes(name.begin(), name.end()));
  // Pads with zeros to the fixed entry size: 8 bytes of values and 32 for the name make 40, and
  // the leading 4 of a sound entry make 44. The name's 32 bytes include its length byte, so 31
  // characters fit.
  e.b.resize(sound ? 44 : 40, 0);
  return e.b;
}

// The bytes of a file named in the system's path form.
Bytes FileBytes(const std::string& path) {
  char name[MAX_PATH] = {};
  // The buffer is zeroed and the copy stops one byte short, so the name stays terminated even when
  // the path is too long.
  std::strncpy(name, path.c_str(), sizeof name - 1);
  const LONG h = bxOpenEx(name, BXF_READ);
  // A file that can't be opened gives the same empty result as an empty file, so a comparison with
  // non-empty data fails in both cases.
  if (h == -1) return {};
  Bytes out(static_cast<size_t>(std::max<LONG>(bxGetSize(h), 0)));
  if (!out.empty()) bxLread(h, out.data(), static_cast<LONG>(out.size()));
  bxClose(h, nullptr);
  return out;
}

bool FileExists(const std::string& path) {
  char name[MAX_PATH] = {};
  std::strncpy(name, path.c_str(), sizeof name - 1);
  return bxOpenEx(name, BXF_EXIST) == 1;
}

// Dialogs of the engine are closed (the load stops) unless a test answers them.
class ResourceRecordTest : public LoadTest {
 protected:
  void SetUp() override {
    LoadTest::SetUp();
    presentation_ = objNewPresentation();
    // Flags of 0 load into an existing presentation; the actor test sets kDocument to see the
    // other behaviour.
    load_ = spResourceLoad{presentation_, 0};
  }
  void TearDown() override {
    objDisposePresentation(presentation_);
    LoadTest::TearDown();
  }
  spResourceLoad load_{};
  qxPresentation* presentation_ = nullptr;
};

TEST_F(ResourceRecordTest, MovieFieldsEmbeddedFileAndCues) {
  const Bytes movieFile = Text("RIFF....AVI movie bytes");
  Rec m;
  m.str("STNM", "Intro").str("STPN", "C:\\media\\..\\..\\clips\\intro.avi").word("SHQI", 7).str("STVD", "avivideo");
  m.tag("BLUF").u8(1).tag("LOCE").u32(5).word("SHKS", 3).tag("LOKK").u32(9).word("SHDT", 2);
  // The vertical value is stored first, so the 10 ends up in ex.y.
  m.tag("PTEX").u16(10).u16(20);
  m.tag("HAQF").block(movieFile);
  m.tag("HAMK").block(Concat({CueEntry(false, 100, 200, "Start"), CueEntry(false, 300, 400, "End")}));
  MemStream s(m.record());
  session(s.handle());
  qxMovie* movie = nullptr;
  ASSERT_EQ(spReadMovie(&load_, &movie), 0);
  ASSERT_NE(movie, nullptr);
  EXPECT_STREQ(movie->name, "Intro");
  EXPECT_EQ(movie->saveId, 7);
  EXPECT_STREQ(movie->player->device, "avivideo");
  EXPECT_EQ(movie->player->ce, 5);
  EXPECT_EQ(movie->player->ex.y, 10);
  EXPECT_EQ(movie->embeddedSize, static_cast<LONG>(movieFile.size()));
  // The movie plays from a temporary copy named like the source file, in no other folder.
  EXPECT_STREQ(movie->copyPath, "C:\\media\\..\\..\\clips\\intro.avi");
  EXPECT_TRUE(movie->ownsTempCopy);
  // Copied into a string because movie->path goes away with the movie, while the name is needed
  // afterwards to check that the file was deleted.
  const std::string copy = movie->path;
  EXPECT_EQ(copy.find(".."), std::string::npos) << copy;
  EXPECT_EQ(FileBytes(copy), movieFile);
  EXPECT_STREQ(movie->player->fileName, movie->path);
  // Two cues and the terminator.
  ASSERT_EQ(objMediaMarkerCount(movie->markers), 2);
  const qxMediaMarker* second = &movie->markers[1];
  EXPECT_EQ(second->milliseconds[0], 300);
  EXPECT_EQ(second->milliseconds[1], 400);
  // A movie's cue values are times, so they go to milliseconds and the positions stay at -1. A
  // sound's cue values go to positions instead.
  EXPECT_EQ(second->positions[0], -1);
  EXPECT_STREQ(second->name, "End");
  EXPECT_EQ(movie->markers[1].index, 1);
  const qxMediaResource* owner = movie->markers[1].owner;
  EXPECT_EQ(owner, &movie->head);
  EXPECT_EQ(s.position(), static_cast<LONG>(m.record().size()));
  objFreeResource(&movie->head);
  // The copy goes with the movie.
  EXPECT_FALSE(FileExists(copy));
}

TEST_F(ResourceRecordTest, MovieDamageIsRefusedAndFreed) {
  struct Case {
    Bytes record;
    LONG expected;
  };
  Rec longCount;
  // The record's own length is a correct 12, but the count inside it claims far more bytes than
  // follow. The reader must refuse it without handing out a half-built movie.
  longCount.tag("HAQF").u32(0x7FFFFF00);
  Rec badCues;
  badCues.tag("HAMK").u32(0x40000000);
  const Case cases[] = {{longCount.record(), 2202}, {badCues.record(), 2000}};
  for (const Case& c : cases) {
    MemStream s(c.record);
    session(s.handle());
    // Clears the error left by the previous case, so each number comes from its own record.
    engSetError(0, 0);
    qxMovie* movie = nullptr;
    EXPECT_EQ(spReadMovie(&load_, &movie), c.expected);
    EXPECT_EQ(movie, nullptr);
  }
}

TEST_F(ResourceRecordTest, ASkippedMovieLeavesTheFileAfterItsRecord) {
  Rec bad;
  bad.str("STNM", "Broken").tag("HAQF").u32(0x7FFFFF00);
  // A whole small file: the movie's tag, its damaged record and the file's closing tag. The tag is
  // read by the test first, as the reader expects to stand behind it.
  const Bytes file = Concat({Text("QHDQ"), bad.record(), Text("END ")});
  MemStream s(file);
  session(s.handle());
  answer = [](HWND dialog) { ClickButton(dialog, ENG_IDC_OBJECT_SKIP_ALL); };
  DWORD tag = 0;
  ASSERT_EQ(spReadTag(s.handle(), &tag), 0);
  qxMovie* movie = nullptr;
  EXPECT_EQ(spReadMovie(&load_, &movie), 0);
  EXPECT_EQ(movie, nullptr);
  // The reader gave up in the middle of the record, so reaching the outer "END " shows that it
  // moved on by the record's length and not by the fields it had read.
  ASSERT_EQ(spReadTag(s.handle(), &tag), 0);
  EXPECT_EQ(tag, kSpEndTag);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "1 objects could not be loaded and were skipped.");
}

TEST_F(ResourceRecordTest, SoundExtensionsFromTheName) {
  struct Case {
    WORD kind;
    const char* name;
    const char* extension;
  };
  // Only kind 4177 looks at the name, taking the word in brackets. No brackets, a single letter or
  // characters that could form a path fall back to AU. The other kinds have a fixed extension
  // whatever the name, and an unknown kind has none.
  const Case cases[] = {{4177, "Intro (WAVE)", "WAVE"}, {4177, "Beep (SND)", "SND"}, {4177, "Intro", "AU"},
                        {4177, "Odd (W)", "AU"},        {4177, "Evil (../x)", "AU"}, {523, "Song", "MID"},
                        {4176, "Radio", "RA"},          {522, "Wave", "WAV"},        {9, "Any", ""}};
  for (const Case& c : cases) EXPECT_EQ(spSoundExtension(c.kind, c.name), c.extension) << c.name;
}

TEST_F(ResourceRecordTest, EmbeddedSoundsGoToTemporaryFiles) {
  const Bytes data = Text("sound data");
  Rec r;
  r.str("STNM", "Intro (WAVE)").word("SHTY", 4177).word("SHSI", 3).tag("BLEM").u8(1).tag("HAOT").block(data);
  r.tag("HAMK").block(CueEntry(true, 11, 22, "Cue"));
  MemStream s(r.record());
  session(s.handle());
  qxSound* sound = nullptr;
  ASSERT_EQ(spReadSound(&load_, &sound), 0);
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(sound->deviceKind, 4177);
  EXPECT_EQ(sound->saveId, 3);
  EXPECT_EQ(std::filesystem::path(sound->sourceFile).extension(), ".WAVE");
  EXPECT_EQ(FileBytes(sound->sourceFile), data);
  // The reader wrote this file itself, so it is marked for deletion with the sound.
  EXPECT_EQ(sound->deleteTemp, 1);
  ASSERT_EQ(objMediaMarkerCount(sound->markers), 1);
  EXPECT_EQ(sound->markers[0].positions[1], 22);
  objFreeResource(&sound->head);
  sound = nullptr;

  // A wave read from a memory stream is copied out as well.
  Rec wave;
  // A memory stream has no file that a player could open at an offset, so "HASS" data, which
  // otherwise stays where it is, must be copied out here.
  wave.str("STNM", "Memory").tag("BLEM").u8(1).tag("HASS").block(data);
  MemStream m(wave.record());
  session(m.handle());
  ASSERT_EQ(spReadSound(&load_, &sound), 0);
  EXPECT_EQ(std::filesystem::path(sound->sourceFile).extension(), ".WAV");
  objFreeResource(&sound->head);
}

TEST_F(ResourceRecordTest, EmbeddedWaveStaysInTheNamedFile) {
  const Bytes data = Text("RIFF wave");
  Rec r;
  r.str("STNM", "Chime").tag("BLEM").u8(1).tag("HASS").block(data);
  const Bytes record = r.record();
  const std::string path = ::testing::TempDir() + "embedded_wave.qsd";
  {
    // The inner scope closes the file, so all bytes are written before it is opened for reading.
    // The 4 bytes in front make the record start away from 0, which shows that the data position
    // counts from the start of the file.
    std::ofstream file(path, std::ios::binary);
    file.write("HEAD", 4);
    file.write(reinterpret_cast<const char*>(record.data()), static_cast<std::streamsize>(record.size()));
  }
  LONG handle = -1;
  ASSERT_EQ(spOpenForRead(path.c_str(), &handle), 0);
  session(handle);
  ASSERT_EQ(spSetPos(handle, 0, 4), 0);
  qxSound* sound = nullptr;
  ASSERT_EQ(spReadSound(&load_, &sound), 0);
  EXPECT_EQ(std::filesystem::path(sound->sourceFile).filename(), "embedded_wave.qsd");
  // After the length, the tag, the name, "BLEM" with its byte, "HASS" and the count.
  EXPECT_EQ(sound->dataPosition, 4 + 4 + 4 + 1 + 5 + 4 + 1 + 4 + 4);
  // sourceFile names the presentation file itself, so it must not be deleted together with the
  // sound.
  EXPECT_EQ(sound->deleteTemp, 0);
  LONG at = 0;
  spGetPos(handle, &at);
  EXPECT_EQ(at, 4 + static_cast<LONG>(record.size()));
  objFreeResource(&sound->head);
  spCloseFile(handle, 0);
}

TEST_F(ResourceRecordTest, ActorStampMergesWithTheTargetsActor) {
  auto* existing = reinterpret_cast<qxActor*>(objNewResource(type_code::kActor));
  existing->stampTime = 1234;
  existing->stampSequence = 5;
  objAddResource(presentation_, &existing->head);
  Rec r;
  // The stamp is little-endian, unlike the fields around it: D2 04 00 00 is 0x04D2, or 1234, and
  // 05 00 is 5. Both match the existing actor, so no new one is made; the existing one takes over
  // the save id 9.
  r.word("SHAI", 9).tag("TMAC").u32(6).raw({0xD2, 0x04, 0, 0, 5, 0}).str("STPN", "C:\\never\\there.flc");
  MemStream s(r.record());
  session(s.handle());
  qxActor* actor = nullptr;
  ASSERT_EQ(spReadActor(&load_, &actor), 0);
  EXPECT_EQ(actor, nullptr);
  EXPECT_EQ(existing->saveId, 9);
  EXPECT_EQ(s.position(), static_cast<LONG>(r.record().size()));

  // A file with a presentation record keeps the stamps' actors apart.
  existing->saveId = 0;
  spResourceLoad document{presentation_, sp_load_flag::kDocument};
  MemStream again(r.record());
  session(again.handle());
  ASSERT_EQ(spReadActor(&document, &actor), 0);
  ASSERT_NE(actor, nullptr);
  EXPECT_EQ(actor->saveId, 9);
  EXPECT_STREQ(actor->fileName, "C:\\never\\there.flc");
  // The named file is not found, yet the stored name is kept on the actor.
  EXPECT_TRUE(actor->nameKept);
  objFreeResource(&actor->head);
}

TEST_F(ResourceRecordTest, ActorWithoutFramesOrSourceIsMissingData) {
  Rec r;
  r.str("STNM", "Empty").word("SHKD", 0xFFFF);
  MemStream s(r.record());
  session(s.handle());
  qxActor* actor = nullptr;
  EXPECT_EQ(spReadActor(&load_, &actor), 2200);
  EXPECT_EQ(actor, nullptr);

  // The media loader skips it silently and goes on after the record.
  MemStream quiet(r.record());
  // In this mode the same record that gave 2200 returns 0 with a null actor, so a caller must test
  // the pointer as well as the result.
  session(quiet.handle()).mediaLoading = TRUE;
  EXPECT_EQ(spReadActor(&load_, &actor), 0);
  EXPECT_EQ(actor, nullptr);
  EXPECT_EQ(quiet.position(), static_cast<LONG>(r.record().size()));
}

TEST_F(ResourceRecordTest, ScriptCommandLists) {
  Rec run;
  run.str("STCL", "play cd").str("STCL", "stop cd");
  Rec out;
  out.str("STCL", "close cd");
  Rec r;
  // The lists are nested records with a length and "END " of their own, so they are added with
  // raw; block would put a second length in front. "MLRI" fills list 0 and "MLTO" list 3, and
  // lists without a tag stay null.
  r.word("SHMI", 4).str("STNM", "CD").tag("MLRI").raw(run.record()).tag("MLTO").raw(out.record());
  MemStream s(r.record());
  session(s.handle());
  qxMCIScript* script = nullptr;
  ASSERT_EQ(spReadMCIScript(&load_, &script), 0);
  EXPECT_EQ(script->saveId, 4);
  EXPECT_STREQ(script->name, "CD");
  ASSERT_NE(script->commands[0], nullptr);
  EXPECT_STREQ(script->commands[0]->text, "play cd");
  ASSERT_NE(script->commands[0]->next, nullptr);
  EXPECT_STREQ(script->commands[0]->next->text, "stop cd");
  EXPECT_EQ(script->commands[1], nullptr);
  EXPECT_STREQ(script->commands[3]->text, "close cd");
  objFreeResource(&script->head);
}

TEST_F(ResourceRecordTest, FillDataIsFinishedAndHeldByItsLink) {
  Rec r;
  // Two colours, type 0 (their order flips), the focus rectangle stored flipped.
  r.tag("HACL").u32(12).raw({1, 2, 3, 0, 0, 0}).raw({4, 5, 6, 0, 0, 0});
  r.tag("BYDR").u8(0).tag("BYBD").u8(5).tag("REBR").u16(200).u16(100).u16(400).u16(300).word("SHGI", 6);
  MemStream s(r.record());
  session(s.handle());
  qxDataPair* pair = nullptr;
  qxDataLink* link = nullptr;
  ASSERT_EQ(spReadFillData(&load_, &pair, &link), 0);
  ASSERT_NE(pair, nullptr);
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->saveId, 6);
  EXPECT_EQ(pair->kind, 2);
  EXPECT_EQ(reinterpret_cast<qxColor*>(pair->values)[0].red, 4);
  EXPECT_EQ(pair->rect.left, 100);
  // The right and bottom edges are stored as distances from 1000: 1000 - 300 gives 700 and 1000 -
  // 400 gives 600, while the left 100 is taken as it is.
  EXPECT_EQ(pair->rect.right, 700);
  EXPECT_EQ(pair->rect.bottom, 600);
  EXPECT_TRUE(objDataPairsEqual(pair, link->pair));
  // The link holds an equal pair that can be freed apart from the one returned, so both are
  // released here, the link first.
  objFreeDataLink(link);
  objFreeDataPair(pair);

  // The "GH" form reads the pair alone; a pair without fields keeps the centre focus.
  MemStream bare(Rec{}.record());
  session(bare.handle());
  ASSERT_EQ(spReadFillData(&load_, &pair, nullptr), 0);
  EXPECT_EQ(pair->rect.left, 500);
  EXPECT_EQ(pair->rect.right, 500);
  objFreeDataPair(pair);
}

// Stands in for the chart engine: it notes which chart set it was given, reads at most 3 bytes
// through the stream callbacks and returns whatever status the test has set.
class RecordingChart : public engine::ChartService {
 public:
  LONG chtLoadChartSet(void* chartSet, const chtStreamOps* stream) override {
    sets.push_back(chartSet);
    LONG got = 0;
    char bytes[3] = {};
    stream->read(stream->context, bytes, 3, &got);
    read.assign(bytes, static_cast<size_t>(got));
    return status;
  }
  std::vector<void*> sets;
  std::string read;
  LONG status = 0;
};

TEST_F(ResourceRecordTest, ChartBlocksAreReadByTheChartEngine) {
  const Bytes block = Rec{}.block(Text("abcdef")).b;
  RecordingChart chart;
  engine::InstallChart(&chart);
  // Without a chart set the block is passed over.
  void* document = std::exchange(presentation_->chartEngine, nullptr);
  MemStream none(block);
  session(none.handle());
  EXPECT_EQ(spReadChartBlock(&load_, spTag("GMGM")), 0);
  EXPECT_EQ(none.position(), 10);
  EXPECT_TRUE(chart.sets.empty());

  int set = 0;
  // The address of a local serves as a mere token, which the recording chart stores but does not
  // follow.
  presentation_->chartEngine = &set;
  MemStream s(block);
  session(s.handle());
  EXPECT_EQ(spReadChartBlock(&load_, spTag("GMGM")), 0);
  EXPECT_EQ(chart.read, "abc");
  // The chart read 3 of the 6 bytes, so position 10, the 4 of the length plus 6, shows that the
  // reader passes over what the chart left unread.
  EXPECT_EQ(s.position(), 10);

  struct Case {
    LONG status;
    LONG message;
  };
  // Each chart status has its own error number in the loader; the order of the cases has no
  // meaning.
  for (const Case& c : {Case{2, 2200}, Case{4, 2100}, Case{6, 2202}, Case{9, 2011}, Case{7, 2201}}) {
    chart.status = c.status;
    MemStream failing(block);
    session(failing.handle());
    engSetError(0, 0);
    EXPECT_EQ(spReadChartBlock(&load_, spTag("GMGM")), c.message);
  }
  // The chart and its token are locals, so both are detached before the test returns. The checks
  // above are all EXPECTs, so a failed one still reaches these lines.
  presentation_->chartEngine = document;
  engine::InstallChart(nullptr);
}

}  // namespace
