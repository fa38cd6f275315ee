// OpenGL contexts on memory and window DCs: the formats on offer, drawing
// straight into a DIB section in either row order, window buffers shown by
// SwapBuffers or by the end of a single-buffered paint, and the refusals.
#include <platform/gdi.h>
#include <platform/gl.h>
#include <platform/core.h>
#include <platform/user.h>

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstring>

namespace {

PIXELFORMATDESCRIPTOR Request(DWORD flags, BYTE colourBits) {
  PIXELFORMATDESCRIPTOR pfd{};
  pfd.nSize = sizeof pfd;
  pfd.nVersion = 1;
  pfd.dwFlags = flags;
  pfd.iPixelType = PFD_TYPE_RGBA;
  pfd.cColorBits = colourBits;
  pfd.cDepthBits = 32;
  return pfd;
}

// A memory DC holding a 32-bit DIB section; a negative height is top-down.
struct DibTarget {
  HDC dc = 0;
  HBITMAP bitmap = 0;
  HGDIOBJ before = 0;
  uint8_t* bits = nullptr;

  DibTarget(int width, int height, int bitCount = 32) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = static_cast<WORD>(bitCount);
    info.bmiHeader.biCompression = BI_RGB;
    dc = CreateCompatibleDC(0);
    void* p = nullptr;
    bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &p, 0, 0);
    bits = static_cast<uint8_t*>(p);
    before = SelectObject(dc, bitmap);
  }
  ~DibTarget() {
    SelectObject(dc, before);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
};

// A unit square from (x0, y0) to (x1, y1) in clip space, in one flat colour.
void FlatQuad(float x0, float y0, float x1, float y1, float r, float g, float b) {
  glDisable(GL_LIGHTING);
  glColor3f(r, g, b);
  glBegin(GL_QUADS);
  glVertex2f(x0, y0);
  glVertex2f(x1, y0);
  glVertex2f(x1, y1);
  glVertex2f(x0, y1);
  glEnd();
}

HGLRC ContextOn(HDC dc, DWORD flags, BYTE colourBits) {
  const PIXELFORMATDESCRIPTOR pfd = Request(flags, colourBits);
  const int format = ChoosePixelFormat(dc, &pfd);
  if (!format || !SetPixelFormat(dc, format, &pfd)) return 0;
  return wglCreateContext(dc);
}

TEST(WglFormats, EveryFormatIsGenericAndFitsItsKindOfDC) {
  DibTarget dib(4, 4);
  PIXELFORMATDESCRIPTOR d{};
  const int count = DescribePixelFormat(dib.dc, 1, sizeof d, &d);
  ASSERT_GT(count, 0);
  EXPECT_EQ(DescribePixelFormat(dib.dc, 0, 0, nullptr), count);
  for (int i = 1; i <= count; ++i) {
    ASSERT_EQ(DescribePixelFormat(dib.dc, i, sizeof d, &d), count);
    EXPECT_TRUE(d.dwFlags & PFD_GENERIC_FORMAT) << i;
    EXPECT_TRUE(d.dwFlags & PFD_SUPPORT_OPENGL) << i;
    EXPECT_EQ(d.nSize, sizeof d);
    EXPECT_EQ(d.cColorBits, 32);
  }
  EXPECT_EQ(DescribePixelFormat(dib.dc, count + 1, sizeof d, &d), 0);
  EXPECT_EQ(DescribePixelFormat(0x1234, 1, sizeof d, &d), 0);

  const PIXELFORMATDESCRIPTOR bitmap = Request(PFD_DRAW_TO_BITMAP | PFD_SUPPORT_OPENGL, 32);
  const int chosen = ChoosePixelFormat(dib.dc, &bitmap);
  ASSERT_GT(chosen, 0);
  DescribePixelFormat(dib.dc, chosen, sizeof d, &d);
  EXPECT_TRUE(d.dwFlags & PFD_DRAW_TO_BITMAP);
  EXPECT_FALSE(d.dwFlags & PFD_DOUBLEBUFFER);

  // A memory DC cannot take a window format, nor an unknown DC any.
  const PIXELFORMATDESCRIPTOR window = Request(PFD_DOUBLEBUFFER | PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL, 24);
  EXPECT_EQ(ChoosePixelFormat(dib.dc, &window), 0);
  EXPECT_EQ(ChoosePixelFormat(0x1234, &bitmap), 0);
}

TEST(WglFormats, AFormatIsSetOnceAndAContextNeedsOne) {
  DibTarget dib(4, 4);
  EXPECT_EQ(wglCreateContext(dib.dc), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PIXEL_FORMAT));
  const PIXELFORMATDESCRIPTOR bitmap = Request(PFD_DRAW_TO_BITMAP | PFD_SUPPORT_OPENGL, 32);
  const int format = ChoosePixelFormat(dib.dc, &bitmap);
  EXPECT_FALSE(SetPixelFormat(dib.dc, 1, &bitmap));  // a window format
  ASSERT_TRUE(SetPixelFormat(dib.dc, format, &bitmap));
  EXPECT_TRUE(SetPixelFormat(dib.dc, format, &bitmap));
  EXPECT_EQ(GetPixelFormat(dib.dc), format);
  const HGLRC context = wglCreateContext(dib.dc);
  ASSERT_NE(context, 0u);
  EXPECT_TRUE(wglDeleteContext(context));
  // A deleted or made-up context is refused.
  EXPECT_FALSE(wglDeleteContext(context));
  EXPECT_FALSE(wglMakeCurrent(dib.dc, context));
  EXPECT_FALSE(wglMakeCurrent(dib.dc, 1));
  EXPECT_FALSE(SwapBuffers(dib.dc));
}

