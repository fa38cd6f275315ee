// What a save and a load must give back: item styles through the exported
// calls, outline-imported text items, media read from a file that a save
// moves aside, unchanged pictures as their stored bytes, a slide's
// background sound, damaged files loaded unattended, and where a file ends:
// a save holds its records and nothing after them, a file cut short fails;
// the size given to a new text box; a text style set and kept; how slides
// advance.
#include <platform/core.h>
#include <platform/memory.h>
#include <qnden50/drawing.h>
#include <qnden50/editing.h>
#include <qnden50/files.h>
#include <qnden50/objects.h>
#include <qnden50/properties.h>
#include <qnden50/text.h>
#include <qndul50/storage.h>
#include <qndul50/streams.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine_canvas.h"
#include "errors/message_box.h"
#include "library/media_binding.h"
#include "loader/media_loader.h"
#include "model/model.h"
#include "model/page_sound.h"
#include "model/records.h"
#include "qndtest/outside_tools.h"
#include "qsd_text.h"
#include "render/rescale.h"
#include "render/scale.h"
#include "save_fixture.h"
#include "spfileio/spfileio.h"
#include "spsave/save_document.h"
#include "text/txengine.h"

namespace {

// Drives saves and loads through the exported calls inside the test's folder. Presentations made
// by newPresentation() or opened by open() go into owned and live until TearDown(), so a test may
// keep several at once and use their pointers to its end. The helpers that return a value check
// with EXPECT, since ASSERT needs a void function; callers assert on the result before they use
// it.
class RoundTrip : public SaveFolderTest {
 protected:
  void SetUp() override {
    SaveFolderTest::SetUp();
    // A fixed clock here, together with the stamp sequence that save() resets, is what lets two
    // saves of the same content be compared byte for byte.
    spSetSaveClock(FixedSaveTime);
  }
  void TearDown() override {
    // The newest presentation is disposed first, and all of them before the base class ends the
    // folder they were saved to or loaded from.
    for (auto it = owned.rbegin(); it != owned.rend(); ++it) qxDisposeObject(*it);
    // The clock is set for the whole process, so it is given back here; a later test would
    // otherwise save with the fixed time.
    spSetSaveClock(nullptr);
    SaveFolderTest::TearDown();
  }
  // A new presentation already has one slide: tests use firstSlide straight away, and adding two
  // slides gives three.
  qxPresentation* newPresentation() {
    qxObject* p = nullptr;
    EXPECT_EQ(qxCreateObject(type_code::kPresentation, &p, nullptr), qxOK);
    owned.push_back(p);
    return reinterpret_cast<qxPresentation*>(p);
  }
  // Takes the container as void* so that a presentation or a page can be passed without a cast.
  // The new object belongs to that container and is not put into owned. Without a placement the
  // engine chooses where it goes; a test that wants a slot calls qxAddNewObject itself.
  qxObject* add(void* container, DWORD type) {
    qxObject* object = nullptr;
    EXPECT_EQ(qxAddNewObject(static_cast<qxObject*>(container), nullptr, type, &object), qxOK) << std::hex << type;
    return object;
  }
  qxPresentationSettings settingsOf(qxPresentation* p, bool compress, bool backup = false) {
    qxPresentationSettings s{};
    // The presentation's own settings are read first so that the fields not set below keep their
    // values. Compression, backup, embedding and previews are then forced, which keeps the outcome
    // of a test from depending on what a loaded file or a new presentation has for them.
    EXPECT_EQ(qxGetPresentationSettings(reinterpret_cast<qxObject*>(p), &s), qxOK);
    s.compress = compress ? 1 : 0;
    s.backup = backup ? 1 : 0;
    s.embedResources = 1;
    s.savePreviews = 0;
    return s;
  }
  // The operation picks the kind of file: 1100 writes the records as a plain file that read() can
  // search directly, 2100 a compound file whose records have to be taken out with dataStream().
  LONG save(qxPresentation* p, LONG operation, const std::string& name, const qxPresentationSettings& s) {
    // Without this reset the second of two saves would go on from the stamps of the first, and the
    // comparisons of whole files would fail.
    spResetStampSequence();
    CString target(path(name).c_str());
    // The request holds only the address of this string, so it must stay alive until
    // qxSavePresentation returns.
    qxSaveRequest r{};
    r.targetKind = qx_target::kPath;
    r.name = &target;
    r.operation = operation;
    r.container = reinterpret_cast<qxObject*>(p);
    return qxSavePresentation(&r, &s);
  }
  // Opens the file of the folder as a presentation; the status.
  LONG open(const std::string& name, qxPresentation** out) {
    // The request points at the pointer text, which points into file. Both are named locals
    // because a temporary string would be gone before the load reads the name.
    const std::string file = path(name);
    LPCSTR text = file.c_str();
    qxLoadRequest r{};
    r.sourceKind = qx_source::kPath;
    r.source = &text;
    r.operation = 1;
    r.selector = 3;
    const LONG status = qxLoadPresentation(&r);
    // A result is taken over whatever the status is, so it is disposed even if a test stops at a
    // failed check. The tests of damaged files expect a null result with a failure, and then
    // nothing is added.
    if (r.result != nullptr) owned.push_back(r.result);
    *out = reinterpret_cast<qxPresentation*>(r.result);
    return status;
  }
  // Gives null after a failed load; the failure is recorded but the test runs on, so callers
  // assert on the pointer.
  qxPresentation* load(const std::string& name) {
    qxPresentation* p = nullptr;
    EXPECT_EQ(open(name, &p), qxOK) << name;
    return p;
  }
  // A resource of the presentation read from a file of the folder (5001 sound, 5002 picture).
  qxObject* loadResource(qxPresentation* p, const std::string& name, LONG operation) {
    // As in open(), the name must outlive the call. The resource is not put into owned: callers
    // insert it into the presentation, which holds it from then on. It is null when the load
    // fails.
    const std::string file = path(name);
    LPCSTR text = file.c_str();
    qxLoadRequest r{};
    r.sourceKind = qx_source::kPath;
    r.source = &text;
    r.operation = operation;
    r.target = reinterpret_cast<qxObject*>(p);
    r.selector = 0;
    EXPECT_EQ(qxLoadPresentation(&r), qxOK) << name;
    return r.result;
  }
  // The bytes of the "Quendar Data" stream of a compound file, as python3-olefile reads them.
  std::string dataStream(const std::string& name) {
    // The script gets the two paths as arguments and writes the stream beside the file, so
    // Talk.QSD gives Talk.QSD.stream. A reader other than the engine's own means that a mistake
    // made alike in saving and loading still shows. The paths stand in single quotes, so they must
    // not hold one.
    const std::string command =
        "/usr/bin/python3 -c \"import olefile,sys; f=olefile.OleFileIO(sys.argv[1]); "
        "open(sys.argv[2],'wb').write(f.openstream('Quendar Data').read())\" '" +
        host(name) + "' '" + host(name + ".stream") + "' 2>&1";
    // ADD_FAILURE is used because FAIL returns without a value, which a function returning a
    // string cannot do. The empty string then makes the caller's own comparison fail as well.
    if (std::system(command.c_str()) != 0) {
      ADD_FAILURE() << "python3-olefile does not read " << name;
      return {};
    }
    return read(name + ".stream");
  }
  // The presentations to dispose, in the order they were made or opened. Objects inside them do
  // not belong here: they go with their presentation, and listing them would dispose them twice.
  std::vector<qxObject*> owned;
};

// The low byte of an item's type is its kind and the bits above it are the class, as in
// type_code::kItemClass | kind. Hence the mask before comparing. A null page gives null, like a
// page without such an item.
qxItem* FirstItemOfKind(qxPage* page, BYTE kind) {
  for (qxItem* item = page != nullptr ? page->firstItem : nullptr; item != nullptr; item = item->next)
    if ((item->type & 0xFF) == kind) return item;
  return nullptr;
}

// Every record with the tag in the bytes, as its whole bytes (tag, length, payload).
std::vector<std::string> RecordsTagged(const std::string& bytes, const char* tag) {
  std::vector<std::string> out;
  // This searches raw bytes instead of walking the structure, so records nested in others are
  // found without knowing their parents. The search goes on 4 bytes after a match, inside the
  // record just found. The check on at + 8 makes sure the length field can be read.
  for (size_t at = bytes.find(tag); at != std::string::npos && at + 8 <= bytes.size(); at = bytes.find(tag, at + 4)) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + at + 4);
    // Lengths are stored with the high byte first: 00 00 17 70 is 6000. Each byte is widened
    // before its shift, because b[0] << 24 as an int would overflow from 0x80 up.
    const size_t length = size_t{b[0]} << 24 | size_t{b[1]} << 16 | size_t{b[2]} << 8 | b[3];
    // A record whose length runs past the end of the bytes is left out, so a damaged or cut record
    // counts as missing, not as a shorter one.
    if (at + 8 + length <= bytes.size()) out.push_back(bytes.substr(at, 8 + length));
  }
  return out;
}

// Records compared without printing their bytes.
testing::AssertionResult SameRecords(const std::vector<std::string>& got, const std::vector<std::string>& want) {
  if (got == want) return testing::AssertionSuccess();
  // The message names each record by tag and whole size, such as " PHDP:9000", with the 8 header
  // bytes counted. That tells a missing record from a changed one without filling the log with
  // binary data.
  auto sizes = [](const std::vector<std::string>& v) {
    std::string out;
    for (const std::string& r : v) out += " " + r.substr(0, 4) + ":" + std::to_string(r.size());
    return out.empty() ? std::string(" none") : out;
  };
  return testing::AssertionFailure() << "records" << sizes(got) << " instead of" << sizes(want);
}
testing::AssertionResult SameBytes(const std::string& got, const std::string& want) {
  if (got == want) return testing::AssertionSuccess();
  // If one string is the start of the other, the loop stops at the shorter one's length: "abc"
  // against "abcd" reports 3 bytes instead of 4, first difference at 3.
  size_t at = 0;
  while (at < got.size() && at < want.size() && got[at] == want[at]) ++at;
  return testing::AssertionFailure() << got.size() << " bytes instead of " << want.size() << ", first difference at "
                                     << at;
}

// ---- item styles

// The colour in the middle of the item drawn alone through qxDrawObject.
COLORREF PaintedMiddle(qxItem* item) {
  EngineCanvas canvas(40, 40);
  qxContext context{type_code::kContext, 0, canvas.dc()};
  qxDrawRequest request{};
  request.context = &context;
  // Left and top stay 0 from the initialiser, so the item is drawn into the whole 40 by 40 canvas.
  // The point read, (20, 20), lies far from the outline and shows the fill.
  request.right = request.bottom = 40;
  EXPECT_EQ(qxDrawObject(reinterpret_cast<qxObject*>(item), &request), qxOK);
  return canvas.At(20, 20);
}

// Setting all asks for every field at once. For a gradient or a texture the block comes back with
// fill data that the caller has to free; for a picture it points at the picture object, which the
// caller must leave alone.
qxStyleAttrs StyleOf(qxItem* item) {
  qxStyleAttrs a{};
  a.all = 1;
  EXPECT_EQ(qxGetObjectStyle(reinterpret_cast<qxObject*>(item), &a), qxOK);
  return a;
}

