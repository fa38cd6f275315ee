// CDC: drawing through the members paints what the flat calls paint;
// selection hands back the previous object of its class.
#include <platform/afx/dc.h>
#include <platform/afx/user_exception.h>
#include <platform/afx/wnd.h>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Most of the drawing is checked by painting twice: a table case runs once through CDC members and
// once through the flat GDI calls, on two equal white bitmaps, and the pixel bytes must match
// exactly. Both runs borrow pens, brushes, font and source picture from one Tools object, so a
// difference can only come from the calls. The remaining tests use a single canvas or window and
// check what the members return: previous objects, clip results, mapped coordinates, text sizes
// and handle ownership. Objects selected into a DC have to be taken out before they are destroyed.
constexpr int kSize = 40;

// A memory DC over a 32-bit bitmap, cleared to white.
class Canvas {
 public:
  Canvas() {
    EXPECT_TRUE(dc.CreateCompatibleDC(nullptr));
    EXPECT_TRUE(bitmap.CreateBitmap(kSize, kSize, 1, 32, nullptr));
    // The previous bitmap is kept for the destructor. Members die in reverse order, so the bitmap
    // goes while the DC still exists, and GDI does not delete a bitmap that is still selected.
    old = dc.SelectObject(&bitmap);
    // A bitmap created without initial bits has undefined contents, so the white fill is what
    // makes two canvases comparable.
    dc.PatBlt(0, 0, kSize, kSize, WHITENESS);
  }
  ~Canvas() { dc.SelectObject(old); }

  // Copies the raw bits, 40 * 40 * 4 = 6400 bytes. Rows of 32-bit pixels need no padding, so equal
  // vectors mean equal pictures.
  std::vector<BYTE> Pixels() {
    std::vector<BYTE> bytes(kSize * kSize * 4);
    EXPECT_EQ(bitmap.GetBitmapBits(static_cast<DWORD>(bytes.size()), bytes.data()), bytes.size());
    return bytes;
  }

  CDC dc;
  CBitmap bitmap;
  CBitmap* old = nullptr;
};

