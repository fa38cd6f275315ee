// Memory DCs that own or borrow what they select, and buffers sized to a
// target's clip box.
#include "canvas.h"

#include <qndul50/offscreen.h>

#include <memory>

namespace {

using uidrawtest::Canvas;
using Rows = std::vector<std::string>;

// The bitmap is made against the screen's DC, because one made against a fresh memory DC would
// match that DC's monochrome bitmap. The caller owns the returned wrapper and the handle attached
// to it.
std::unique_ptr<CBitmap> NewBitmap(int width, int height) {
  auto bitmap = std::make_unique<CBitmap>();
  const HDC screen = GetDC(0);
  bitmap->Attach(CreateCompatibleBitmap(screen, width, height));
  ReleaseDC(0, screen);
  return bitmap;
}

// GetObjectType gives 0 for a handle that no longer names a GDI object, so the tests keep raw
// handles and ask after the wrappers are gone.
bool Alive(HGDIOBJ object) { return GetObjectType(object) != 0; }

TEST(MemDC, SizedDcOwnsItsBitmapUntilGivenUp) {
  HGDIOBJ kept = 0;
  HGDIOBJ dropped = 0;
  // Declared outside the block so that the object taken from the second DC outlives that DC.
  std::unique_ptr<CGdiObject> taken;
  {
    bxCMemDC dc(nullptr, 16, 8);
    BITMAP info{};
    ASSERT_TRUE(dc.GetSelectedObject(FALSE)->GetObject(sizeof info, &info));
    EXPECT_EQ(info.bmWidth, 16);
    EXPECT_EQ(info.bmHeight, 8);
    dropped = dc.GetSelectedObject(FALSE)->m_hObject;
    EXPECT_EQ(GetCurrentObject(dc.m_hDC, OBJ_BITMAP), dropped);

    bxCMemDC other(nullptr, 4, 4);
    // TRUE makes the DC give up the object, so the caller must delete it; with FALSE, as above,
    // the DC stays the owner.
    taken.reset(other.GetSelectedObject(TRUE));
    kept = taken->m_hObject;
  }
  EXPECT_FALSE(Alive(dropped));
  EXPECT_TRUE(Alive(kept));
}

// Two owned selections, then a null one: the second owned object is
// deleted with the first, and the DC's own bitmap is back.
TEST(MemDC, SelectingNullRestoresTheFirstReplacedObject) {
  auto borrowed = NewBitmap(3, 3);
  bxCMemDC dc(nullptr, borrowed.get());
  EXPECT_EQ(GetCurrentObject(dc.m_hDC, OBJ_BITMAP), borrowed->m_hObject);

  auto first = NewBitmap(5, 5);
  const HGDIOBJ firstHandle = first->m_hObject;
  // release() goes with TRUE: the DC now deletes the object, and a unique_ptr still holding it
  // would delete it twice.
  EXPECT_TRUE(dc.SelectObject(first.release(), TRUE));
  auto second = NewBitmap(6, 6);
  const HGDIOBJ secondHandle = second->m_hObject;
  EXPECT_TRUE(dc.SelectObject(second.release(), TRUE));
  EXPECT_FALSE(Alive(firstHandle));
  EXPECT_TRUE(Alive(secondHandle));

  // The null selection answers FALSE although it does its work: it drops the owned object and puts
  // the first replaced one back.
  EXPECT_FALSE(dc.SelectObject(nullptr, FALSE));
  EXPECT_FALSE(Alive(secondHandle));
  EXPECT_TRUE(Alive(borrowed->m_hObject));
  BITMAP original{};
  ASSERT_NE(GetObjectA(GetCurrentObject(dc.m_hDC, OBJ_BITMAP), sizeof original, &original), 0);
  EXPECT_EQ(original.bmWidth, 1) << "the DC's own one-pixel bitmap";
  EXPECT_EQ(dc.GetSelectedObject(FALSE), nullptr);
}

TEST(MemDC, ABorrowedObjectOutlivesTheDc) {
  auto borrowed = NewBitmap(3, 3);
  {
    bxCMemDC dc(nullptr, borrowed.get());
    dc.FillSolidRect(0, 0, 3, 3, RGB(9, 8, 7));
  }
  ASSERT_TRUE(Alive(borrowed->m_hObject));
  CDC reader;
  reader.CreateCompatibleDC(nullptr);
  // A bitmap can be selected into only one DC at a time, so this succeeds only if the destroyed DC
  // deselected it.
  const HGDIOBJ old = ::SelectObject(reader.m_hDC, borrowed->m_hObject);
  ASSERT_NE(old, HGDIOBJ{0}) << "the DC let go of the bitmap";
  EXPECT_EQ(reader.GetPixel(1, 1), RGB(9, 8, 7));
  ::SelectObject(reader.m_hDC, old);
}

class BufferDC : public testing::Test {
 protected:
  Canvas target_{40, 30, RGB(255, 255, 255)};
};

TEST_F(BufferDC, CoversTheClipBoxInTargetCoordinates) {
  target_.dc()->IntersectClipRect(10, 5, 30, 25);
  bxCBufferDC buffer(target_.dc());
  ASSERT_TRUE(buffer.IsValid());
  // The clip box runs from 10 to 30 and from 5 to 25, so the bitmap needs just 20 by 20 pixels,
  // not the target's 40 by 30.
  EXPECT_EQ(buffer.GetBufferRect(), CRect(10, 5, 30, 25));
  BITMAP info{};
  ASSERT_NE(GetObjectA(GetCurrentObject(buffer.m_hDC, OBJ_BITMAP), sizeof info, &info), 0);
  EXPECT_EQ(info.bmWidth, 20);
  EXPECT_EQ(info.bmHeight, 20);

  // Drawing uses the target's coordinates: (10, 5) is the buffer's top left corner.
  buffer.FillSolidRect(10, 5, 20, 20, RGB(0, 0, 255));
  buffer.FillSolidRect(12, 7, 2, 2, RGB(255, 0, 0));
  EXPECT_EQ(target_.at(12, 7), RGB(255, 255, 255)) << "nothing reaches the target before CopyTo";
  ASSERT_TRUE(buffer.CopyTo(target_.dc()));
  target_.dc()->SelectClipRgn(nullptr);
  EXPECT_EQ(target_.at(12, 7), RGB(255, 0, 0));
  EXPECT_EQ(target_.at(13, 8), RGB(255, 0, 0));
  EXPECT_EQ(target_.at(10, 5), RGB(0, 0, 255));
  // Right and bottom edges are exclusive: (29, 24) is the last pixel copied and x = 30 is already
  // outside.
  EXPECT_EQ(target_.at(29, 24), RGB(0, 0, 255));
  EXPECT_EQ(target_.at(9, 5), RGB(255, 255, 255));
  EXPECT_EQ(target_.at(30, 24), RGB(255, 255, 255));
}

TEST_F(BufferDC, CopyFromTakesTheSameRectangleOfTheSource) {
  target_.dc()->FillSolidRect(10, 5, 1, 1, RGB(0, 200, 0));
  target_.dc()->IntersectClipRect(10, 5, 20, 15);
  bxCBufferDC buffer(target_.dc());
  ASSERT_TRUE(buffer.IsValid());
  ASSERT_TRUE(buffer.CopyFrom(target_.dc()));
  EXPECT_EQ(buffer.GetPixel(10, 5), RGB(0, 200, 0));
  EXPECT_EQ(buffer.GetPixel(11, 5), RGB(255, 255, 255));
}

TEST_F(BufferDC, AnEmptyClipBoxGivesAnInvalidBuffer) {
  // Equal edges make a clip box of no width and no height.
  target_.dc()->IntersectClipRect(5, 5, 5, 5);
  bxCBufferDC buffer(target_.dc());
  EXPECT_FALSE(buffer.IsValid());
  EXPECT_FALSE(buffer.CopyTo(target_.dc()));
  EXPECT_FALSE(buffer.CopyFrom(target_.dc()));
}

}  // namespace
