// The chunk layer and the resource chunks of animation files, on movies
// built byte by byte.
#include "animplayer/tests/kp_writer.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using kptest::Movie;
using kptest::ReadBytes;
using kptest::Writer;

// Builds small animation files in memory, field by field, and checks what the reader takes from
// them, what it skips with or without a warning, and what makes it fail. The builder functions
// return a Writer with the bytes of a scene or a resource; Movie joins the two into a whole stream
// and ReadBytes reads it into a File. Counts and data sizes are often given apart, so that a test
// can let them disagree. The first tests call the chunk and field readers directly on a memory
// stream.
Writer SceneOf(uint16_t frames) {
  Writer s;
  s.ps("nm", "Scene").wd("nf", frames).done();
  return s;
}

Writer PaletteChunk(const char* name, uint16_t count, size_t entryBytes) {
  Writer w;
  // Entries take four bytes, so count and data agree when entryBytes is 4 * count.
  w.begin("PALT").ps("nm", name).wd("ne", count).td("pe", std::vector<uint8_t>(entryBytes, 0x40)).done().end();
  return w;
}

TEST(KpChunks, HeaderWalkSkipsUnknownTagsAndStopsAtTheEnd) {
  Writer w;
  // The unknown chunk takes 8 bytes of header and 4 of data, so the palette's header lies at 12
  // and its data at 20. Its stated size is 0, which puts the chunk's end at 20 as well.
  w.header("ABCD", 4).u32(0).header("PALT", 0).u8(1).u8(2);
  kptest::MemoryStream stream(w.bytes());
  LONG position = 0, chunkEnd = 0;
  LONG end = static_cast<LONG>(w.bytes().size());
  EXPECT_EQ(kpReadChunkHeader(stream.handle(), &position, end, &chunkEnd), kp::kPALT);
  EXPECT_EQ(position, 20);
  EXPECT_EQ(chunkEnd, 20);
  // Two bytes remain: fewer than a header, so the walk is at its end.
  EXPECT_EQ(kpReadChunkHeader(stream.handle(), &position, end, &chunkEnd), kp::kEndReached);
  EXPECT_EQ(position, end);
}

TEST(KpChunks, HeaderBeyondTheStreamIsAShortRead) {
  Writer w;
  w.header("PALT", 0);
  kptest::MemoryStream stream(std::vector<uint8_t>(w.bytes().begin(), w.bytes().begin() + 5));
  LONG position = 0, chunkEnd = 0;
  // The caller's end says 100 while the stream holds only 5 bytes of an 8-byte header. That is a
  // failed read and must not look like the normal end of the walk.
  EXPECT_EQ(kpReadChunkHeader(stream.handle(), &position, 100, &chunkEnd), kp::kShortRead);
}

TEST(KpChunks, FieldOfTheRightIdAndAnotherTypeIsSkipped) {
  Writer w;
  w.dw("nf", 7).wd("nf", 9).done();
  kptest::MemoryStream stream(w.bytes());
  kp::FieldTable table{{kp::Id("nf"), FLT_wd}};
  kp::FieldValue v;
  LONG position = 0;
  LONG end = static_cast<LONG>(w.bytes().size());
  // The first field has the wanted id but is a dw, so it is passed over and 9 is returned, not 7.
  // The second call meets the end of the fields and returns 0.
  EXPECT_EQ(kpReadFields(stream.handle(), &position, end, table.data(), v.bytes, sizeof v.bytes), kp::Id("nf"));
  EXPECT_EQ(v.u16(), 9);
  EXPECT_EQ(kpReadFields(stream.handle(), &position, end, table.data(), v.bytes, sizeof v.bytes), 0);
}

TEST(KpMovie, UnknownChunkInTheMovieIsSkippedAndLaterOnesRead) {
  Writer w;
  w.begin("BXKT").begin("ZZZZ").u32(99).end().begin("CMNT").end();
  w.begin("SEEN").raw(SceneOf(12).bytes()).end().end();
  kp::File file;
  ASSERT_TRUE(ReadBytes(w.bytes(), file));
  EXPECT_EQ(file.scene.frameCount, 12);
  // This movie has no VERS chunk. With one, as in PreferencesAndVersion, the version read is
  // 0x10000.
  EXPECT_EQ(file.version, 0x20000u);
  // A catalogued chunk out of its place is recorded.
  EXPECT_EQ(file.warnings, std::vector<LONG>{kp::kUnexpectedChunk});
}

