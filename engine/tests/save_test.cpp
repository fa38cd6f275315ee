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
#include <qndul50/halftone.h>
#include <qnden50/links.h>
#include <qnden50/properties.h>
#include <qnden50/progress.h>
#include <platform/gdi.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "load_fixture.h"
#include "chart/chart.h"
#include "chart/cht_model.h"
#include "model/pictographs.h"
#include "render/outline.h"
#include "links/set_names.h"
#include "loader/flburst.h"
#include "model/alloc.h"
#include "services/services.h"
#include "transdib/texture_picture.h"
#include "spsave/save_document.h"
#include "spsave/save_options.h"
#include "spsave/save_target.h"
#include "text/txengine.h"

namespace save_test {

// Lets a unique_ptr end a presentation through the engine's own disposal call, since the pointer
// comes from the loader and not from new.
struct PresentationDeleter {
  // The unique_ptr calls this for non-null pointers only, so a load that left its pointer null
  // leads to no disposal.
  void operator()(qxPresentation* p) const { objDisposePresentation(p); }
};
using PresentationPtr = std::unique_ptr<qxPresentation, PresentationDeleter>;

// Written to a file high byte first this is 5F 00 00 00, the four bytes the header test looks for
// after "LOTS".
constexpr DWORD kPinnedTime = 0x5F000000;
// A saved file holds the time of the save. With a constant clock two saves of the same
// presentation can be compared byte for byte, and one can be compared with a stored file.
DWORD PinnedClock() { return kPinnedTime; }

// One row of the option table: word and kind go into spDecodeSaveOptions, expected and pictureCode
// are what must come out.
struct OptionCase {
  DWORD word;
  LONG kind;
  DWORD expected;
  LONG pictureCode;
};

// Checks that decoding an option word adds the switches another switch implies, removes the ones
// it excludes, and picks the picture code from the request.
TEST(SaveOptions, ForcedCombinationsAndPictureCodes) {
  using namespace save_option;
  // In the fifth row kCompress and kEmbedFonts vanish because kPlayerFormat is set, and both
  // bitmap switches and kPreviousVersion appear. In the eighth, kind 7 gives that same word
  // although only kCompress was asked for, yet the picture code is still that of compression. The
  // last row shows that bits 5 and 14 pass through untouched and choose no picture code.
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
  // The hexadecimal word is streamed into both messages, because the rows share one loop and a
  // failure would otherwise not say which row it came from.
  for (const OptionCase& c : cases) {
    const spSaveOptions options = spDecodeSaveOptions(c.word, c.kind);
    EXPECT_EQ(options.word, c.expected) << std::hex << c.word << " kind " << c.kind;
    EXPECT_EQ(options.pictureCode, c.pictureCode) << std::hex << c.word;
  }
  // The class is the number inside the code: 3 and 2 for the two JPEG codes, and 0 when pictures
  // are not sent through the codec.
  EXPECT_EQ(spPictureCodeClass(picture_code::kJpegClass3), 3);
  EXPECT_EQ(spPictureCodeClass(picture_code::kJpegClass2), 2);
  EXPECT_EQ(spPictureCodeClass(picture_code::kNone), 0);
}

// Adds to the loading fixture what a round trip needs: a pinned save clock, loading from text and
// from saved bytes into owning pointers, and saving into memory.
class Save : public LoadTest {
 protected:
  // The base fixture is set up first and the clock pinned after it; TearDown undoes the two in the
  // opposite order.
  void SetUp() override {
    LoadTest::SetUp();
    spSetSaveClock(PinnedClock);
  }
  void TearDown() override {
    // Takes PinnedClock out again, so that a later test in the same process is not left running
    // with it.
    spSetSaveClock(nullptr);
    LoadTest::TearDown();
  }

