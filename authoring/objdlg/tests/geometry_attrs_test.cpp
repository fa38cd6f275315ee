// The geometry record through the engine: a frame written is read back,
// and a fresh record asks for nothing.
#include "objdlg/geometry_attrs.h"

#include <qnden50/properties.h>

#include <gtest/gtest.h>

namespace {

TEST(GeometryAttrs, FreshRecordHoldsZeroInchesAndNoStates) {
  const bxCGeometryAttrs geometry;
  EXPECT_EQ(geometry.all, 0);
  for (const qxMeasure& m : geometry.frame) EXPECT_EQ(m.unit, qxUnitInches);
  for (const qxMeasure& m : geometry.natural) EXPECT_EQ(m.value, 0);
  for (WORD s : geometry.boundsStates) EXPECT_EQ(s, 0);
}

TEST(GeometryAttrs, FrameRoundTripsThroughTheEngine) {
  qxObject* presentation = nullptr;
  ASSERT_EQ(qxCreateObject(qxTypePresentation, &presentation, nullptr), qxOK);
  qxIterator walk{};
  walk.kind = qxWalkSlides;
  qxObject* slide = nullptr;
  ASSERT_EQ(qxGetFirst(presentation, &walk, &slide), qxOK);
  qxObject* item = nullptr;
  ASSERT_EQ(qxAddNewObject(slide, nullptr, qxItemType(qxKindRectangle), &item), qxOK);

  bxCGeometryAttrs set;
  set.MarkFrame();
  set.frame[0] = {qxUnitInches, 65536};
  set.frame[1] = {qxUnitInches, 2 * 65536};
  set.frame[2] = {qxUnitInches, 3 * 65536};
  set.frame[3] = {qxUnitInches, 32768};
  ASSERT_EQ(qxSetObjectGeometry(item, &set), qxOK);

  bxCGeometryAttrs get;
  get.MarkFrame();
  ASSERT_EQ(qxGetObjectGeometry(item, &get), qxOK);
  const LONG expected[4] = {65536, 2 * 65536, 3 * 65536, 32768};
  for (int i = 0; i < 4; ++i) {
    qxMeasure inches{};
    qxConvertMeasure(&get.frame[i], qxUnitInches, 0, &inches);
    EXPECT_EQ(inches.value, expected[i]) << i;
  }
  get.ClearStates();
  for (WORD s : get.frameStates) EXPECT_EQ(s, 0);
  EXPECT_EQ(qxDisposeObject(presentation), qxOK);
}

}  // namespace
