// Pixel formats and rendering contexts over OSMesa. The library is loaded
// on the first context, so that programs without OpenGL never map it.
#include "gdi/dc.h"
#include "user/window.h"

#include <platform/core.h>
#include <platform/gdi.h>
#include <platform/gl.h>
#include "internal/handle_table.h"
#include <platform/user/paint.h>
#include <platform/user/window_pos.h>

#include <GL/osmesa.h>
#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <vector>

namespace {

struct OsMesa {
  OSMesaContext (*create)(GLenum, GLint, GLint, GLint, OSMesaContext) = nullptr;
  void (*destroy)(OSMesaContext) = nullptr;
  GLboolean (*make_current)(OSMesaContext, void*, GLenum, GLsizei, GLsizei) = nullptr;
  void (*pixel_store)(GLint, GLint) = nullptr;
  void (*finish)() = nullptr;
  bool loaded = false;
};

const OsMesa& Library() {
  static const OsMesa library = [] {
    OsMesa l;
    void* module = dlopen("libOSMesa.so.8", RTLD_NOW | RTLD_LOCAL);
    if (!module) return l;
    l.create = reinterpret_cast<decltype(l.create)>(dlsym(module, "OSMesaCreateContextExt"));
    l.destroy = reinterpret_cast<decltype(l.destroy)>(dlsym(module, "OSMesaDestroyContext"));
    l.make_current = reinterpret_cast<decltype(l.make_current)>(dlsym(module, "OSMesaMakeCurrent"));
    l.pixel_store = reinterpret_cast<decltype(l.pixel_store)>(dlsym(module, "OSMesaPixelStore"));
    l.finish = reinterpret_cast<decltype(l.finish)>(dlsym(module, "glFinish"));
    l.loaded = l.create && l.destroy && l.make_current && l.pixel_store && l.finish;
    return l;
  }();
  return library;
}

// The formats on offer, 1-based: double- and single-buffered windows, then
// bitmaps. Every one has 32 colour bits in B, G, R, X order and 32 depth bits.
struct Format {
  DWORD flags;
};
constexpr std::array<Format, 3> kFormats{{
    {PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER | PFD_SWAP_COPY | PFD_GENERIC_FORMAT},
    {PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_GENERIC_FORMAT},
    {PFD_DRAW_TO_BITMAP | PFD_SUPPORT_OPENGL | PFD_SUPPORT_GDI | PFD_GENERIC_FORMAT},
}};
constexpr int kFormatCount = static_cast<int>(kFormats.size());
constexpr BYTE kDepthBits = 32;

PIXELFORMATDESCRIPTOR Describe(int index) {
  PIXELFORMATDESCRIPTOR d{};
  d.nSize = sizeof(PIXELFORMATDESCRIPTOR);
  d.nVersion = 1;
  d.dwFlags = kFormats[index - 1].flags;
  d.iPixelType = PFD_TYPE_RGBA;
  d.cColorBits = 32;
  d.cRedBits = d.cGreenBits = d.cBlueBits = 8;
  d.cRedShift = 16;
  d.cGreenShift = 8;
  d.cBlueShift = 0;
  d.cDepthBits = kDepthBits;
  d.iLayerType = PFD_MAIN_PLANE;
  return d;
}

// A DC's kind as far as OpenGL cares: the window it draws on, or the DIB
// section a memory DC holds.
struct Target {
  HWND window = 0;
  HDC memory = 0;
};

Target TargetOf(HDC hdc) {
  platform::gdi::DeviceContext* dc = platform::gdi::DcOf(hdc);
  if (!dc) return {};
  if (dc->type == OBJ_MEMDC) return {0, hdc};
  if (dc->type == OBJ_DC && dc->window && IsWindow(dc->window)) return {dc->window, 0};
  return {};
}

int* FormatSlot(HDC hdc) {
  const Target t = TargetOf(hdc);
  if (t.memory) return &platform::gdi::DcOf(hdc)->pixel_format;
  if (t.window)
    if (platform::user::Window* w = platform::user::Windows().get(t.window)) return &w->pixel_format;
  return nullptr;
}

struct Context {
  OSMesaContext mesa = nullptr;
  int format = 0;
  // A window context's image, bottom-up rows of the client size, and the
  // window it was last bound to.
  std::vector<uint8_t> buffer;
  int width = 0;
  int height = 0;
  HWND window = 0;