  // GoogleTest's ASSERT macros need a function returning void, so a failed load is recorded with
  // EXPECT and the pointer is returned as it stands. Callers therefore check it with ASSERT_NE
  // before they use it.
  PresentationPtr load(const std::string& text) {
    qxPresentation* p = nullptr;
    EXPECT_EQ(loadPresentation(text, &p), 0) << text;
    return PresentationPtr(p);
  }
  // The stream is a local and ends with this call, while the presentation returned lives on. A
  // test whose presentation has to keep its source file open opens that file itself, as
  // StoredPictureDataReopensByteForByte does.
  PresentationPtr loadBytes(const Bytes& bytes) {
    MemStream stream(bytes);
    qxPresentation* p = nullptr;
    // The failure message dumps the bytes that could not be read, since they exist nowhere else
    // once the test has ended.
    EXPECT_EQ(spLoadPresentationFile(stream.handle(), "", "", spTag("DCDC"), &p), 0) << qsd::Dump(bytes);
    return PresentationPtr(p);
  }
  // The bytes of a whole-presentation save with the options.
  Bytes save(qxPresentation* p, DWORD options, LONG expected = 0) {
    // The null list and the count 0 stand for the whole presentation. The result is checked with
    // EXPECT, so the bytes written so far are returned even when the code differs from the
    // expected one.
    MemStream stream;
    EXPECT_EQ(spSaveDocument(p, stream.handle(), options, nullptr, 0, save_content::kPresentation), expected);
    return stream.bytes();
  }
};

// A small presentation with many kinds of values: two slides, three items, a colour and a fill on
// the first item, an event, a note and a "PAWS" record. Several tests reach into it through
// firstSlide, and the golden file is made from it, so a change here changes that file's expected
// bytes too.
constexpr const char* kTalk =
    "KTND{LO 0x40000} DCDC{STNM \"Talk\" reDR 0 0 0x78000 0xA0000 BLCN 1 SHFT 3 BYS2 7 "
    "CLC1 0x1000 0x2000 0x3000 "
    "SLSL{SHID 1 STNM \"Opening\" LOTM 5000 NCDT 3 LOP1 1 LOP2 2 NCTI 500 STHB \"before\" "
    "ITIT{SHTY 1 reDR 0x10000 0x20000 0x30000 0x48000 ATIT{CLFF 0xFF00 0x8000 0x4000 BYFP 1 SHSW 3} "
    "EVIT{SHAC 9 STAF \"http\" STAP \"http://example.org/\" STAD \"\"} STIN \"note\"} "
    "ITIT{SHTY 2 reDR 0x40000 0x40000 0x50000 0x60000 SHMI 100 SHTI 900 SHTO 20000 SHMO 30000} "
    "PAWS{STPN \"cue\" SHMI 1 LOTM 300 SHWH 1 BLBR 0}} "
    "SLSL{SHID 2 STNM \"Closing\" SHSS 1 ITIT{SHTY 3 reDR 0 0 0x8000 0x8000}}} END";

// The comparison is between the first and the second save, not with the source text: the writer
// may order records or add values in its own way, but what it wrote must survive a read unchanged.
TEST_F(Save, WritingWhatWasReadWritesTheSameBytes) {
  // The zero is spelled 0u because the braced list has to deduce a single type, and kCompress is
  // not a signed int.
  for (DWORD options : {0u, save_option::kCompress}) {
    auto p = load(kTalk);
    ASSERT_NE(p, nullptr);
    const Bytes first = save(p.get(), options);
    auto again = loadBytes(first);
    ASSERT_NE(again, nullptr);
    const Bytes second = save(again.get(), options);
    // The dumps are compared first for a readable difference; the raw comparison after it catches
    // bytes that the dump does not show.
    EXPECT_EQ(qsd::Dump(second), qsd::Dump(first)) << "options " << options;
    EXPECT_EQ(second, first);
  }
}

// The presentations of the reader's tests: what is written once is written
// again the same after reading it back, plain and compressed.
TEST_F(Save, ReadersFixturesWriteTheSameAfterReadingBack) {
  // Each text puts a record form of the reader through the writer, from a bare "SLSL{}" to nested
  // groups, masters, gradients and tables. Four backslashes in a C++ literal leave two in the
  // text, which is the escaped form of one.
  const char* const texts[] = {
      "DCDC{DOMG 2.5 SLSL{ITIT{REDR 10 20 30 40 ATIT{CLFF 0xFF05 0 0 CLFB 0 0xFF00 0 BYFP 2}}}} END",
      "KTND{LO 0x40000} DCDC{DOMG 2.5 SLSL{}} END",
      "KTND{LO 0x40000} DCDC{SLSL{ITIT{SLMG{ITIT{SHTY 2} ITIT{SHTY 3}} SHTY 10 ATIT{CLFF 0 0xFF00 0}}}} END",
      "KTND{LO 0x40000} DCDC{SLSL{ITIT{REVR 1 2 3 4}}} END",
      "KTND{LO 0x40000} DCDC{PSPS{SHLC 2 SHLI 1 STHD \"Head\" BLHD 1 SHLI 0 STFT \"Foot\"} SLSL{}} END",
      "KTND{LO 0x40000} DCDC{SLSL{SHID 1 SHMI 1 SHSS 2 ITIT{LOII 1 LOMI 1} ITIT{LOII 2 LOMI 3 EVIT{SHSI 2 LOII 1}}}"
      "SLSL{SHID 2 SHMI 1 SHSM 4 PAWS{SHID 4}}} SLMS{STNM \"Plain\" SHID 1 SHMI 1 ITIT{LOII 3}} END",
      "KTND{LO 0x40000} DCDC{SLSL{ITIT{ATIT{SHGI 3}}}} GHDG{SHGI 3 BYBD 2 HACL {CL 0xFF00 0 0 CL 0 0 0xFF00}} "
      "GHDG{SHGI 4 BYBD 2} END",
      "KTND{LO 0x40000} DCDC{SLSL{STNM \"Start\"} "
      "SLSL{STNM \"Quiz\" SNSS{SHID 3 SHSI 1} ITIT{EVIT{STSI \"Start\" SHNI 4}} ITIT{EVIT{SHDI 3 BYHS 1}}}} END",
      "KTND{LO 0x40000} DCDC{SLSL{ITIT{SHTY 72 3TEX{STNM \"Logo\" STF1 \"logo.obj\" PRF1 <6F 62 6A> "
      "STF2 \"logo.mtl\" PRF2 <> STRS \"C:\\\\art\\\\logo.3d\" SHXX 7}}}} END",
      "KTND{LO 0x40000} DCDC{SLSL{ITIT{SHTY 69 ICIT{SHNP 1 SHTY 3 STPN \"speed\" STPV \"fast\" SHVT 1 SHNA 2 "
      "STAL \"a\" STAL \"b\"}}}} END",
      "KTND{LO 0x40000} DCDC{SLSL{ITIT{JVIT{SHNP 3 STPN \"\\\\NAME\" STPV \"Ticker\" STPN \"rate\" STPV \"5\" "
      "STPN \"\\\\files\" STPV \"a.class,b.class,\"}}}} END",
      "KTND{LO 0x40000} DCDC{SLSL{ITIT{SHTY 11 pgIP [LO 35 SH 0 re 0 0 0x10000 0x10000 BY 0 "
      "pt 0 0 pt 0x10000 0 pt 0x10000 0x10000] TRTI{NCDT 5 LOP1 2 LOP2 3} TRTO{NCDT 7}}}} END",
  };
  for (const char* text : texts) {
    // Each text is loaded afresh for each option word, so nothing that the plain save might leave
    // in memory can reach the compressed one.
    for (DWORD options : {0u, save_option::kCompress}) {
      auto p = load(text);
      ASSERT_NE(p, nullptr) << text;
      const Bytes first = save(p.get(), options);
      auto again = loadBytes(first);
      ASSERT_NE(again, nullptr) << text;
      EXPECT_EQ(qsd::Dump(save(again.get(), options)), qsd::Dump(first)) << text;
      // A record lost by the first save would be missing from both files and the round trip would
      // still agree, so the second file name of the "3TEX" text is looked for as well.
      if (std::string(text).find("3TEX") != std::string::npos) {
        EXPECT_NE(qsd::Dump(first).find("STF2 \"logo.mtl\""), std::string::npos) << qsd::Dump(first);
      }
      // The same guard for the component table; "b" is the last of its two "STAL" strings, so
      // finding it shows that the list was not cut after the first.
      if (std::string(text).find("ICIT") != std::string::npos) {
        EXPECT_NE(qsd::Dump(first).find("STAL \"b\""), std::string::npos) << qsd::Dump(first);
      }
    }
  }
}

// The file of a fixed presentation saved at a pinned time, reviewed with
// qsddump; QND_UPDATE_GOLDEN=1 rewrites it after a deliberate change.
TEST_F(Save, AFixedPresentationMatchesItsGoldenFile) {
  auto p = load(kTalk);
  ASSERT_NE(p, nullptr);
  // Saved without compression, so that the golden file can be read through the dump record by
  // record.
  const Bytes bytes = save(p.get(), 0);
  const std::string path = std::string(QND_ENGINE_TEST_DATA) + "/save/talk.qsd";
  // The presence of the variable is what counts, so setting it to 0 rewrites the file as well. The
  // rewrite comes before the reading below, which makes such a run compare the file with itself.
  if (std::getenv("QND_UPDATE_GOLDEN") != nullptr)
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  // The writer above is a temporary that closes at the end of its statement, so the file is
  // complete by the time it is opened here.
  std::ifstream in(path, std::ios::binary);
  const Bytes golden((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A missing or unreadable file yields no bytes; this stops with its path instead of comparing a
  // full dump with an empty one.
  ASSERT_FALSE(golden.empty()) << path;
  EXPECT_EQ(qsd::Dump(bytes), qsd::Dump(golden));
}

// The first record of a file depends on the options: "KTND" normally, "KTCD" for a player export,
// and no header in the player format.
TEST_F(Save, TheHeaderFollowsThePlayerSwitches) {
  auto p = load(kTalk);
  ASSERT_NE(p, nullptr);
  const Bytes plain = save(p.get(), 0);
  // The checks below read up to byte 20: the tag "KTND" at 0, its length at 4, its four-byte value
  // at 8, "LOTS" at 12 and the time at 16.
  ASSERT_GE(plain.size(), 20u);
  EXPECT_EQ(std::string(plain.begin(), plain.begin() + 4), "KTND");
  EXPECT_EQ(std::string(plain.begin() + 12, plain.begin() + 16), "LOTS");
  // The doubled parentheses keep the commas inside the braces from being taken as separators
  // between macro arguments.
  EXPECT_EQ((Bytes(plain.begin() + 16, plain.begin() + 20)), (Bytes{0x5F, 0, 0, 0})) << "the pinned clock";
  // Without header and time the first record is the presentation itself, at offset 0.
  const Bytes player = save(p.get(), save_option::kPlayerFormat);
  EXPECT_EQ(std::string(player.begin(), player.begin() + 4), "DCDC") << "no header and no save time";
  const Bytes exported = save(p.get(), save_option::kPlayerExport);
  EXPECT_EQ(std::string(exported.begin(), exported.begin() + 4), "KTCD");
  // Adding the previous version switch to an export brings back the ordinary tag, so that switch
  // outranks the export when the header is chosen.
  const Bytes previous = save(p.get(), save_option::kPlayerExport | save_option::kPreviousVersion);
  EXPECT_EQ(std::string(previous.begin(), previous.begin() + 4), "KTND");
}

TEST_F(Save, LongNamesAreCountedOrCutByFormat) {
  // 300 characters exceed the 255 that a one-byte count can express, so the two formats have to
  // part ways on this name.
  const std::string name(300, 'n');
  auto p = load(kTalk);
  ASSERT_NE(p, nullptr);
  // The buffer that came with the loaded slide is released before its slot is overwritten, and the
  // new one is taken from the same allocator because the presentation goes on to hold it.
  bxDisposPtr(p->firstSlide->buffers[1]);
  p->firstSlide->buffers[1] = bxNewPtrN(static_cast<LONG>(name.size() + 1));
  // Copies 301 bytes, the 300 letters and the closing zero, which is why the allocation is one
  // larger than the name.
  std::memcpy(p->firstSlide->buffers[1], name.c_str(), name.size() + 1);
  const std::string current = qsd::Dump(save(p.get(), 0));
  // The current format moves a long string to the tag "NSHB" and keeps all 300 characters.
  EXPECT_NE(current.find("NSHB \"" + name + "\""), std::string::npos) << current;
  const std::string player = qsd::Dump(save(p.get(), save_option::kPreviousVersion));
  // The previous version stays with "STHB" and holds the first 255 characters; the closing quote
  // in the search shows that nothing follows them.
  EXPECT_NE(player.find("STHB \"" + name.substr(0, 255) + "\""), std::string::npos) << player;
}

// The save must write the magnification and leave the presentation in memory at the scale and with
// the frames it had before.
TEST_F(Save, MagnificationIsStoredAndKept) {
  auto p = load(
      "KTND{LO 0x40000} DCDC{STNM \"Big\" reDR 0 0 0x78000 0xA0000 DOMG 2.0 "
      "SLSL{SHID 1 ITIT{SHTY 1 reDR 0x10000 0x20000 0x30000 0x48000}}} END");
  ASSERT_NE(p, nullptr);
  // The factor is held as 16.16 fixed point: 2.0 times 0x10000 is 0x20000.
  ASSERT_EQ(p->scale.scaleX, 0x20000);
  // Scale and frame are copied by value before the save, because a pointer into the presentation
  // would show whatever the save left there and prove nothing.
  const qxScaleRecord before = p->scale;
  const RECT frame = p->firstSlide->firstItem->frame.unscaled;
  const Bytes bytes = save(p.get(), 0);
  EXPECT_EQ(p->scale.scaleX, before.scaleX);
  EXPECT_EQ(p->firstSlide->firstItem->frame.unscaled.right, frame.right) << "the items are put back";
  EXPECT_NE(qsd::Dump(bytes).find("DOMG 2"), std::string::npos) << qsd::Dump(bytes);
  auto again = loadBytes(bytes);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->scale.scaleX, 0x20000);
  // A factor applied twice, or not at all, on reading would change the frames and show up in this
  // second save.
  EXPECT_EQ(save(again.get(), 0), bytes);
}

// A picture resource of the presentation holding a DIB of the depth with a
// pattern of colours, shown by the next picture item of the first slide.
qxPicture* AddPicture(qxPresentation* p, LONG bits, const char* name) {
  // The resource is made by its type code and seen as a picture through a cast; the calls that
  // take a general resource are given its head member instead.
  auto* picture = reinterpret_cast<qxPicture*>(objNewResource(type_code::kPicture));
  bxPackedDib dib = bxCreateDib(bits, 16, 12);
  for (LONG y = 0; y < 12; ++y) {
    BYTE* row = bxDibXY(dib, 0, y);
    // A row has 16 * bits / 8 bytes: 8 at 4 bits, 16 at 8 bits and 48 at 24 bits, all multiples of
    // four, so no padding is left unset. Values wrap at 256: x 47 in row 11 gives 752 + 88 = 840,
    // stored as 72.
    for (LONG x = 0; x < 16 * bits / 8; ++x) row[x] = static_cast<BYTE>(x * 16 + y * 8);
  }
  // The picture keeps a handle, not a pointer, so the handle is looked up from the block and the
  // block is then unlocked.
  picture->dib = GlobalHandle(dib);
  GlobalUnlock(picture->dib);
  // Marks the data as part of the presentation. The tests that clear this flag expect the file to
  // carry the path of the picture instead.
  picture->embedded = 1;
  picture->state.kind = media_kind::kDib;
  picture->frame = RECT{0, 0, 16, 12};
  std::snprintf(picture->name, sizeof picture->name, "%s", name);
  objAddResource(p, &picture->head);
  // Takes the first picture item of the first slide that shows nothing yet, so successive calls
  // fill successive items. When none is free the loop ends without a match and the picture stays a
  // resource that no item shows.
  for (qxItem* item = p->firstSlide->firstItem; item != nullptr; item = item->next) {
    // The kind is the low byte of the type; the higher bits are masked off so that they cannot
    // hide a picture item.
    if ((item->type & 0xFF) != item_kind::kPicture || item->style->picture != nullptr) continue;
    item->style->picture = &picture->head;
    break;
  }
  return picture;
}

// The payload of the first record whose tag begins with `family`.
Bytes PayloadOf(const Bytes& file, const std::string& family) {
  // Moves byte by byte and not record by record, so a record nested inside slides or pictures is
  // found too. The bound leaves room for the tag and the length that are read next.
  for (size_t i = 0; i + 8 <= file.size(); ++i) {
    if (std::string(file.begin() + i, file.begin() + i + 2) != family) continue;
    // The length is stored high byte first: 00 00 01 02 means 258. Each byte is widened to size_t
    // before its shift, since an int shifted by 24 could not hold a byte of 0x80 or more.
    const size_t length = size_t{file[i + 4]} << 24 | size_t{file[i + 5]} << 16 | size_t{file[i + 6]} << 8 | file[i + 7];
    // Two matching letters inside other data usually yield an absurd length; one that runs past
    // the end of the file is passed over and the search goes on.
    if (i + 8 + length > file.size()) continue;
    return Bytes(file.begin() + i + 8, file.begin() + i + 8 + length);
  }
  // Without a match the payload is empty, so callers that need one check its size before they
  // index it.
  return {};
}

// The top-level records of a file, as their tags and names.
std::vector<std::string> TopLevel(const Bytes& file) {
  std::vector<std::string> out;
  // The step depends on the record, so the loop header has none and each branch moves i itself.
  // With a header of length 4, "KTND" leads from 0 to 12, "LOTS" from 12 to 20, where the first
  // large record begins.
  for (size_t i = 0; i + 4 <= file.size();) {
    const std::string tag(file.begin() + i, file.begin() + i + 4);
    // "END " is a bare tag without a length, so it takes four bytes. A tag with fewer than eight
    // bytes left is handled alike, which keeps the length bytes below within the file.
    if (tag == "END " || i + 8 > file.size()) {
      out.push_back(tag);
      i += 4;
      continue;
    }
    // "LOTS" has no length field either: its tag is followed directly by the four-byte time, eight
    // bytes together.
    if (tag == "LOTS") {
      out.push_back(tag);
      i += 8;
      continue;
    }
    const size_t length = size_t{file[i + 4]} << 24 | size_t{file[i + 5]} << 16 | size_t{file[i + 6]} << 8 | file[i + 7];
    out.push_back(tag);
    // Jumps over the whole payload, so records inside a container are not listed. A length beyond
    // the end of the file simply ends the loop.
    i += 8 + length;
  }
  return out;
}

std::string TagsOf(const Bytes& file) { return qsd::Dump(file); }

// One slide with two items of type 9 that show nothing yet, ready for AddPicture to fill in order.
constexpr const char* kPictures =
    "KTND{LO 0x40000} DCDC{STNM \"Album\" reDR 0 0 0x78000 0xA0000 "
    "SLSL{SHID 1 STNM \"Photos\" ITIT{SHTY 9 reDR 0 0 0x20000 0x18000} ITIT{SHTY 9 reDR 0x20000 0 0x40000 0x18000}}} END";

// The tag of the bits tells how they were stored: "DBPX" for a plain DIB, "DZPX" for an imploded
// one and "DJPX" for codec data.
TEST_F(Save, PicturesGoOutByDepthAndSwitches) {
  auto p = load(kPictures);
  ASSERT_NE(p, nullptr);
  // The two depths are needed together, because compression treats them differently: the 8-bit
  // picture is imploded and the 24-bit one goes to the codec.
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
  // An export uses the codec without kCompress being set, in line with the picture code that the
  // option table expects for it.
  EXPECT_NE(TagsOf(save(p.get(), save_option::kPlayerExport)).find("DJPX"), std::string::npos);

  // The codec data is a JPEG file of the picture's size that djpeg reads.
  const Bytes jpeg = PayloadOf(compressed, "DJ");
  // Guards the two indexed reads that follow; 0xFF 0xD8 is the marker that opens a JPEG stream.
  ASSERT_GT(jpeg.size(), 4u);
  EXPECT_EQ(jpeg[0], 0xFF);
  EXPECT_EQ(jpeg[1], 0xD8);
  // The decoder is an outside program, so its absence skips the rest of the test on a developer's
  // machine. Where CI is "true" the absence is a failure, so that the check cannot drop out there
  // unnoticed.
  if (std::system("command -v djpeg >/dev/null 2>&1") != 0) {
    const char* ci = std::getenv("CI");
    if (ci != nullptr && std::string(ci) == "true") FAIL() << "djpeg is missing";
    GTEST_SKIP() << "no djpeg";
  }
  // The process id in the name keeps test processes running at the same time from writing over
  // each other's files.
  const std::string base = "/tmp/save_test_" + std::to_string(getpid());
  // The stream is a temporary, so the picture is flushed and closed before the decoder is started.
  std::ofstream(base + ".jpg", std::ios::binary).write(reinterpret_cast<const char*>(jpeg.data()), jpeg.size());
  ASSERT_EQ(std::system(("djpeg -pnm -outfile " + base + ".ppm " + base + ".jpg").c_str()), 0);
  std::ifstream ppm(base + ".ppm");
  std::string magic, width, height;
  ppm >> magic >> width >> height;
  // "P6" is the colour form of the PNM output, where a grey JPEG would give "P5", and the numbers
  // are width before height. One comparison thus covers colour and size.
  EXPECT_EQ(magic + " " + width + " " + height, "P6 16 12");
  std::remove((base + ".jpg").c_str());
  std::remove((base + ".ppm").c_str());
}

// A picture resource of the presentation holding an enhanced metafile.
qxPicture* AddMetafilePicture(qxPresentation* p, const char* name) {
  auto* picture = reinterpret_cast<qxPicture*>(objNewResource(type_code::kPicture));
  // The metafile frame is given in hundredths of a millimetre, so this is 10 by 7.5 mm.
  const RECT bounds{0, 0, 1000, 750};
  // A null file name makes the metafile in memory, which gives a handle the picture can hold
  // without a file on disk.
  HDC dc = CreateEnhMetaFileA(0, nullptr, &bounds, nullptr);
  Rectangle(dc, 0, 0, 30, 20);
  Ellipse(dc, 5, 5, 25, 15);
  // Closing ends the device context and yields the finished metafile; dc must not be used after
  // this.
  picture->metafile = CloseEnhMetaFile(dc);
  picture->embedded = 1;
  // 40 by 30 has the same 4 to 3 proportion as the 1000 by 750 bounds.
  picture->frame = RECT{0, 0, 40, 30};
  std::snprintf(picture->name, sizeof picture->name, "%s", name);
  // Unlike AddPicture this attaches the picture to no item; it gets into the file because a whole
  // save writes resources whether or not they are shown.
  objAddResource(p, &picture->head);
  return picture;
}

// Covers the two stored forms of a DIB and the two of a metafile. No 24-bit picture takes part, so
// the codec is not involved here.
TEST_F(Save, PicturesReopenAsTheyWereWritten) {
  for (DWORD options : {0u, save_option::kCompress}) {
    auto p = load(kPictures);
    ASSERT_NE(p, nullptr);
    AddPicture(p.get(), 8, "flat");
    AddPicture(p.get(), 4, "few");
    AddMetafilePicture(p.get(), "drawn");
    const Bytes first = save(p.get(), options);
    // The tag of the metafile changes with compression, and the opening characters of its payload
    // in the dump show whether the bits are imploded or raw.
    EXPECT_NE(qsd::Dump(first).find(options != 0 ? "PZEM {z[" : "PREM <"), std::string::npos)
        << "the metafile's bits, imploded when compressing\n" << qsd::Dump(first);
    auto again = loadBytes(first);
    ASSERT_NE(again, nullptr);
    const Bytes second = save(again.get(), options);
    // The first DIB payload is compared on its own before the whole file, so that a change in the
    // pixels is reported without the rest around it.
    EXPECT_EQ(qsd::Dump(PayloadOf(second, options != 0 ? "DZ" : "DB")), qsd::Dump(PayloadOf(first, options != 0 ? "DZ" : "DB")));
    EXPECT_EQ(qsd::Dump(second), qsd::Dump(first)) << "options " << options;
  }
}

// The grid the user set (shown, snapped to, its spacings) and how
// hyperlinked text is drawn are the presentation's own: saved and read
// back, they are as they were set.
TEST_F(Save, TheGridAndTheLinkLookAreKeptAcrossASaveAndALoad) {
  auto p = load(kPictures);
  ASSERT_NE(p, nullptr);
  qxPresentationProps grid{};
  // A value is announced through its State member as well as set. Nothing announces autoGrid, and
  // the check after reading expects it to be 0.
  grid.showGridState = grid.snapState = grid.gridXState = grid.gridYState = 1;
  grid.showGrid = 1;
  grid.snapToGrid = 1;
  grid.gridX = qxMeasure{1, 0x4000};  // a quarter inch
  // Half the value above, so an eighth of an inch; two different spacings show that X and Y are
  // not exchanged on the way.
  grid.gridY = qxMeasure{1, 0x2000};
  grid.underlineState = grid.linkColorOnState = grid.linkColorState = 1;
  grid.linksUnderlined = 0;
  grid.linkColorOn = 0;
  // The colour is given although its switch is off, so the test can tell a stored colour from one
  // dropped because it is not in use.
  grid.linkColor = 0x00336699;
  ASSERT_EQ(qxSetObjectProperties(reinterpret_cast<qxObject*>(p.get()), &grid), qxOK);
  auto again = loadBytes(save(p.get(), 0));
  ASSERT_NE(again, nullptr);
  qxPresentationProps read{};
  // One flag asks for the full set of properties, where the set call above named them one by one.
  read.all = 1;
  ASSERT_EQ(qxGetObjectProperties(reinterpret_cast<qxObject*>(again.get()), &read), qxOK);
  // The unary plus yields a plain value promoted to at least int. The macro then binds to a
  // temporary and not to the member itself, and a small type prints as a number.
  EXPECT_EQ(+read.showGrid, 1);
  EXPECT_EQ(+read.snapToGrid, 1);
  EXPECT_EQ(+read.autoGrid, 0);
  EXPECT_EQ(+read.gridX.value, 0x4000);
  EXPECT_EQ(+read.gridY.value, 0x2000);
  EXPECT_EQ(+read.linksUnderlined, 0);
  EXPECT_EQ(+read.linkColorOn, 0);
  EXPECT_EQ(+read.linkColor, 0x00336699u);
}

// A presentation saved into a file and read back from it keeps its stored
// picture data: codec data and imploded DIBs reopen byte for byte.
TEST_F(Save, StoredPictureDataReopensByteForByte) {
  auto p = load(kPictures);
  ASSERT_NE(p, nullptr);
  AddPicture(p.get(), 8, "flat");
  AddPicture(p.get(), 24, "deep");
  // mkdtemp replaces the six X characters in place, so the name has to be a writable array and not
  // a literal.
  char folder[] = "/tmp/save_pictures_XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  // Saves with compression to a path and returns what is then on disk, so the two versions are
  // compared as files and not as memory streams.
  auto saveTo = [&](qxPresentation* presentation, const std::string& path) {
    LONG file = -1;
    EXPECT_EQ(spOpenForWrite(path.c_str(), &file), 0);
    EXPECT_EQ(spSaveDocument(presentation, file, save_option::kCompress, nullptr, 0, save_content::kPresentation), 0);
    // The file is closed before it is read back through a second stream, which might otherwise
    // miss data still held for writing.
    bxClose(file, nullptr);
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  const std::string first = std::string(folder) + "/first.qsd";
  const Bytes written = saveTo(p.get(), first);
  // Without codec data in the file the comparison below would pass without testing it, hence the
  // stop here.
  ASSERT_NE(qsd::Dump(written).find("DJPX"), std::string::npos);
  LONG file = -1;
  ASSERT_EQ(spOpenForRead(first.c_str(), &file), 0);
  qxPresentation* reopened = nullptr;
  ASSERT_EQ(spLoadPresentationFile(file, first.c_str(), "", spTag("DCDC"), &reopened), 0);
  // Ownership passes to the smart pointer at once, so a later failure still disposes the
  // presentation.
  PresentationPtr again(reopened);
  // The first file is still open for reading while the second is written, and the second has a
  // name of its own, so the stored picture data can still be taken from its source.
  const Bytes rewritten = saveTo(again.get(), std::string(folder) + "/second.qsd");
  EXPECT_EQ(qsd::Dump(rewritten), qsd::Dump(written));
  // The presentation goes before the file it was read from is closed; in the other order it would
  // outlive its source.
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
  // Fixes the order of the sections: the presentation, then its sounds, then its scripts, then
  // "DIST" and the end.
  EXPECT_EQ(TopLevel(first), (std::vector<std::string>{"KTND", "LOTS", "DCDC", "SSDS", "MCID", "DIST", "END "})) << dump;
  // These are the twelve bytes given to the loader, so the sound data has passed through
  // unchanged.
  EXPECT_NE(dump.find("HASS <52 49 46 46 24 00 00 00 57 41 56 45>"), std::string::npos) << dump;
  // This is the second command of the opening list, so finding it shows that the list goes beyond
  // its first entry.
  EXPECT_NE(dump.find("STCL \"stop cdaudio\""), std::string::npos);
  EXPECT_NE(dump.find("SHIM 1"), std::string::npos) << "the MCI item";
  auto again = loadBytes(first);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(qsd::Dump(save(again.get(), 0)), dump);
}

// A text item's text goes out in the text engine's own form with its item.
TEST_F(Save, TextsGoOutWithTheirItems) {
  auto p = load(
      "KTND{LO 0x40000} DCDC{STNM \"Words\" reDR 0 0 0x78000 0xA0000 "
      "SLSL{SHID 1 STNM \"Page\" ITIT{SHTY 8 reDR 0 0 0x40000 0x18000}}} END");
  ASSERT_NE(p, nullptr);
  qxItem* item = p->firstSlide->firstItem;
  // The instance is made in the presentation's own text context and then wrapped in a record for
  // the item, so the text is saved under the context it was created in.
  void* instance = txNewInstance(p->textContext);
  ASSERT_NE(instance, nullptr);
  txReplaceSelection(instance, "Hello");
  item->text = objNewTextRecord(static_cast<qxObject*>(instance));
  const Bytes first = save(p.get(), 0);
  const std::string dump = qsd::Dump(first);
  // The later searches start at this position, so a match in an earlier part of the dump does not
  // count as part of the text record.
  const size_t text = dump.find("TETE {");
  ASSERT_NE(text, std::string::npos) << dump;
  EXPECT_NE(dump.find("TXIT <", text), std::string::npos);
  // 48 65 6C 6C 6F are the codes of "Hello".
  EXPECT_NE(dump.find("48 65 6C 6C 6F", text), std::string::npos) << "the characters";
  EXPECT_NE(dump.find("BYTX 0", text), std::string::npos);
  auto again = loadBytes(first);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(qsd::Dump(save(again.get(), 0)), dump);
}

// An actor with its frames in the file: each frame's DIB and values.
TEST_F(Save, ActorsGoOutWithTheirFrames) {
  auto p = load(
      "KTND{LO 0x40000} DCDC{STNM \"Cast\" reDR 0 0 0x78000 0xA0000 "
      "SLSL{SHID 1 STNM \"Stage\" ITIT{SHTY 15 reDR 0 0 0x20000 0x18000}}} END");
  ASSERT_NE(p, nullptr);
  auto* actor = reinterpret_cast<qxActor*>(objNewResource(type_code::kActor));
  std::snprintf(actor->name, sizeof actor->name, "Walker");
  actor->rect = RECT{0, 0, 8, 6};
  // Asks for the frames to be stored in the presentation file, which the "CHCL" and "DBCL" checks
  // below depend on.
  actor->framesInFile = 1;
  actor->lo = 1;
  for (int i = 0; i < 2; ++i) {
    qxMediaInstance* frame = objNewMediaInstance();
    bxPackedDib dib = bxCreateDib(8, 8, 6);
    // Fills the eight pixels of one row with 10 in the first frame and 20 in the second, so that
    // exchanged frames or one written twice would show.
    std::memset(bxDibXY(dib, 0, 0), 10 * (i + 1), 8);
    frame->dib = GlobalHandle(dib);
    GlobalUnlock(frame->dib);
    frame->rect = RECT{0, 0, 8, 6};
    frame->offsets[1] = static_cast<SHORT>(i);
    frame->delay = 100;
    // The actor takes the finished frame, with its DIB already unlocked and held by handle.
    objAddMediaInstance(&actor->head, frame);
  }
  objAddResource(p.get(), &actor->head);
  p->firstSlide->firstItem->actor = &actor->head;
  const Bytes first = save(p.get(), 0);
  const std::string dump = qsd::Dump(first);
  EXPECT_EQ(TopLevel(first), (std::vector<std::string>{"KTND", "LOTS", "DCDC", "AHDA", "DIST", "END "})) << dump;
  size_t frames = 0;
  // Moving on by the four letters of the tag keeps one record from being counted twice; two frames
  // must give two records.
  for (size_t at = dump.find("CHCL"); at != std::string::npos; at = dump.find("CHCL", at + 4)) ++frames;
  EXPECT_EQ(frames, 2u) << dump;
  EXPECT_NE(dump.find("DBCL"), std::string::npos);
  EXPECT_NE(dump.find("SHAI 1"), std::string::npos);
  auto again = loadBytes(first);
  ASSERT_NE(again, nullptr);
  // Without this a reader that dropped the actor would be noticed only as a difference between two
  // long dumps.
  ASSERT_NE(again->firstActor, nullptr);
  EXPECT_EQ(qsd::Dump(save(again.get(), 0)), dump);
}

// An internet component's table goes out whole and again in the short form
// of earlier readers; reading back keeps the whole one.
TEST_F(Save, ComponentTablesAlsoGoOutInTheEarlierForm) {
  auto p = load(
      "KTND{LO 0x40000} DCDC{SLSL{ITIT{SHTY 69 ICIT{SHNP 2 SHTY 3 STPN \"speed\" STPV \"fast\" SHVT 1 "
      "STPN \"size\" STPV \"9\" SHVT 0}}}} END");
  ASSERT_NE(p, nullptr);
  const Bytes first = save(p.get(), 0);
  const std::string dump = qsd::Dump(first);
  const size_t whole = dump.find("ICIT {");
  // The search text includes the closing brace, so the short form must hold the count and the type
  // and nothing more. The spaces follow the nesting of the dump, two for each level.
  const size_t earlier = dump.find("JVIT {\n        SHNP 2\n        SHTY 3\n      }");
  ASSERT_NE(whole, std::string::npos) << dump;
  ASSERT_NE(earlier, std::string::npos) << dump;
  // The complete table has to come first and the short form after it, so their positions are
  // compared as well as their presence.
  EXPECT_LT(whole, earlier);
  auto again = loadBytes(first);
  ASSERT_NE(again, nullptr);
  const qxEntryTable* table = again->firstSlide->firstItem->entryTable;
  ASSERT_NE(table, nullptr);
  // The short form is written after the complete one and also gives a count of 2; the names and
  // texts checked below show that it did not replace the entries on reading.
  ASSERT_EQ(table->count, 2);
  EXPECT_STREQ(table->entries[0].name, "speed");
  EXPECT_STREQ(table->entries[1].texts[2], "9");
  EXPECT_EQ(qsd::Dump(save(again.get(), 0)), dump);
  // The temporary presentation lives until the end of the whole expression, so the pointer passed
  // to save remains valid during the call.
  EXPECT_EQ(qsd::Dump(save(load("KTND{LO 0x40000} DCDC{SLSL{ITIT{SHTY 1}}} END").get(), 0)).find("JVIT"), std::string::npos)
      << "no table, no record";
}

// The points of an item's first narrow outline record with the tag: a
// 16-bit length, the bounds, then y and x of each point.
std::vector<POINT> NarrowOutline(const Bytes& file, const std::string& tag) {
  std::vector<POINT> points;
  const auto at = std::search(file.begin(), file.end(), tag.begin(), tag.end());
  if (at == file.end()) return points;
  // Four bytes of tag and four of length come before the payload; start is its first byte, and the
  // length is read back from the four bytes in front of it.
  const size_t start = static_cast<size_t>(at - file.begin()) + 8;
  const size_t length = size_t{file[start - 4]} << 24 | size_t{file[start - 3]} << 16 | size_t{file[start - 2]} << 8 | file[start - 1];
  // Two bytes, high one first, cast to SHORT so that FF FF becomes -1 and not 65535.
  const auto word = [&](size_t i) { return static_cast<SHORT>(file[i] << 8 | file[i + 1]); };
  // Ten bytes are skipped: two for the inner length and eight for the four bounds. Each point has
  // y before x, so the second word becomes POINT.x. A payload of 26 bytes gives (26 - 10) / 4 = 4
  // points.
  for (size_t i = start + 10; i + 4 <= start + length; i += 4) points.push_back(POINT{word(i + 2), word(i)});
  return points;
}

// An outline of the points at the stored scale, its bounds taken from them.
qxShapeOutline* StoredOutline(const std::vector<POINT>& points) {
  qxShapeOutline* outline = gfxNewOutline(static_cast<LONG>(points.size()));
  // count serves as the write position, so it must start at zero in a new outline; the size passed
  // above is the room for the points.
  for (const POINT& pt : points) outline->points[outline->count++] = pt;
  gfxShapeBounds(outline, FALSE);
  return outline;
}

// The packaged player draws polygons from their points: in its format an
// item written as a polygon, or one with an outline record, carries its
// outline flattened and fitted to its frame as "PGIP", and no "PGIB".
TEST_F(Save, PlayerPolygonsCarryTheirFlattenedOutlines) {
  struct Case {
    BYTE kind;
    BYTE written;
    std::vector<POINT> shape;  // the outline record, if any
    std::vector<POINT> curve;  // the Bezier outline, if any
    size_t fewest, most;       // points of the polygon
  };
  // The rows cover the sources a polygon can have: a built-in shape without an outline, a template
  // of curves, the item's own curve, its own points, and a freehand line. Point counts are exact
  // where nothing is flattened and a range where curves are, since the number of steps is the
  // flattener's business.
  const Case cases[] = {
      {45, 5, {}, {}, 6, 6},     // the arrow box: (L,B) (L,T) (R-d,T) (R,T+f) (R-d,B) (L,B)
      {39, 5, {}, {}, 8, 2000},  // the heart: a Bezier template of seven segments
      {60, 5, {}, {{0, 40}, {20, 0}, {60, 0}, {80, 40}}, 5, 2000},  // one Bezier segment
      {5, 5, {{0, 0}, {80, 0}, {40, 40}, {0, 0}}, {}, 4, 4},
      {6, 6, {{0, 0}, {80, 40}, {0, 40}}, {}, 3, 3},  // a freehand line keeps its kind
  };
  for (const Case& c : cases) {
    auto p = load("KTND{LO 0x40000} DCDC{reDR 0 0 0x78000 0xA0000 SLSL{ITIT{SHTY 1 reDR 0x10000 0x10000 0x20000 "
                  "0x30000}}} END");
    ASSERT_NE(p, nullptr);
    qxItem* item = p->firstSlide->firstItem;
    // Only the low byte, the kind, is replaced; the higher bits of the loaded item's type stay.
    item->type = (item->type & ~0xFFu) | c.kind;
    // Slot 0 takes an outline of points and slot 1 one of curves. An empty list leaves the slot as
    // it was loaded.
    if (!c.shape.empty()) item->outlines[0] = StoredOutline(c.shape);
    if (!c.curve.empty()) item->outlines[1] = StoredOutline(c.curve);
    // A copy made before the save, so the points are measured against the frame the item had and
    // not one altered while saving.
    const RECT frame = item->frame.unscaled;
    const Bytes player = save(p.get(), save_option::kPlayerFormat);
    const std::string dump = qsd::Dump(player);
    const std::string label = "kind " + std::to_string(c.kind);
    EXPECT_EQ(dump.find("PGIB"), std::string::npos) << label << "\n" << dump;
    // The newline ends the number, so that "SHTY 5" does not match a longer number such as 51.
    EXPECT_NE(dump.find("SHTY " + std::to_string(c.written) + "\n"), std::string::npos) << label << "\n" << dump;
    EXPECT_NE(dump.find("REDR " + std::to_string(frame.top) + " " + std::to_string(frame.left)), std::string::npos)
        << label << ": the frame at the stored scale\n" << dump;
    EXPECT_NE(dump.find("SHWT " + std::to_string(item->style->groups[0].value) + "\n"), std::string::npos)
        << label << ": the line width at the stored scale\n" << dump;
    const std::vector<POINT> points = NarrowOutline(player, "PGIP");
    EXPECT_GE(points.size(), c.fewest) << label << "\n" << dump;
    EXPECT_LE(points.size(), c.most) << label << "\n" << dump;
    // Both extremes start at the opposite edge, so the first point already pulls them to real
    // values and an empty list leaves them crossed, which fails the check on the left edge.
    LONG left = frame.right, right = frame.left;
    for (const POINT& pt : points) {
      EXPECT_TRUE(pt.x >= frame.left && pt.x <= frame.right && pt.y >= frame.top && pt.y <= frame.bottom)
          << label << ": " << pt.x << ", " << pt.y;
      left = std::min(left, pt.x);
      right = std::max(right, pt.x);
    }
    EXPECT_EQ(left, frame.left) << label << ": fitted to the frame";
    // One unit is allowed on the right, where scaling the outline to the frame may round down; the
    // left edge has to be met exactly.
    EXPECT_GE(right, frame.right - 1) << label;
    const std::string current = qsd::Dump(save(p.get(), 0));
    // In the current format an outline record appears for the items that were given an outline of
    // points. Flattened curves and templates are made for the player and must not turn up here.
    EXPECT_EQ(current.find("IB") != std::string::npos, !c.shape.empty()) << label << ": the item's own outlines\n" << current;
  }
  // The counterpart: an ellipse needs no points, so even the player format must not give it a
  // polygon.
  auto p = load("KTND{LO 0x40000} DCDC{reDR 0 0 0x78000 0xA0000 SLSL{ITIT{reDR 0 0 0x10000 0x10000 SHTY 2}}} END");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(qsd::Dump(save(p.get(), save_option::kPlayerFormat)).find("PGIP"), std::string::npos)
      << "an ellipse is drawn from its kind";
}

// An actor of one frame of the depth (8 or 24 bits) whose pixels run
// through red, the transparent green, black and a blue-grey.
qxActor* AddKeyedActor(qxPresentation* p, LONG bits) {
  auto* actor = reinterpret_cast<qxActor*>(objNewResource(type_code::kActor));
  std::snprintf(actor->name, sizeof actor->name, "Keyed");
  actor->rect = RECT{0, 0, 8, 2};
  actor->framesInFile = 1;
  qxMediaInstance* frame = objNewMediaInstance();
  // RGBQUAD runs blue, green, red, so the first entry is red and the last is blue 200, green 150,
  // red 100.
  const RGBQUAD colours[4] = {{0, 0, 255, 0}, {0, 255, 0, 0}, {0, 0, 0, 0}, {200, 150, 100, 0}};
  bxPackedDib dib = bxCreateDib(bits, 8, 2);
  // At 8 bits the pixels are positions in the palette, so the four colours go into its first
  // entries; at 24 bits there is no palette and they go straight into the pixels.
  if (bits == 8) std::memcpy(bxDibPalettePtr(dib), colours, sizeof colours);
  for (LONG y = 0; y < 2; ++y) {
    for (LONG x = 0; x < 8; ++x) {
      // Row 0 runs 0 1 2 3 0 1 2 3 and row 1 starts one later, so green lies at x 1 and 5 above
      // and at x 0 and 4 below. The shift makes a mask with exchanged rows differ.
      const int c = (x + y) % 4;
      if (bits == 8) {
        bxDibXY(dib, 0, y)[x] = static_cast<BYTE>(c);
      } else {
        // A 24-bit pixel is blue, green, red in three bytes, the same order as the first three of
        // RGBQUAD.
        std::memcpy(bxDibXY(dib, 0, y) + 3 * x, &colours[c], 3);
      }
    }
  }
  frame->dib = GlobalHandle(dib);
  GlobalUnlock(frame->dib);
  frame->rect = RECT{0, 0, 8, 2};
  // The key is the second of the four colours, so a quarter of the pixels are transparent.
  frame->transparent = qxColor{0, 255, 0, 0};
  objAddMediaInstance(&actor->head, frame);
  objAddResource(p, &actor->head);
  p->firstSlide->firstItem->actor = &actor->head;
  return actor;
}

// The mask of a frame's pixels of a colour, as rows of bytes.
std::vector<BYTE> MaskRows(HGLOBAL handle, COLORREF colour) {
  // The mask is made from a copy, because bxMaskFromDIB takes the address of the DIB pointer and
  // the frame under test must stay as it is.
  bxPackedDib copy = bxCopyDib(GlobalLock(handle));
  GlobalUnlock(handle);
  HBITMAP mask = 0;
  // Eight one-bit pixels fit in a byte, and bitmap rows are filled up to two bytes, so two rows
  // take four. If no mask can be made the four zeros are returned.
  std::vector<BYTE> rows(4);
  if (copy != nullptr && bxMaskFromDIB(&copy, BXKEY_COLOR | colour, 0, &mask, nullptr) && mask != 0)
    GetBitmapBits(mask, static_cast<LONG>(rows.size()), rows.data());
  if (mask != 0) DeleteObject(mask);
  // Frees the block that copy points to after the call, whichever one that is, as the call was
  // free to change the pointer.
  if (copy != nullptr) bxFreeDibBlock(copy);
  return rows;
}

// A frame without a mask goes out with its transparent pixels made black
// and its black ones lifted, so that black alone is clear; its own record
// stays as it was.
TEST_F(Save, MasklessFramesGoOutWithTheirClearPixelsBlack) {
  for (LONG bits : {8, 24}) {
    auto p = load(
        "KTND{LO 0x40000} DCDC{STNM \"Cast\" reDR 0 0 0x78000 0xA0000 "
        "SLSL{SHID 1 STNM \"Stage\" ITIT{SHTY 15 reDR 0 0 0x20000 0x18000}}} END");
    ASSERT_NE(p, nullptr);
    qxMediaInstance* frame = AddKeyedActor(p.get(), bits)->firstFrame;
    // Taken before the save, so it serves as the reference both for the frame in memory and for
    // the frame read back.
    const std::vector<BYTE> green = MaskRows(frame->dib, RGB(0, 255, 0));
    // Four zeros are also what MaskRows returns on failure. Excluding them here keeps the
    // comparisons below from matching two failures with each other.
    ASSERT_NE(green, std::vector<BYTE>(4)) << "the frame has pixels of its transparent colour";

    const Bytes first = save(p.get(), 0);
    const std::string dump = qsd::Dump(first);
    // The colour written as transparent is black, no longer the green of the frame in memory.
    EXPECT_NE(dump.find("CLAC 0x0000 0x0000 0x0000"), std::string::npos) << bits << "\n" << dump;
    EXPECT_EQ(dump.find("BMMK"), std::string::npos) << bits << ": the current format keeps no mask";
    EXPECT_EQ(frame->transparent.green, 255) << "the frame in memory is left as it was";
    EXPECT_EQ(MaskRows(frame->dib, RGB(0, 255, 0)), green);

    auto again = loadBytes(first);
    ASSERT_NE(again, nullptr);
    ASSERT_NE(again->firstActor, nullptr);
    const qxMediaInstance* read = reinterpret_cast<qxActor*>(again->firstActor)->firstFrame;
    ASSERT_NE(read, nullptr);
    ASSERT_NE(read->dib, HGLOBAL{});
    BITMAPINFOHEADER info{};
    ASSERT_TRUE(bxDibInfo(GlobalLock(read->dib), &info));
    GlobalUnlock(read->dib);
    EXPECT_EQ(info.biBitCount, bits) << "its own depth";
    // In row 0 pixel 1 was green and pixel 2 black. In the file the first has become black and the
    // second has been lifted off it, so the mask of black now equals the earlier mask of green. If
    // the black pixels had stayed, they would be clear too.
    EXPECT_EQ(MaskRows(read->dib, RGB(0, 0, 0)), green) << bits << ": clear exactly where the green was";
    // Red serves as a colour that has nothing to do with the key, so its pixels must come back
    // with exactly the same value.
    EXPECT_EQ(MaskRows(read->dib, RGB(0, 0, 255)), MaskRows(frame->dib, RGB(0, 0, 255))) << bits << ": red kept exactly";
    EXPECT_EQ(qsd::Dump(save(again.get(), 0)), dump) << bits;

    // The player format does carry a mask, made during the save, since the frame itself has none.
    const std::string player = qsd::Dump(save(p.get(), save_option::kPlayerFormat));
    EXPECT_NE(player.find("BMMK"), std::string::npos) << bits << ": the made mask goes to the player\n" << player;
  }
}

// Movies and pictographs go out in the resource section and come back the same.
TEST_F(Save, MoviesAndPictographsRoundTrip) {
  auto p = load(
      "KTND{LO 0x40000} DCDC{STNM \"Media\" reDR 0 0 0x78000 0xA0000 "
      "SLSL{SHID 1 STNM \"Show\" ITIT{SHTY 14 SHQI 1 reDR 0 0 0x20000 0x18000}}} "
      "QHDQ{STNM \"Clip\" STPN \"clip.avi\" SHQI 1 STVD \"avivideo\" BLUF 1 SHKS 2 LOKK 7 "
      "HAQM <00 00 00 64 00 00 00 C8 05 73 74 61 72 74 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
      "00 00 00 00 00 00 00 00>} "
      "CUST{STNM \"Bars\" SHID 1 SHHH 1024 SLZR{SHID 1 ITIT{SHTY 1 reDR 0 0 0x8000 0x8000}} "
      "SLHN{SHID 2 ITIT{SHTY 2 reDR 0 0 0x8000 0x8000}}} END");
  ASSERT_NE(p, nullptr);
  // The two guards show that the reader accepted both resources; the section list below would
  // otherwise only report them missing from the file.
  ASSERT_NE(p->firstMovie, nullptr);
  ASSERT_NE(p->firstPictograph, nullptr);
  const Bytes first = save(p.get(), 0);
  const std::string dump = qsd::Dump(first);
  EXPECT_EQ(TopLevel(first), (std::vector<std::string>{"KTND", "LOTS", "DCDC", "QHDQ", "CUST", "DIST", "END "})) << dump;
  EXPECT_NE(dump.find("STVD \"avivideo\""), std::string::npos) << dump;
  EXPECT_NE(dump.find("HAQM <00 00 00 64 00 00 00 C8 05 73 74 61 72 74"), std::string::npos) << dump;
  // The pictograph has two parts under different tags, and this is the second, so both are known
  // to be written.
  EXPECT_NE(dump.find("SLHN {"), std::string::npos);
  auto again = loadBytes(first);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(qsd::Dump(save(again.get(), 0)), dump);
}

// Slide "One" uses master 1, "Plain", and slide "Two" uses master 2, "Fancy"; the item types 1, 2
// and 3 occur in one master each, so a type found in a dump tells whose items were written.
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
  // The first slide's one picture item already shows "first", so this picture finds no free item
  // and stays unattached until it is given to the second slide below.
  qxPicture* second = AddPicture(p.get(), 8, "unused");
  qxItem* onSecond = p->firstSlide->next->firstItem;
  onSecond->style->picture = &second->head;
  MemStream stream;
  // Saving slide "Two" alone must bring its master "Fancy" and the picture named "unused", which
  // by now is in use, and leave out what belongs to slide "One".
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
  // Two masters, two pictures and the handout appear, because a whole save does not ask whether a
  // slide uses them.
  EXPECT_EQ(TopLevel(whole), (std::vector<std::string>{"KTND", "LOTS", "DCDC", "SLMS", "SLMS", "PHDP", "PHDP", "SLHM",
                                                        "DIST", "END "}));
}

TEST_F(Save, PrintMastersAreWrittenWithTheirMasters) {
  auto p = load(kMastered);
  ASSERT_NE(p, nullptr);
  ASSERT_NE(p->firstPrintMaster, nullptr);
  // The link to the master is set by hand, so the test does not depend on how the reader connects
  // the two.
  p->firstPrintMaster->master = p->firstMaster;
  MemStream stream;
  qxObject* pages[] = {reinterpret_cast<qxObject*>(p->firstPrintMaster)};
  ASSERT_EQ(spSaveDocument(p.get(), stream.handle(), 0, pages, 1, save_content::kPrintMasters), 0);
  // The master comes before the print master that refers to it.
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
  // A real file is needed here and not a memory stream, because the masters are written as further
  // files in its folder.
  ASSERT_EQ(spOpenForWrite(path.c_str(), &file), 0);
  ASSERT_EQ(spSaveDocument(p.get(), file, save_option::kSeparateMasters, nullptr, 0, save_content::kPresentation), 0);
  bxClose(file, nullptr);
  std::ifstream in(path, std::ios::binary);
  const Bytes main((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string dump = qsd::Dump(main);
  // What stays behind is a short record with the number and the name and "BLWB 1", closed by the
  // brace right after it, so no items follow.
  EXPECT_NE(dump.find("SLMS {\n  SHID 1\n  BYWT 0\n  STNM \"Plain\"\n  BLWB 1\n}"), std::string::npos) << dump;
  // Type 2 belongs to the item of "Fancy" and to nothing else in the source, so its absence shows
  // that the items have left the file.
  EXPECT_EQ(dump.find("SHTY 2"), std::string::npos) << "no master's items stay in the presentation file";
  std::vector<std::string> separate;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path() == path) continue;
    std::ifstream part(entry.path(), std::ios::binary);
    const Bytes bytes((std::istreambuf_iterator<char>(part)), std::istreambuf_iterator<char>());
    const std::vector<std::string> records = TopLevel(bytes);
    // A master's file holds its record and the end tag, without the "KTND" and "LOTS" that open a
    // presentation file.
    ASSERT_EQ(records.size(), 2u) << qsd::Dump(bytes);
    separate.push_back(records[0]);
    EXPECT_EQ(records[1], "END ");
  }
  std::sort(separate.begin(), separate.end());
  EXPECT_EQ(separate, (std::vector<std::string>{"SLMS", "SLMS"}));
  // The next field after the name shows that a slide is written out in full where a master is cut
  // to a reference.
  EXPECT_NE(dump.find("STNM \"Two\"\n    LOTM"), std::string::npos) << "slides stay whole";
  std::filesystem::remove_all(folder);
}

// The host's progress object, pressing Esc as the save reports its slide
// previews, one press a save.
class EscapingProgress : public qxProgressSink {
 public:
  // Installs itself on construction and keeps the sink it displaced; the destructor puts that one
  // back, so the object must end before whatever it replaced does.
  EscapingProgress() : previous_(engSetProgressSink(this)) {}
  ~EscapingProgress() { engSetProgressSink(previous_); }
  // Copying is ruled out because a copy would not be the installed sink, yet its destructor would
  // restore the earlier one while the first object still counts on being in place.
  EscapingProgress(const EscapingProgress&) = delete;
  EscapingProgress& operator=(const EscapingProgress&) = delete;
  // Other phases of the save, and a null text, clear the flag, so Esc is pressed during the
  // previews and at no other stage.
  void begin(const CHAR* text, LONG) override { armed_ = text != nullptr && std::strcmp(text, "Saving file previews...") == 0; }
  // The flag is cleared before the keys are sent, so later updates of the same phase press nothing
  // more. Returning 0 leaves the decision to the key press and not to the sink.
  LONG update(const CHAR*, LONG) override {
    if (armed_) {
      armed_ = false;
      platform::display::InjectKey(VK_ESCAPE, true);
      platform::display::InjectKey(VK_ESCAPE, false);
    }
    return 0;
  }
  void end() override {}

 private:
  qxProgressSink* previous_;
  bool armed_ = false;
};

TEST_F(Save, EscAndYesAbortTheSave) {
  auto p = load(kTalk);
  ASSERT_NE(p, nullptr);
  qxObject* source[] = {reinterpret_cast<qxObject*>(p->firstSlide)};
  EscapingProgress progress;
  // Sets the answer for the question that Esc brings up; the fixture collects the boxes shown in
  // boxes.
  boxAnswer = IDYES;
  MemStream stream;
  // 2304 is returned when the user confirms, and the status derived from that message is 25.
  EXPECT_EQ(spSaveDocument(p.get(), stream.handle(), 0, source, 1, save_content::kPresentation), 2304);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(spStatusFromMessage(2304), 25);
  // No: the save goes on.
  boxes.clear();
  // The recorded boxes are cleared first, so the count of one below belongs to this second save.
  // The sink arms itself again when the previews begin, so the question does come up and is
  // answered with No.
  boxAnswer = IDNO;
  MemStream again;
  EXPECT_EQ(spSaveDocument(p.get(), again.handle(), 0, source, 1, save_content::kPresentation), 0);
  EXPECT_EQ(boxes.size(), 1u);
}

// Through a save target: an aborted save leaves the old file as it was.
TEST_F(Save, AnAbortedSaveLeavesTheOldFile) {
  auto p = load(kTalk);
  ASSERT_NE(p, nullptr);
  char folder[] = "/tmp/save_abort_XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string path = std::string(folder) + "/Talk.qsd";
  // The temporary stream closes at the end of the statement, so the old content is on disk before
  // the target is opened.
  std::ofstream(path, std::ios::binary) << "the old content";
  spSaveTarget target{};
  std::snprintf(target.targetName, sizeof target.targetName, "%s", path.c_str());
  // The same function opens the target with 1 and finishes it with 0; in between target.stream is
  // the file to save into.
  ASSERT_EQ(spOpenSaveTarget(&target, 1), 0);
  qxObject* source[] = {reinterpret_cast<qxObject*>(p->firstSlide)};
  EscapingProgress progress;
  boxAnswer = IDYES;
  // The result is stored in the target before the closing call, so that the call finds the error
  // there and the old file is kept.
  target.error = spSaveDocument(p.get(), target.stream, 0, source, 1, save_content::kPresentation);
  EXPECT_EQ(target.error, 2304);
  spOpenSaveTarget(&target, 0);
  std::ifstream in(path);
  const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(content, "the old content");
  // One entry is the old file itself; a second would be a working file left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1)
      << "no working file is left";
  std::filesystem::remove_all(folder);
}

// Separate masters in a web package: the records in segment 000, each master in the next segment.
TEST_F(Save, SeparateMastersOfAWebPackageAreItsSegments) {
  auto p = load(kMastered);
  ASSERT_NE(p, nullptr);
  char folder[] = "/tmp/save_web_XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string path = std::string(folder) + "/Deck.qsd";
  LONG file = -1;
  ASSERT_EQ(spOpenForWrite(path.c_str(), &file), 0);
  // The two switches act together: the masters are separated, but as numbered segments of the
  // package in place of files under their own names.
  EXPECT_EQ(spSaveDocument(p.get(), file, save_option::kSeparateMasters | save_option::kWebPackage, nullptr, 0,
                           save_content::kPresentation),
            0);
  bxClose(file, nullptr);
  std::vector<std::string> segments;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    // The presentation path itself may lie in the folder too, so only entries with the segment
    // extension are collected.
    if (entry.path().extension() == ".qsz") segments.push_back(entry.path().filename().string());
  }
  std::sort(segments.begin(), segments.end());
  // Three segments for two masters: 000 holds the records, 001 and 002 one master each. The base
  // name is that of the file in lower case.
  EXPECT_EQ(segments, (std::vector<std::string>{"deck_000.qsz", "deck_001.qsz", "deck_002.qsz"}));
  std::filesystem::remove_all(folder);
}

// A page's named sets go out as "STly" names; an object's set as its number
// among the named ones in a whole save, as the set's name in a partial one.
TEST_F(Save, SetsGoOutByNumberOrName) {
  auto p = load("KTND{LO 0x40000} DCDC{SLSL{SHID 1 STNM \"One\" STly \"Back\" STly \"Front\" "
                "ITIT{SHTY 2 BYly 2 EVIT{SHAC 1 BYly 1}}}} END");
  ASSERT_NE(p, nullptr);
  qxItem* item = p->firstSlide->firstItem;
  // The set number read from "BYly 2" lands in the item's layer, which makes it the second named
  // set, "Front".
  ASSERT_EQ(item->file.layer, 2);
  const Bytes first = save(p.get(), 0);
  const std::string dump = qsd::Dump(first);
  EXPECT_NE(dump.find("STly \"Back\"\n    STly \"Front\""), std::string::npos) << dump;
  EXPECT_NE(dump.find("BYly 2"), std::string::npos) << dump;
  EXPECT_NE(dump.find("BYly 1"), std::string::npos) << dump;
  auto again = loadBytes(first);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(qsd::Dump(save(again.get(), 0)), dump);

  // A set whose name was cleared is not counted, and is not kept.
  char* names = qxGetSetNames(reinterpret_cast<qxObject*>(item));
  ASSERT_NE(names, nullptr);
  // The names lie in slots of kSetNameBytes each, and set 1 occupies the slot after the first.
  // Zeroing its first character empties "Back" in the presentation's own table, so the next save
  // sees the change.
  names[kSetNameBytes] = '\0';
  const std::string gap = qsd::Dump(save(p.get(), 0));
  EXPECT_EQ(gap.find("STly \"Back\""), std::string::npos) << gap;
  // With "Back" gone, "Front" is the first name left, so the item goes out with number 1 while in
  // memory it still has 2.
  EXPECT_NE(gap.find("BYly 1"), std::string::npos) << "the item's set 2 is the first named one";
  EXPECT_EQ(gap.find("BYly 2"), std::string::npos) << gap;

  // Items saved on their own name their set.
  MemStream stream;
  qxObject* items[] = {reinterpret_cast<qxObject*>(item)};
  // Without the page there is no list of names to count in, so the set is written by its name and
  // the number is left out.
  ASSERT_EQ(spSaveDocument(p.get(), stream.handle(), 0, items, 1, save_content::kItems), 0);
  const std::string partial = qsd::Dump(stream.bytes());
  EXPECT_NE(partial.find("STly \"Front\""), std::string::npos) << partial;
  EXPECT_EQ(partial.find("BYly"), std::string::npos) << partial;
}

// Chart style widths are kept in whole pixels: 683 units is one at 96 dots an inch.
constexpr const char* kCharted =
    "KTND{LO 0x40000} DCDC{SLSL{SHID 1 STNM \"Figures\" ITIT{SHTY 2 reDR 0 0 0x8000 0x8000 "
    "GEPC{SHID 0 STNM \"Sales\" AT00{CLFF 0xFF00 0 0 BYFP 1 LOWT 683 LOLX 683 LOLY 683} "
    "ATLD{CLFB 0 0 0xFF00 LOWT 1366 LOLX 683 LOLY 683} TRTI{NCDT 5 LOP1 1 LOP2 2}}}}} "
    "GFPC{SHID 0 STNM \"Holder\" AT01{CLFF 0 0xFF00 0 LOWT 683 LOLX 683 LOLY 683}} END";

// Chart items keep their style sets, chart holders theirs, and the chart
// document follows the pictographs; all of it reads back and writes the same.
TEST_F(Save, ChartStyleSetsAndHoldersRoundTrip) {
  // The round trip is made plain and compressed, because the chart document is data of its own in
  // the file and has to survive both.
  for (DWORD options : {0u, save_option::kCompress}) {
    auto p = load(kCharted);
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->firstSlide->firstItem->chart, nullptr);
    ASSERT_NE(p->firstChart, nullptr);
    const Bytes first = save(p.get(), options);
    const std::string dump = qsd::Dump(first);
    EXPECT_NE(dump.find("GEPC"), std::string::npos) << dump;
    EXPECT_NE(dump.find("STNM \"Sales\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("TRTI"), std::string::npos) << dump;
    const std::vector<std::string> top = TopLevel(first);
    // The chart document and the holders are looked for at the top level, since "GEPC" in the same
    // file lies inside its item.
    EXPECT_NE(std::find(top.begin(), top.end(), "GMPM"), top.end()) << dump;
    EXPECT_NE(std::find(top.begin(), top.end(), "GFPC"), top.end()) << dump;
    auto again = loadBytes(first);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(qsd::Dump(save(again.get(), options)), dump) << "options " << options;
  }
  // Saving the chart holders alone.
  auto p = load(kCharted);
  ASSERT_NE(p, nullptr);
  MemStream stream;
  qxObject* holders[] = {reinterpret_cast<qxObject*>(p->firstChart)};
  ASSERT_EQ(spSaveDocument(p.get(), stream.handle(), 0, holders, 1, save_content::kChartHolders), 0);
  const std::vector<std::string> top = TopLevel(stream.bytes());
  // Two header records come first, so the holder is expected at position 2; the check on the size
  // keeps that index valid.
  ASSERT_GE(top.size(), 3u);
  EXPECT_EQ(top[2], "GFPC") << qsd::Dump(stream.bytes());
  EXPECT_NE(qsd::Dump(stream.bytes()).find("\"Holder\""), std::string::npos);
  // An object that is no chart record is refused, not read as one.
  MemStream refused;
  qxObject* item[] = {reinterpret_cast<qxObject*>(p->firstSlide->firstItem)};
  // The pointer is a valid object but an item. The save must look at what kind of object it was
  // given and answer with an error code.
  EXPECT_EQ(spSaveDocument(p.get(), refused.handle(), 0, item, 1, save_content::kChartHolders),
            engine_message::kDataMissing);
}

// Pages saved on their own carry their scale and page size; the previous
// version's slides carry their palette, which the reader passes over.
TEST_F(Save, PagesOnTheirOwnAndOlderSlidesCarryTheirExtras) {
  auto p = load(kTalk);
  ASSERT_NE(p, nullptr);
  qxObject* slides[] = {reinterpret_cast<qxObject*>(p->firstSlide)};
  MemStream plain;
  ASSERT_EQ(spSaveDocument(p.get(), plain.handle(), 0, slides, 1, save_content::kSlides), 0);
  const std::string dump = qsd::Dump(plain.bytes());
  // "MPSM" and "reSD" are the extras of a page saved without its presentation, which would
  // otherwise have supplied the scale and the page size.
  EXPECT_NE(dump.find("MPSM"), std::string::npos) << dump;
  EXPECT_NE(dump.find("reSD"), std::string::npos) << dump;
  MemStream player;
  ASSERT_EQ(spSaveDocument(p.get(), player.handle(), save_option::kPlayerFormat, slides, 1, save_content::kSlides), 0);
  // The player format leaves the page size out even when the slide is saved alone.
  EXPECT_EQ(qsd::Dump(player.bytes()).find("reSD"), std::string::npos);
  EXPECT_EQ(qsd::Dump(save(p.get(), 0)).find("MPSM"), std::string::npos) << "a whole save has no page scales";

  // The palette record is there for the previous version, and the load after it shows that the
  // current reader gets past it and still writes the same file again.
  const Bytes older = save(p.get(), save_option::kPreviousVersion);
  EXPECT_NE(qsd::Dump(older).find("CTCT"), std::string::npos) << qsd::Dump(older);
  EXPECT_EQ(qsd::Dump(save(p.get(), 0)).find("CTCT"), std::string::npos);
  auto again = loadBytes(older);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(qsd::Dump(save(again.get(), save_option::kPreviousVersion)), qsd::Dump(older));
}

// A picture's mask and texture description reopen as they were written.
TEST_F(Save, MasksAndTexturesRoundTrip) {
  auto p = load(kPictures);
  ASSERT_NE(p, nullptr);
  qxPicture* picture = AddPicture(p.get(), 8, "masked");
  BYTE rows[24] = {};
  // Even bytes hold 0xF0 with the low bits of the index and odd ones 0, so byte 2 is 0xF2 and byte
  // 3 is 0. Rows that were shifted or exchanged in storage would then mostly differ.
  for (size_t i = 0; i < sizeof rows; ++i) rows[i] = static_cast<BYTE>(i % 2 == 0 ? 0xF0 | i : 0);
  // 16 one-bit pixels are two bytes a row, and 12 rows make the 24 bytes of the array.
  picture->mask = CreateBitmap(16, 12, 1, 1, rows);
  auto* texture = static_cast<qxPictureExtra*>(objAlloc(type_code::kPictureExtra));
  texture->kind = kTextureDescription;
  texture->id = 3;
  std::snprintf(texture->name, sizeof texture->name, "Marble");
  std::snprintf(texture->secondName, sizeof texture->secondName, "Veins");
  // The points and stops are allocated with the engine's allocator, not new, because they are
  // handed over to the texture record.
  texture->points = static_cast<qxTexturePoint*>(bxNewPtrN(2 * sizeof(qxTexturePoint)));
  texture->points[0] = {1, 0x10000, 0x8000};
  // One coordinate is negative and the other above 0x10000, so a reader that lost the sign or the
  // upper half of the value would be found out.
  texture->points[1] = {2, -0x4000, 0x20000};
  texture->pointCount = 2;
  texture->declaredPoints = 2;
  // The stops go into list 1 and not list 0, which shows that a list keeps its place as well as
  // its contents.
  texture->stops[1] = static_cast<qxTextureStop*>(bxNewPtrN(sizeof(qxTextureStop)));
  texture->stops[1][0] = {700, qxColor{0x12, 0x34, 0x56, 0}};
  texture->stopCounts[1] = 1;
  texture->scaleX = 100;
  texture->scaleY = 120;
  texture->flag = 1;
  picture->texture = reinterpret_cast<qxObject*>(texture);

  const Bytes first = save(p.get(), 0);
  const std::string dump = qsd::Dump(first);
  EXPECT_NE(dump.find("BMMK"), std::string::npos) << dump;
  EXPECT_NE(dump.find("TTTX"), std::string::npos) << dump;
  auto again = loadBytes(first);
  ASSERT_NE(again, nullptr);
  const qxPicture* read = nullptr;
  // The picture is looked up by its name, so the test does not rely on the order in which the
  // reader adds its resources.
  for (qxMediaResource* r = again->firstPicture; r != nullptr; r = r->next) {
    const auto* candidate = reinterpret_cast<const qxPicture*>(r);
    if (std::string(candidate->name) == "masked") read = candidate;
  }
  ASSERT_NE(read, nullptr);
  ASSERT_NE(read->mask, HBITMAP{});
  BYTE back[24] = {};
  // GetBitmapBits returns the number of bytes copied; 24 means the mask came back at its full
  // size.
  EXPECT_EQ(GetBitmapBits(read->mask, sizeof back, back), 24);
  EXPECT_EQ(std::memcmp(back, rows, sizeof rows), 0);
  const auto* description = reinterpret_cast<const qxPictureExtra*>(read->texture);
  ASSERT_NE(description, nullptr);
  EXPECT_EQ(description->id, 3);
  EXPECT_STREQ(description->secondName, "Veins");
  ASSERT_EQ(description->pointCount, 2);
  EXPECT_EQ(description->points[1].x, -0x4000);
  ASSERT_EQ(description->stopCounts[1], 1);
  EXPECT_EQ(description->stops[1][0].position, 700);
  EXPECT_EQ(description->scaleY, 120);
  EXPECT_EQ(qsd::Dump(save(again.get(), 0)), dump);
}

// Separate picture files take the source's sanitised name beside the
// presentation file, and never replace a file that is there.
TEST_F(Save, SeparatePicturesAreNamedAfterTheirSources) {
  auto p = load(kPictures);
  ASSERT_NE(p, nullptr);
  qxPicture* picture = AddPicture(p.get(), 8, "flat");
  // The path mixes both kinds of separator and has a step upwards, a space and an exclamation
  // mark. What remains is "My Photo!.bmp", and the two odd characters become underscores:
  // "My_Photo_.bmp".
  std::snprintf(picture->path, sizeof picture->path, "C:\\art\\../My Photo!.bmp");
  char folder[] = "/tmp/save_separate_XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string taken = std::string(folder) + "/My_Photo_.bmp";
  // The wanted name is already in use, so the save has to move on to "My_Photo_-1.bmp". The
  // content is checked again afterwards to show that this file was not touched.
  std::ofstream(taken, std::ios::binary) << "someone else's";
  const std::string path = std::string(folder) + "/Album.qsd";
  LONG file = -1;
  ASSERT_EQ(spOpenForWrite(path.c_str(), &file), 0);
  ASSERT_EQ(spSaveDocument(p.get(), file, save_option::kSeparatePictures, nullptr, 0, save_content::kPresentation), 0);
  bxClose(file, nullptr);
  std::ifstream in(path, std::ios::binary);
  const Bytes main((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string dump = qsd::Dump(main);
  const std::string separate = std::string(folder) + "/My_Photo_-1.bmp";
  EXPECT_NE(dump.find("STPN \"" + separate + "\""), std::string::npos) << dump;
  // The record is a link now: neither the embedded flag nor the bits may remain beside the path.
  EXPECT_EQ(dump.find("BLEM"), std::string::npos) << dump;
  EXPECT_EQ(dump.find("DBPX"), std::string::npos) << dump;
  std::ifstream old(taken, std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(old)), std::istreambuf_iterator<char>()), "someone else's");
  std::ifstream bmp(separate, std::ios::binary);
  char magic[2] = {};
  bmp.read(magic, 2);
  // "BM" opens a Windows bitmap file, so the picture was written with its file header and not as
  // bare DIB data.
  EXPECT_EQ(std::string(magic, 2), "BM");
  std::filesystem::remove_all(folder);
}

// A linked picture read through the image adapter tells the previous
// version's players so ("LOWP" before its kind); its path is the short form
// of the file, which on this system is the path itself.
TEST_F(Save, LinkedPicturesOfThePreviousVersionAskForTheImageAdapter) {
  auto p = load(kPictures);
  ASSERT_NE(p, nullptr);
  char folder[] = "/tmp/save_linked_XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  std::ofstream(std::string(folder) + "/Harbour View.bmp", std::ios::binary) << "BM";
  const std::string linked = "C:" + std::string(folder) + "/Harbour View.bmp";
  // The first path leads to a file that exists and the second to none, so the request for the
  // adapter must not depend on finding the file.
  for (const std::string& path : {linked, std::string("C:/gone/Missing Photo.bmp")}) {
    qxPicture* picture = AddPicture(p.get(), 8, "linked");
    picture->embedded = 0;
    std::snprintf(picture->path, sizeof picture->path, "%s", path.c_str());
    const std::string older = qsd::Dump(save(p.get(), save_option::kPreviousVersion));
    const size_t at = older.find("STPN \"" + path + "\"");
    ASSERT_NE(at, std::string::npos) << older;
    // If "LOWP" were missing, find would return the largest value and this line would pass; the
    // next one then fails, so the two together prove both presence and order.
    EXPECT_LT(at, older.find("LOWP 1")) << older;
    EXPECT_LT(older.find("LOWP 1"), older.find("LOTY")) << older;
    EXPECT_EQ(qsd::Dump(save(p.get(), 0)).find("LOWP"), std::string::npos) << "the current format has no such record";
    // Taken out of the presentation's list first and freed after that, so the list does not keep a
    // pointer to released memory and the next turn starts without this picture.
    objUnlinkResource(&picture->head);
    objFreeResource(&picture->head);
  }
  std::filesystem::remove_all(folder);
}

// With texture bitmaps a texture's picture is generated and embedded.
TEST_F(Save, TextureBitmapsEmbedTheGeneratedPicture) {
  auto p = load(kPictures);
  ASSERT_NE(p, nullptr);
  qxPicture* picture = AddPicture(p.get(), 8, "textured");
  // The pixels are released and the handle set to zero, which leaves the picture with no data and
  // keeps the presentation from freeing the block a second time.
  bxFreeDibBlock(static_cast<bxPackedDib>(GlobalLock(picture->dib)));
  picture->dib = 0;
  picture->embedded = 0;
  std::snprintf(picture->path, sizeof picture->path, "C:\\textures\\marble.tex");
  auto* texture = static_cast<qxPictureExtra*>(objAlloc(type_code::kPictureExtra));
  texture->kind = kTextureDescription;
  texture->id = 1;
  picture->texture = reinterpret_cast<qxObject*>(texture);
  // Without the switch the texture stays a link: the path is written and no bits are. The dump
  // doubles each backslash, hence four of them in the literal.
  const std::string linked = qsd::Dump(save(p.get(), 0));
  EXPECT_NE(linked.find("STPN \"C:\\\\textures\\\\marble.tex\""), std::string::npos) << linked;
  EXPECT_EQ(linked.find("DBPX"), std::string::npos) << linked;
  // The module is forgotten before the save and again after it, so this test does not run on one
  // kept from earlier and hands none on.
  flbForgetTextureModule();
  const std::string generated = qsd::Dump(save(p.get(), save_option::kTextureBitmaps));
  flbForgetTextureModule();
  EXPECT_NE(generated.find("TTTX"), std::string::npos) << generated;
  // The flag was 0 in memory, so the 1 in the file comes from the save having generated the
  // picture and embedded it.
  EXPECT_NE(generated.find("BLEM 1"), std::string::npos) << generated;
  EXPECT_NE(generated.find("DBPX"), std::string::npos) << generated;
}

// Separate wave files: the sound's data goes into a file of its own, the
// record keeps its path and embeds nothing.
TEST_F(Save, SeparateWavesLeaveTheirPathOnly) {
  auto p = load(
      "KTND{LO 0x40000} DCDC{STNM \"Sounds\" SLSL{SHID 1 STNM \"Noisy\" SNSS{SHID 1 SHSI 1 BLBS 1}}} "
      "SSDS{NCTY 522 STNM \"Chime\" SHSI 1 BLEM 1 HASS <52 49 46 46 24 00 00 00 57 41 56 45> BLNA 0} END");
  ASSERT_NE(p, nullptr);
  char folder[] = "/tmp/save_waves_XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string path = std::string(folder) + "/Sounds.qsd";
  LONG file = -1;
  ASSERT_EQ(spOpenForWrite(path.c_str(), &file), 0);
  ASSERT_EQ(spSaveDocument(p.get(), file, save_option::kSeparateWaves, nullptr, 0, save_content::kPresentation), 0);
  bxClose(file, nullptr);
  std::ifstream in(path, std::ios::binary);
  const std::string dump = qsd::Dump(Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
  EXPECT_EQ(dump.find("HASS"), std::string::npos) << dump;
  std::vector<std::string> others;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path() != path) others.push_back(entry.path().string());
  }
  // One sound gives exactly one extra file; the next check takes its name from the folder and
  // looks for it in the record.
  ASSERT_EQ(others.size(), 1u) << dump;
  EXPECT_NE(dump.find("STPN \"" + others[0] + "\""), std::string::npos) << dump;
  std::ifstream wave(others[0], std::ios::binary);
  // The string is built with its length of 12, because it contains zero bytes and would otherwise
  // end after "RIFF$".
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(wave)), std::istreambuf_iterator<char>()),
            std::string("RIFF$\0\0\0WAVE", 12));
  std::filesystem::remove_all(folder);
}

