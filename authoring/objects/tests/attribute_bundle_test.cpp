// An object's attributes copied to another through the bundle, the blocks
// chosen by its flags, and the first failure ending a read or a write.
#include "objects/attribute_bundle.h"

#include "engine_fixture.h"

#include <qnden50/files.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class AttributeBundleTest : public EngineFixture {
 protected:
  qxObject* sourceItem() {
    qxObject* item = addItem(qxKindRectangle);
    qxNameAttrs name{};
    name.nameState = qxStateValid;
    name.name = "Source";
    EXPECT_EQ(qxSetObjectName(item, &name), qxOK);
    qxTimingAttrs timing{};
    timing.entryStartState = timing.entryEndState = timing.exitStartState = timing.exitEndState = qxStateValid;
    timing.entryStart = 1000;
    timing.entryEnd = 2000;
    timing.exitStart = 8000;
    timing.exitEnd = 9000;
    EXPECT_EQ(qxSetObjectTiming(item, &timing), qxOK);
    qxStyleAttrs fill{};
    fill.fillKindState = fill.fillColor1State = qxStateValid;
    fill.fillKind = qxFillColors;
    fill.fillColor1 = RGB(0, 128, 128);
    EXPECT_EQ(qxSetObjectStyle(item, &fill), qxOK);
    return item;
  }
  static qxStyleAttrs styleOf(qxObject* item) {
    qxStyleAttrs style{};
    style.all = 1;
    EXPECT_EQ(qxGetObjectStyle(item, &style), qxOK);
    return style;
  }
};

TEST_F(AttributeBundleTest, EveryBlockCopiesToAnotherItem) {
  qxObject* source = sourceItem();
  bxCObjectAttributes bundle;
  ASSERT_EQ(ReadObjectAttributes(source, bundle, bxAttrAll), qxOK);
  EXPECT_EQ(bundle.flags, bxAttrAll);
  EXPECT_EQ(bundle.points.hasPath, 0);

  qxObject* target = addItem(qxKindEllipse);
  ASSERT_EQ(WriteObjectAttributes(target, bundle, nullptr), qxOK);
  EXPECT_EQ(nameOf(target), "Source");
  qxTimingAttrs timing{};
  timing.all = 1;
  ASSERT_EQ(qxGetObjectTiming(target, &timing), qxOK);
  EXPECT_EQ(timing.entryStart, 1000);
  EXPECT_EQ(timing.exitEnd, 9000);
  EXPECT_EQ(styleOf(target).fillKind, qxFillColors);
  EXPECT_EQ(styleOf(target).fillColor1, RGB(0, 128, 128));
}

TEST_F(AttributeBundleTest, OnlyTheFlaggedBlocksAreReadAndWritten) {
  qxObject* source = sourceItem();
  bxCObjectAttributes bundle;
  ASSERT_EQ(ReadObjectAttributes(source, bundle, bxAttrTiming), qxOK);
  EXPECT_EQ(bundle.timing.exitEnd, 9000);
  EXPECT_TRUE(bundle.name.name.IsEmpty());
  EXPECT_EQ(bundle.style.fillKindState, qxStateUnset);

  qxObject* target = addItem(qxKindEllipse);
  const std::string before = nameOf(target);
  ASSERT_EQ(WriteObjectAttributes(target, bundle, nullptr), qxOK);
  EXPECT_EQ(nameOf(target), before);
  EXPECT_NE(styleOf(target).fillColor1, RGB(0, 128, 128));

  // Reading again empties what the first read brought.
  ASSERT_EQ(ReadObjectAttributes(source, bundle, bxAttrName), qxOK);
  EXPECT_EQ(bundle.timing.exitEnd, 0);
  EXPECT_STREQ(bundle.name.name, "Source");
}

TEST_F(AttributeBundleTest, TheFirstFailureEndsAReadOrAWrite) {
  bxCObjectAttributes bundle;
  EXPECT_NE(ReadObjectAttributes(presentation, bundle, bxAttrStyle | bxAttrTiming), qxOK);
  EXPECT_EQ(bundle.style.fillKindState, qxStateUnset);
  EXPECT_EQ(bundle.timing.all, 0) << "the timing after the failing style is not read";

  ASSERT_EQ(ReadObjectAttributes(sourceItem(), bundle, bxAttrPoints | bxAttrName), qxOK);
  qxObject* loose = nullptr;
  ASSERT_EQ(qxCreateObject(qxItemType(qxKindRectangle), &loose, nullptr), qxOK);
  detached.push_back(loose);
  EXPECT_EQ(WriteObjectAttributes(loose, bundle, nullptr), qxNothingDone) << "points need the item's page";
}

}  // namespace

namespace {

// A style read gives the reader its own copy of a texture; the bundle frees
// it with its blocks (LeakSanitizer), and the item keeps its own.
class AttributeBundleFills : public EngineFixture {};

TEST_F(AttributeBundleFills, ATexturedItemsStyleIsFreedWithTheBundle) {
  const char* data = std::getenv("QND_TEST_DATA");
  ASSERT_NE(data, nullptr);
  std::string path = "C:" + (std::filesystem::path(data) / "../../../objdlg/tests/data/textured.QSD").lexically_normal().string();
  std::replace(path.begin(), path.end(), '/', '\\');
  LPCSTR name = path.c_str();
  qxLoadRequest load{};
  load.sourceKind = qx_source::kPath;
  load.source = &name;
  load.operation = qx_operation::kAny;
  load.selector = qx_selector::kNoTarget;
  ASSERT_EQ(qxLoadPresentation(&load), qxOK);
  qxIterator slides{};
  slides.kind = qxWalkSlides;
  qxObject* slide = nullptr;
  ASSERT_EQ(qxGetFirst(load.result, &slides, &slide), qxOK);
  qxIterator items{};
  items.kind = qxWalkAllItems;
  qxObject* item = nullptr;
  ASSERT_EQ(qxGetFirst(slide, &items, &item), qxOK);
  for (int read = 0; read < 2; ++read) {
    bxCObjectAttributes bundle;
    ASSERT_EQ(ReadObjectAttributes(item, bundle, bxAttrStyle), qxOK);
    EXPECT_EQ(bundle.style.fillKind, qxFillTexture);
    // The record is packed: its pointer is read into a local before comparing.
    const void* fill = bundle.style.fillData;
    ASSERT_NE(fill, nullptr);
    bundle.Clear();
    fill = bundle.style.fillData;
    EXPECT_EQ(fill, nullptr);
    ASSERT_EQ(ReadObjectAttributes(item, bundle, bxAttrStyle), qxOK);
  }
  EXPECT_EQ(qxDisposeObject(load.result), qxOK);
}

}  // namespace
