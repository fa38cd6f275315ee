// Texts kept as pictures in a save: line starts, character rectangles and
// characters after the item's text, and the picture of the text, judged by
// ImageMagick; the fonts that decide it and the notice about them.
#include <platform/memory.h>
#include <qndul50/dib.h>
#include <qndul50/memory.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <unistd.h>

#include "load_fixture.h"
#include "model/alloc.h"
#include "render/font_embed_notice.h"
#include "spsave/save_document.h"
#include "spsave/save_options.h"
#include "spsave/text_pictures.h"
#include "text/txengine.h"

namespace text_pictures_test {

// Tests hold a presentation through this deleter so that an ASSERT leaving the test early still
// disposes of it.
struct PresentationDeleter {
  void operator()(qxPresentation* p) const { objDisposePresentation(p); }
};
using PresentationPtr = std::unique_ptr<qxPresentation, PresentationDeleter>;

// A constant time keeps two saves of one document byte for byte equal, which the comparison after
// reloading depends on.
DWORD FixedClock() { return 0x5F000000; }

constexpr const char* kWords =
    "KTND{LO 0x40000} DCDC{STNM \"Words\" reDR 0 0 0x78000 0xA0000 "
    "SLSL{SHID 1 STNM \"Page\" ITIT{SHTY 8 reDR 0 0 0x18000 0x60000}}} END";

// The payload of the first record with the tag, and whether there is one.
bool RecordOf(const Bytes& file, const std::string& tag, Bytes* payload = nullptr) {
  // Looks at every byte offset instead of walking the records, so nested records are found without
  // knowing the structure around them. A chance match whose length would run past the end is
  // passed over.
  for (size_t i = 0; i + 8 <= file.size(); ++i) {
    if (std::string(file.begin() + i, file.begin() + i + 4) != tag) continue;
    // The length is big-endian: bytes 0 0 0 12 give 12. Widening each byte before the shift keeps
    // a high first byte from running into the sign of an int.
    const size_t length = size_t{file[i + 4]} << 24 | size_t{file[i + 5]} << 16 | size_t{file[i + 6]} << 8 | file[i + 7];
    if (i + 8 + length > file.size()) continue;
    if (payload != nullptr) *payload = Bytes(file.begin() + i + 8, file.begin() + i + 8 + length);
    return true;
  }
  return false;
}

// The offsets are only compared with each other, to check the order of tags; a missing tag gives
// npos.
size_t Where(const std::string& dump, const char* tag) { return dump.find(tag); }

// If the command can't be started the result is empty, so the caller's comparison fails instead of
// the helper.
std::string Run(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
    pclose(pipe);
  }
  return out;
}

// What ImageMagick makes of a picture record's bytes: "width height depth".
std::string Identify(const Bytes& bmp) {
  // The process number in the name keeps test processes running side by side from sharing a file.
  const std::string path = ::testing::TempDir() + "text_picture_" + std::to_string(getpid()) + ".bmp";
  // The file object is a temporary that closes at the end of this statement, so the bytes are on
  // disk before identify opens them.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bmp.data()), static_cast<std::streamsize>(bmp.size()));
  // Error output is joined to the result, so a picture that can't be read shows its message in the
  // failed comparison.
  const std::string out = Run("identify -format '%w %h %z' '" + path + "' 2>&1");
  std::filesystem::remove(path);
  return out;
}

// Needs four bytes from `at` on. Only the top byte is widened first, as the lower three fit in an
// int after their shifts.
uint32_t Little(const Bytes& b, size_t at) { return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t{b[at + 3]} << 24; }

class TextPictures : public LoadTest {
 protected:
  void SetUp() override {
    LoadTest::SetUp();
    spSetSaveClock(FixedClock);
    // The notice about fonts comes once per loaded engine, so a test that ran earlier could
    // already have used it up.
    engResetFontEmbedNotice();
  }
  void TearDown() override {
    // The clock is global to the engine and would otherwise stay fixed for the tests that follow.
    spSetSaveClock(nullptr);
    LoadTest::TearDown();
  }