  ~Context() {
    if (mesa) Library().destroy(mesa);
  }
  bool double_buffered() const { return (kFormats[format - 1].flags & PFD_DOUBLEBUFFER) != 0; }
  bool for_window() const { return (kFormats[format - 1].flags & PFD_DRAW_TO_WINDOW) != 0; }
};

platform::HandleTable<Context>& Contexts() {
  static platform::HandleTable<Context> table(platform::HandleKind::GlContext);
  return table;
}

struct Current {
  HGLRC context = 0;
  HDC dc = 0;
};
thread_local Current current;

// The window context's image into the window through the DC, clipped as
// any drawing on it is.
void Present(Context& c, HDC hdc) {
  if (c.buffer.empty()) return;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = c.width;
  info.bmiHeader.biHeight = c.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  SetDIBitsToDevice(hdc, 0, 0, static_cast<DWORD>(c.width), static_cast<DWORD>(c.height), 0, 0, 0,
                    static_cast<UINT>(c.height), c.buffer.data(), &info, DIB_RGB_COLORS);
}

// Unbinds the current context; a single-buffered window context's paint
// ends here, so its image goes to the window.
void ReleaseCurrent() {
  if (!current.context) return;
  if (Context* c = Contexts().get(current.context)) {
    Library().finish();
    if (c->for_window() && !c->double_buffered() && platform::gdi::DcOf(current.dc)) Present(*c, current.dc);
  }
  Library().make_current(nullptr, nullptr, 0, 0, 0);
  current = {};
}

bool BindToMemoryDC(Context& c, HDC hdc) {
  DIBSECTION ds{};
  const HGDIOBJ bitmap = GetCurrentObject(hdc, OBJ_BITMAP);
  if (!bitmap || GetObjectA(bitmap, sizeof ds, &ds) != static_cast<int>(sizeof ds) || !ds.dsBm.bmBits ||
      ds.dsBmih.biBitCount != 32 || ds.dsBmih.biCompression != BI_RGB) {
    SetLastError(ERROR_INVALID_PIXEL_FORMAT);
    return false;
  }
  const int width = ds.dsBm.bmWidth;
  const int height = ds.dsBm.bmHeight;
  if (!Library().make_current(c.mesa, ds.dsBm.bmBits, GL_UNSIGNED_BYTE, width, height)) return false;
  // A DIB with a positive height keeps its bottom row first, as OpenGL does.
  Library().pixel_store(OSMESA_Y_UP, ds.dsBmih.biHeight > 0 ? 1 : 0);
  return true;
}

bool BindToWindowDC(Context& c, HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  const int width = std::max<LONG>(1, client.right - client.left);
  const int height = std::max<LONG>(1, client.bottom - client.top);
  if (width != c.width || height != c.height || c.buffer.empty()) {
    c.buffer.assign(static_cast<size_t>(width) * height * 4, 0);
    c.width = width;
    c.height = height;
  }
  c.window = window;
  if (!Library().make_current(c.mesa, c.buffer.data(), GL_UNSIGNED_BYTE, width, height)) return false;
  Library().pixel_store(OSMESA_Y_UP, 1);
  return true;
}

}  // namespace

