// Drawing objects: ownership of handles, the handle maps, and temporary
// wrappers freed when the loop goes idle.
#include <platform/afx/dc.h>
#include <platform/afx/gdi_objects.h>
#include <platform/afx/temp_maps.h>
#include <platform/afx/user_exception.h>
#include <platform/core.h>
#include <platform/user/metrics.h>

#include <gtest/gtest.h>

namespace {

TEST(CGdiObjectTest, DeletesItsHandleUnlessDetached) {
  HGDIOBJ handle = 0;
  {
    CPen pen(PS_SOLID, 1, RGB(1, 2, 3));
    handle = pen.m_hObject;
    EXPECT_EQ(GetObjectType(handle), static_cast<DWORD>(OBJ_PEN));
  }
  // A type of zero means the handle no longer names an object: the pen's destructor deleted it.
  EXPECT_EQ(GetObjectType(handle), 0u);

  CBrush brush(RGB(4, 5, 6));
  // Detach passes ownership to the caller. The emptied wrapper has nothing to delete, so the
  // handle must be freed explicitly below.
  handle = brush.Detach();
  EXPECT_EQ(brush.m_hObject, 0u);
  EXPECT_FALSE(brush.DeleteObject());
  EXPECT_EQ(GetObjectType(handle), static_cast<DWORD>(OBJ_BRUSH));
  EXPECT_TRUE(DeleteObject(handle));
}

TEST(CGdiObjectTest, AttachRefusesWhatItCannotOwn) {
  CPen pen;
  EXPECT_FALSE(pen.Attach(0));
  EXPECT_FALSE(pen.Attach(0x7777));  // not a drawing object
  HPEN handle = CreatePen(PS_SOLID, 1, 0);
  EXPECT_TRUE(pen.Attach(handle));
  // The refusal leaves the pen's own handle attached and mapped, as the lookup at the end of the
  // test shows.
  EXPECT_FALSE(pen.Attach(GetStockObject(BLACK_PEN)));  // already holds one
  HDC hdc = CreateCompatibleDC(0);
  CGdiObject notADrawingObject;
  EXPECT_FALSE(notADrawingObject.Attach(hdc));
  // A refused handle still belongs to the caller, who has to free it.
  DeleteDC(hdc);
  EXPECT_EQ(CPen::FromHandle(handle), &pen);
}

TEST(CGdiObjectTest, SharedHandlesAttachToSeveralObjects) {
  // Controls wrap the same system brush each; none of them deletes it.
  HBRUSH system = GetSysColorBrush(COLOR_BTNFACE);
  {
    CBrush first, second;
    EXPECT_TRUE(first.Attach(system));
    EXPECT_TRUE(second.Attach(system));
    // The map gives one object per handle, and the latest attach wins.
    EXPECT_EQ(CBrush::FromHandle(system), &second);
    second.Detach();
    first.Detach();
  }
  EXPECT_EQ(GetObjectType(system), static_cast<DWORD>(OBJ_BRUSH));
}

TEST(CGdiObjectTest, FromHandleWrapsInTheClassOfTheKind) {
  struct Case {
    HGDIOBJ handle;
    const CRuntimeClass* kind;
  };
  // This region is owned by a live object, so looking up its handle finds that object itself and
  // not a temporary.
  CRgn region;
  region.CreateRectRgn(0, 0, 1, 1);
  HGDIOBJ bitmap = CreateBitmap(1, 1, 1, 1, nullptr);
  const Case cases[] = {
      {GetStockObject(BLACK_PEN), RUNTIME_CLASS(CPen)},
      {GetStockObject(GRAY_BRUSH), RUNTIME_CLASS(CBrush)},
      {GetStockObject(ANSI_VAR_FONT), RUNTIME_CLASS(CFont)},
      {GetStockObject(DEFAULT_PALETTE), RUNTIME_CLASS(CPalette)},
      {bitmap, RUNTIME_CLASS(CBitmap)},
      {region.m_hObject, RUNTIME_CLASS(CRgn)},
  };
  for (const Case& c : cases) {
    CGdiObject* object = CGdiObject::FromHandle(c.handle);
    ASSERT_NE(object, nullptr) << c.kind->m_lpszClassName;
    EXPECT_EQ(object->GetRuntimeClass(), c.kind);
    EXPECT_EQ(object->m_hObject, c.handle);
    EXPECT_EQ(CGdiObject::FromHandle(c.handle), object);  // one wrapper per handle
  }
  // A typed FromHandle of another kind's handle gives nothing.
  EXPECT_EQ(CPen::FromHandle(GetStockObject(GRAY_BRUSH)), nullptr);
  EXPECT_EQ(CGdiObject::FromHandle(0), nullptr);
  // Drops the temporaries before the bitmap goes, so that no wrapper stays mapped to a handle
  // value the system may hand out again.
  AfxDeleteTempMaps();
  DeleteObject(bitmap);
}

TEST(CGdiObjectTest, TemporariesAreDroppedAtIdleAndLeaveTheirHandles) {
  HPEN handle = CreatePen(PS_DASH, 1, RGB(9, 9, 9));
  CPen* temporary = CPen::FromHandle(handle);
  ASSERT_NE(temporary, nullptr);
  HDC hdc = CreateCompatibleDC(0);
  CDC* dc = CDC::FromHandle(hdc);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(dc->m_hDC, hdc);

  // Both temporary and dc dangle from here on; the handles are what may still be used.
  AfxDeleteTempMaps();
  // The handles outlive their wrappers.
  EXPECT_EQ(GetObjectType(handle), static_cast<DWORD>(OBJ_PEN));
  EXPECT_NE(SaveDC(hdc), 0);
  // An object attached now is found instead of a new temporary.
  CPen owner;
  // The owners take over the pen and the DC, so their destructors free the handles at the end of
  // the test.
  ASSERT_TRUE(owner.Attach(handle));
  EXPECT_EQ(CPen::FromHandle(handle), &owner);
  CDC dcOwner;
  ASSERT_TRUE(dcOwner.Attach(hdc));
  EXPECT_EQ(CDC::FromHandle(hdc), &dcOwner);
}

TEST(CGdiObjectTest, ConstructorsThrowWhenNothingCanBeMade) {
  // The cast picks the constructor that takes a bitmap. Constructors report failure by throwing,
  // while the Create functions return FALSE and leave the handle zero.
  EXPECT_THROW(CBrush(static_cast<CBitmap*>(nullptr)), CResourceException);
  CBitmap bitmap;
  EXPECT_FALSE(bitmap.CreateBitmap(-1, 1, 1, 1, nullptr));
  EXPECT_EQ(bitmap.m_hObject, 0u);
}

TEST(CGdiObjectTest, DescribesItsObject) {
  CPen pen(PS_DOT, 1, RGB(10, 20, 30));
  LOGPEN logPen{};
  EXPECT_EQ(pen.GetLogPen(&logPen), static_cast<int>(sizeof(LOGPEN)));
  EXPECT_EQ(logPen.lopnStyle, static_cast<UINT>(PS_DOT));
  EXPECT_EQ(logPen.lopnColor, RGB(10, 20, 30));

  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateBitmap(7, 5, 1, 32, nullptr));
  BITMAP info{};
  EXPECT_TRUE(bitmap.GetBitmap(&info));
  EXPECT_EQ(info.bmWidth, 7);
  EXPECT_EQ(info.bmHeight, 5);