struct StyleCase {
  // Also the stem of the saved files' names ("solid-1.QSD"), so it has to be usable as one.
  const char* name;
  // Chooses the meaning of fillData as well, by the switch in giveStyle(): a number, a data pair,
  // a texture or a picture object.
  LONG fillKind;
};

// The parameter says whether the files are saved compressed.
class StyleRoundTrip : public RoundTrip, public testing::WithParamInterface<bool> {
 protected:
  // Sets every stored field of the rectangle's style, with the fill of the case.
  void giveStyle(qxObject* item, LONG fillKind) {
    // The block starts with every state at 0, and a value counts only if its state is set. The
    // colours and the line and shadow measures below all differ from one another, so two fields
    // swapped on the way through the file would show.
    qxStyleAttrs set{};
    set.fillKindState = set.fillDataState = set.fillColor1State = set.fillColor2State = 1;
    set.lineKindState = set.lineModeState = set.lineColor1State = set.lineColor2State = 1;
    set.lineMeasureStates[0] = set.lineMeasureStates[1] = set.lineMeasureStates[2] = 1;
    // styleSwitch2 has its state set but gets no value below, so it is set to 0 on purpose, unlike
    // styleSwitch1; display7 is handled the same way beside display6 and display10.
    set.styleSwitch1State = set.styleSwitch2State = 1;
    set.shadowKindState = set.shadowModeState = set.shadowColor1State = set.shadowColor2State = 1;
    set.shadowOffsetXState = set.shadowOffsetYState = set.transparencyState = 1;
    set.display6State = set.display7State = set.display10State = 1;
    set.fillKind = fillKind;
    set.fillColor1 = 0xA05010;
    set.fillColor2 = 0x102030;
    set.lineKind = 2;
    set.lineMode = 5;
    set.lineColor1 = 0x0000FF;
    set.lineColor2 = 0x00FF00;
    set.lineMeasures[0] = {2, 45};
    set.lineMeasures[1] = {2, 60};
    set.lineMeasures[2] = {2, 30};
    set.styleSwitch1 = 1;
    set.shadowKind = 2;
    set.shadowMode = 3;
    set.shadowColor1 = 0x404040;
    set.shadowColor2 = 0x808080;
    set.shadowOffsetX = {2, 150};
    set.shadowOffsetY = {2, 90};
    set.transparency = 127;
    set.display6 = 1;
    set.display10 = 1;
    void* data = nullptr;
    // What goes into fillData depends on the fill kind. Kind 3 carries the number 4 itself in the
    // pointer's place, and nothing may follow it as an address. Kinds 4, 5 and 6 carry a real
    // pointer to an object that the fixture or the presentation owns.
    switch (fillKind) {
      case 3:
        data = reinterpret_cast<void*>(uintptr_t{4});
        break;
      case 4:
        data = gradient_;
        break;
      case 5:
        data = &texture_;
        break;
      case 6:
        data = picture_;
        break;
      default:
        // Kinds 0 and 2 have no data, so the state is withdrawn and the null pointer is not
        // offered as a value.
        set.fillDataState = 0;
        break;
    }
    // The field sits in a packed block where a pointer may be misaligned, so its bytes are copied
    // in, as FillDataOf() copies them out.
    std::memcpy(&set.fillData, &data, sizeof data);
    // This ASSERT leaves only giveStyle(); the test goes on and notices the missing fill when it
    // checks the kind it reads back.
    ASSERT_EQ(qxSetObjectStyle(item, &set), qxOK) << fillKind;
  }
  void SetUp() override {
    RoundTrip::SetUp();
    // Texture fills are generated by the texture module.
    engRegisterBinder(TRUE);
    engine::InstallMediaModules(nullptr);
    gradient_ = objNewDataPair();
    // A fatal failure in SetUp() keeps the test body from running, so the tests can use gradient_
    // without checking it.
    ASSERT_NE(gradient_, nullptr);
    gradient_->reference = 2;
    gradient_->value = 1;
    gradient_->rect = {100, 200, 900, 800};
    texture_.type = type_code::kPictureExtra;
    texture_.kind = 1;
    texture_.id = 3;
  }
  void TearDown() override {
    // The fixture frees only the pair it made. The pairs that StyleOf() hands out are separate and
    // are freed by the test.
    objFreeDataPair(gradient_);
    RoundTrip::TearDown();
  }
  qxDataPair* gradient_ = nullptr;
  qxPictureExtra texture_{};
  // The picture of the presentation under test. It belongs to that presentation and is replaced
  // with each row of the table, so nothing frees it here.
  qxObject* picture_ = nullptr;
};

// The packed block's fill data, read without a misaligned reference.
void* FillDataOf(const qxStyleAttrs& a) {
  void* data = nullptr;
  std::memcpy(&data, &a.fillData, sizeof data);
  return data;
}

void ExpectSameStyle(const qxStyleAttrs& a, const qxStyleAttrs& b, const char* name) {
  // The plus turns each packed field into a temporary; EXPECT_EQ takes its arguments by reference,
  // which must not bind to a packed member. Fill data is not compared here, since its pointers
  // differ between two presentations: the test compares it by kind.
  EXPECT_EQ(+a.fillKind, +b.fillKind) << name;
  EXPECT_EQ(+a.fillColor1, +b.fillColor1) << name;
  EXPECT_EQ(+a.fillColor2, +b.fillColor2) << name;
  EXPECT_EQ(+a.fillSwitch, +b.fillSwitch) << name;
  EXPECT_EQ(+a.lineKind, +b.lineKind) << name;
  EXPECT_EQ(+a.lineMode, +b.lineMode) << name;
  EXPECT_EQ(+a.lineColor1, +b.lineColor1) << name;
  EXPECT_EQ(+a.lineColor2, +b.lineColor2) << name;
  for (int i = 0; i < 3; ++i) {
    // Only the numbers of the measures are compared; a difference in their units alone would pass
    // here.
    EXPECT_EQ(+a.lineMeasures[i].value, +b.lineMeasures[i].value) << name << " line measure " << i;
    EXPECT_EQ(+a.styleMeasures[i].value, +b.styleMeasures[i].value) << name << " style measure " << i;
  }
  EXPECT_EQ(+a.styleSwitch1, +b.styleSwitch1) << name;
  EXPECT_EQ(+a.styleSwitch2, +b.styleSwitch2) << name;
  EXPECT_EQ(+a.shadowKind, +b.shadowKind) << name;
  EXPECT_EQ(+a.shadowMode, +b.shadowMode) << name;
  EXPECT_EQ(+a.shadowColor1, +b.shadowColor1) << name;
  EXPECT_EQ(+a.shadowColor2, +b.shadowColor2) << name;
  EXPECT_EQ(+a.shadowOffsetX.value, +b.shadowOffsetX.value) << name;
  EXPECT_EQ(+a.shadowOffsetY.value, +b.shadowOffsetY.value) << name;
  EXPECT_EQ(+a.transparency, +b.transparency) << name;
  EXPECT_EQ(+a.display6, +b.display6) << name;
  EXPECT_EQ(+a.display7, +b.display7) << name;
  EXPECT_EQ(+a.display10, +b.display10) << name;
  EXPECT_EQ(+a.hidden, +b.hidden) << name;
}

// Each row takes one fill through set, read, save, load, read and a second save. The style read
// before the first save is what the loaded one is measured against, so defaults the engine fills
// in count as part of the style.
TEST_P(StyleRoundTrip, EveryFillAndTheLineAndShadowSurviveASaveAndALoad) {
  const bool compress = GetParam();
  write("logo.bmp", Bmp24File(16, 8));
  const StyleCase cases[] = {{"none", 0},     {"solid", 2},   {"mode byte", 3},
                             {"gradient", 4}, {"texture", 5}, {"picture", 6}};
  // Every fill on a rectangle, and on a text item (which always fills) every fill but none.
  std::vector<std::pair<BYTE, StyleCase>> table;
  // Six fills on a rectangle and five on a text item make 11 rows, run once plain and once
  // compressed.
  for (const StyleCase& c : cases) table.emplace_back(item_kind::kRectangle, c);
  for (const StyleCase& c : cases)
    if (c.fillKind != 0) table.emplace_back(item_kind::kText, c);
  for (const auto& [kind, c] : table) {
    SCOPED_TRACE(kind == item_kind::kText ? "text item" : "rectangle");
    qxPresentation* p = newPresentation();
    // The picture is loaded anew for each row because a picture fill has to name a picture of the
    // same presentation. It is inserted before giveStyle() uses it.
    picture_ = loadResource(p, "logo.bmp", 5002);
    ASSERT_NE(picture_, nullptr);
    ASSERT_EQ(qxInsertObject(reinterpret_cast<qxObject*>(p), picture_, nullptr), qxOK);
    qxObject* made = add(p->firstSlide, type_code::kItemClass | kind);
    if (kind == item_kind::kText) {
      qxObject* text = nullptr;
      ASSERT_EQ(qxGetTextObject(made, &text), qxOK);
      ASSERT_GT(txReplaceSelection(text, "Styled"), 0);
    }
    giveStyle(made, c.fillKind);
    const qxStyleAttrs before = StyleOf(reinterpret_cast<qxItem*>(made));
    // Without this check a fill that was not taken at all would pass, since the styles before and
    // after would agree on the wrong kind.
    ASSERT_EQ(+before.fillKind, c.fillKind) << c.name;
    // The gradient or texture that came with this read belongs to the test. It can go now because
    // ExpectSameStyle() looks at before without touching its fill data.
    if (c.fillKind == 4) objFreeDataPair(static_cast<qxDataPair*>(FillDataOf(before)));
    if (c.fillKind == 5) objFreePictureExtra(static_cast<qxPictureExtra*>(FillDataOf(before)));
    const std::string first = std::string(c.name) + "-1.QSD", second = std::string(c.name) + "-2.QSD";
    ASSERT_EQ(save(p, 1100, first, settingsOf(p, compress)), qxOK) << c.name;
    qxPresentation* back = load(first);
    ASSERT_NE(back, nullptr) << c.name;
    qxItem* item = FirstItemOfKind(back->firstSlide, kind);
    ASSERT_NE(item, nullptr) << c.name;
    const qxStyleAttrs after = StyleOf(item);
    ExpectSameStyle(before, after, c.name);
    if (c.fillKind == 2 && kind == item_kind::kRectangle) {
      // The loaded rectangle paints its fill as the one it was saved from.
      const COLORREF painted = PaintedMiddle(reinterpret_cast<qxItem*>(made));
      // White is the canvas's own colour. Were nothing painted, the two items would match each
      // other and the next check alone would pass.
      EXPECT_NE(painted, EngineCanvas::kWhite);
      EXPECT_EQ(PaintedMiddle(item), painted);
    }
    void* data = FillDataOf(after);
    if (c.fillKind == 3) {
      EXPECT_EQ(reinterpret_cast<uintptr_t>(data), uintptr_t{4});
    }
    if (c.fillKind == 4) {
      // The pair is compared by content with the fixture's original, then freed, because it came
      // from StyleOf().
      EXPECT_TRUE(objDataPairsEqual(static_cast<qxDataPair*>(data), gradient_));
      objFreeDataPair(static_cast<qxDataPair*>(data));
    }
    if (c.fillKind == 5) {
      ASSERT_NE(data, nullptr);
      EXPECT_EQ(static_cast<const qxPictureExtra*>(data)->id, 3);
      objFreePictureExtra(static_cast<qxPictureExtra*>(data));
    }
    if (c.fillKind == 6) {
      ASSERT_NE(data, nullptr);
      // The loaded presentation has a picture object of its own, so the names are compared and not
      // the pointers.
      EXPECT_STREQ(static_cast<qxPicture*>(data)->name, reinterpret_cast<qxPicture*>(picture_)->name);
    }
    // Saving what was loaded must give the same file again. This also covers what the style
    // comparison leaves out, such as the units of the measures.
    ASSERT_EQ(save(back, 1100, second, settingsOf(back, compress)), qxOK) << c.name;
    EXPECT_TRUE(SameBytes(read(second), read(first))) << c.name << ": a second save writes the same bytes";
  }
  // shown collects the messages the engine put up; an empty list means that no save or load
  // reported an error.
  EXPECT_EQ(shown, std::vector<std::string>{});
}