  // The presentation with one text item holding `words`.
  PresentationPtr withText(const char* words) {
    qxPresentation* p = nullptr;
    EXPECT_EQ(loadPresentation(kWords, &p), 0);
    PresentationPtr owned(p);
    // A failed load returns an empty pointer, which the tests check before going on.
    if (p == nullptr) return owned;
    // The instance is made in the presentation's own text context, because the fonts and colours
    // that its runs refer to by number are looked up there. The record around it then hangs on the
    // only item of the slide.
    void* instance = txNewInstance(p->textContext);
    txReplaceSelection(instance, words);
    p->firstSlide->firstItem->text = objNewTextRecord(static_cast<qxObject*>(instance));
    return owned;
  }
  qxTextRecord* text(qxPresentation* p) { return p->firstSlide->firstItem->text; }
  // Characters `first` to `last` (from 1).
  void select(qxPresentation* p, LONG first, LONG last) {
    const txSelection range{first, last, 1};
    ASSERT_TRUE(txSetSelection(text(p)->instance, &range));
  }

  Bytes save(qxPresentation* p, DWORD options) {
    MemStream stream;
    EXPECT_EQ(spSaveDocument(p, stream.handle(), options, nullptr, 0, save_content::kPresentation), 0);
    return stream.bytes();
  }
  PresentationPtr reload(const Bytes& bytes) {
    MemStream stream(bytes);
    qxPresentation* p = nullptr;
    EXPECT_EQ(spLoadPresentationFile(stream.handle(), "", "", spTag("DCDC"), &p), 0);
    return PresentationPtr(p);
  }
};

TEST_F(TextPictures, OneColourTextGoesOutWithItsTablesCharactersAndAOneBitPicture) {
  auto p = withText("Hi you\nThere");
  ASSERT_NE(p, nullptr);
  EXPECT_FALSE(RecordOf(save(p.get(), 0), "HATX")) << "only when asked";

  const Bytes file = save(p.get(), save_option::kTextAsBitmaps);
  const std::string dump = qsd::Dump(file);
  // The search starts from the text's own record, and each tag has to lie behind the one before.
  // If "TETE" were missing, `last` would be npos and no later offset could exceed it, so the loop
  // would still fail.
  size_t last = Where(dump, "TETE");
  for (const char* tag : {"HALN", "HACR", "HATX", "PMTX", "CLBI", "BYTX"}) {
    const size_t at = Where(dump, tag);
    ASSERT_NE(at, std::string::npos) << tag << "\n" << dump;
    EXPECT_GT(at, last) << tag << " follows in order";
    last = at;
  }
  Bytes payload;
  ASSERT_TRUE(RecordOf(file, "HATX", &payload));
  EXPECT_EQ(std::string(payload.begin(), payload.end()), "Hi you\nThere");
  ASSERT_TRUE(RecordOf(file, "HALN", &payload));
  // Line starts are 16-bit and count from 0: "Hi you" and its line break fill 0 to 6, so "There"
  // starts at 7.
  EXPECT_EQ(payload, (Bytes{0, 0, 0, 7})) << "the two lines start at characters 0 and 7";
  ASSERT_TRUE(RecordOf(file, "HACR", &payload));
  // The text has 12 characters; without the blank and the line break 10 remain, each with four
  // 16-bit values, 80 bytes in all.
  EXPECT_EQ(payload.size(), 10u * 8) << "a rectangle for each character but the blank and the line break";
  ASSERT_TRUE(RecordOf(file, "PMTX", &payload));
  Bytes bmp;
  // The payload holds records of its own, so the same search is run inside it.
  ASSERT_TRUE(RecordOf(payload, "DBBM", &bmp)) << "a picture record";
  const RECT& frame = p->firstSlide->firstItem->frame.unscaled;
  // The picture has the size of the item's unscaled frame, and two colours need one bit for each
  // pixel.
  EXPECT_EQ(Identify(bmp), std::to_string(frame.right - frame.left) + " " + std::to_string(frame.bottom - frame.top) + " 1");
  EXPECT_NE(dump.find("CLBI 0x0000 0x0000 0x0000"), std::string::npos) << "black on white keeps no transparent colour\n" << dump;
  EXPECT_EQ(text(p.get())->picture, nullptr) << "the picture made for the save is not kept";

  auto again = reload(file);
  ASSERT_NE(again, nullptr);
  // The reloaded document has to carry on the stored tables and picture well enough to give the
  // same bytes again.
  EXPECT_EQ(save(again.get(), save_option::kTextAsBitmaps), file);
  EXPECT_TRUE(RecordOf(save(p.get(), save_option::kPlayerFormat), "HATX")) << "the player format keeps texts as pictures";
}