// A chart that shows a pictograph keeps it in a partial save; the chart
// document names it by its save id while it is written and the chart gets
// its own link back after the save and after reading.
TEST_F(Save, ChartsKeepThePictographsTheyShow) {
  auto p = load(
      "KTND{LO 0x40000} DCDC{SLSL{SHID 1 STNM \"Figures\" ITIT{SHTY 2 reDR 0 0 0x8000 0x8000 GEPC{SHID 0 STNM \"Sales\"}}}} "
      "CUST{STNM \"Bars\" SHID 1 SHHH 1024 SLZR{SHID 1 ITIT{SHTY 1 reDR 0 0 0x8000 0x8000}} "
      "SLHN{SHID 2 ITIT{SHTY 2 reDR 0 0 0x8000 0x8000}}} END");
  ASSERT_NE(p, nullptr);
  ASSERT_NE(p->firstPictograph, nullptr);
  auto* document = static_cast<chtDocument*>(p->chartEngine);
  ASSERT_NE(document, nullptr);
  // The datasheet comes first, since the new chart is tied to it by its number.
  uint32_t sheet = 0;
  ASSERT_EQ(chtNewDatasheet(document, &sheet), CHT_OK);
  chtChart* chart = nullptr;
  ASSERT_EQ(chtNewChart(document, &chart, sheet), CHT_OK);
  // A new chart may come without a series; one is made then, with both counts set to match, so
  // that there is a place to hang the pictograph on.
  if (chart->series == nullptr) {
    chart->series = new chtSeries();
    chart->seriesCount = chart->rangeSeries = 1;
  }
  const DWORD number = objPictographNumber(p->firstPictograph);
  // This number is the sole link between the slide's chart and the pictograph, so the save has to
  // follow it to know that "CUST" belongs in the file.
  chart->series->pictograph = number;
  auto* record = reinterpret_cast<qxChart*>(p->firstSlide->firstItem->chart);
  // The record of the slide item is pointed at the chart, and the chart is marked as belonging to
  // an item.
  record->instance = chart;
  chtSetItemOwned(chart, 1);

  MemStream stream;
  qxObject* slides[] = {reinterpret_cast<qxObject*>(p->firstSlide)};
  ASSERT_EQ(spSaveDocument(p.get(), stream.handle(), 0, slides, 1, save_content::kSlides), 0);
  const std::vector<std::string> top = TopLevel(stream.bytes());
  EXPECT_NE(std::find(top.begin(), top.end(), "CUST"), top.end()) << qsd::Dump(stream.bytes());
  EXPECT_NE(std::find(top.begin(), top.end(), "GMPM"), top.end()) << qsd::Dump(stream.bytes());
  // While writing, the field holds the save id; if the number were not put back afterwards, the
  // chart in memory would show a different pictograph or none.
  EXPECT_EQ(chart->series->pictograph, number);

  const Bytes whole = save(p.get(), 0);
  EXPECT_EQ(chart->series->pictograph, number);
  auto again = loadBytes(whole);
  ASSERT_NE(again, nullptr);
  const auto* reread = reinterpret_cast<qxChart*>(again->firstSlide->firstItem->chart);
  ASSERT_NE(reread->instance, nullptr);
  const auto* rereadChart = static_cast<const chtChart*>(reread->instance);
  ASSERT_NE(rereadChart->series, nullptr);
  // The number is compared with the one the reopened presentation gives its own pictograph, not
  // with the earlier one, since numbers need not be the same after a load.
  EXPECT_EQ(rereadChart->series->pictograph, objPictographNumber(again->firstPictograph));
}