// Bool() runs the test with false and then true, that is plain and then compressed.
INSTANTIATE_TEST_SUITE_P(PlainAndCompressed, StyleRoundTrip, testing::Bool());

TEST_F(RoundTrip, TheFlagWordOfAStoredStyleHoldsTheFill) {
  // Each of these words has its lowest bit set: 1, 3 and again 1 under the other tag. All three
  // have to load as fill kind 2, the kind the style table calls solid, although the record before
  // them is BYFP 0.
  for (const char* flags : {"SHSW 1", "SHSW 3", "BYSW 1"}) {
    const std::string text = std::string(
                                 "KTND{LO 0x40000} DCDC{STNM \"Fill\" SLSL{STNM \"One\" ITIT{SHTY 1 "
                                 "reDR 0x10000 0x10000 0x30000 0x30000 ATIT{CLFF 0xFF00 0 0 BYFP 0 ") +
                             flags + "}}}} END";
    // The file is assembled from text because it has to hold exactly these records, which a save
    // by the engine could not be made to write.
    const std::vector<uint8_t> bytes = qsd::Assemble(text);
    write("fill.QSD", std::string(bytes.begin(), bytes.end()));
    qxPresentation* p = load("fill.QSD");
    ASSERT_NE(p, nullptr);
    qxItem* item = FirstItemOfKind(p->firstSlide, item_kind::kRectangle);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(+StyleOf(item).fillKind, 2) << flags;
  }
}

// ---- outline import

// The text items of the presentation's slides, in order.
std::vector<qxItem*> TextItems(qxPresentation* p) {
  // Slides are taken in their order and items in their order on the slide. Tests rely on this to
  // match items before and after a load by index.
  std::vector<qxItem*> out;
  for (qxPage* slide = p->firstSlide; slide != nullptr; slide = slide->next)
    for (qxItem* item = slide->firstItem; item != nullptr; item = item->next)
      if ((item->type & 0xFF) == item_kind::kText) out.push_back(item);
  return out;
}

// Every paragraph of the text items in order: "text|level|style", items
// apart by "/".
std::string Paragraphs(const std::vector<qxItem*>& items) {
  std::string out;
  for (qxItem* item : items) {
    out += "/";
    // The zeroed paragraph asks for the first one, and each call moves on from the one it is
    // handed, so it must not be reset inside the loop. The end shows as a null item with an OK
    // status.
    qxOutlineParagraph paragraph{};
    while (qxGetOutlineParagraph(reinterpret_cast<qxObject*>(item), &paragraph) == qxOK && paragraph.item != nullptr)
      out += static_cast<std::string>(paragraph.text) + "|" + std::to_string(paragraph.level) + "|" +
             std::to_string(paragraph.style) + ";";
  }
  return out;
}

TEST_F(RoundTrip, AnImportedOutlineLiesInsideItsSlidesAndReloadsWhole) {
  qxPresentation* p = newPresentation();
  // The last four bodies hold empty paragraphs: one alone, one a level
  // deeper, both, and empty ones between lines of text.
  const char outline[] =
      "Plans\r\n\tThis year\r\n\t\tSpring\r\n\t\t\tApril\r\n"
      "Results\r\n\tSales\r\n\t\tNorth\r\n"
      "Questions\r\n"
      "Blank\r\n\t\r\n"
      "Deeper\r\n\t\t\r\n"
      "Both\r\n\t\r\n\t\t\r\n"
      "Around\r\n\tOne\r\n\t\t\r\n\tTwo\r\n\t\r\n";
  // Tabs set the depth: a line without one starts a slide and its title, and lines with tabs go
  // into that slide's body. "Questions" has no such line and so gets no body item.
  ASSERT_EQ(qxImportOutlineText(reinterpret_cast<qxObject*>(p), outline, 0, nullptr), qxOK);
  const std::vector<qxItem*> items = TextItems(p);
  ASSERT_EQ(items.size(), 13u) << "seven titles and six bodies";
  // Titles take style 4; a body line its item's style 5, or 6 + n after n
  // further blanks: levels 2, 4 and 5.
  const std::string paragraphs = Paragraphs(items);
  // Traced for the first slide: "This year" has one tab and gives level 2, style 5; "Spring" has
  // one more, so style 6 + 1 = 7 at level 4; "April" has two more, so style 8 at level 5. The
  // empty paragraphs follow the same rule and appear with nothing before the first bar.
  EXPECT_EQ(paragraphs,
            "/Plans|4|4;/This year|2|5;Spring|4|7;April|5|8;/Results|4|4;/Sales|2|5;North|4|7;/Questions|4|4;"
            "/Blank|4|4;/|2|5;/Deeper|4|4;/|4|7;/Both|4|4;/|2|5;|4|7;/Around|4|4;/One|2|5;|4|7;Two|2|5;|2|5;");
  for (qxItem* item : items) {
    // The stored rectangles, both at the presentation's scale.
    const RECT page = item->page->pageSetup != nullptr ? item->page->pageSetup->unscaled : p->pageSetup.unscaled;
    const RECT& frame = item->frame.unscaled;
    EXPECT_GE(frame.left, page.left);
    EXPECT_GE(frame.top, page.top);
    EXPECT_LE(frame.right, page.right);
    EXPECT_LE(frame.bottom, page.bottom);
    // Strictly less: a frame squeezed to nothing would lie inside the page too and pass the four
    // checks above.
    EXPECT_LT(frame.left, frame.right);
    EXPECT_LT(frame.top, frame.bottom);
  }
  for (bool compress : {false, true}) {
    // Cleared in each round so that the check at its end sees only the messages of this save and
    // this load.
    shown.clear();
    ASSERT_EQ(save(p, 1100, "Outline.QSD", settingsOf(p, compress)), qxOK);
    qxPresentation* back = load("Outline.QSD");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(TextItems(back).size(), items.size());
    EXPECT_EQ(Paragraphs(TextItems(back)), paragraphs) << (compress ? "compressed" : "plain");

    EXPECT_EQ(shown, std::vector<std::string>{});
  }
}

TEST_F(RoundTrip, PlaceholdersTakeTheirSlotsOnNewAndLoadedSlides) {
  qxPresentation* fresh = newPresentation();
  // Saved before any title is added, so the loaded copy starts with the same empty slide as the
  // fresh one.
  ASSERT_EQ(save(fresh, 1100, "Slots.QSD", settingsOf(fresh, false)), qxOK);
  for (qxPresentation* p : {fresh, load("Slots.QSD")}) {
    ASSERT_NE(p, nullptr);
    qxPage* slide = p->firstSlide;
    // A slide without a page setup of its own uses the presentation's.
    const RECT page = slide->pageSetup != nullptr ? slide->pageSetup->unscaled : p->pageSetup.unscaled;
    const qxPlacement title{0, nullptr, 2, 0, nullptr};
    qxObject* object = nullptr;
    ASSERT_EQ(
        qxAddNewObject(reinterpret_cast<qxObject*>(slide), &title, type_code::kItemClass | item_kind::kText, &object),
        qxOK);
    // The title slot: 10 % to 90 % across, 10 % to 20 % down.
    const RECT& frame = reinterpret_cast<qxItem*>(object)->frame.unscaled;
    const LONG w = page.right - page.left, h = page.bottom - page.top;
    // The allowance of 1 covers integer division. With a width of 6005 the slot runs from 600 to
    // 5404, where the exact tenths would be 600.5 and 5404.5.
    EXPECT_NEAR(frame.left, page.left + w / 10, 1);
    EXPECT_NEAR(frame.right, page.left + 9 * w / 10, 1);
    EXPECT_NEAR(frame.top, page.top + h / 10, 1);
    EXPECT_NEAR(frame.bottom, page.top + h / 5, 1);
  }
}

// A print master's page (the handouts' paper) and the printed items laid out
// on it come back from the file as they were saved, the items on the page.
TEST_F(RoundTrip, APrintMasterKeepsItsPaperAndItsLaidOutItemsThroughASaveAndALoad) {
  qxPresentation* p = newPresentation();
  qxObject* master = add(p, type_code::kPrintMaster);
  ASSERT_NE(master, nullptr);
  qxPageProps layout{};
  layout.printLayoutState = qxStateValid;
  layout.printLayout = 6;
  ASSERT_EQ(qxSetObjectProperties(master, &layout), qxOK);
  // The frame holds left, top, right and bottom in that order, which the checks against the page
  // below use by index. The defaulted comparison lets whole lists be compared in one step.
  struct Placed {
    BYTE kind;
    std::vector<LONG> frame;
    bool operator==(const Placed&) const = default;
  };
  auto pageOf = [](const qxPage* page) {
    // Reads the page's own setup without a check for null, so it is only for pages known to have
    // one, like the print master here.
    const RECT& r = page->pageSetup->unscaled;
    return std::vector<LONG>{r.left, r.top, r.right, r.bottom};
  };
  auto itemsOf = [](const qxPage* page) {
    std::vector<Placed> placed;
    for (const qxItem* item = page->firstItem; item != nullptr; item = item->next) {
      const RECT& f = item->frame.unscaled;
      placed.push_back({static_cast<BYTE>(item->type & 0xFF), {f.left, f.top, f.right, f.bottom}});
    }
    return placed;
  };
  const qxPage* saved = reinterpret_cast<qxPage*>(master);
  // Page and items are copied as plain numbers before the save, so they stay a true record
  // whatever the save does to the objects.
  const std::vector<LONG> page = pageOf(saved);
  const std::vector<Placed> items = itemsOf(saved);
  // Layout 6 puts 12 items on the master. The count is asserted first so that an empty layout
  // cannot pass the loops and comparisons that follow.
  ASSERT_EQ(items.size(), 12u);
  for (const Placed& item : items) {
    EXPECT_GE(item.frame[0], page[0]);
    EXPECT_GE(item.frame[1], page[1]);
    EXPECT_LE(item.frame[2], page[2]);
    EXPECT_LE(item.frame[3], page[3]);
  }
  ASSERT_EQ(save(p, 1100, "Handouts.QSD", settingsOf(p, false)), qxOK);
  qxPresentation* back = load("Handouts.QSD");
  ASSERT_NE(back, nullptr);
  ASSERT_NE(back->firstPrintMaster, nullptr);
  EXPECT_EQ(pageOf(back->firstPrintMaster), page);
  EXPECT_TRUE(itemsOf(back->firstPrintMaster) == items);
}