TEST(KpMovie, StreamThatIsNoMovieFails) {
  Writer w;
  w.begin("ACTR").done().end();
  kp::File file;
  EXPECT_FALSE(ReadBytes(w.bytes(), file));
  EXPECT_FALSE(ReadBytes({}, file));
}

TEST(KpMovie, ChildOverrunningItsParentStopsAtTheParentsEnd) {
  // The palette claims 1000 bytes; its resource chunk ends after it.
  Writer resources;
  // The size is written by hand, as begin and end would put in the true one. The scene after the
  // resources must still be found, which fails if the reader trusts the 1000.
  resources.header("PALT", 1000).ps("nm", "P").wd("ne", 1).td("pe", {1, 2, 3, 0}).done();
  kp::File file;
  ASSERT_TRUE(ReadBytes(Movie(resources, SceneOf(4)), file));
  ASSERT_EQ(file.palettes.size(), 1u);
  EXPECT_EQ(file.palettes[0].entries[0].green, 2);
  EXPECT_EQ(file.scene.frameCount, 4);
}

TEST(KpMovie, EmptyTextIsEmpty) {
  Writer scene;
  scene.ps("nm", "").wd("nf", 2).done();
  kp::File file;
  // The name is filled beforehand, so the test tells an empty text that was stored from a field
  // that was passed over.
  file.scene.name = "before";
  ASSERT_TRUE(ReadBytes(Movie(Writer{}, scene), file));
  EXPECT_EQ(file.scene.name, "");
  EXPECT_EQ(file.scene.frameCount, 2);
}

TEST(KpMovie, PreferencesAndVersion) {
  Writer w;
  w.begin("BXKT").begin("VERS").ps("cr", "x").done().end();
  w.begin("PREF").pt("ex", 320, 200).wd("ac", 1).tz("pi", {1, 2, 3}).ps("du", "Click").done().end().end();
  kp::File file;
  ASSERT_TRUE(ReadBytes(w.bytes(), file));
  EXPECT_EQ(file.version, 0x10000u);
  EXPECT_EQ(file.prefs.stage.x, 320);
  EXPECT_EQ(file.prefs.stage.y, 200);
  EXPECT_EQ(file.prefs.mode, 1);
  EXPECT_TRUE(file.prefs.hasPoster);
  EXPECT_EQ(file.prefs.clickText, "Click");
}

// One palette: the count it states, the bytes it really holds at four per entry, and whether it
// must load. Too many bytes are accepted, too few are not, and a count of 0 fails.
struct PaletteCase {
  const char* what;
  uint16_t count;
  size_t entryBytes;
  bool loads;
};

class KpPaletteCounts : public testing::TestWithParam<PaletteCase> {};

TEST_P(KpPaletteCounts, EntriesMustFillTheirCount) {
  const PaletteCase& c = GetParam();
  kp::File file;
  EXPECT_EQ(ReadBytes(Movie(PaletteChunk("P", c.count, c.entryBytes), SceneOf(1)), file), c.loads) << c.what;
  if (c.loads) {
    // The count decides, not the data: 12 bytes would make three entries, but a count of 2 keeps
    // two.
    EXPECT_EQ(file.palettes.at(0).entries.size(), c.count);
  }
}

INSTANTIATE_TEST_SUITE_P(Counts, KpPaletteCounts,
                         testing::Values(PaletteCase{"exact", 3, 12, true}, PaletteCase{"more bytes", 2, 12, true},
                                         PaletteCase{"short", 4, 12, false}, PaletteCase{"zero", 0, 0, false},
                                         PaletteCase{"full", 256, 1024, true}));

