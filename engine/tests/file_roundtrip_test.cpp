// What a save and a load must give back: item styles through the exported
// calls, outline-imported text items, media read from a file that a save
// moves aside, unchanged pictures as their stored bytes, a slide's
// background sound, and damaged files loaded unattended.
#include <platform/core.h>
#include <platform/memory.h>
#include <qnden50/editing.h>
#include <qnden50/files.h>
#include <qnden50/objects.h>
#include <qnden50/properties.h>
#include <qnden50/text.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "library/media_binding.h"
#include "loader/media_loader.h"
#include "model/model.h"
#include "model/page_sound.h"
#include "model/records.h"
#include "qsd_text.h"
#include "save_fixture.h"
#include "spfileio/spfileio.h"
#include "spsave/save_document.h"

namespace {

class RoundTrip : public SaveFolderTest {
 protected:
  void SetUp() override {
    SaveFolderTest::SetUp();
    spSetSaveClock(FixedSaveTime);
  }
  void TearDown() override {
    for (auto it = owned.rbegin(); it != owned.rend(); ++it) qxDisposeObject(*it);
    spSetSaveClock(nullptr);
    SaveFolderTest::TearDown();
  }
  qxPresentation* newPresentation() {
    qxObject* p = nullptr;
    EXPECT_EQ(qxCreateObject(type_code::kPresentation, &p, nullptr), qxOK);
    owned.push_back(p);
    return reinterpret_cast<qxPresentation*>(p);
  }
  qxObject* add(void* container, DWORD type) {
    qxObject* object = nullptr;
    EXPECT_EQ(qxAddNewObject(static_cast<qxObject*>(container), nullptr, type, &object), qxOK) << std::hex << type;
    return object;
  }
  qxPresentationSettings settingsOf(qxPresentation* p, bool compress, bool backup = false) {
    qxPresentationSettings s{};
    EXPECT_EQ(qxGetPresentationSettings(reinterpret_cast<qxObject*>(p), &s), qxOK);
    s.compress = compress ? 1 : 0;
    s.backup = backup ? 1 : 0;
    s.embedResources = 1;
    s.savePreviews = 0;
    return s;
  }
  LONG save(qxPresentation* p, LONG operation, const std::string& name, const qxPresentationSettings& s) {
    spResetStampSequence();
    CString target(path(name).c_str());
    qxSaveRequest r{};
    r.targetKind = qx_target::kPath;
    r.name = &target;
    r.operation = operation;
    r.container = reinterpret_cast<qxObject*>(p);
    return qxSavePresentation(&r, &s);
  }
  qxPresentation* load(const std::string& name) {
    const std::string file = path(name);
    LPCSTR text = file.c_str();
    qxLoadRequest r{};
    r.sourceKind = qx_source::kPath;
    r.source = &text;
    r.operation = 1;
    r.selector = 3;
    EXPECT_EQ(qxLoadPresentation(&r), qxOK) << name;
    if (r.result != nullptr) owned.push_back(r.result);
    return reinterpret_cast<qxPresentation*>(r.result);
  }
  // A resource of the presentation read from a file of the folder (5001 sound, 5002 picture).
  qxObject* loadResource(qxPresentation* p, const std::string& name, LONG operation) {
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
    const std::string command = "/usr/bin/python3 -c \"import olefile,sys; f=olefile.OleFileIO(sys.argv[1]); "
                                "open(sys.argv[2],'wb').write(f.openstream('Quendar Data').read())\" '" +
                                host(name) + "' '" + host(name + ".stream") + "' 2>&1";
    if (std::system(command.c_str()) != 0) {
      ADD_FAILURE() << "python3-olefile does not read " << name;
      return {};
    }
    return read(name + ".stream");
  }
  std::vector<qxObject*> owned;
};

qxItem* FirstItemOfKind(qxPage* page, BYTE kind) {
  for (qxItem* item = page != nullptr ? page->firstItem : nullptr; item != nullptr; item = item->next)
    if ((item->type & 0xFF) == kind) return item;
  return nullptr;
}

// Every record with the tag in the bytes, as its whole bytes (tag, length, payload).
std::vector<std::string> RecordsTagged(const std::string& bytes, const char* tag) {
  std::vector<std::string> out;
  for (size_t at = bytes.find(tag); at != std::string::npos && at + 8 <= bytes.size(); at = bytes.find(tag, at + 4)) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + at + 4);
    const size_t length = size_t{b[0]} << 24 | size_t{b[1]} << 16 | size_t{b[2]} << 8 | b[3];
    if (at + 8 + length <= bytes.size()) out.push_back(bytes.substr(at, 8 + length));
  }
  return out;
}