TEST_F(RoundTrip, ATextItemWhoseFrameRunsBackwardsReloads) {
  qxPresentation* p = newPresentation();
  auto* item = reinterpret_cast<qxItem*>(add(p->firstSlide, type_code::kItemClass | item_kind::kText));
  qxObject* text = nullptr;
  ASSERT_EQ(qxGetTextObject(reinterpret_cast<qxObject*>(item), &text), qxOK);
  ASSERT_GT(txReplaceSelection(text, "Backwards"), 0);
  // The left edge, 19883804, lies right of the right edge, -26512043, while top and bottom are in
  // order. The frame is written straight into the item, so nothing puts its edges in order first.
  item->frame.reference = {19883804, -19883804, -26512043, 30000000};
  item->frame.cached = item->frame.unscaled;
  // The item is then carried from the reference scale to the presentation's, so the save meets the
  // backward frame at the scale it works with.
  objRescaleItemTo(item, gfxReferenceScale(), &p->scale, TRUE, FALSE);
  ASSERT_EQ(save(p, 1100, "Backwards.QSD", settingsOf(p, false)), qxOK);
  qxPresentation* back = load("Backwards.QSD");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(TextItems(back).size(), 1u);
  EXPECT_EQ(shown, std::vector<std::string>{});
}

// Each of the six text anchors reads back as set, moves the text in its box,
// and survives a save and a load.
TEST_F(RoundTrip, TextAnchorsReadBackAndSurviveASaveAndALoad) {
  auto layoutOf = [](qxItem* item) {
    qxTextFormat format{};
    // On the way in the state asks for this one field; on the way out it says whether the value
    // was filled in. That is why it is checked again after the call.
    format.states[qxTfLayout] = qxStateValid;
    EXPECT_EQ(qxGetTextFormat(reinterpret_cast<qxObject*>(item), &format), qxOK);
    EXPECT_EQ(format.states[qxTfLayout], qxStateValid);
    return LONG{format.layout};
  };
  auto firstLineTop = [](qxItem* item) {
    const tx::qxTextInstance* t = tx::AsInstance(item->text->instance);
    // An item with no text instance or no laid-out lines gives -1.
    return t != nullptr && !t->lines.empty() ? t->lines.front().top : -1;
  };
  qxPresentation* p = newPresentation();
  std::vector<qxItem*> items;
  for (LONG anchor = 0; anchor < 6; ++anchor) {
    SCOPED_TRACE(anchor);
    auto* item = reinterpret_cast<qxItem*>(add(p->firstSlide, type_code::kItemClass | item_kind::kText));
    qxObject* text = nullptr;
    ASSERT_EQ(qxGetTextObject(reinterpret_cast<qxObject*>(item), &text), qxOK);
    ASSERT_GT(txReplaceSelection(text, "Anchored"), 0);
    EXPECT_EQ(layoutOf(item), 0);
    // Taken while the anchor is still 0, as the position that the new anchor has to move the line
    // from.
    const LONG top = firstLineTop(item);
    qxTextFormat format{};
    format.states[qxTfLayout] = qxStateValid;
    format.layout = anchor;
    ASSERT_EQ(qxSetTextFormat(reinterpret_cast<qxObject*>(item), &format), qxOK);
    EXPECT_EQ(layoutOf(item), anchor);
    // Middle and bottom move the line down the box; top leaves it.
    const bool down = anchor == 1 || anchor == 2 || anchor == 4 || anchor == 5;
    // Compares two truths: the line must move down for anchors 1, 2, 4 and 5, and must not move
    // down for 0 and 3. An anchor that is stored but has no effect on the layout fails here.
    EXPECT_EQ(firstLineTop(item) > top, down) << top << " " << firstLineTop(item);
    items.push_back(item);
  }
  ASSERT_EQ(save(p, 1100, "Anchors.QSD", settingsOf(p, false)), qxOK);
  qxPresentation* back = load("Anchors.QSD");
  ASSERT_NE(back, nullptr);
  const std::vector<qxItem*> loaded = TextItems(back);
  ASSERT_EQ(loaded.size(), items.size());
  // Items load in the order they were added, so the index of each is the anchor it was given.
  for (size_t i = 0; i < loaded.size(); ++i) EXPECT_EQ(layoutOf(loaded[i]), static_cast<LONG>(i)) << i;
}

// A text style set through the exported call is the presentation's style:
// read back at once, taken by the texts in it, and kept by a save and a load.
TEST_F(RoundTrip, ATextStyleSetIsReadBackFollowedByItsTextsAndSaved) {
  auto styleOf = [](qxPresentation* p, LONG number) {
    qxTextStyleAttrs style{};
    // The number picks the style to read, from 1 to 10, and the state asks for its format.
    style.number = number;
    style.formatState = qxStateValid;
    EXPECT_EQ(qxGetTextStyle(reinterpret_cast<qxObject*>(p), &style), qxOK);
    return style.format;
  };
  auto sizeOf = [](qxItem* item) {
    qxTextFormat format{};
    format.states[qxTfSize] = qxStateValid;
    EXPECT_EQ(qxGetTextFormat(reinterpret_cast<qxObject*>(item), &format), qxOK);
    EXPECT_EQ(format.states[qxTfSize], qxStateValid);
    return LONG{format.size};
  };
  qxPresentation* p = newPresentation();
  auto* item = reinterpret_cast<qxItem*>(add(p->firstSlide, type_code::kItemClass | item_kind::kText));
  qxObject* text = nullptr;
  ASSERT_EQ(qxGetTextObject(reinterpret_cast<qxObject*>(item), &text), qxOK);
  // The text is nine characters in two paragraphs: four, the break, and four. Positions count from
  // 1, so the selection from 1 to 9 made below covers all of it.
  ASSERT_GT(txReplaceSelection(text, "Body\nText"), 0);
  qxTextFormat body{};
  body.states[qxTfStyle] = qxStateValid;
  body.style = 5;
  ASSERT_EQ(qxSetTextFormat(reinterpret_cast<qxObject*>(item), &body), qxOK);
  // The characters take their size from the style.
  const txSelection all{1, 9, 1};
  ASSERT_TRUE(txSetSelection(text, &all));
  // A size of the characters' own would hide the style's. With it taken away, the size read from
  // the item is the style's and follows a change to it.
  ASSERT_TRUE(txSetFontSize(text, tx::kInherit));
  const LONG before = sizeOf(item);
  // The text must not have the new size already, or the check after the change would prove
  // nothing.
  ASSERT_NE(before, 32);
  qxTextFormat others[10];
  // Every style is noted before the change, number n at index n - 1, to show later that the other
  // nine are left alone.
  for (LONG number = 1; number <= 10; ++number) others[number - 1] = styleOf(p, number);

  qxTextStyleAttrs style{};
  style.number = 5;
  style.formatState = qxStateValid;
  // Only the size and runBit0 are marked, so the style's other fields are not given new values.
  style.format.states[qxTfSize] = qxStateValid;
  style.format.size = 32;
  style.format.states[qxTfRunBit0] = qxStateValid;
  style.format.runBit0 = 1;
  ASSERT_EQ(qxSetTextStyle(reinterpret_cast<qxObject*>(p), &style), qxOK);
  auto expectChanged = [&](qxPresentation* in, const char* when) {
    SCOPED_TRACE(when);
    const qxTextFormat now = styleOf(in, 5);
    EXPECT_EQ(LONG{now.size}, 32);
    EXPECT_EQ(LONG{now.runBit0}, 1) << "bold";
    for (LONG number = 1; number <= 10; ++number) {
      // Style 5 is the one that was changed; the values noted for it are out of date.
      if (number == 5) continue;
      const qxTextFormat other = styleOf(in, number);
      EXPECT_EQ(LONG{other.size}, LONG{others[number - 1].size}) << number;
      EXPECT_EQ(LONG{other.runBit0}, LONG{others[number - 1].runBit0}) << number;
    }
  };
  expectChanged(p, "set");
  // Nothing was set on the item after the style changed: it has to take the new size through the
  // style alone.
  EXPECT_EQ(sizeOf(item), 32);

  ASSERT_EQ(save(p, 1100, "Styled.QSD", settingsOf(p, false)), qxOK);
  qxPresentation* back = load("Styled.QSD");
  ASSERT_NE(back, nullptr);
  expectChanged(back, "loaded");
  const std::vector<qxItem*> loaded = TextItems(back);
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(sizeOf(loaded.front()), 32);
}

TEST_F(RoundTrip, FramesOfAnySizeAndDirectionLoad) {
  // The first frame runs backwards from 19883804 to -26512043. The second spans the whole LONG
  // range, so its width of 4294967295 does not fit a LONG. The third is empty. Each has to load
  // without a message and with its item still there.
  for (const char* frame :
       {"19883804 -46395847 -26512043 30000000", "-2147483648 -2147483648 2147483647 2147483647", "0 0 0 0"}) {
    for (const char* kind : {"1", "8"}) {
      const std::string text = std::string("KTND{LO 0x40000} DCDC{STNM \"Frames\" SLSL{STNM \"One\" ITIT{SHTY ") +
                               kind + " reDR " + frame + "}}} END";
      const std::vector<uint8_t> bytes = qsd::Assemble(text);
      write("frames.QSD", std::string(bytes.begin(), bytes.end()));
      shown.clear();
      qxPresentation* p = load("frames.QSD");
      ASSERT_NE(p, nullptr) << frame;
      EXPECT_NE(p->firstSlide->firstItem, nullptr) << kind << ": " << frame;
      EXPECT_EQ(shown, std::vector<std::string>{}) << kind << ": " << frame;
    }
  }
}

// ---- hidden slides

// "1" for each hidden slide of the presentation, "0" for each shown one.
std::string HiddenSlides(qxPresentation* p) {
  std::string out;
  for (qxPage* slide = p->firstSlide; slide != nullptr; slide = slide->next) {
    // Reads each slide's property through the exported call, so the test sees what a caller would
    // and not a bit in the page.
    qxPageProps got{};
    got.all = 1;
    EXPECT_EQ(qxGetObjectProperties(reinterpret_cast<qxObject*>(slide), &got), qxOK);
    out += got.hidden != 0 ? "1" : "0";
  }
  return out;
}

