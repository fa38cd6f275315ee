// Texture properties over a recording texture module: the catalogue, the
// parameters and switches, randomising and the colour tables.
#include <gtest/gtest.h>

#include <platform/modules.h>
#include <qnden50/properties.h>
#include <qndul50/memory.h>

#include <cstring>
#include <vector>

#include "attributes/texture_catalogue.h"
#include "library/media_binding.h"
#include "model/alloc.h"
#include "model/model.h"
#include "startup/colors.h"
#include "tests/fakes.h"
#include "transdib/texture_table.h"

namespace texture_props_test {

struct Param {
  WORD code;
  const char* name;
  BYTE flags;
  BYTE kind;
  double values[5];  // default, minimum, maximum, third, fourth
};

struct Module {
  LONG textures = 1;
  WORD mismatchCode = 0;  // a description that answers another code
  std::vector<Param> params = {{1, "Quarter", 1, 0, {0, 0, 1, 0, 0}},
                               {2, "Second", 1, 0, {1, 0, 1, 0, 0}},
                               {5, "Density", 1, 1, {0.5, 0, 10, 1, 2}},
                               {6, "", 1, 0, {0, 0, 1, 0, 0}},
                               {7, "Seed", 1, 0, {3, 0, 100, 0, 0}},
                               {8, "Fixed", 0, 1, {2.5, 0, 5, 0, 0}}};
  std::vector<texColorEntry> firstTable = {{0, 0, 1}, {0, 0xFF000000, 201}};
  LONG enumerated = 0;
};
Module g;

LONG Count(LPCSTR) { return g.textures; }
LONG Enumerate(LPSTR name, LONG first, LPCSTR) {
  if (first != 0) g.enumerated = 0;
  if (g.enumerated >= g.textures) return 0;
  std::strcpy(name, g.enumerated == 0 ? "Marble" : "Clouds");
  return 7 + g.enumerated++;
}
LONG Select(LONG) { return 1; }
LONG ParamCount() { return static_cast<LONG>(g.params.size()); }
LONG ReadParams(WORD* codes) {
  for (size_t i = 0; i < g.params.size(); ++i) codes[i] = g.params[i].code;
  return 1;
}
LONG Describe(LONG code, BYTE* record) {
  for (const Param& p : g.params) {
    if (p.code != code) continue;
    std::strncpy(reinterpret_cast<char*>(record), p.name, kTexParamNameBytes);
    const WORD answered = code == g.mismatchCode ? 99 : p.code;
    std::memcpy(record + kTexParamCode, &answered, 2);
    record[kTexParamFlags] = p.flags;
    record[kTexParamKind] = p.kind;
    std::memcpy(record + kTexParamValue, p.values, sizeof p.values);
    return 1;
  }
  return 0;
}
LONG Table(LONG id, LONG* count, const texColorEntry** entries, LPSTR) {
  if (id != 250 || g.firstTable.empty()) return 0;
  *count = static_cast<LONG>(g.firstTable.size());
  *entries = g.firstTable.data();
  return 1;
}
LONG Unused() { return 0; }

class Modules : public engine::MediaModules {
 public:
  BOOL textureCalls(std::span<FARPROC, 16> slots) override {
    using namespace texture_slot;
    for (FARPROC& slot : slots) slot = platform::AsFarProc(&Unused);
    slots[kCountTextures] = platform::AsFarProc(&Count);
    slots[kEnumTextures] = platform::AsFarProc(&Enumerate);
    slots[kSelectTexture] = platform::AsFarProc(&Select);
    slots[kGetParam] = platform::AsFarProc(&Describe);
    slots[kParamCount] = platform::AsFarProc(&ParamCount);
    slots[kReadParams] = platform::AsFarProc(&ReadParams);
    slots[kGetColorTable] = platform::AsFarProc(&Table);
    return TRUE;
  }
};

class TexturePropsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g = Module{};
    texFreeCatalogue();
    engRegisterBinder(TRUE);
    engine::InstallMediaModules(&modules_);
    texRandom().seed(1);
    extra_ = static_cast<qxPictureExtra*>(objAlloc(type_code::kPictureExtra));
    ASSERT_NE(extra_, nullptr);
    object_ = reinterpret_cast<qxObject*>(extra_);
    extra_->id = 7;
  }
  void TearDown() override {
    objFreePictureExtra(extra_);
    texFreeCatalogue();
    engine::InstallMediaModules(nullptr);
    engRegisterBinder(FALSE);
    EngineTest::TearDown();
  }
  double Value(WORD code) const {
    for (LONG i = 0; i < extra_->pointCount; ++i) {
      if (extra_->points[i].code == code) return extra_->points[i].x / 65536.0;
    }
    return -1;
  }
  Modules modules_;
  qxObject* object_ = nullptr;
  qxPictureExtra* extra_ = nullptr;
};