  CFont font;
  LOGFONT wanted{};
  // A negative height asks for a character height; a positive one would mean the cell height.
  wanted.lfHeight = -11;
  lstrcpynA(wanted.lfFaceName, "Arial", LF_FACESIZE);
  ASSERT_TRUE(font.CreateFontIndirect(&wanted));
  LOGFONT got{};
  EXPECT_TRUE(font.GetLogFont(&got));
  EXPECT_EQ(got.lfHeight, -11);

  CBrush sys;
  ASSERT_TRUE(sys.CreateSysColorBrush(COLOR_BTNFACE));
  LOGBRUSH logBrush{};
  EXPECT_TRUE(sys.GetLogBrush(&logBrush));
  EXPECT_EQ(logBrush.lbColor, GetSysColor(COLOR_BTNFACE));
  sys.Detach();  // the system's brush
}

TEST(CGdiObjectTest, PointFontHeightFollowsTheDc) {
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
  CFont font;
  ASSERT_TRUE(font.CreatePointFont(120, "Arial", &dc));
  LOGFONT got{};
  font.GetLogFont(&got);
  // 12 points at the DC's vertical resolution, as a character height.
  EXPECT_EQ(got.lfHeight, -MulDiv(dc.GetDeviceCaps(LOGPIXELSY), 120, 720));
  EXPECT_STREQ(got.lfFaceName, "Arial");
}

TEST(CPaletteTest, Entries) {
  // LOGPALETTE declares room for a single entry, so this struct repeats its layout with three and
  // is cast below.
  struct {
    WORD version;
    WORD count;
    PALETTEENTRY entries[3];
  } logPalette{0x300, 3, {{255, 0, 0, 0}, {0, 255, 0, 0}, {0, 0, 255, 0}}};
  CPalette palette;
  ASSERT_TRUE(palette.CreatePalette(reinterpret_cast<const LOGPALETTE*>(&logPalette)));
  EXPECT_EQ(palette.GetEntryCount(), 3);
  // The nearest entry to this colour is the pure green at index 1.
  EXPECT_EQ(palette.GetNearestPaletteIndex(RGB(0, 250, 10)), 1u);
  EXPECT_TRUE(palette.ResizePalette(5));
  EXPECT_EQ(palette.GetEntryCount(), 5);
}

TEST(CRgnTest, CombineAndTest) {
  CRgn a, b, both;
  ASSERT_TRUE(a.CreateRectRgn(0, 0, 10, 10));
  ASSERT_TRUE(b.CreateRectRgnIndirect(CRect(5, 5, 20, 20)));
  // CombineRgn needs a destination that already exists, so an empty region is made first; the same
  // holds for the copy below.
  ASSERT_TRUE(both.CreateRectRgn(0, 0, 0, 0));
  // The squares overlap from 5 to 10 both ways. That is one rectangle, hence SIMPLEREGION.
  EXPECT_EQ(both.CombineRgn(&a, &b, RGN_AND), SIMPLEREGION);
  CRect box;
  both.GetRgnBox(box);
  EXPECT_EQ(box, CRect(5, 5, 10, 10));
  EXPECT_TRUE(both.PtInRegion(CPoint(5, 5)));
  // The right and bottom edges lie outside a region, so (10, 10) is not in it.
  EXPECT_FALSE(both.PtInRegion(10, 10));
  // The union of two offset squares is not a rectangle, hence COMPLEXREGION. It replaces the
  // intersection held before.
  EXPECT_EQ(both.CombineRgn(&a, &b, RGN_OR), COMPLEXREGION);
  CRgn copy;
  copy.CreateRectRgn(0, 0, 0, 0);
  copy.CopyRgn(&both);
  EXPECT_TRUE(copy.EqualRgn(&both));
  // EqualRgn compares position as well as shape, so a shift of one pixel is enough to make them
  // differ.
  copy.OffsetRgn(CPoint(1, 0));
  EXPECT_FALSE(copy.EqualRgn(&both));
}

}  // namespace