extern "C" {

int ChoosePixelFormat(HDC hdc, const PIXELFORMATDESCRIPTOR* request) {
  const Target t = TargetOf(hdc);
  if (!t.window && !t.memory) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  if (!request || request->iPixelType != PFD_TYPE_RGBA) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const DWORD draw = t.window ? PFD_DRAW_TO_WINDOW : PFD_DRAW_TO_BITMAP;
  if ((request->dwFlags & (PFD_DRAW_TO_WINDOW | PFD_DRAW_TO_BITMAP)) & ~draw) {
    SetLastError(ERROR_INVALID_PIXEL_FORMAT);
    return 0;
  }
  const bool any_buffering = (request->dwFlags & PFD_DOUBLEBUFFER_DONTCARE) != 0;
  const bool doubled = (request->dwFlags & PFD_DOUBLEBUFFER) != 0;
  for (int i = 1; i <= kFormatCount; ++i) {
    const DWORD flags = kFormats[i - 1].flags;
    if (!(flags & draw)) continue;
    if (!any_buffering && ((flags & PFD_DOUBLEBUFFER) != 0) != doubled) continue;
    return i;
  }
  SetLastError(ERROR_INVALID_PIXEL_FORMAT);
  return 0;
}

BOOL SetPixelFormat(HDC hdc, int format, const PIXELFORMATDESCRIPTOR*) {
  int* slot = FormatSlot(hdc);
  if (!slot) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  const DWORD draw = TargetOf(hdc).window ? PFD_DRAW_TO_WINDOW : PFD_DRAW_TO_BITMAP;
  if (format < 1 || format > kFormatCount || !(kFormats[format - 1].flags & draw) ||
      (*slot != 0 && *slot != format)) {
    SetLastError(ERROR_INVALID_PIXEL_FORMAT);
    return FALSE;
  }
  *slot = format;
  return TRUE;
}

int GetPixelFormat(HDC hdc) {
  const int* slot = FormatSlot(hdc);
  if (!slot) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  if (!*slot) SetLastError(ERROR_INVALID_PIXEL_FORMAT);
  return *slot;
}

int DescribePixelFormat(HDC hdc, int format, UINT size, LPPIXELFORMATDESCRIPTOR out) {
  if (!platform::gdi::DcOf(hdc)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  if (!out) return kFormatCount;
  if (format < 1 || format > kFormatCount) {
    SetLastError(ERROR_INVALID_PIXEL_FORMAT);
    return 0;
  }
  const PIXELFORMATDESCRIPTOR d = Describe(format);
  std::memcpy(out, &d, std::min<size_t>(size, sizeof d));
  return kFormatCount;
}

HGLRC wglCreateContext(HDC hdc) {
  const int* slot = FormatSlot(hdc);
  if (!slot) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  if (!*slot) {
    SetLastError(ERROR_INVALID_PIXEL_FORMAT);
    return 0;
  }
  if (!Library().loaded) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return 0;
  }
  auto context = std::make_unique<Context>();
  context->format = *slot;
  context->mesa = Library().create(OSMESA_BGRA, kDepthBits, 0, 0, nullptr);
  if (!context->mesa) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
  return Contexts().add(std::move(context));
}

BOOL wglDeleteContext(HGLRC handle) {
  if (!Contexts().get(handle)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (current.context == handle) ReleaseCurrent();
  Contexts().remove(handle);
  return TRUE;
}

BOOL wglMakeCurrent(HDC hdc, HGLRC handle) {
  if (!handle) {
    ReleaseCurrent();
    return TRUE;
  }
  Context* c = Contexts().get(handle);
  if (!c) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  const int* slot = FormatSlot(hdc);
  if (!slot) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (*slot != c->format) {
    SetLastError(ERROR_INVALID_PIXEL_FORMAT);
    return FALSE;
  }
  ReleaseCurrent();
  const Target t = TargetOf(hdc);
  const bool bound = t.memory ? BindToMemoryDC(*c, hdc) : BindToWindowDC(*c, t.window);
  if (!bound) return FALSE;
  current = {handle, hdc};
  return TRUE;
}

HGLRC wglGetCurrentContext() { return current.context; }

HDC wglGetCurrentDC() { return current.dc; }

BOOL SwapBuffers(HDC hdc) {
  const Target t = TargetOf(hdc);
  if (!t.window) {
    SetLastError(t.memory ? ERROR_INVALID_PIXEL_FORMAT : ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // The window's context: the current one when it draws there, else the
  // one that last did.
  Context* found = nullptr;
  HGLRC found_handle = 0;
  Contexts().for_each([&](HANDLE h, Context& c) {
    if (c.window != t.window) return;
    if (!found || h == current.context) {
      found = &c;
      found_handle = h;
    }
  });
  if (!found || !found->double_buffered()) {
    SetLastError(ERROR_INVALID_PIXEL_FORMAT);
    return FALSE;
  }
  if (found_handle == current.context) Library().finish();
  Present(*found, hdc);
  return TRUE;
}

}  // extern "C"