TEST_F(RoundTrip, AHiddenSlideStaysHiddenThroughEverySave) {
  qxPresentation* p = newPresentation();
  add(p, type_code::kSlide);
  add(p, type_code::kSlide);
  ASSERT_EQ(HiddenSlides(p).size(), 3u);
  qxPageProps hide{};
  hide.hiddenState = qxStateValid;
  hide.hidden = 1;
  // The middle slide is hidden, so a flag that slipped to a neighbour, or was written for all
  // slides, would change "010".
  ASSERT_EQ(qxSetObjectProperties(reinterpret_cast<qxObject*>(p->firstSlide->next), &hide), qxOK);
  ASSERT_EQ(HiddenSlides(p), "010");
  for (bool compress : {false, true}) {
    SCOPED_TRACE(compress ? "compressed" : "plain");
    // Each load becomes the source of the next save, so within a round the flag goes through two
    // files. The second round starts again from p.
    qxPresentation* current = p;
    for (const char* name : {"Hidden.QSD", "Again.QSD"}) {
      ASSERT_EQ(save(current, 1100, name, settingsOf(current, compress)), qxOK);
      current = load(name);
      ASSERT_NE(current, nullptr);
      EXPECT_EQ(HiddenSlides(current), "010") << name;
    }
  }
}

// Files written before the show switch was kept say 0 for every page: their
// slides all show. Once any page of a file says 1, a 0 hides its slide.
TEST_F(RoundTrip, FilesThatKeptNoShowSwitchShowEverySlide) {
  struct Case {
    const char* switches[3];  // the two slides' and the master's "BLSR", or none
    const char* hidden;
  };
  // In the third case the first slide's 1 makes the zeros count, so the second slide is hidden. In
  // the fourth the only 1 is the master's, and that alone hides both slides. In the last a 0
  // beside missing records still hides nothing.
  for (const Case& c : {Case{{"", "", ""}, "00"}, Case{{"BLSR 0", "BLSR 0", "BLSR 0"}, "00"},
                        Case{{"BLSR 1", "BLSR 0", "BLSR 1"}, "01"}, Case{{"BLSR 0", "BLSR 0", "BLSR 1"}, "11"},
                        Case{{"BLSR 0", "", ""}, "00"}}) {
    const std::string text = std::string("KTND{LO 0x40000} DCDC{STNM \"Kept\" SLSL{SHID 2 SHMI 1 STNM \"One\" ") +
                             c.switches[0] + "} SLSL{SHID 3 SHMI 1 STNM \"Two\" " + c.switches[1] +
                             "}} SLMS{STNM \"Plain\" SHID 1 SHMI 1 " + c.switches[2] + "} END";
    const std::vector<uint8_t> bytes = qsd::Assemble(text);
    write("kept.QSD", std::string(bytes.begin(), bytes.end()));
    qxPresentation* back = load("kept.QSD");
    ASSERT_NE(back, nullptr) << text;
    EXPECT_EQ(HiddenSlides(back), c.hidden) << text;
  }
}

// ---- media

// The payload of the first record with the tag.
std::string PayloadTagged(const std::string& bytes, const char* tag) {
  const std::vector<std::string> records = RecordsTagged(bytes, tag);
  // The first 8 bytes are the tag and the length. With no such record the result is empty, just as
  // for a record without a payload.
  return records.empty() ? std::string() : records.front().substr(8);
}

class MediaRoundTrip : public RoundTrip {
 protected:
  // A presentation holding the 24-bit picture and the wave sound, both on its slide.
  qxPresentation* withMedia() {
    write("logo.bmp", Bmp24File(64, 48));
    write("beep.wav", WaveFile(6000));
    qxPresentation* p = newPresentation();
    // Each resource is read from its file with the operation for its type and then inserted, after
    // which firstPicture and firstSound lead to them.
    for (auto [name, operation] : {std::pair{"logo.bmp", 5002}, std::pair{"beep.wav", 5001}}) {
      qxObject* resource = loadResource(p, name, operation);
      EXPECT_NE(resource, nullptr) << name;
      if (resource != nullptr) {
        EXPECT_EQ(qxInsertObject(reinterpret_cast<qxObject*>(p), resource, nullptr), qxOK);
      }
    }
    auto* picture = reinterpret_cast<qxItem*>(add(p->firstSlide, type_code::kItemClass | item_kind::kPicture));
    // The item shows the presentation's own picture by pointing at it, so the picture data is
    // stored once for both.
    picture->style->picture = p->firstPicture;
    qxPageProps sound{};
    // The sound and the loop switch are given to the slide itself, which makes them its background
    // sound.
    sound.soundState = sound.loopState = 1;
    sound.sound = reinterpret_cast<qxObject*>(p->firstSound);
    sound.loop = 1;
    EXPECT_EQ(qxSetObjectProperties(reinterpret_cast<qxObject*>(p->firstSlide), &sound), qxOK);
    return p;
  }
};

// python3-olefile judges the compound files: a test without it is skipped, or failed under CI.
#define REQUIRE_OLEFILE()                                                               \
  do {                                                                                  \
    if (std::system("/usr/bin/python3 -c 'import olefile' >/dev/null 2>&1") != 0) {     \
      if (qndtest::MissingProgramsFail()) FAIL() << "python3-olefile is not installed"; \
      GTEST_SKIP() << "python3-olefile is not installed";                               \
    }                                                                                   \
  } while (0)

TEST_F(MediaRoundTrip, SavingOverTheFileItsMediaComeFromKeepsEveryPictureAndSound) {
  // The macro has to stand in the test body itself: its FAIL and GTEST_SKIP return from the
  // function they are in, and in a helper the test would run on.
  REQUIRE_OLEFILE();
  for (bool backup : {false, true}) {
    qxPresentation* first = withMedia();
    // Operation 2100 makes a compound file, so its records are looked at through dataStream() and
    // not in the raw file.
    ASSERT_EQ(save(first, 2100, "Talk.QSD", settingsOf(first, true, backup)), qxOK);
    const std::string original = dataStream("Talk.QSD");
    ASSERT_TRUE(SameBytes(PayloadTagged(original, "HASS"), WaveFile(6000))) << "the sound's bytes are its wave file";
    const std::vector<std::string> pictures = RecordsTagged(original, "PHDP");
    const std::vector<std::string> sounds = RecordsTagged(original, "SSDS");
    ASSERT_EQ(pictures.size(), 1u);
    ASSERT_EQ(sounds.size(), 1u);

    // From here the picture and the sound come from Talk.QSD, the very file the next save
    // replaces. The save therefore has to get at the old data while it writes the new file.
    qxPresentation* p = load("Talk.QSD");
    ASSERT_NE(p, nullptr);
    // The second round saves over a file that this same presentation has just written, so the
    // media must still be found after the file they first came from is gone.
    for (int i = 0; i < 2; ++i) {
      ASSERT_EQ(save(p, 2100, "Talk.QSD", settingsOf(p, true, backup)), qxOK) << backup << " " << i;
      const std::string over = dataStream("Talk.QSD");
      EXPECT_TRUE(SameRecords(RecordsTagged(over, "PHDP"), pictures)) << backup << " " << i;
      EXPECT_TRUE(SameRecords(RecordsTagged(over, "SSDS"), sounds)) << backup << " " << i;
    }
    // A save under another name follows, to show that the media can still be read once the saves
    // over their own file are done.
    ASSERT_EQ(save(p, 2100, "Copy.QSD", settingsOf(p, true)), qxOK);
    const std::string copy = dataStream("Copy.QSD");
    EXPECT_TRUE(SameRecords(RecordsTagged(copy, "PHDP"), pictures)) << backup;
    EXPECT_TRUE(SameBytes(PayloadTagged(copy, "HASS"), WaveFile(6000))) << backup;
    EXPECT_EQ(shown, std::vector<std::string>{});
  }
}

TEST_F(MediaRoundTrip, AnUnchangedJpegPictureIsWrittenAsItWasRead) {
  qxPresentation* p = withMedia();
  ASSERT_EQ(save(p, 1100, "A.QSD", settingsOf(p, true)), qxOK);
  const std::string jpeg = PayloadTagged(read("A.QSD"), "DJPX");
  // The payload is kept as the measure for the later files. JPEG loses detail with each encoding,
  // so decoding and encoding the picture again would in general not give these bytes.
  ASSERT_GT(jpeg.size(), 4u) << "a 24-bit picture saved compressed is JPEG data";
  qxPresentation* back = load("A.QSD");
  ASSERT_NE(back, nullptr);
  std::string previous = "A.QSD";
  for (const char* name : {"B.QSD", "C.QSD"}) {
    // Shown on a display, the picture is in memory when the save comes.
    auto* picture = reinterpret_cast<qxPicture*>(back->firstPicture);
    ASSERT_NE(picture, nullptr);
    // Fetching the picture for a display puts its pixels in memory, which the next check confirms.
    // The save then has a choice between those pixels and the stored bytes, and must take the
    // bytes.
    ASSERT_EQ(flbMediaForDC(&picture->state, back, picture, 0), 1);
    ASSERT_NE(picture->dib, HGLOBAL{});
    ASSERT_EQ(save(back, 1100, name, settingsOf(back, true)), qxOK);
    EXPECT_TRUE(SameBytes(PayloadTagged(read(name), "DJPX"), jpeg)) << name;
    // The files form a chain: B is compared with A, and C with B, so a slow drift from save to
    // save would show too.
    EXPECT_TRUE(SameBytes(read(name), read(previous))) << name;
    previous = name;
  }
}

TEST_F(MediaRoundTrip, ASlidesBackgroundSoundIsSaved) {
  qxPresentation* p = withMedia();
  ASSERT_EQ(save(p, 1100, "Sound.QSD", settingsOf(p, false)), qxOK);
  qxPresentation* back = load("Sound.QSD");
  ASSERT_NE(back, nullptr);
  // The background sound is kept as an item on the slide, and this call finds that item; the
  // checks below look at both the item and the slide's properties.
  qxItem* item = objPageSoundItem(back->firstSlide);
  ASSERT_NE(item, nullptr);
  ASSERT_NE(item->sound, nullptr);
  EXPECT_STREQ(reinterpret_cast<qxSound*>(item->sound)->name, reinterpret_cast<qxSound*>(p->firstSound)->name);
  EXPECT_EQ(objItemLoop(item), 1);
  qxPageProps got{};
  got.all = 1;
  ASSERT_EQ(qxGetObjectProperties(reinterpret_cast<qxObject*>(back->firstSlide), &got), qxOK);
  EXPECT_EQ(+got.soundState, 1);
  EXPECT_EQ(+got.loop, 1);
}