TEST_F(TexturePropsTest, GetReportsTheCatalogueEntry) {
  qxTextureProps a{};
  a.all = 1;
  ASSERT_EQ(qxGetObjectProperties(object_, &a), qxOK);
  EXPECT_STREQ(static_cast<LPCSTR>(a.textureName), "Marble");
  EXPECT_EQ(+a.number, 7);
  // Codes 1 and 2 are switches and the unnamed code 6 is not offered.
  ASSERT_EQ(a.parameterNames.GetSize(), 3);
  EXPECT_STREQ(static_cast<LPCSTR>(a.parameterNames[0]), "Density");
  EXPECT_STREQ(static_cast<LPCSTR>(a.parameterNames[2]), "Fixed");
  ASSERT_EQ(a.parameterValues.GetSize(), 3);
  EXPECT_FLOAT_EQ(a.parameterValues[0], 0.5f);
  EXPECT_FLOAT_EQ(a.parameterMaximum[1], 100.0f);
  EXPECT_FLOAT_EQ(a.parameterFourth[0], 2.0f);
  EXPECT_EQ(a.parameterKinds[0], 1);
  EXPECT_EQ(a.parameterStates[2], 1);
  EXPECT_EQ(+a.parametersState, 1);
  EXPECT_EQ(+a.canRandomise, 1);
  EXPECT_EQ(+a.hasSecondTable, 0);
}

TEST_F(TexturePropsTest, CatalogueTablesConvertPositionsAndColours) {
  ASSERT_EQ(texLoadCatalogue(), qxOK);
  const TextureEntry* entry = texCatalogueEntry(7);
  ASSERT_NE(entry, nullptr);
  ASSERT_EQ(entry->tables[0].size(), 2u);
  EXPECT_TRUE(entry->tables[1].empty());
  EXPECT_EQ(entry->tables[0][0].position, 0);
  EXPECT_EQ(entry->tables[0][1].position, 100);
  const qxColor white = entry->tables[0][0].color;
  const qxColor black = entry->tables[0][1].color;
  EXPECT_EQ(white.red + white.green + white.blue, 765);
  EXPECT_EQ(black.red + black.green + black.blue, 0);
}

TEST_F(TexturePropsTest, TextureColoursInvertAndDarken) {
  const qxColor c = clrTextureColor(0x10203040u);
  EXPECT_EQ(c.red, 255 - 0x40 - 0x10);
  EXPECT_EQ(c.blue, 255 - 0x30 - 0x10);
  EXPECT_EQ(c.green, 255 - 0x20 - 0x10);
}

TEST_F(TexturePropsTest, UnusableCataloguesFailAndLoadAgainLater) {
  g.mismatchCode = 5;
  qxTextureProps a{};
  a.all = 1;
  EXPECT_EQ(qxGetObjectProperties(object_, &a), qxOutOfMemory);
  g.mismatchCode = 0;
  g.params = {{6, "", 1, 0, {0, 0, 1, 0, 0}}};  // no named parameter left
  EXPECT_EQ(qxGetObjectProperties(object_, &a), qxOutOfMemory);
  g = Module{};
  EXPECT_EQ(qxGetObjectProperties(object_, &a), qxOK);
  extra_->id = 9;
  EXPECT_EQ(qxGetObjectProperties(object_, &a), qxNothingDone);
}

class NoTextures : public engine::MediaModules {
 public:
  BOOL textureCalls(std::span<FARPROC, 16>) override { return FALSE; }
};