// ---- item styles

qxStyleAttrs StyleOf(qxItem* item) {
  qxStyleAttrs a{};
  a.all = 1;
  EXPECT_EQ(qxGetObjectStyle(reinterpret_cast<qxObject*>(item), &a), qxOK);
  return a;
}

struct StyleCase {
  const char* name;
  LONG fillKind;
};

class StyleRoundTrip : public RoundTrip, public testing::WithParamInterface<bool> {
 protected:
  // Sets every stored field of the rectangle's style, with the fill of the case.
  void giveStyle(qxObject* item, LONG fillKind) {
    qxStyleAttrs set{};
    set.fillKindState = set.fillDataState = set.fillColor1State = set.fillColor2State = 1;
    set.lineKindState = set.lineModeState = set.lineColor1State = set.lineColor2State = 1;
    set.lineMeasureStates[0] = set.lineMeasureStates[1] = set.lineMeasureStates[2] = 1;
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
    switch (fillKind) {
      case 3: data = reinterpret_cast<void*>(uintptr_t{4}); break;
      case 4: data = gradient_; break;
      case 5: data = &texture_; break;
      case 6: data = picture_; break;
      default: set.fillDataState = 0; break;
    }
    std::memcpy(&set.fillData, &data, sizeof data);
    ASSERT_EQ(qxSetObjectStyle(item, &set), qxOK) << fillKind;
  }
  void SetUp() override {
    RoundTrip::SetUp();
    // Texture fills are generated by the texture module.
    engRegisterBinder(TRUE);
    engine::InstallMediaModules(nullptr);
    gradient_ = objNewDataPair();
    ASSERT_NE(gradient_, nullptr);
    gradient_->reference = 2;
    gradient_->value = 1;
    gradient_->rect = {100, 200, 900, 800};
    texture_.type = type_code::kPictureExtra;
    texture_.kind = 1;
    texture_.id = 3;
  }
  void TearDown() override {
    objFreeDataPair(gradient_);
    RoundTrip::TearDown();
  }
  qxDataPair* gradient_ = nullptr;
  qxPictureExtra texture_{};
  qxObject* picture_ = nullptr;
};

// The packed block's fill data, read without a misaligned reference.
void* FillDataOf(const qxStyleAttrs& a) {
  void* data = nullptr;
  std::memcpy(&data, &a.fillData, sizeof data);
  return data;
}

