// Ownership of the style record's fill object under a counting fake engine:
// gradients and textures are copied deeply and disposed exactly once, any
// other object is only referenced.
#include "objdlg/style_attrs.h"
#include "objdlg/style_engine.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Objects the fake engine made and still lives, with dispose and copy counts.
struct FakeEngine {
  static inline std::map<qxObject*, std::unique_ptr<qxObject>> live;
  static inline std::map<qxObject*, int> disposed;
  static inline std::vector<std::unique_ptr<qxObject>> gone;
  static inline int copies = 0;
  static inline bool copyFails = false;
  static inline bool createFails = false;

  static qxObject* Make(DWORD type) {
    auto object = std::make_unique<qxObject>(qxObject{type});
    qxObject* raw = object.get();
    live.emplace(raw, std::move(object));
    return raw;
  }
  static LONG Create(DWORD type, qxObject** out, qxObject*) {
    if (createFails) return qxOutOfMemory;
    *out = Make(type);
    return qxOK;
  }
  // A disposed object is kept until the test ends, so no later object takes
  // its address and every count belongs to one object.
  static LONG Dispose(qxObject* object) {
    ++disposed[object];
    const auto it = live.find(object);
    if (it == live.end()) return qxBadArgument;
    gone.push_back(std::move(it->second));
    live.erase(it);
    return qxOK;
  }
  static LONG Copy(qxObject* object, qxObject** out) {
    ++copies;
    if (copyFails) return qxOutOfMemory;
    *out = Make(object->type);
    return qxOK;
  }
  static LONG GetStyle(qxObject*, qxStyleAttrs* attrs) {
    attrs->fillKindState = 1;
    attrs->fillKind = qxFillColors;
    attrs->fillColor1State = 1;
    attrs->fillColor1 = 0x00123456;
    return qxOK;
  }
  static constexpr bxStyleEngineCalls kCalls{&Create, &Dispose, &Copy, &GetStyle};
};

// The fill object by value: the engine's record is packed, so its pointer
// may not be bound to a reference.
const void* FillOf(const qxStyleAttrs& attrs) { return attrs.fillData; }

class StyleAttrsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FakeEngine::live.clear();
    FakeEngine::disposed.clear();
    FakeEngine::gone.clear();
    FakeEngine::copies = 0;
    FakeEngine::copyFails = FakeEngine::createFails = false;
  }
  void TearDown() override {
    for (const auto& [object, count] : FakeEngine::disposed) EXPECT_EQ(count, 1) << "disposed more than once";
  }
  static void Fill(qxStyleAttrs& attrs, LONG kind, qxObject* object, WORD state = 1) {
    attrs.fillKindState = state;
    attrs.fillKind = kind;
    attrs.fillDataState = 1;
    attrs.fillData = object;
  }
  bxScopedStyleEngine engine{FakeEngine::kCalls};
};

TEST_F(StyleAttrsTest, OwnedFillObjectsAreDisposedOnceWithTheirRecord) {
  struct Case {
    LONG kind;
    DWORD type;
    WORD state;
    bool owned;
  } const cases[] = {
      {qxFillPattern, qxTypeDataPair, 1, true},       {qxFillTexture, qxTypePictureExtra, 1, true},
      {qxFillPattern, qxTypeDataPair, 2, false},      {qxFillTexture, qxTypePictureExtra, 3, false},
      {qxFillPicture, qxTypePicture, 1, false},       {qxFillPattern, qxTypePictureExtra, 1, false},
      {qxFillTexture, qxTypeDataPair, 1, false},
  };
  for (const Case& c : cases) {
    qxObject* object = FakeEngine::Make(c.type);
    {
      bxCStyleAttrs attrs;
      EXPECT_FALSE(attrs.HoldsFillObject());
      Fill(attrs, c.kind, object, c.state);
      EXPECT_EQ(attrs.HoldsFillObject(), c.owned) << c.kind << " " << c.type;
    }
    EXPECT_EQ(FakeEngine::live.count(object), c.owned ? 0u : 1u) << c.kind << " " << c.type;
    if (!c.owned) FakeEngine::Dispose(object);
  }
  EXPECT_TRUE(FakeEngine::live.empty());
}