TEST(KpPalette, EntriesBeforeTheirCountFail) {
  Writer r;
  // The data comes while the count is still unknown, so the order of these two fields matters even
  // though both are present and agree.
  r.begin("PALT").td("pe", {1, 2, 3, 0}).wd("ne", 1).done().end();
  kp::File file;
  EXPECT_FALSE(ReadBytes(Movie(r, SceneOf(1)), file));
}

Writer FrameSequence(uint32_t offset, uint32_t size) {
  Writer r;
  r.begin("BKGD").by("ty", 'r').ps("nm", "Seq").wd("rn", 2);
  // An rt field opens a new frame record and the fields after it belong to that record.
  r.by("rt", 'k').wd("#f", 1).wd("#t", 1).dw("8o", offset).dw("8s", size);
  r.by("rt", 'r').wd("#f", 1).wd("#t", 2).dw("4o", 0).dw("4s", 0).done().end();
  return r;
}

TEST(KpBackground, FrameRecordsAndTheirDataMustLieInTheStream) {
  kp::File file;
  ASSERT_TRUE(ReadBytes(Movie(FrameSequence(8, 16), SceneOf(2)), file));
  ASSERT_EQ(file.backgrounds.size(), 1u);
  const kp::Background& b = file.backgrounds[0];
  EXPECT_EQ(b.kind, 'r');
  ASSERT_EQ(b.frames.size(), 2u);
  EXPECT_EQ(b.frames[0].flags, kp::kFrameKey);
  EXPECT_EQ(b.frames[0].rle8Offset, 8u);
  EXPECT_EQ(b.frames[1].flags, kp::kFrameChange);
  EXPECT_EQ(b.frames[1].to, 2);

  kp::File beyond;
  EXPECT_FALSE(ReadBytes(Movie(FrameSequence(8, 100000), SceneOf(2)), beyond));
  kp::File wrapped;
  // In 32 bits 0xFFFFFFF0 + 0x20 wraps to 0x10, which would seem to lie inside the stream. The
  // check must not rely on such a sum.
  EXPECT_FALSE(ReadBytes(Movie(FrameSequence(0xFFFFFFF0u, 0x20), SceneOf(2)), wrapped));
}

TEST(KpBackground, MoreFrameRecordsThanAnnouncedFail) {
  Writer r;
  // One record is announced, and the second rt would start another beyond it.
  r.begin("BKGD").by("ty", 'r').wd("rn", 1).by("rt", 'k').by("rt", 'r').done().end();
  kp::File file;
  EXPECT_FALSE(ReadBytes(Movie(r, SceneOf(1)), file));
}

TEST(KpBackground, GradientAndKindLetters) {
  Writer r;
  r.begin("BKGD").by("ty", 'q').ps("nm", "G").by("gt", 'g').nn("gb").pt("gx", 10, 20);
  r.td("gc", {1, 2, 3, 0, 4, 5, 6, 0}).done().end();
  kp::File file;
  ASSERT_TRUE(ReadBytes(Movie(r, SceneOf(1)), file));
  const kp::Background& b = file.backgrounds.at(0);
  // The letter q is no known kind and is read as b; the movie still loads.
  EXPECT_EQ(b.kind, 'b');
  EXPECT_TRUE(b.gradient.present);
  EXPECT_TRUE(b.gradient.blend);
  // Four bytes make one colour, lowest first: 1, 2, 3, 0 becomes 0x030201.
  EXPECT_EQ(b.gradient.colours, (std::vector<uint32_t>{0x030201, 0x060504}));
}

Writer TextActor(const std::vector<uint8_t>& font, uint16_t rects, int crs, uint16_t wordStart) {
  Writer r;
  r.begin("ACTR").ps("nm", "Words").wl("kd", "tx").nn("el").td("lf", font).dw("tc", 0xFF);
  // The announced number of rectangles and the number written by the loop below are separate, so
  // they can differ.
  r.wd("mc", rects);
  for (int i = 0; i < crs; ++i) r.rc("cr", 0, 0, 5, 5);
  r.wd("nw", 1).wd("wp", wordStart).ps("ts", "x");
  r.done().end();
  return r;
}