// Sound items placed from a freshly loaded sound play at its full volume;
// one the user turned down, even to silence, keeps its volume in the file.
TEST_F(MediaRoundTrip, ASoundItemKeepsItsVolumeThroughAFile) {
  qxPresentation* p = withMedia();
  auto* sound = reinterpret_cast<qxObject*>(p->firstSound);
  qxMediaProps fresh{};
  fresh.states[qxMfVolume] = qxStateValid;
  ASSERT_EQ(qxGetMediaProperties(sound, &fresh), qxOK);
  EXPECT_EQ(+fresh.volume, 100) << "a sound loaded from a file plays at full volume";
  // Full, silent and in between. The 0 matters because a volume of nothing could be mistaken for
  // one that was not set and come back as 100.
  const std::vector<LONG> volumes{fresh.volume, 0, 40};
  for (const LONG volume : volumes) {
    qxObject* item = add(p->firstSlide, type_code::kItemClass | item_kind::kSound);
    ASSERT_EQ(qxSetLinkedObject(item, sound, nullptr), qxOK);
    qxMediaProps set{};
    set.states[qxMfVolume] = qxStateValid;
    set.volume = volume;
    ASSERT_EQ(qxSetMediaProperties(item, &set), qxOK);
  }
  ASSERT_EQ(save(p, 1100, "Volumes.QSD", settingsOf(p, false)), qxOK);
  qxPresentation* back = load("Volumes.QSD");
  ASSERT_NE(back, nullptr);
  std::vector<LONG> read;
  for (qxItem* item = back->firstSlide->firstItem; item != nullptr; item = item->next) {
    // withMedia() gave the slide a background sound, which is itself a sound item on the slide. It
    // is passed over so that the list holds just the three items placed here.
    if ((item->type & 0xFF) != item_kind::kSound || item == objPageSoundItem(back->firstSlide)) continue;
    qxMediaProps got{};
    got.states[qxMfVolume] = qxStateValid;
    EXPECT_EQ(qxGetMediaProperties(reinterpret_cast<qxObject*>(item), &got), qxOK);
    read.push_back(got.volume);
  }
  EXPECT_EQ(read, volumes);
  // The file keeps the items' volumes but not the sound's own: read back, it
  // starts at full volume again, so an item placed from it is not silent.
  qxMediaProps again{};
  again.states[qxMfVolume] = qxStateValid;
  ASSERT_EQ(qxGetMediaProperties(reinterpret_cast<qxObject*>(back->firstSound), &again), qxOK);
  EXPECT_EQ(+again.volume, 100);
}

// ---- damaged files, unattended

// QND_UNATTENDED=1 for the scope of a test.
class UnattendedScope {
 public:
  // Works on the whole process through the environment, replacing a value that is already there.
  UnattendedScope() { setenv("QND_UNATTENDED", "1", 1); }
  // Afterwards the variable is unset, so tests that answer dialogs through a window are not
  // affected.
  ~UnattendedScope() { unsetenv("QND_UNATTENDED"); }
};

TEST_F(RoundTrip, DamagedFilesLoadedUnattendedAnswerAtOnceWithTheirMessage) {
  qxPresentation* p = newPresentation();
  add(p->firstSlide, type_code::kItemClass | item_kind::kRectangle);
  ASSERT_EQ(save(p, 1100, "Good.QSD", settingsOf(p, false)), qxOK);
  const std::string whole = read("Good.QSD");
  struct Case {
    const char* what;
    std::string bytes;
    const char* message;  // what a failure tells, or "" for a load that reads past the damage
  };
  auto with = [&](const char* tag, size_t offset, const std::string& bytes) {
    // Overwrites as many bytes as it is given, so all that follows keeps its place. Counted from a
    // record's tag, offset 4 is the length, 8 the start of the payload.
    std::string damaged = whole;
    damaged.replace(damaged.find(tag) + offset, bytes.size(), bytes);
    return damaged;
  };
  // The cases below hold a bare pointer into this string, so it has to live as long as they do.
  const std::string readFailed = "Cannot read the file. The file may be corrupt or in use by another application.";
  // The bad tag replaces the first record inside the slide. A length of 0x7FFFFFF0 claims about 2
  // GB. The 0x40 at offset 5 goes into the second byte of a length, which is worth 0x400000, some
  // 4 million bytes more than a small record has. These oversized lengths are read past, so they
  // expect no message.
  const Case cases[] = {
      {"no final end", whole.substr(0, whole.size() - 4), readFailed.c_str()},
      {"bad tag in the slide", with("SLSL", 8, "\x01\x02\x03\x04"), "Error : Cannot read the file."},
      {"cut in a slide", whole.substr(0, whole.find("SLSL") + 40), readFailed.c_str()},
      {"huge slide length", with("SLSL", 4, std::string("\x7F\xFF\xFF\xF0", 4)), ""},
      {"huge item length", with("ITIT", 4, std::string("\x7F\xFF\xFF\xF0", 4)), ""},
      {"bit flipped", with("ATIT", 5, "\x40"), ""},
  };
  // No window answers: only the unattended mode keeps the load from waiting.
  engSetCurrentWindow(0);
  UnattendedScope unattended;
  for (const Case& c : cases) {
    write("damaged.QSD", c.bytes);
    testing::internal::CaptureStderr();
    const auto started = std::chrono::steady_clock::now();
    qxPresentation* loaded = nullptr;
    const LONG status = open("damaged.QSD", &loaded);
    const auto took = std::chrono::steady_clock::now() - started;
    const std::string printed = testing::internal::GetCapturedStderr();
    // The bound catches a load that waits for an answer, or one that works through a huge length
    // piece by piece.
    EXPECT_LT(took, std::chrono::seconds(5)) << c.what;
    // For a case without a message only the time counts; its status is left open.
    if (c.message[0] != '\0') {
      EXPECT_NE(status, qxOK) << c.what;
      EXPECT_NE(printed.find(c.message), std::string::npos) << c.what << ": " << printed;
    }
  }
}

// ---- qsddump

struct ToolRun {
  // The tool's exit code, or -1 if the shell's closing line was not found.
  int status;
  std::string output;
};

ToolRun Qsddump(const std::string& arguments) {
  // The shell adds a line with the exit code after the tool's output, errors included. An output
  // of "abc" with code 1 ends in "status=1"; the last such mark is searched for, the number 7
  // characters on is the status, and what comes before is the output.
  const std::string out =
      qndtest::CommandOutput(std::string("'") + QSDDUMP_PATH + "' " + arguments + " 2>&1; echo \"status=$?\"");
  const size_t at = out.rfind("status=");
  return {at == std::string::npos ? -1 : std::atoi(out.c_str() + at + 7), out.substr(0, at)};
}

TEST_F(RoundTrip, QsddumpPrintsTheRecordsOfWhatTheEngineSavesAndRefusesTheRest) {
  const ToolRun help = Qsddump("--help");
  EXPECT_EQ(help.status, 0);
  // rfind with position 0 can match only at the very start, so a result of 0 means that the output
  // begins with this text.
  EXPECT_EQ(help.output.rfind("usage: qsddump <file>", 0), 0u) << help.output;

  qxPresentation* p = newPresentation();
  // The same presentation is stored both ways, because the tool has to find the records in a
  // compound file and in a plain one and print them alike.
  ASSERT_EQ(save(p, 2100, "Stored.QSD", settingsOf(p, true)), qxOK);
  ASSERT_EQ(save(p, 1100, "Plain.QSD", settingsOf(p, false)), qxOK);
  for (const char* name : {"Stored.QSD", "Plain.QSD"}) {
    const ToolRun dump = Qsddump("'" + host(name) + "'");
    EXPECT_EQ(dump.status, 0) << name << dump.output;
    // 262144 is 0x40000, the header value that the assembled files of the other tests write in
    // hexadecimal.
    EXPECT_EQ(dump.output.rfind("KTND {LO 262144}\n", 0), 0u) << name << dump.output;
    EXPECT_NE(dump.output.find("\nDCDC {\n  STNM \"Document\"\n"), std::string::npos) << name;
    EXPECT_NE(dump.output.find("\nEND\n"), std::string::npos) << name;
  }

  bxStorageInfo info{};
  // Builds a proper compound file whose only stream has another name, and even starts it with the
  // tag of a presentation. The tool has to judge by the stream's name.
  const LONG other =
      bxOpenStream(path("Other.QSD").c_str(), "Other", STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE, &info);
  ASSERT_NE(other, -1);
  ASSERT_EQ(bxLwrite(other, "KTND", 4), 4);
  bxClose(other, nullptr);
  write("picture.bmp", Bmp24File(4, 4));
  // Starts with the first two letters of the header's tag, so a check of less than the whole tag
  // would take it.
  write("notes.txt", "KT is not a header\n");
  std::filesystem::create_directories(host("Folder.QSD"));
  struct Refused {
    const char* name;
    const char* says;
  };
  for (const Refused r : {Refused{"Folder.QSD", "is a folder, not a presentation file"},
                          Refused{"Other.QSD", "is a compound file without a \"Quendar Data\" stream"},
                          Refused{"picture.bmp", "is not a presentation file"},
                          Refused{"notes.txt", "is not a presentation file"}, Refused{"missing.QSD", "cannot read"}}) {
    const ToolRun run = Qsddump("'" + host(r.name) + "'");
    EXPECT_EQ(run.status, 1) << r.name;
    EXPECT_NE(run.output.find(r.says), std::string::npos) << r.name << ": " << run.output;
  }
}

// ---- where a file ends

class FileEnds : public RoundTrip {
 protected:
  // Slides of rectangles, a picture and a wave sound embedded from files of the folder.
  qxPresentation* bigPresentation() {
    write("logo.bmp", Bmp24File(64, 48));
    write("beep.wav", WaveFile(6000));
    qxPresentation* p = newPresentation();
    for (int slide = 0; slide < 4; ++slide) {
      // The first slide is the one every new presentation has, and three are added: four slides
      // with six rectangles each, so 24 items.
      qxPage* page = slide == 0 ? p->firstSlide : reinterpret_cast<qxPage*>(add(p, type_code::kSlide));
      for (int item = 0; item < 6; ++item) add(page, type_code::kItemClass | item_kind::kRectangle);
    }
    for (auto [name, operation] : {std::pair{"logo.bmp", 5002}, std::pair{"beep.wav", 5001}}) {
      EXPECT_EQ(qxInsertObject(reinterpret_cast<qxObject*>(p), loadResource(p, name, operation), nullptr), qxOK);
    }
    return p;
  }
  // Saves to a file, a compound file, memory or an existing file at an offset; the
  // bytes of the records (the "Quendar Data" stream of a compound file) in `bytes`.
  LONG saveTo(qxPresentation* p, LONG operation, LONG kind, const std::string& name, std::string* bytes,
              LONG offset = 0) {
    // Done here as in save(), because the results for the different targets are compared byte for
    // byte.
    spResetStampSequence();
    CString target(path(name).c_str());
    qxSaveRequest r{};
    r.targetKind = kind;
    r.name = &target;
    r.offset = offset;
    r.operation = operation;
    r.container = reinterpret_cast<qxObject*>(p);
    const qxPresentationSettings s = settingsOf(p, false);
    const LONG status = qxSavePresentation(&r, &s);
    // After a failed save bytes is left as it was, so callers check the status first.
    if (status != qxOK) return status;
    // A memory save hands over a global block that the caller must free, so its content is copied
    // out first. For files the thousands of the operation tell the kind: 2100 / 1000 is 2, a
    // compound file. The remaining case drops the bytes before the offset, so all four targets
    // give just the records.
    if (kind == qx_target::kMemory) {
      bytes->assign(static_cast<const char*>(GlobalLock(r.memory)), GlobalSize(r.memory));
      GlobalUnlock(r.memory);
      GlobalFree(r.memory);
    } else if (operation / 1000 == 2) {
      *bytes = dataStream(name);
    } else {
      *bytes = read(name).substr(static_cast<size_t>(offset));
    }
    return status;
  }
};

