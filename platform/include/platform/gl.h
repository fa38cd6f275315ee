// OpenGL rendering contexts on the layer's device contexts. A context on a
// memory DC renders straight into the 32-bit DIB section selected into it;
// a context on a window DC renders into a buffer of the client size that
// SwapBuffers (or, single-buffered, releasing the context) copies into the
// window. Every format is a software one and says so with
// PFD_GENERIC_FORMAT. The OpenGL and GLU calls themselves are the host's.
#pragma once

#include <platform/types.h>

typedef HANDLE HGLRC;

struct PIXELFORMATDESCRIPTOR {
  WORD nSize;
  WORD nVersion;
  DWORD dwFlags;
  BYTE iPixelType;
  BYTE cColorBits;
  BYTE cRedBits;
  BYTE cRedShift;
  BYTE cGreenBits;
  BYTE cGreenShift;
  BYTE cBlueBits;
  BYTE cBlueShift;
  BYTE cAlphaBits;
  BYTE cAlphaShift;
  BYTE cAccumBits;
  BYTE cAccumRedBits;
  BYTE cAccumGreenBits;
  BYTE cAccumBlueBits;
  BYTE cAccumAlphaBits;
  BYTE cDepthBits;
  BYTE cStencilBits;
  BYTE cAuxBuffers;
  BYTE iLayerType;
  BYTE bReserved;
  DWORD dwLayerMask;
  DWORD dwVisibleMask;
  DWORD dwDamageMask;
};
typedef PIXELFORMATDESCRIPTOR* LPPIXELFORMATDESCRIPTOR;

#define PFD_DOUBLEBUFFER 0x00000001
#define PFD_STEREO 0x00000002
#define PFD_DRAW_TO_WINDOW 0x00000004
#define PFD_DRAW_TO_BITMAP 0x00000008
#define PFD_SUPPORT_GDI 0x00000010
#define PFD_SUPPORT_OPENGL 0x00000020
#define PFD_GENERIC_FORMAT 0x00000040
#define PFD_NEED_PALETTE 0x00000080
#define PFD_SWAP_COPY 0x00000400
#define PFD_GENERIC_ACCELERATED 0x00001000
#define PFD_DOUBLEBUFFER_DONTCARE 0x40000000

#define PFD_TYPE_RGBA 0
#define PFD_TYPE_COLORINDEX 1
#define PFD_MAIN_PLANE 0

#define ERROR_INVALID_PIXEL_FORMAT 2000L

extern "C" {

// The 1-based index of the format nearest to the request that the DC can
// take (window formats for window DCs, bitmap formats for memory DCs); 0
// when none fits or the DC is not valid.
PLATFORM_API int ChoosePixelFormat(HDC hdc, const PIXELFORMATDESCRIPTOR* request);
// Sets the format once: for a window DC it belongs to the window, for a
// memory DC to the DC. Setting a different one later fails.
PLATFORM_API BOOL SetPixelFormat(HDC hdc, int format, const PIXELFORMATDESCRIPTOR* request);
PLATFORM_API int GetPixelFormat(HDC hdc);
// Fills out (when given and size allows) with the format's description;
// answers the number of formats, 0 for a bad DC or index.
PLATFORM_API int DescribePixelFormat(HDC hdc, int format, UINT size, LPPIXELFORMATDESCRIPTOR out);
PLATFORM_API BOOL SwapBuffers(HDC hdc);

PLATFORM_API HGLRC wglCreateContext(HDC hdc);
PLATFORM_API BOOL wglDeleteContext(HGLRC context);
// Binds the context to the DC's target; a null context releases the current
// one (dc may then be anything).
PLATFORM_API BOOL wglMakeCurrent(HDC hdc, HGLRC context);
PLATFORM_API HGLRC wglGetCurrentContext();
PLATFORM_API HDC wglGetCurrentDC();

}  // extern "C"