TEST_F(TextPictures, ColouredTextLiesOnATransparentColourNoneOfItsColoursComesNear) {
  auto p = withText("Red and black");
  ASSERT_NE(p, nullptr);
  // Only "Red" changes colour; the rest stays black, so the picture needs a third colour for its
  // ground.
  select(p.get(), 1, 3);
  const tx::ColorEntry red{RGB(255, 0, 0), 0};
  LONG reference = 0;
  ASSERT_GT(txFindOrAddColor(text(p.get())->instance, &red, &reference), 0);
  ASSERT_TRUE(txSetRunColor(text(p.get())->instance, reference));

  const Bytes file = save(p.get(), save_option::kTextAsBitmaps);
  Bytes record;
  ASSERT_TRUE(RecordOf(file, "PMTX", &record));
  Bytes bmp;
  ASSERT_TRUE(RecordOf(record, "DBBM", &bmp));
  const RECT& frame = p->firstSlide->firstItem->frame.unscaled;
  const LONG width = frame.right - frame.left, height = frame.bottom - frame.top;
  EXPECT_EQ(Identify(bmp), std::to_string(width) + " " + std::to_string(height) + " 8");
  // 54 bytes are the 14-byte file header and the 40-byte info header of a BMP, with the palette
  // right behind.
  ASSERT_GT(bmp.size(), 54u);
  // Offset 10 of the file header holds the place where the pixels start.
  const uint32_t bits = Little(bmp, 10);
  // The bottom row (stored first) lies below the text: all of it the transparent colour.
  const BYTE index = bmp[bits];
  EXPECT_EQ(bmp[bits + static_cast<size_t>(width) - 1], index);
  // The palette entry has to end before the pixels begin. Entries take four bytes: index 3 would
  // be bytes 66 to 69.
  ASSERT_LT(54u + index * 4u + 3u, bits);
  const BYTE* clear = &bmp[54 + index * 4];  // blue, green, red
  for (COLORREF c : {RGB(255, 0, 0), RGB(0, 0, 0)}) {
    // A colour counts as near only when all three components are within 15, so one component
    // further away is enough to tell them apart.
    const bool near = std::abs(clear[2] - GetRValue(c)) <= 15 && std::abs(clear[1] - GetGValue(c)) <= 15 &&
                      std::abs(clear[0] - GetBValue(c)) <= 15;
    EXPECT_FALSE(near) << std::hex << c;
  }
  // "CLBI": three 16-bit components, each its value in the first byte.
  const std::string tag = "CLBI";
  // The components follow the tag directly, without a length, so RecordOf can't be used and 4
  // skips the tag alone.
  const auto at = std::search(file.begin(), file.end(), tag.begin(), tag.end()) - file.begin() + 4;
  // The file stores red first while the palette stores blue first, hence the indexes running in
  // opposite directions.
  EXPECT_EQ(file[at], clear[2]);
  EXPECT_EQ(file[at + 2], clear[1]);
  EXPECT_EQ(file[at + 4], clear[0]);
}

// With embedded fonts, text goes as a picture only when a font cannot go with it.
TEST_F(TextPictures, EmbeddedFontsDecideAndTheNoticeNamesTheMissingFontsOnce) {
  constexpr DWORD kBoth = save_option::kTextAsBitmaps | save_option::kEmbedFonts;
  auto p = withText("Words");
  ASSERT_NE(p, nullptr);
  EXPECT_FALSE(RecordOf(save(p.get(), kBoth), "HATX")) << "every font embeddable";
  EXPECT_TRUE(boxes.empty());

  // The name gets an entry in the font table though no such face is installed, which gives the
  // text a font that can't be embedded.
  const LONG absent = txLookupFont(p->textContext, "No Such Face", nullptr, TRUETYPE_FONTTYPE);
  ASSERT_NE(absent, 0);
  select(p.get(), 1, 5);
  ASSERT_TRUE(txSetFont(text(p.get())->instance, absent));
  EXPECT_TRUE(RecordOf(save(p.get(), kBoth), "HATX"));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text.rfind("Some of the fonts used in this presentation", 0), 0u) << boxes[0].text;
  EXPECT_NE(boxes[0].text.find("\n\nThese fonts are:\nNo Such Face"), std::string::npos) << boxes[0].text;
  // The second save still writes the text as a picture; only the notice isn't repeated.
  EXPECT_TRUE(RecordOf(save(p.get(), kBoth), "HATX"));
  EXPECT_EQ(boxes.size(), 1u) << "once while the engine is loaded";
}