TEST_F(TexturePropsTest, UnboundModuleAnswersOne) {
  NoTextures none;
  engine::InstallMediaModules(&none);
  texFreeCatalogue();
  qxTextureProps a{};
  a.all = 1;
  EXPECT_EQ(qxGetObjectProperties(object_, &a), qxNothingDone);
  engine::InstallMediaModules(nullptr);
}

TEST_F(TexturePropsTest, TheEnginesOwnModuleAnswersFromItsList) {
  engine::InstallMediaModules(nullptr);
  texFreeCatalogue();
  qxTextureProps a{};
  a.all = 1;
  EXPECT_EQ(qxGetObjectProperties(object_, &a), qxOK);
}

TEST_F(TexturePropsTest, SetTakesNameSwitchesAndChosenParameters) {
  qxTextureProps a{};
  a.nameState = a.switch1State = a.switch2State = a.parametersState = 1;
  a.name = "A name longer than thirty characters";
  a.switch1 = 1;
  a.switch2 = 0;
  a.parameterStates.Add(1);
  a.parameterStates.Add(0);
  a.parameterStates.Add(1);
  a.parameterValues.Add(4.5f);
  a.parameterValues.Add(60.0f);
  a.parameterValues.Add(1.25f);
  ASSERT_EQ(qxSetObjectProperties(object_, &a), qxOK);
  EXPECT_STREQ(extra_->secondName, "A name longer than thirty char");
  EXPECT_EQ(extra_->flag, 1);
  EXPECT_EQ(Value(2), 0.0);
  EXPECT_EQ(Value(5), 4.5);
  EXPECT_EQ(Value(7), -1);
  EXPECT_EQ(Value(8), 1.25);
  qxTextureProps got{};
  got.switch1State = got.switch2State = 1;
  ASSERT_EQ(qxGetObjectProperties(object_, &got), qxOK);
  EXPECT_EQ(+got.switch1, 1);
  EXPECT_EQ(+got.switch2, 0);
}

TEST_F(TexturePropsTest, RandomiseNeverTouchesTheSwitches) {
  ASSERT_TRUE(extra_->points == nullptr);
  qxTextureProps a{};
  a.randomise = 1;
  a.switch2State = 1;
  a.switch2 = 1;
  ASSERT_EQ(qxSetObjectProperties(object_, &a), qxOK);
  EXPECT_EQ(Value(1), -1);
  EXPECT_EQ(Value(2), 1.0);
  const double density = Value(5);
  EXPECT_GE(density, 0.0);
  EXPECT_LE(density, 10.0);
  const double seed = Value(7);
  EXPECT_EQ(seed, static_cast<double>(static_cast<LONG>(seed)));  // a whole number
  EXPECT_EQ(Value(8), -1);  // may not be randomised
  // The same seed gives the same values.
  texRandom().seed(1);
  ASSERT_EQ(qxSetObjectProperties(object_, &a), qxOK);
  EXPECT_EQ(Value(5), density);
}

TEST_F(TexturePropsTest, ColourTablesNeedTheirArrays) {
  qxTextureProps empty{};
  empty.parametersState = 1;
  EXPECT_EQ(qxSetObjectProperties(object_, &empty), qxBadArgument);
  qxTextureProps table{};
  table.secondTableState = 1;
  EXPECT_EQ(qxSetObjectProperties(object_, &table), qxBadArgument);
  table.secondTableColors.Add(0x00112233);
  table.secondTableColors.Add(0x00445566);
  table.secondTablePositions.Add(0);
  table.secondTablePositions.Add(50);
  ASSERT_EQ(qxSetObjectProperties(object_, &table), qxOK);
  ASSERT_EQ(extra_->stopCounts[1], 2);
  EXPECT_EQ(extra_->stops[1][1].position, 50);
  EXPECT_EQ(extra_->stops[1][1].color.red, 0x66);
  qxTextureProps got{};
  got.hasSecondTableState = got.secondTableState = 1;
  ASSERT_EQ(qxGetObjectProperties(object_, &got), qxOK);
  EXPECT_EQ(+got.hasSecondTable, 1);
  ASSERT_EQ(got.secondTableColors.GetSize(), 2);
  EXPECT_EQ(got.secondTableColors[0], 0x00112233u);
}

}  // namespace texture_props_test