// Bottom-up and top-down DIBs alike keep OpenGL's lower half at the bottom
// of the picture as GDI sees it.
TEST(WglMemoryDC, DrawsIntoTheSelectedDibSectionInEitherRowOrder) {
  for (int height : {6, -6}) {
    DibTarget dib(8, height);
    const HGLRC context = ContextOn(dib.dc, PFD_DRAW_TO_BITMAP | PFD_SUPPORT_OPENGL, 32);
    ASSERT_NE(context, 0u);
    ASSERT_TRUE(wglMakeCurrent(dib.dc, context));
    EXPECT_EQ(wglGetCurrentContext(), context);
    EXPECT_EQ(wglGetCurrentDC(), dib.dc);
    glClearColor(1, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    FlatQuad(-1, -1, 1, 0, 0, 0, 1);
    glFinish();
    EXPECT_EQ(GetPixel(dib.dc, 3, 0), RGB(255, 0, 0)) << height;
    EXPECT_EQ(GetPixel(dib.dc, 3, 5), RGB(0, 0, 255)) << height;
    // The DIB's own bytes are blue, green, red, pad.
    const uint8_t* red = dib.bits + (height > 0 ? 5 : 0) * 32;
    EXPECT_EQ(red[0], 0);
    EXPECT_EQ(red[1], 0);
    EXPECT_EQ(red[2], 255);
    EXPECT_TRUE(wglMakeCurrent(0, 0));
    EXPECT_EQ(wglGetCurrentContext(), 0u);
    EXPECT_TRUE(wglDeleteContext(context));
  }
}

TEST(WglMemoryDC, ABitmapThatIsNotA32BitDibSectionIsRefused) {
  DibTarget dib(8, 8, 24);
  const HGLRC context = ContextOn(dib.dc, PFD_DRAW_TO_BITMAP | PFD_SUPPORT_OPENGL, 32);
  ASSERT_NE(context, 0u);
  EXPECT_FALSE(wglMakeCurrent(dib.dc, context));
  EXPECT_EQ(wglGetCurrentContext(), 0u);
  wglDeleteContext(context);
}

class WglWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    static const bool registered = [] {
      WNDCLASSA wc{};
      wc.lpfnWndProc = DefWindowProcA;
      wc.lpszClassName = "WglTestWindow";
      wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
      return RegisterClassA(&wc) != 0;
    }();
    ASSERT_TRUE(registered);
    window = CreateWindowExA(0, "WglTestWindow", "", WS_POPUP | WS_VISIBLE, 10, 10, 40, 30, 0, 0, 0, nullptr);
    ASSERT_NE(window, 0u);
    UpdateWindow(window);
  }
  void TearDown() override { DestroyWindow(window); }

  COLORREF At(int x, int y) {
    HDC dc = GetDC(window);
    const COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return c;
  }

  HWND window = 0;
};

TEST_F(WglWindow, SwapBuffersShowsTheBackBufferOfTheClientSize) {
  HDC dc = GetDC(window);
  const HGLRC context = ContextOn(dc, PFD_DOUBLEBUFFER | PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL, 24);
  ASSERT_NE(context, 0u);
  ASSERT_TRUE(wglMakeCurrent(dc, context));
  glClearColor(0, 1, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  FlatQuad(-1, 0, 1, 1, 0, 0, 1);
  glFinish();
  EXPECT_EQ(At(5, 25), RGB(255, 255, 255));  // nothing shows before the swap
  ASSERT_TRUE(SwapBuffers(dc));
  EXPECT_EQ(At(5, 25), RGB(0, 255, 0));
  EXPECT_EQ(At(39, 0), RGB(0, 0, 255));
  EXPECT_TRUE(wglMakeCurrent(dc, 0));
  ReleaseDC(window, dc);

  // The format stays with the window: a new DC of it takes the same context.
  dc = GetDC(window);
  EXPECT_NE(GetPixelFormat(dc), 0);
  ASSERT_TRUE(wglMakeCurrent(dc, context));
  glClearColor(1, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  EXPECT_TRUE(SwapBuffers(dc));
  EXPECT_EQ(At(20, 15), RGB(255, 0, 0));
  wglMakeCurrent(0, 0);
  wglDeleteContext(context);
  ReleaseDC(window, dc);
}

TEST_F(WglWindow, ASingleBufferedPaintShowsWhenTheContextIsReleased) {
  HDC dc = GetDC(window);
  const HGLRC context = ContextOn(dc, PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL, 24);
  ASSERT_NE(context, 0u);
  ASSERT_TRUE(wglMakeCurrent(dc, context));
  glClearColor(0, 0, 1, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  EXPECT_FALSE(SwapBuffers(dc));
  EXPECT_TRUE(wglMakeCurrent(dc, 0));
  EXPECT_EQ(At(20, 15), RGB(0, 0, 255));
  wglDeleteContext(context);
  ReleaseDC(window, dc);
}

}  // namespace