TEST(KpActor, ShortFontRecordFailsOnlyThatRecord) {
  kp::File file;
  ASSERT_TRUE(ReadBytes(Movie(TextActor(std::vector<uint8_t>(20, 1), 2, 2, 1), SceneOf(1)), file));
  const kp::Cel& cel = file.actors.at(0).cels.at(0);
  // A font record of 20 bytes is too short and is dropped alone; the colour and text after it must
  // still arrive.
  EXPECT_FALSE(cel.text.hasFont);
  EXPECT_EQ(cel.text.textColour, 0xFFu);
  EXPECT_EQ(cel.text.text, "x");

  std::vector<uint8_t> font(kp::kLogFont16Size, 0);
  font[0] = 12;
  // Bytes 8 and 9 are the 16-bit weight, low byte first: 0x0190 = 400.
  font[8] = 0x90;
  font[9] = 0x01;
  // Only five letters are copied; the zeros already in the record end the name.
  std::memcpy(&font[18], "Arial", 5);
  kp::File full;
  ASSERT_TRUE(ReadBytes(Movie(TextActor(font, 2, 2, 1), SceneOf(1)), full));
  const kp::TextCel& text = full.actors.at(0).cels.at(0).text;
  EXPECT_TRUE(text.hasFont);
  EXPECT_EQ(text.font.height, 12);
  EXPECT_EQ(text.font.weight, 400);
  EXPECT_STREQ(text.font.face.data(), "Arial");
}

TEST(KpActor, TextCountsBoundTheirRecords) {
  std::vector<uint8_t> font(kp::kLogFont16Size, 0);
  kp::File extra;
  ASSERT_TRUE(ReadBytes(Movie(TextActor(font, 2, 5, 1), SceneOf(1)), extra));
  EXPECT_EQ(extra.actors.at(0).cels.at(0).text.charRects.size(), 2u);
  // A word that starts past the rectangles would be read outside them.
  kp::File outside;
  // With two rectangles a word may start at 0 or 1, so 2 is the first start that must fail.
  EXPECT_FALSE(ReadBytes(Movie(TextActor(font, 2, 2, 2), SceneOf(1)), outside));
  kp::File fewer;
  // Start 3 is below the announced 4, but only one rectangle was really given.
  EXPECT_FALSE(ReadBytes(Movie(TextActor(font, 4, 1, 3), SceneOf(1)), fewer));
}

// A monochrome cel whose size, stated byte count and real data can disagree. 17 x 3 pixels need 4
// bytes a row, 12 in all; a stated 8 or real 11 fails. Bits without a size before them fail, and
// so does a cel of width 0, though it would need no bytes.
struct BitsCase {
  const char* what;
  bool sizeFirst;
  int16_t width, height;
  uint32_t declared;
  size_t bytes;
  bool loads;
};

class KpMonochromeCel : public testing::TestWithParam<BitsCase> {};

TEST_P(KpMonochromeCel, BitsMustFillTheCel) {
  const BitsCase& c = GetParam();
  Writer r;
  r.begin("ACTR").ps("nm", "Mono").nn("el");
  if (c.sizeFirst) r.pt("ex", c.width, c.height);
  r.dw("bs", c.declared).tz("bi", std::vector<uint8_t>(c.bytes, 0xAA)).done().end();
  kp::File file;
  EXPECT_EQ(ReadBytes(Movie(r, SceneOf(1)), file), c.loads) << c.what;
}

// A 17-pixel row takes two 16-bit words.
INSTANTIATE_TEST_SUITE_P(Sizes, KpMonochromeCel,
                         testing::Values(BitsCase{"exact", true, 17, 3, 12, 12, true},
                                         BitsCase{"short data", true, 17, 3, 12, 11, false},
                                         BitsCase{"short count", true, 17, 3, 8, 12, false},
                                         BitsCase{"no size", false, 17, 3, 12, 12, false},
                                         BitsCase{"empty cel", true, 0, 3, 0, 0, false}));