// Pens, brushes, a font and a source picture both sides draw with.
struct Tools {
  Tools() {
    pen.CreatePen(PS_SOLID, 3, RGB(200, 10, 10));
    brush.CreateSolidBrush(RGB(10, 150, 20));
    hatch.CreateHatchBrush(HS_DIAGCROSS, RGB(0, 0, 255));
    font.CreateFont(-14, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    source.dc.FillSolidRect(5, 5, 20, 10, RGB(1, 2, 3));
    // One odd pixel at the origin, apart from the filled block, makes a blit that starts at the
    // wrong source offset visible.
    source.dc.SetPixel(0, 0, RGB(255, 0, 255));
  }
  CPen pen;
  CBrush brush;
  CBrush hatch;
  CFont font;
  Canvas source;
};

// One picture expressed in two ways. Both functions must make the same calls in the same order;
// they may leave objects selected, because the test saves and restores the DC around them.
struct DrawCase {
  const char* name;
  std::function<void(CDC&, Tools&)> wrapped;
  std::function<void(HDC, Tools&)> flat;
};

// Polygon uses all four points and closes the shape; Polyline takes the first three and leaves it
// open.
const POINT kPoints[] = {{2, 2}, {30, 5}, {20, 35}, {4, 20}};

const DrawCase kDrawCases[] = {
    {"lines",
     [](CDC& dc, Tools& t) {
       dc.SelectObject(&t.pen);
       dc.MoveTo(1, 1);
       dc.LineTo(35, 20);
       dc.LineTo(CPoint(5, 38));
     },
     [](HDC dc, Tools& t) {
       SelectObject(dc, t.pen.m_hObject);
       MoveToEx(dc, 1, 1, nullptr);
       LineTo(dc, 35, 20);
       LineTo(dc, 5, 38);
     }},
    {"rectangle and ellipse",
     [](CDC& dc, Tools& t) {
       dc.SelectObject(&t.pen);
       dc.SelectObject(&t.brush);
       dc.Rectangle(2, 2, 20, 15);
       dc.Ellipse(CRect(10, 10, 38, 30));
     },
     [](HDC dc, Tools& t) {
       SelectObject(dc, t.pen.m_hObject);
       SelectObject(dc, t.brush.m_hObject);
       Rectangle(dc, 2, 2, 20, 15);
       Ellipse(dc, 10, 10, 38, 30);
     }},
    {"polygon and polyline",
     [](CDC& dc, Tools& t) {
       dc.SelectObject(&t.hatch);
       // No pen has been selected yet, so the outline comes from the DC's default black pen; the
       // wide pen is used only for the polyline.
       dc.Polygon(kPoints, 4);
       dc.SelectObject(&t.pen);
       dc.Polyline(kPoints, 3);
     },
     [](HDC dc, Tools& t) {
       SelectObject(dc, t.hatch.m_hObject);
       Polygon(dc, kPoints, 4);
       SelectObject(dc, t.pen.m_hObject);
       Polyline(dc, kPoints, 3);
     }},
    {"brush rectangles",
     [](CDC& dc, Tools& t) {
       CRect r(3, 3, 30, 25);
       dc.FillRect(r, &t.brush);
       dc.FrameRect(CRect(0, 0, 10, 10), &t.hatch);
       // Overlaps the filled rectangle from (15,15) to (30,25), so the inversion acts on brush
       // colour there and on white elsewhere. It has to come after the fill.
       dc.InvertRect(CRect(15, 15, 35, 35));
     },
     [](HDC dc, Tools& t) {
       RECT r{3, 3, 30, 25}, f{0, 0, 10, 10}, i{15, 15, 35, 35};
       FillRect(dc, &r, t.brush.m_hObject);
       FrameRect(dc, &f, t.hatch.m_hObject);
       InvertRect(dc, &i);
     }},
    {"solid fill",
     [](CDC& dc, Tools&) { dc.FillSolidRect(4, 6, 20, 9, RGB(9, 99, 199)); },
     [](HDC dc, Tools&) {
       // The member takes a width and height, the flat rectangle its far edges: 4 + 20 = 24 and 6
       // + 9 = 15.
       RECT r{4, 6, 24, 15};
       SetBkColor(dc, RGB(9, 99, 199));
       // With ETO_OPAQUE and no characters the call just fills the rectangle with the background
       // colour, and no brush is involved.
       ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
     }},
    {"blits",
     [](CDC& dc, Tools& t) {
       dc.SelectObject(&t.hatch);
       dc.PatBlt(0, 20, 40, 20, PATCOPY);
       dc.BitBlt(2, 2, 30, 20, &t.source.dc, 0, 0, SRCCOPY);
       // SRCINVERT combines the source with what is already there, here the hatch and the last two
       // rows of the first blit, so the three steps cannot be reordered.
       dc.StretchBlt(20, 20, 20, 20, &t.source.dc, 0, 0, 30, 15, SRCINVERT);
     },
     [](HDC dc, Tools& t) {
       SelectObject(dc, t.hatch.m_hObject);
       PatBlt(dc, 0, 20, 40, 20, PATCOPY);
       BitBlt(dc, 2, 2, 30, 20, t.source.dc.m_hDC, 0, 0, SRCCOPY);
       StretchBlt(dc, 20, 20, 20, 20, t.source.dc.m_hDC, 0, 0, 30, 15, SRCINVERT);
     }},
    {"text",
     [](CDC& dc, Tools& t) {
       dc.SelectObject(&t.font);
       dc.SetTextColor(RGB(0, 0, 128));
       dc.SetBkMode(TRANSPARENT);
       dc.TextOut(1, 1, CString("Ag"));
       CRect r(0, 18, 40, 40);
       dc.DrawText(CString("Mid"), r, DT_CENTER | DT_SINGLELINE);
       // ETO_OPAQUE fills the rectangle even though the background mode is transparent.
       dc.ExtTextOut(20, 1, ETO_OPAQUE, CRect(20, 1, 30, 10), CString("x"), nullptr);
     },
     [](HDC dc, Tools& t) {
       SelectObject(dc, t.font.m_hObject);
       SetTextColor(dc, RGB(0, 0, 128));
       SetBkMode(dc, TRANSPARENT);
       TextOutA(dc, 1, 1, "Ag", 2);
       RECT r{0, 18, 40, 40}, o{20, 1, 30, 10};
       DrawTextA(dc, "Mid", 3, &r, DT_CENTER | DT_SINGLELINE);
       ExtTextOutA(dc, 20, 1, ETO_OPAQUE, &o, "x", 1, nullptr);
     }},
    {"edges and frames",
     [](CDC& dc, Tools&) {
       CRect e(1, 1, 20, 20), f(20, 2, 36, 18);
       dc.DrawEdge(e, EDGE_SUNKEN, BF_RECT);
       dc.DrawFrameControl(f, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED);
       dc.DrawFocusRect(CRect(2, 22, 38, 38));
     },
     [](HDC dc, Tools&) {
       RECT e{1, 1, 20, 20}, f{20, 2, 36, 18}, r{2, 22, 38, 38};
       DrawEdge(dc, &e, EDGE_SUNKEN, BF_RECT);
       DrawFrameControl(dc, &f, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED);
       DrawFocusRect(dc, &r);
     }},
    {"mapping and clipping",
     [](CDC& dc, Tools& t) {
       // Logical (0,0) now falls on pixel (5,5). The clip therefore covers pixels 5 to 24, with a
       // hole at pixels 10 to 14, and the oversized fill below shows only inside that shape.
       dc.SetWindowOrg(-5, -5);
       dc.IntersectClipRect(0, 0, 20, 20);
       dc.ExcludeClipRect(5, 5, 10, 10);
       dc.FillRect(CRect(-5, -5, 40, 40), &t.brush);
     },
     [](HDC dc, Tools& t) {
       RECT r{-5, -5, 40, 40};
       SetWindowOrgEx(dc, -5, -5, nullptr);
       IntersectClipRect(dc, 0, 0, 20, 20);
       ExcludeClipRect(dc, 5, 5, 10, 10);
       FillRect(dc, &r, t.brush.m_hObject);
     }},
};

class CDCDrawTest : public testing::TestWithParam<DrawCase> {};

TEST_P(CDCDrawTest, MembersPaintLikeTheFlatCalls) {
  const DrawCase& c = GetParam();
  Tools tools;
  Canvas wrapped;
  Canvas flat;
  // Saved after the canvas bitmap was selected, so restoring drops the case's pens, brushes,
  // origin and clip but keeps the bitmap in the DC.
  int savedWrapped = wrapped.dc.SaveDC();
  int savedFlat = SaveDC(flat.dc.m_hDC);
  c.wrapped(wrapped.dc, tools);
  c.flat(flat.dc.m_hDC, tools);
  wrapped.dc.RestoreDC(savedWrapped);
  RestoreDC(flat.dc.m_hDC, savedFlat);
  std::vector<BYTE> a = wrapped.Pixels();
  std::vector<BYTE> b = flat.Pixels();
  EXPECT_EQ(a, b) << c.name;
  // Something was drawn: the picture is not plain white.
  EXPECT_NE(a, std::vector<BYTE>(a.size(), 0xFF)) << c.name;
}

// The generated test names end in the index of the table entry, which is why the assertions print
// the case name.
INSTANTIATE_TEST_SUITE_P(Table, CDCDrawTest, testing::ValuesIn(kDrawCases));

TEST(CDCTest, Draw3dRectLinesInsideTheRectangle) {
  Canvas canvas;
  const COLORREF light = RGB(255, 0, 0), dark = RGB(0, 0, 255), white = RGB(255, 255, 255);
  // The rectangle is 10 wide and 6 high, so its last column is 11 and its last row 8. The light
  // lines stop one pixel early, leaving corners (11,3) and (2,8) to the dark colour.
  canvas.dc.Draw3dRect(CRect(2, 3, 12, 9), light, dark);
  struct Probe {
    int x, y;
    COLORREF color;
  };
  const Probe probes[] = {
      {2, 3, light},  {10, 3, light}, {2, 7, light},   // top and left, short of the far corners
      {11, 3, dark},  {11, 8, dark},  {2, 8, dark},    // right and bottom, whole length
      {5, 5, white},  {12, 3, white}, {2, 9, white},   // inside and outside untouched
  };
  for (const Probe& p : probes) EXPECT_EQ(canvas.dc.GetPixel(p.x, p.y), p.color) << p.x << "," << p.y;
}

TEST(CDCTest, SelectObjectReturnsThePreviousObjectOfItsClass) {
  Canvas canvas;
  CPen red, blue;
  red.CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  blue.CreatePen(PS_SOLID, 1, RGB(0, 0, 255));
  // No object in this test is attached to the default pen, so the DC has to supply a wrapper for
  // it, and that wrapper must have the class CPen.
  CPen* stock = canvas.dc.SelectObject(&red);
  ASSERT_NE(stock, nullptr);
  EXPECT_TRUE(stock->IsKindOf(RUNTIME_CLASS(CPen)));
  EXPECT_EQ(stock->m_hObject, GetStockObject(BLACK_PEN));
  EXPECT_EQ(canvas.dc.SelectObject(&blue), &red);  // the attached object itself
  EXPECT_EQ(canvas.dc.GetCurrentPen(), &blue);
  // Takes both pens out of the DC. They are declared after the canvas and so are destroyed while
  // its DC still exists.
  EXPECT_EQ(canvas.dc.SelectObject(stock), &blue);

  CBrush brush(RGB(1, 2, 3));
  CBrush* oldBrush = canvas.dc.SelectObject(&brush);
  ASSERT_NE(oldBrush, nullptr);
  EXPECT_EQ(oldBrush->m_hObject, GetStockObject(WHITE_BRUSH));
  // The kind of a stock object is known only at run time, so the result has the base type.
  // Selecting it also frees the brush for destruction.
  CGdiObject* previous = canvas.dc.SelectStockObject(NULL_BRUSH);
  EXPECT_EQ(previous, &brush);

  CFont font;
  // The size is in tenths of a point, so 100 asks for 10 points; the DC supplies the resolution
  // for the conversion.
  font.CreatePointFont(100, "Arial", &canvas.dc);
  CFont* oldFont = canvas.dc.SelectObject(&font);
  ASSERT_NE(oldFont, nullptr);
  EXPECT_TRUE(oldFont->IsKindOf(RUNTIME_CLASS(CFont)));
  canvas.dc.SelectObject(oldFont);

  EXPECT_EQ(canvas.dc.GetCurrentBitmap(), &canvas.bitmap);
  // A null object selects nothing.
  EXPECT_EQ(canvas.dc.SelectObject(static_cast<CPen*>(nullptr)), nullptr);
  // Still the pen put back earlier, which shows that the null call left the selection alone.
  EXPECT_EQ(canvas.dc.GetCurrentPen()->m_hObject, GetStockObject(BLACK_PEN));
}

TEST(CDCTest, SelectingARegionClips) {
  Canvas canvas;
  CRgn region;
  ASSERT_TRUE(region.CreateRectRgn(5, 5, 15, 15));
  // For a region the result is the kind of clip region, not a previous object as with pens and
  // brushes.
  EXPECT_EQ(canvas.dc.SelectObject(&region), SIMPLEREGION);
  CRect box;
  EXPECT_EQ(canvas.dc.GetClipBox(box), SIMPLEREGION);
  EXPECT_EQ(box, CRect(5, 5, 15, 15));
  canvas.dc.FillSolidRect(0, 0, kSize, kSize, RGB(0, 0, 0));
  // The clip must go before the probes below, because GetPixel gives no colour for a point outside
  // the clip region.
  EXPECT_EQ(canvas.dc.SelectClipRgn(nullptr), SIMPLEREGION);
  canvas.dc.GetClipBox(box);
  EXPECT_EQ(box, CRect(0, 0, kSize, kSize));
  EXPECT_EQ(canvas.dc.GetPixel(4, 4), RGB(255, 255, 255));
  EXPECT_EQ(canvas.dc.GetPixel(5, 5), RGB(0, 0, 0));
  // Right and bottom edges are exclusive: the region ends at 15, so column 14 is the last one
  // painted and column 15 stays white.
  EXPECT_EQ(canvas.dc.GetPixel(15, 14), RGB(255, 255, 255));
}

TEST(CDCTest, CoordinatesAndAttributes) {
  Canvas canvas;
  CDC& dc = canvas.dc;
  // Extents only take effect in a scalable mapping mode; under MM_TEXT the two calls below would
  // be ignored.
  EXPECT_EQ(dc.SetMapMode(MM_ANISOTROPIC), MM_TEXT);
  dc.SetWindowExt(100, 100);
  dc.SetViewportExt(50, 25);
  EXPECT_EQ(dc.GetWindowExt(), CSize(100, 100));
  CPoint p(40, 40);
  dc.LPtoDP(&p);
  // Scaled by viewport over window extent: 40 * 50 / 100 = 20 across and 40 * 25 / 100 = 10 down.
  EXPECT_EQ(p, CPoint(20, 10));
  dc.DPtoLP(&p);
  EXPECT_EQ(p, CPoint(40, 40));
  CSize s(10, 10);
  dc.LPtoDP(&s);
  // Across, 10 * 0.5 = 5; down, 10 * 0.25 = 2.5, which is rounded to 3 and not cut to 2.
  EXPECT_EQ(s, CSize(5, 3));
  EXPECT_EQ(dc.SetROP2(R2_XORPEN), R2_COPYPEN);
  EXPECT_EQ(dc.GetROP2(), R2_XORPEN);
  EXPECT_EQ(dc.SetBkMode(TRANSPARENT), OPAQUE);
  dc.SetTextColor(RGB(1, 2, 3));
  EXPECT_EQ(dc.GetTextColor(), RGB(1, 2, 3));
  EXPECT_EQ(dc.MoveTo(3, 4), CPoint(0, 0));
  EXPECT_EQ(dc.GetCurrentPosition(), CPoint(3, 4));
}

TEST(CDCTest, TextMeasures) {
  Canvas canvas;
  CFont font;
  ASSERT_TRUE(font.CreateFont(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial"));
  canvas.dc.SelectObject(&font);
  CSize wrapped = canvas.dc.GetTextExtent(CString("Hello"));
  SIZE flat{};
  GetTextExtentPoint32A(canvas.dc.m_hDC, "Hello", 5, &flat);
  EXPECT_EQ(wrapped, flat);
  EXPECT_GT(wrapped.cx, 0);
  TEXTMETRIC metrics{};
  ASSERT_TRUE(canvas.dc.GetTextMetrics(&metrics));
  // A line's extent is the full cell height of the font, ascent plus descent, and so equals
  // tmHeight whatever letters are measured.
  EXPECT_EQ(metrics.tmHeight, wrapped.cy);
  CString face;
  EXPECT_GT(canvas.dc.GetTextFace(face), 0);
  EXPECT_FALSE(face.IsEmpty());
  // The font is destroyed before the canvas, so it must leave the DC first.
  canvas.dc.SelectStockObject(SYSTEM_FONT);
}

TEST(CDCTest, OwnsItsDcUnlessDetached) {
  HDC hdc = 0;
  {
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    hdc = dc.m_hDC;
    EXPECT_EQ(CDC::FromHandle(hdc), &dc);
    CDC other;
    EXPECT_FALSE(other.Attach(GetStockObject(BLACK_PEN)));  // not a DC
  }
  // SaveDC returns 0 on failure, which makes it a probe for whether a handle is still a live DC.
  EXPECT_EQ(SaveDC(hdc), 0);  // deleted with its object

  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
  // Detach hands the DC to the caller: the object forgets the handle, and the test has to delete
  // it itself.
  hdc = dc.Detach();
  EXPECT_EQ(dc.m_hDC, 0u);
  EXPECT_NE(SaveDC(hdc), 0);
  EXPECT_TRUE(DeleteDC(hdc));
}

TEST(CDCTest, WindowDcs) {
  EXPECT_THROW(CPaintDC(nullptr), CResourceException);
  WNDCLASSA wc{};
  wc.lpfnWndProc = &DefWindowProcA;
  wc.lpszClassName = "AfxDcTestWindow";
  RegisterClassA(&wc);
  // The window must be visible, since drawing on a hidden window is clipped away and the pixel
  // could not be read back.
  HWND hwnd = CreateWindowExA(0, "AfxDcTestWindow", "dc", WS_POPUP | WS_VISIBLE, 0, 0, 60, 40, 0, 0, 0, nullptr);
  ASSERT_NE(hwnd, 0u);
  CWnd* wnd = CWnd::FromHandle(hwnd);
  {
    // The inner scope releases the DC before the window is destroyed.
    CClientDC client(wnd);
    EXPECT_NE(client.m_hDC, 0u);
    client.FillSolidRect(0, 0, 5, 5, RGB(7, 8, 9));
    EXPECT_EQ(client.GetPixel(1, 1), RGB(7, 8, 9));
  }
  {
    CWindowDC window(wnd);
    EXPECT_NE(window.m_hDC, 0u);
  }
  DestroyWindow(hwnd);
}

}  // namespace