// A text that keeps its tables and picture writes them as they are; a
// cached picture without rectangles is let go by a save that embeds.
TEST_F(TextPictures, KeptTablesAndPicturesGoOutAndCachedPicturesAreLetGo) {
  auto p = withText("Ab");
  ASSERT_NE(p, nullptr);
  qxTextRecord* record = text(p.get());
  // One rectangle for each character of "Ab", allocated with bxNewPtrN to match the bxDisposPtr
  // further down.
  auto* rects = static_cast<RECT*>(bxNewPtrN(2 * sizeof(RECT)));
  rects[0] = RECT{1, 2, 3, 4};
  rects[1] = RECT{5, 6, 7, 8};
  record->buffers[0] = rects;
  auto* starts = static_cast<LONG*>(bxNewPtrN(sizeof(LONG)));
  starts[0] = 0;
  record->buffers[1] = starts;
  auto* picture = reinterpret_cast<qxPicture*>(objNewResource(type_code::kPicture));
  bxPackedDib dib = bxCreateDib(8, 4, 2);
  // The picture keeps a handle, not a pointer, so the handle is looked up from the bitmap's
  // address and the block is unlocked.
  picture->dib = GlobalHandle(dib);
  GlobalUnlock(picture->dib);
  picture->transparent = qxColor{10, 20, 30, 0};
  record->picture = &picture->head;

  // No option asks for pictures here: the rectangles held by the record are what bring the tables
  // out.
  const Bytes file = save(p.get(), 0);
  EXPECT_NE(qsd::Dump(file).find("CLBI 0x0A00 0x1400 0x1E00"), std::string::npos) << "the colour the picture keeps\n"
                                                                                   << qsd::Dump(file);
  Bytes payload;
  ASSERT_TRUE(RecordOf(file, "HALN", &payload));
  EXPECT_EQ(payload, (Bytes{0, 0}));
  ASSERT_TRUE(RecordOf(file, "HACR", &payload));
  // RECT lists left, top, right, bottom, so {1, 2, 3, 4} is stored as 2, 1, 4, 3.
  EXPECT_EQ(payload, (Bytes{0, 2, 0, 1, 0, 4, 0, 3, 0, 6, 0, 5, 0, 8, 0, 7})) << "top, left, bottom, right";
  ASSERT_TRUE(RecordOf(file, "HATX", &payload));
  EXPECT_EQ(std::string(payload.begin(), payload.end()), "Ab");
  ASSERT_TRUE(RecordOf(file, "PMTX", &payload));
  Bytes bmp;
  ASSERT_TRUE(RecordOf(payload, "DBBM", &bmp));
  EXPECT_EQ(Identify(bmp), "4 2 8");
  EXPECT_EQ(record->picture, &picture->head) << "the cached picture stays";

  // The pointer is taken out of the record as the block is freed, so neither the next save nor the
  // final disposal meets a freed block.
  bxDisposPtr(std::exchange(record->buffers[0], nullptr));
  bxDisposPtr(std::exchange(record->buffers[1], nullptr));
  EXPECT_FALSE(RecordOf(save(p.get(), 0), "HATX")) << "no rectangles: nothing kept as a picture";
  EXPECT_EQ(record->picture, &picture->head);
  // From here on `picture` must not be used: this save empties the record's pointer to it.
  EXPECT_FALSE(RecordOf(save(p.get(), save_option::kEmbedResources), "PMTX"));
  EXPECT_EQ(record->picture, nullptr) << "let go by a save that embeds";
}

}  // namespace text_pictures_test