TEST(KpActor, PackedPictureAndCelSound) {
  std::vector<uint8_t> picture(300);
  // The bytes form no valid picture. They only have to come back unchanged from packing and
  // unpacking.
  for (size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<uint8_t>(i * 7);
  Writer sound;
  sound.begin("SNEV").wl("ty", "wv").ps("sn", "Ping").done().end();
  Writer swnd;
  swnd.begin("SWND").wl("ty", "w").ps("nm", "Ping").dw("fs", 3).td("fd", {1, 2, 3}).done().end();
  Writer r;
  r.begin("ACTR").ps("nm", "Pic").nn("el").pt("ex", 4, 4).pt("rg", 2, 3).tz("im", picture).dw("rb", 0x10203);
  // The first cel carries a sound event and the sound itself; the event stays with the cel while
  // the sound goes to the actor's list. The second cel has a sound resource in the event's field.
  r.td("es", sound).td("er", swnd).nn("el").td("es", swnd).done().end();
  kp::File file;
  ASSERT_TRUE(ReadBytes(Movie(r, SceneOf(1)), file));
  const kp::Actor& a = file.actors.at(0);
  ASSERT_EQ(a.cels.size(), 2u);
  EXPECT_EQ(a.cels[0].dib, picture);
  EXPECT_EQ(a.cels[0].registration.y, 3);
  EXPECT_TRUE(a.cels[0].hasTransparent);
  ASSERT_EQ(a.cels[0].sound.size(), 1u);
  EXPECT_EQ(a.cels[0].sound[0].sound, "Ping");
  EXPECT_EQ(a.cels[0].sound[0].frame, 0);
  ASSERT_EQ(a.sounds.size(), 1u);
  EXPECT_EQ(a.sounds[0].data, (std::vector<uint8_t>{1, 2, 3}));
  // A sound resource where a sound event belongs is passed over.
  EXPECT_TRUE(a.cels[1].sound.empty());
  EXPECT_EQ(file.warnings, std::vector<LONG>{kp::kUnexpectedChunk});
}

TEST(KpActor, DamagedPackedPictureFails) {
  std::vector<uint8_t> block = Writer::Packed(std::vector<uint8_t>(64, 5));
  block[4] = 0xFF;  // the unpacked size no longer matches the data
  block[6] = 0x10;
  Writer r;
  // The field is spelled out as type, id and length, because tz would pack the data afresh and the
  // damage would be lost.
  r.begin("ACTR").ps("nm", "Pic").nn("el").u8('t').u8('z').u8('i').u8('m').u32(static_cast<uint32_t>(block.size()));
  r.raw(block).done().end();
  kp::File file;
  EXPECT_FALSE(ReadBytes(Movie(r, SceneOf(1)), file));
}

TEST(KpMovie, HeaderOnlyReadsNoPictureOrSoundData) {
  Writer r;
  r.raw(PaletteChunk("P", 1, 4).bytes());
  r.begin("ACTR").ps("nm", "Pic").nn("el").pt("ex", 4, 4).tz("im", std::vector<uint8_t>(40, 1)).done().end();
  r.begin("SWND").wl("ty", "w").ps("nm", "S").dw("fs", 3).td("fd", {1, 2, 3}).done().end();
  kp::File file;
  // The last argument asks for the header only. Names, counts and palette entries are still read,
  // and the scene after the skipped data is still found.
  ASSERT_TRUE(ReadBytes(Movie(r, SceneOf(9)), file, true));
  EXPECT_EQ(file.scene.frameCount, 9);
  EXPECT_EQ(file.palettes.at(0).entries.size(), 1u);
  EXPECT_TRUE(file.actors.at(0).cels.at(0).dib.empty());
  EXPECT_TRUE(file.sounds.at(0).data.empty());
  EXPECT_EQ(file.sounds.at(0).name, "S");
}

TEST(KpSound, KindLetterAndStatedSize) {
  struct Case {
    const char* kind;
    uint32_t size;
    bool loads;
  };
  // Three bytes of data are always written. A stated size of 2 keeps two of them, a size of 4 asks
  // for more than there is and fails, and so does the unknown kind x.
  for (const Case& c : {Case{"w", 3, true}, Case{"m", 2, true}, Case{"x", 3, false}, Case{"w", 4, false}}) {
    Writer r;
    r.begin("SWND").wl("ty", c.kind).ps("nm", "S").dw("fs", c.size).td("fd", {1, 2, 3}).done().end();
    kp::File file;
    EXPECT_EQ(ReadBytes(Movie(r, SceneOf(1)), file), c.loads) << c.kind << " " << c.size;
    if (c.loads) {
      EXPECT_EQ(file.sounds.at(0).data.size(), c.size);
    }
  }
}

// A wipe's counts against its real data. The progression takes 2 bytes a step and the vertices 4
// bytes a point, steps * vertices of them: 3 steps of 2 points need 6 and 24 bytes. The huge
// counts would need more than 32 bits can hold and must fail all the same.
struct WipeCase {
  const char* what;
  uint16_t steps, vertices;
  size_t progressionBytes, vertexBytes;
  bool loads;
};

class KpWipeCounts : public testing::TestWithParam<WipeCase> {};

TEST_P(KpWipeCounts, ShapeDataMustFillItsCounts) {
  const WipeCase& c = GetParam();
  std::vector<uint8_t> progression(c.progressionBytes), vertices(c.vertexBytes);
  for (size_t i = 0; i < vertices.size(); ++i) vertices[i] = static_cast<uint8_t>(i);
  Writer r;
  r.begin("WIPE").ps("nm", "W").nn("fd").wd("np", c.steps).wd("nv", c.vertices).td("bs", progression);
  r.td("of", vertices).done().end();
  kp::File file;
  EXPECT_EQ(ReadBytes(Movie(r, SceneOf(1)), file), c.loads) << c.what;
  if (c.loads) {
    const kp::Wipe& w = file.wipes.at(0);
    // Widened first, because two uint16_t values multiply as int, which 0xFFFF * 0xFFFF would
    // overflow.
    EXPECT_EQ(w.vertices.size(), size_t{c.steps} * c.vertices);
    if (!w.vertices.empty()) {
      // The vertex bytes count up from 0, so the first point's x is 0x0100 and its y 0x0302.
      EXPECT_EQ(w.vertices[0].y, 0x0302);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Counts, KpWipeCounts,
                         testing::Values(WipeCase{"exact", 3, 2, 6, 24, true},
                                         WipeCase{"short progression", 3, 2, 4, 24, false},
                                         WipeCase{"short vertices", 3, 2, 6, 20, false},
                                         WipeCase{"huge counts", 0xFFFF, 0xFFFF, 6, 24, false}));

TEST(KpWipe, ShapeFieldsWithoutEmbeddedDataAreIgnored) {
  Writer r;
  // Two progression bytes are too few for three steps and would fail in an embedded shape. Here
  // the ff mark stands in place of fd, so the shape fields are left unread and the steps stay 0.
  r.begin("WIPE").ps("nm", "W").fn("fn", "w.ini").nn("ff").wd("np", 3).td("bs", {1, 2}).done().end();
  kp::File file;
  ASSERT_TRUE(ReadBytes(Movie(r, SceneOf(1)), file));
  EXPECT_TRUE(file.wipes.at(0).fromFile);
  EXPECT_EQ(file.wipes.at(0).steps, 0);
  EXPECT_EQ(file.wipes.at(0).file, "w.ini");
}

TEST(KpActorFile, ReadsOneActor) {
  Writer w;
  w.begin("ACTR").ps("nm", "Solo").nn("el").pt("ex", 8, 8).nn("el").pt("ex", 8, 8).done().end();
  kptest::MemoryStream stream(w.bytes());
  kp::File file;
  ASSERT_TRUE(kp::ReadActorFile(stream.handle(), {}, file));
  EXPECT_TRUE(file.actorFile);
  EXPECT_EQ(file.actors.at(0).cels.size(), 2u);

  kp::File movie;
  kptest::MemoryStream notActor(Movie(Writer{}, SceneOf(1)));
  // An actor file starts with the ACTR chunk itself, so a whole movie is refused here, just as a
  // lone actor is refused as a movie in StreamThatIsNoMovieFails.
  EXPECT_FALSE(kp::ReadActorFile(notActor.handle(), {}, movie));
}

}  // namespace