// Embedding fonts: the presentation's text context carries the files of its
// embeddable fonts for that save only.
TEST_F(Save, EmbeddedFontsGoWithTheTextContext) {
  auto p = load(kTalk);
  ASSERT_NE(p, nullptr);
  // The first payload whose tag starts with "TX" is taken as the measure; the same search is used
  // for the four saves, so the sizes are comparable.
  const size_t plain = PayloadOf(save(p.get(), 0), "TX").size();
  const size_t embedded = PayloadOf(save(p.get(), save_option::kEmbedFonts), "TX").size();
  // The margin of 10000 bytes is far more than small changes in the context would add, so passing
  // it means that font data has been written.
  EXPECT_GT(embedded, plain + 10000) << "a TrueType file is written with the context";
  // The third save repeats the first. A setting left on in the context by the second would make it
  // larger.
  EXPECT_EQ(PayloadOf(save(p.get(), 0), "TX").size(), plain) << "the setting lasts for that save";
  EXPECT_LT(PayloadOf(save(p.get(), save_option::kEmbedFonts | save_option::kPlayerFormat), "TX").size(), plain + 10000)
      << "the player format has no fonts";
}

// Motion paths go out with their direction and stretch; an earlier version's
// end points come back as the path they make. Items saved on their own carry
// their scale.
TEST_F(Save, MotionPathsAndItemScalesRoundTrip) {
  // The first text has the path as points, the second only the two end points of an earlier
  // version. Both must be written in the current form, with "pgPP" and a direction.
  const char* const texts[] = {
      "KTND{LO 0x40000} DCDC{SLSL{ITIT{SHTY 2 reDR 0 0 0x20000 0x20000 "
      "pgPP [LO 35 SH 0 re 0 0 0x10000 0x10000 BY 0 pt 0 0 pt 0x8000 0x8000 pt 0x10000 0x10000] BLBP 1 LOMP 0x320000}}} END",
      "KTND{LO 0x40000} DCDC{SLSL{ITIT{SHTY 2 REDR 0 0 100 100 PTEN 10 20 PTEX 300 400}}} END",
  };
  for (const char* text : texts) {
    auto p = load(text);
    ASSERT_NE(p, nullptr) << text;
    const Bytes first = save(p.get(), 0);
    const std::string dump = qsd::Dump(first);
    EXPECT_NE(dump.find("pgPP"), std::string::npos) << dump;
    EXPECT_NE(dump.find("BLBP"), std::string::npos) << dump;
    auto again = loadBytes(first);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(qsd::Dump(save(again.get(), 0)), dump) << text;
  }
  auto p = load(texts[0]);
  ASSERT_NE(p, nullptr);
  const std::string dump = qsd::Dump(save(p.get(), 0));
  // 0x320000 is 50 times 0x10000, and the dump prints it in decimal as 3276800. The search also
  // fixes the order of the two records.
  EXPECT_NE(dump.find("BLBP 1\n      LOMP 3276800"), std::string::npos) << dump;
  MemStream stream;
  qxObject* items[] = {reinterpret_cast<qxObject*>(p->firstSlide->firstItem)};
  ASSERT_EQ(spSaveDocument(p.get(), stream.handle(), 0, items, 1, save_content::kItems), 0);
  // A single item has no slide around it to give its scale, so the save adds a record for it.
  EXPECT_NE(qsd::Dump(stream.bytes()).find("MPIM"), std::string::npos) << qsd::Dump(stream.bytes());
}

}  // namespace save_test