// One way of saving. The tests run through all of them and expect the same records from each.
struct Target {
  const char* what;
  LONG operation;
  LONG kind;
  LONG offset;
};

const Target kTargets[] = {
    {"file", 1100, qx_target::kPath, 0},
    {"compound file", 2100, qx_target::kPath, 0},
    {"memory", 1100, qx_target::kMemory, 0},
    {"file at an offset", 1100, qx_target::kPathAtOffset, 96},
};

// The number is the target's place in kTargets, found from its address: "Drop" for the last gives
// Drop3.QSD. The argument must be a reference to the array's own element; a copy would give a
// meaningless distance.
std::string TargetName(const char* stem, const Target& t) { return stem + std::to_string(&t - kTargets) + ".QSD"; }

TEST_F(FileEnds, ADroppedResourceLeavesNothingAfterTheEnd) {
  REQUIRE_OLEFILE();
  std::string source;
  ASSERT_EQ(saveTo(bigPresentation(), 1100, qx_target::kPath, "Source.QSD", &source), qxOK);
  qxPresentation* p = load("Source.QSD");
  ASSERT_NE(p, nullptr);
  // The sound's data, read from the file it was loaded from, now stops halfway:
  // its record is cut off after thousands of bytes and the writer drops it.
  const size_t data = source.find("HASS");
  ASSERT_NE(data, std::string::npos);
  // Keeps the record's 8 header bytes and 3000 bytes of its data, although the length still
  // promises the whole sound. The loaded presentation reads the sound from this file during the
  // save, so it fails in the middle of the record.
  write("Source.QSD", source.substr(0, data + 8 + 3000));
  std::vector<std::string> dropped;
  for (const Target& t : kTargets) {
    // A save at an offset needs a file that already reaches that far; the 96 letters also show
    // later whether the save touched them.
    if (t.kind == qx_target::kPathAtOffset) write(TargetName("Drop", t), std::string(static_cast<size_t>(t.offset), 'H'));
    shown.clear();
    std::string bytes;
    ASSERT_EQ(saveTo(p, t.operation, t.kind, TargetName("Drop", t), &bytes, t.offset), qxOK) << t.what;
    ASSERT_FALSE(shown.empty()) << t.what;
    EXPECT_EQ(shown.back(), "1 objects could not be saved and were skipped.") << t.what;
    dropped.push_back(bytes);
  }
  // The same presentation without the sound gives the measure: a save that drops the record must
  // look as if the sound had never been there.
  qxObject* sound = reinterpret_cast<qxObject*>(p->firstSound);
  // Removing takes the sound out of the presentation but does not free it, so it is disposed
  // afterwards.
  ASSERT_EQ(qxRemoveObject(reinterpret_cast<qxObject*>(p), sound), qxOK);
  qxDisposeObject(sound);
  std::string fresh;
  ASSERT_EQ(saveTo(p, 1100, qx_target::kMemory, "", &fresh), qxOK);
  // The closing tag is four bytes with a blank at the end. It is checked on the measure itself, so
  // that the comparisons below prove the right ending.
  ASSERT_EQ(fresh.substr(fresh.size() - 4), "END ");
  for (size_t i = 0; i < dropped.size(); ++i) {
    // Sizes are compared first, since they say plainly whether bytes were left behind; the bytes
    // themselves are not printed.
    EXPECT_EQ(dropped[i].size(), fresh.size()) << kTargets[i].what;
    EXPECT_TRUE(dropped[i] == fresh) << kTargets[i].what;
  }
  EXPECT_EQ(read("Drop3.QSD").substr(0, 96), std::string(96, 'H')) << "what lies before the offset stays";
}

TEST_F(FileEnds, ASaveOverALongerFileEndsWithItsOwnEnd) {
  REQUIRE_OLEFILE();
  qxPresentation* p = bigPresentation();
  // The first round fills each target with the large presentation, so the second round finds
  // longer files in place. The memory target has nothing to overwrite and gets a new block.
  for (const Target& t : kTargets) {
    if (t.kind == qx_target::kPathAtOffset) write(TargetName("Over", t), std::string(static_cast<size_t>(t.offset), 'H'));
    std::string big;
    ASSERT_EQ(saveTo(p, t.operation, t.kind, TargetName("Over", t), &big, t.offset), qxOK) << t.what;
  }
  // Every slide but the first goes: the same targets get much less.
  while (p->firstSlide->next != nullptr) {
    qxObject* slide = reinterpret_cast<qxObject*>(p->firstSlide->next);
    ASSERT_EQ(qxRemoveObject(reinterpret_cast<qxObject*>(p), slide), qxOK);
    qxDisposeObject(slide);
  }
  std::string fresh;
  ASSERT_EQ(saveTo(p, 1100, qx_target::kMemory, "", &fresh), qxOK);
  for (const Target& t : kTargets) {
    std::string small;
    // The file at an offset is not written afresh here: its old, longer content is still behind
    // the 96 bytes and has to be cut off by the save.
    ASSERT_EQ(saveTo(p, t.operation, t.kind, TargetName("Over", t), &small, t.offset), qxOK) << t.what;
    EXPECT_EQ(small.size(), fresh.size()) << t.what;
    EXPECT_TRUE(small == fresh) << t.what;
  }
}

TEST_F(FileEnds, AFileCutShortFailsWithItsMessageWherever) {
  std::string whole;
  ASSERT_EQ(saveTo(bigPresentation(), 1100, qx_target::kPath, "Whole.QSD", &whole), qxOK);
  const size_t slide = whole.find("SLSL");
  // Starts past the first tag, as the search would otherwise find the same slide again.
  const size_t nextSlide = whole.find("SLSL", slide + 4);
  const size_t picture = whole.find("PHDP");
  ASSERT_NE(nextSlide, std::string::npos);
  ASSERT_NE(picture, std::string::npos);
  // length is how many bytes are kept. 6 keeps the header's tag and half its length field; 10
  // keeps both and two bytes of the payload. The cut inside the resources has another message than
  // the rest.
  const struct {
    const char* what;
    size_t length;
    const char* message;
  } cuts[] = {
      {"inside the header", 6, "Cannot read the file."},
      {"inside the header's version", 10, "Cannot read the file."},
      {"at a slide", slide, "Cannot read the file."},
      {"inside a slide's tag", slide + 2, "Cannot read the file."},
      {"inside a slide's length", slide + 6, "Cannot read the file."},
      {"inside a slide", slide + 40, "Cannot read the file."},
      {"between two slides", nextSlide, "Cannot read the file."},
      {"inside a slide's last record", nextSlide - 3, "Cannot read the file."},
      {"at a resource", picture, "Cannot read the file."},
      {"inside the resource section", picture + 300, "Bad data is being read or written."},
      {"just before the end", whole.size() - 4, "Cannot read the file."},
      {"inside the end", whole.size() - 2, "Cannot read the file."},
  };
  // With a window, the error dialogs are answered "Skip Error": a cut record cannot be skipped.
  for (size_t length = 4; length < whole.size(); length += 211) {
    write("Cut.QSD", whole.substr(0, length));
    shown.clear();
    qxPresentation* loaded = nullptr;
    // The shortest cut keeps 4 bytes, the header's whole tag, so the file is known for a
    // presentation and must fail as a damaged one. Steps of 211 bytes reach places in the records
    // that the table of cuts does not name.
    EXPECT_EQ(open("Cut.QSD", &loaded), qxFileError) << length;
    EXPECT_EQ(loaded, nullptr) << length;
    EXPECT_FALSE(shown.empty()) << length;
  }
  // No window answers: the unattended mode prints every message as "caption: text".
  engSetCurrentWindow(0);
  UnattendedScope unattended;
  auto cutLoad = [&](size_t length, std::string* printed) {
    write("Cut.QSD", whole.substr(0, length));
    // Only the load runs while stderr is captured; the capture ends before the checks, so their
    // own output does not mix with the engine's messages.
    testing::internal::CaptureStderr();
    qxPresentation* loaded = nullptr;
    const LONG status = open("Cut.QSD", &loaded);
    *printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(loaded, nullptr) << length;
    EXPECT_EQ(read("Cut.QSD"), whole.substr(0, length)) << "the file stays as it was";
    return status;
  };
  const std::string caption = "Error: Quendar is unable to complete the operation.";
  for (const auto& cut : cuts) {
    std::string printed;
    EXPECT_EQ(cutLoad(cut.length, &printed), qxFileError) << cut.what;
    EXPECT_NE(printed.find(caption), std::string::npos) << cut.what << ": " << printed;
    EXPECT_NE(printed.find(cut.message), std::string::npos) << cut.what << ": " << printed;
  }
  // The same lengths as with a window, now without one: the outcome has to be the same, with the
  // message printed instead of shown.
  for (size_t length = 4; length < whole.size(); length += 211) {
    std::string printed;
    EXPECT_EQ(cutLoad(length, &printed), qxFileError) << length;
    EXPECT_NE(printed.find(caption), std::string::npos) << length << ": " << printed;
  }
  // Two bytes cannot be told from any other file's: no loader takes them.
  std::string printed;
  EXPECT_EQ(cutLoad(2, &printed), qxBadFormat);
}