void ExpectSameStyle(const qxStyleAttrs& a, const qxStyleAttrs& b, const char* name) {
  EXPECT_EQ(+a.fillKind, +b.fillKind) << name;
  EXPECT_EQ(+a.fillColor1, +b.fillColor1) << name;
  EXPECT_EQ(+a.fillColor2, +b.fillColor2) << name;
  EXPECT_EQ(+a.fillSwitch, +b.fillSwitch) << name;
  EXPECT_EQ(+a.lineKind, +b.lineKind) << name;
  EXPECT_EQ(+a.lineMode, +b.lineMode) << name;
  EXPECT_EQ(+a.lineColor1, +b.lineColor1) << name;
  EXPECT_EQ(+a.lineColor2, +b.lineColor2) << name;
  for (int i = 0; i < 3; ++i) {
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

TEST_P(StyleRoundTrip, EveryFillAndTheLineAndShadowSurviveASaveAndALoad) {
  const bool compress = GetParam();
  write("logo.bmp", Bmp24File(16, 8));
  const StyleCase cases[] = {{"none", 0}, {"solid", 2}, {"mode byte", 3}, {"gradient", 4}, {"texture", 5}, {"picture", 6}};
  for (const StyleCase& c : cases) {
    qxPresentation* p = newPresentation();
    picture_ = loadResource(p, "logo.bmp", 5002);
    ASSERT_NE(picture_, nullptr);
    ASSERT_EQ(qxInsertObject(reinterpret_cast<qxObject*>(p), picture_, nullptr), qxOK);
    qxObject* rectangle = add(p->firstSlide, type_code::kItemClass | item_kind::kRectangle);
    giveStyle(rectangle, c.fillKind);
    const qxStyleAttrs before = StyleOf(reinterpret_cast<qxItem*>(rectangle));
    ASSERT_EQ(+before.fillKind, c.fillKind) << c.name;
    if (c.fillKind == 4) objFreeDataPair(static_cast<qxDataPair*>(FillDataOf(before)));
    const std::string first = std::string(c.name) + "-1.QSD", second = std::string(c.name) + "-2.QSD";
    ASSERT_EQ(save(p, 1100, first, settingsOf(p, compress)), qxOK) << c.name;
    qxPresentation* back = load(first);
    ASSERT_NE(back, nullptr) << c.name;
    qxItem* item = FirstItemOfKind(back->firstSlide, item_kind::kRectangle);
    ASSERT_NE(item, nullptr) << c.name;
    const qxStyleAttrs after = StyleOf(item);
    ExpectSameStyle(before, after, c.name);
    void* data = FillDataOf(after);
    if (c.fillKind == 3) EXPECT_EQ(reinterpret_cast<uintptr_t>(data), uintptr_t{4});
    if (c.fillKind == 4) {
      EXPECT_TRUE(objDataPairsEqual(static_cast<qxDataPair*>(data), gradient_));
      objFreeDataPair(static_cast<qxDataPair*>(data));
    }
    if (c.fillKind == 5) {
      ASSERT_NE(data, nullptr);
      EXPECT_EQ(static_cast<const qxPictureExtra*>(data)->id, 3);
    }
    if (c.fillKind == 6) {
      ASSERT_NE(data, nullptr);
      EXPECT_STREQ(static_cast<qxPicture*>(data)->name, reinterpret_cast<qxPicture*>(picture_)->name);
    }
    ASSERT_EQ(save(back, 1100, second, settingsOf(back, compress)), qxOK) << c.name;
    EXPECT_EQ(read(first), read(second)) << c.name << ": a second save writes the same bytes";
  }
  EXPECT_EQ(shown, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(PlainAndCompressed, StyleRoundTrip, testing::Bool());

TEST_F(RoundTrip, TheFlagWordOfAStoredStyleHoldsTheFill) {
  for (const char* flags : {"SHSW 1", "SHSW 3", "BYSW 1"}) {
    const std::string text = std::string("KTND{LO 0x40000} DCDC{STNM \"Fill\" SLSL{STNM \"One\" ITIT{SHTY 1 "
                                         "reDR 0x10000 0x10000 0x30000 0x30000 ATIT{CLFF 0xFF00 0 0 BYFP 0 ") +
                             flags + "}}}} END";
    const std::vector<uint8_t> bytes = qsd::Assemble(text);
    write("fill.QSD", std::string(bytes.begin(), bytes.end()));
    qxPresentation* p = load("fill.QSD");
    ASSERT_NE(p, nullptr);
    qxItem* item = FirstItemOfKind(p->firstSlide, item_kind::kRectangle);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(+StyleOf(item).fillKind, 2) << flags;
  }
}

}  // namespace