TEST_F(StyleAttrsTest, CopiesAreDeepOrHoldNothing) {
  for (const LONG kind : {LONG{qxFillPattern}, LONG{qxFillTexture}}) {
    bxCStyleAttrs original;
    Fill(original, kind, FakeEngine::Make(kind == qxFillPattern ? qxTypeDataPair : qxTypePictureExtra));
    {
      bxCStyleAttrs copy(original);
      EXPECT_TRUE(copy.HoldsFillObject());
      EXPECT_NE(FillOf(copy), FillOf(original));
      bxCStyleAttrs assigned;
      assigned = copy;
      EXPECT_NE(FillOf(assigned), FillOf(copy));
      bxCStyleAttrs moved(std::move(assigned));
      EXPECT_EQ(FillOf(assigned), nullptr);
      EXPECT_TRUE(moved.HoldsFillObject());
    }
    EXPECT_EQ(FakeEngine::live.size(), 1u);
    FakeEngine::copyFails = true;
    bxCStyleAttrs failed(original);
    EXPECT_EQ(FillOf(failed), nullptr);
    EXPECT_EQ(failed.fillDataState, 0);
    FakeEngine::copyFails = false;
  }
  EXPECT_TRUE(FakeEngine::live.empty());
}

TEST_F(StyleAttrsTest, MergeSharesAPictureAndCopiesAGradient) {
  qxObject* picture = FakeEngine::Make(qxTypePicture);
  bxCStyleAttrs dst;
  Fill(dst, qxFillPattern, FakeEngine::Make(qxTypeDataPair));
  qxObject* gradient = static_cast<qxObject*>(dst.fillData);
  dst.lineKindState = 1;
  dst.lineKind = 2;

  qxStyleAttrs shared{};
  Fill(shared, qxFillPicture, picture);
  shared.lineColor1State = 1;
  shared.lineColor1 = 0x00FF0000;
  MergeStyleAttrs(&dst, &shared);
  EXPECT_EQ(FakeEngine::disposed[gradient], 1);
  EXPECT_EQ(FillOf(dst), picture);
  EXPECT_EQ(dst.fillKind, qxFillPicture);
  EXPECT_EQ(dst.lineKind, 2);
  EXPECT_EQ(dst.lineColor1, 0x00FF0000u);
  EXPECT_EQ(FakeEngine::copies, 0);

  bxCStyleAttrs source;
  Fill(source, qxFillTexture, FakeEngine::Make(qxTypePictureExtra));
  MergeStyleAttrs(&dst, &source);
  EXPECT_TRUE(dst.HoldsFillObject());
  EXPECT_NE(FillOf(dst), FillOf(source));
  EXPECT_EQ(FakeEngine::copies, 1);
  EXPECT_EQ(FakeEngine::live.count(picture), 1u);
  FakeEngine::Dispose(picture);
}

TEST_F(StyleAttrsTest, AMergedReferenceTheKindWouldOwnIsCopied) {
  // Kind given by the destination, object by the source alone: sharing it
  // would make both dispose it.
  qxObject* gradient = FakeEngine::Make(qxTypeDataPair);
  bxCStyleAttrs dst;
  dst.fillKindState = 1;
  dst.fillKind = qxFillPattern;
  qxStyleAttrs src{};
  src.fillDataState = 1;
  src.fillData = gradient;
  MergeStyleAttrs(&dst, &src);
  EXPECT_TRUE(dst.HoldsFillObject());
  EXPECT_NE(FillOf(dst), gradient);
  FakeEngine::Dispose(gradient);
}

TEST_F(StyleAttrsTest, DefaultsComeFromTheEngineOrTheProgram) {
  bxCStyleAttrs attrs;
  Fill(attrs, qxFillTexture, FakeEngine::Make(qxTypePictureExtra));
  GetDefaultStyleAttrs(&attrs);
  EXPECT_EQ(attrs.fillColor1, 0x00123456u);
  EXPECT_EQ(attrs.all, 1);
  EXPECT_EQ(attrs.lineKindState, 0);
  EXPECT_TRUE(FakeEngine::live.empty());

  FakeEngine::createFails = true;
  GetDefaultStyleAttrs(&attrs);
  EXPECT_EQ(attrs.all, 0);
  EXPECT_EQ(attrs.fillKind, qxFillColors);
  EXPECT_EQ(attrs.fillColor1, 0x00C00000u);
  EXPECT_EQ(attrs.lineMeasures[0].value, 910);
  EXPECT_EQ(attrs.styleMeasures[1].value, (1000 << 16) | 5);
  EXPECT_EQ(attrs.shadowOffsetY.unit, qxUnitScreen);
  EXPECT_EQ(attrs.shadowKindState, 1);
  EXPECT_EQ(attrs.fillDataState, 0);
}

}  // namespace

namespace {

TEST(StyleAttrsEngine, TheEnginesDefaultItemStyleFillsTheRecord) {
  bxCStyleAttrs attrs;
  GetDefaultStyleAttrs(&attrs);
  EXPECT_EQ(attrs.all, 1);
  EXPECT_EQ(attrs.fillKindState, 1);
  EXPECT_EQ(attrs.lineKindState, 1);
  EXPECT_FALSE(attrs.fillDataState == 1 && attrs.fillData && !attrs.HoldsFillObject());
}

}  // namespace