TEST_F(FileEnds, ACompoundFileCutShortFailsWithItsMessage) {
  REQUIRE_OLEFILE();
  std::string records;
  ASSERT_EQ(saveTo(bigPresentation(), 2100, qx_target::kPath, "Whole.QSD", &records), qxOK);
  // The cuts go through the compound file as it lies on disk, not through the stream of records
  // that saveTo() returns, so the container's own structure is damaged as well.
  const std::string whole = read("Whole.QSD");
  engSetCurrentWindow(0);
  UnattendedScope unattended;
  // The first 8 bytes are the signature of a compound file, so every cut can still be recognised
  // as one. Cuts in the last 512 bytes are not tried.
  for (size_t length = 8; length < whole.size() - 512; length += 1163) {
    write("Cut.QSD", whole.substr(0, length));
    testing::internal::CaptureStderr();
    qxPresentation* loaded = nullptr;
    EXPECT_EQ(open("Cut.QSD", &loaded), qxFileError) << length;
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(loaded, nullptr) << length;
    EXPECT_NE(printed.find("Cannot read the file. The file may be corrupt"), std::string::npos) << length << ": " << printed;
    EXPECT_EQ(read("Cut.QSD"), whole.substr(0, length)) << "the file stays as it was";
  }
  // A compound file of another program's streams is still offered to the other loaders.
  bxStorageInfo info{};
  const LONG other = bxOpenStream(path("Other.QSD").c_str(), "Other", STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE, &info);
  ASSERT_NE(other, -1);
  ASSERT_EQ(bxLwrite(other, "KTND", 4), 4);
  bxClose(other, nullptr);
  testing::internal::CaptureStderr();
  qxPresentation* loaded = nullptr;
  EXPECT_EQ(open("Other.QSD", &loaded), qxBadFormat);
  // Being no presentation is not an error to report here: the status says it and nothing is
  // printed.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// The size given to a new box's text survives a save and a load: when the
// whole text was selected in the editor (the caret's own format still the
// new box's 12 points) and when the box was still empty, so that the text
// typed into it after opening takes the size.
// How each slide advances (its advance mode) and whether a left click
// advances the presentation's slides are kept by a save and a load.
TEST_F(RoundTrip, AdvanceModesAndTheClickSwitchSurviveASaveAndALoad) {
  for (const LONG onClick : {1, 0}) {
    SCOPED_TRACE(onClick != 0 ? "slides advance on a click" : "slides do not advance on a click");
    qxPresentation* p = newPresentation();
    // With the slide a new presentation has, these make five, one for each mode below.
    for (int i = 0; i < 4; ++i) add(p, type_code::kSlide);
    // Each mode from 0 to 4 comes once, and none at its own index, so a lost mode or a slide's
    // number stored in its place would show.
    const WORD modes[5] = {3, 0, 4, 1, 2};
    qxPage* slide = p->firstSlide;
    for (const WORD mode : modes) {
      ASSERT_NE(slide, nullptr);
      slide->advanceMode = mode;
      slide = slide->next;
    }
    qxOptionsAttrs options{};
    // The value in laterOptions[0] has its state in laterStates[1]; the two arrays are not indexed
    // alike.
    options.laterStates[1] = 1;
    options.laterOptions[0] = onClick;
    ASSERT_EQ(qxSetPresentationOptions(reinterpret_cast<qxObject*>(p), &options), qxOK);
    ASSERT_EQ(save(p, 1100, "Advance.QSD", settingsOf(p, false)), qxOK);
    qxPresentation* back = load("Advance.QSD");
    ASSERT_NE(back, nullptr);
    slide = back->firstSlide;
    for (const WORD mode : modes) {
      ASSERT_NE(slide, nullptr);
      EXPECT_EQ(slide->advanceMode, mode);
      slide = slide->next;
    }
    // After the five slides the list has to end, so a slide added by the load would be noticed.
    EXPECT_EQ(slide, nullptr);
    qxOptionsAttrs got{};
    got.all = 1;
    ASSERT_EQ(qxGetPresentationOptions(reinterpret_cast<qxObject*>(back), &got), qxOK);
    EXPECT_EQ(+got.laterOptions[0], onClick);
  }
}

// The show's pens set in the options dialog are kept by a save and a load;
// a file whose pen widths say 0 (written before they were kept) opens with
// the widths of a new presentation.
TEST_F(RoundTrip, ThePensSurviveASaveAndALoad) {
  qxPresentation* p = newPresentation();
  qxOptionsAttrs set{};
  for (int i = 0; i < 4; ++i) {
    // Each pen gets a colour and a width that no other has. For i = 2 the packed value is 100 *
    // 65536 + 7 = 6553607, so both halves of the number have to survive.
    set.groupAStates[i] = set.groupBStates[i] = 1;
    set.groupA[i] = static_cast<LONG>(RGB(10 + i, 20 + i, 30 + i));
    set.groupB[i] = {3, (100 << 16) | (5 + i)};
  }
  ASSERT_EQ(qxSetPresentationOptions(reinterpret_cast<qxObject*>(p), &set), qxOK);
  ASSERT_EQ(save(p, 1100, "Pens.QSD", settingsOf(p, false)), qxOK);
  qxPresentation* back = load("Pens.QSD");
  ASSERT_NE(back, nullptr);
  qxOptionsAttrs got{};
  got.all = 1;
  ASSERT_EQ(qxGetPresentationOptions(reinterpret_cast<qxObject*>(back), &got), qxOK);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(+got.groupA[i], static_cast<LONG>(RGB(10 + i, 20 + i, 30 + i))) << i;
    EXPECT_EQ(+got.groupB[i].value, (100 << 16) | (5 + i)) << i;
  }

  qxPresentation* unset = newPresentation();
  // Clears the stored widths directly in the presentation, so the save writes the zeros that the
  // older files hold.
  std::memset(unset->optionBytes, 0, sizeof unset->optionBytes);
  ASSERT_EQ(save(unset, 1100, "Unset.QSD", settingsOf(unset, false)), qxOK);
  qxPresentation* opened = load("Unset.QSD");
  ASSERT_NE(opened, nullptr);
  const BYTE widths[] = {4, 8, 12, 20};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(opened->optionBytes[i], widths[i]) << i;
}

TEST_F(RoundTrip, ATextSizeGivenToANewBoxIsKeptBySaveAndLoad) {
  for (const bool typedFirst : {true, false}) {
    // A small, a common and a very large size. The large one would be lost if the size in
    // sixteenths were kept in a single byte.
    for (const LONG points : {6, 16, 570}) {
      SCOPED_TRACE(testing::Message() << points << (typedFirst ? " pt over typed text" : " pt in an empty box"));
      qxPresentation* p = newPresentation();
      auto* item = reinterpret_cast<qxItem*>(add(p->firstSlide, type_code::kItemClass | item_kind::kText));
      qxObject* text = nullptr;
      ASSERT_EQ(qxGetTextObject(reinterpret_cast<qxObject*>(item), &text), qxOK);
      if (typedFirst) {
        ASSERT_GT(txReplaceSelection(text, "Sized"), 0);
        // Positions count from 1, so 1 to 5 covers the five letters of "Sized".
        const txSelection all{1, 5, 1};
        ASSERT_TRUE(txSetSelection(text, &all));
      }
      // The editor takes sizes in sixteenths of a point, 16 points being 256 and 570 being 9120,
      // while the format read back below counts whole points.
      ASSERT_TRUE(txSetFontSize(text, points * 16));
      ASSERT_EQ(save(p, 1100, "Sized.QSD", settingsOf(p, false)), qxOK);
      qxPresentation* back = load("Sized.QSD");
      ASSERT_NE(back, nullptr);
      const std::vector<qxItem*> items = TextItems(back);
      ASSERT_EQ(items.size(), 1u);
      // An empty box has no characters to carry the size, so the text is typed only after the load
      // and has to take the size that the file kept for the box.
      if (!typedFirst) {
        qxObject* reopened = nullptr;
        ASSERT_EQ(qxGetTextObject(reinterpret_cast<qxObject*>(items[0]), &reopened), qxOK);
        ASSERT_GT(txReplaceSelection(reopened, "Sized"), 0);
      }
      qxTextFormat format{};
      format.all = 1;
      ASSERT_EQ(qxGetTextFormat(reinterpret_cast<qxObject*>(items[0]), &format), qxOK);
      EXPECT_EQ(format.states[qxTfSize], qxStateValid);
      EXPECT_EQ(LONG(format.size), points);
    }
  }
}

// A clip outline given through the geometry record (a picture's matte) is
// saved with the item and read back with the same points, with its Bezier
// mark; an item without one reads none.
TEST_F(RoundTrip, AClipOutlineAndItsBezierMarkSurviveASaveAndALoad) {
  qxPresentation* p = newPresentation();
  auto place = [&](qxObject* item, LONG left) {
    qxGeometryAttrs at{};
    for (int i = 0; i < 4; ++i) at.frameStates[i] = at.boundsStates[i] = qxStateValid;
    // Inches are fixed-point numbers with 16 bits of fraction, so 4 inches is 0x40000. The four
    // values are left, top, width and height: each item is 2 inches wide and 1 high.
    const LONG inch = 0x10000;
    at.frame[0] = at.bounds[0] = {qxUnitInches, left * inch};
    at.frame[1] = at.bounds[1] = {qxUnitInches, inch};
    at.frame[2] = at.bounds[2] = {qxUnitInches, 2 * inch};
    at.frame[3] = at.bounds[3] = {qxUnitInches, inch};
    ASSERT_EQ(qxSetObjectGeometry(item, &at), qxOK);
  };
  qxObject* ellipse = add(p->firstSlide, type_code::kItemClass | qxKindEllipse);
  place(ellipse, 4);
  qxObject* outline = nullptr;
  // The clip outline is taken from an ellipse, whose outline has real points to compare. The
  // ellipse itself gets no clip, and serves below as the item that must read back without one.
  ASSERT_EQ(qxGetLinkedObject(ellipse, type_code::kShapeOutline, &outline), qxOK);
  ASSERT_NE(outline, nullptr);
  const auto* shape = reinterpret_cast<const qxShapeOutline*>(outline);
  const WORD marks[] = {0, qxPathBezier};
  for (const WORD mark : marks) {
    qxObject* item = add(p->firstSlide, type_code::kItemClass | item_kind::kRectangle);
    place(item, 1);
    qxGeometryAttrs clip{};
    // The Bezier mark shares a word with the state, so the two are combined; the plain clip is the
    // same word without the mark.
    clip.pathState = static_cast<WORD>(qxStateValid | mark);
    clip.path = reinterpret_cast<qxShapeOutline*>(outline);
    ASSERT_EQ(qxSetObjectGeometry(item, &clip), qxOK);
  }
  ASSERT_EQ(save(p, 1100, "Clipped.QSD", settingsOf(p, false)), qxOK);
  qxPresentation* back = load("Clipped.QSD");
  ASSERT_NE(back, nullptr);
  auto clipOf = [](qxItem* item) {
    qxGeometryAttrs read{};
    read.pathState = qxStateValid;
    EXPECT_EQ(qxGetObjectGeometry(reinterpret_cast<qxObject*>(item), &read), qxOK);
    return read;
  };
  auto pointsOf = [](const qxShapeOutline* o) {
    std::vector<std::pair<LONG, LONG>> out;
    // A null outline gives an empty list, so a clip lost in the file fails the comparison instead
    // of crashing it.
    for (LONG i = 0; o != nullptr && i < o->count; ++i) out.emplace_back(o->points[i].x, o->points[i].y);
    return out;
  };
  qxItem* plain = FirstItemOfKind(back->firstSlide, qxKindEllipse);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(clipOf(plain).path, nullptr);
  std::vector<qxItem*> clipped;
  for (qxItem* item = back->firstSlide->firstItem; item != nullptr; item = item->next)
    if ((item->type & 0xFF) == item_kind::kRectangle) clipped.push_back(item);
  ASSERT_EQ(clipped.size(), 2u);
  for (size_t i = 0; i < clipped.size(); ++i) {
    SCOPED_TRACE(i);
    const qxGeometryAttrs read = clipOf(clipped[i]);
    // The two rectangles load in the order they were added, so the index finds the mark each was
    // given.
    EXPECT_EQ(read.pathState, qxStateValid | marks[i]);
    EXPECT_EQ(pointsOf(read.path), pointsOf(shape));
  }
}

}  // namespace
