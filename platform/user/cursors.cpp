// Cursor and icon handles: the standard shapes by id, module resources by
// name, each holding its decoded picture; SetCursor and ShowCursor keep the
// state the backend draws from; DrawIcon and DrawIconEx draw the pictures.
#include "internal/handle_table.h"
#include "user/images/icon_image.h"
#include "user/images/standard_images.h"
#include "user/input_state.h"

#include <platform/core.h>
#include <platform/gdi.h>
#include <platform/resources.h>
#include <platform/user/cursors.h>
#include <platform/user/metrics.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace {

// Keeps one table of cursors and one of icons, whose entries share an immutable decoded picture,
// and serves the load, copy, draw and destroy calls from them. Load fills a table either with
// standard shapes, cached by id, or with pictures from a module's resources. Copy and Destroy work
// on whichever table the exported function passes, while drawing and GetIconInfo reach the picture
// through ImageOf. The current cursor and the show count live in the shared input state. Entries
// marked shared stay in their table even when a destroy call names them.
struct Shape {
  HMODULE module = 0;
  std::string name;
  WORD id = 0;
  bool shared = false;  // standard shapes are never destroyed
  bool cursor = false;
  std::shared_ptr<const platform::user::IconImage> image;  // copies share it
};

// An empty optional becomes a null pointer, so a shape can exist without a picture; ImageOf then
// answers null for it.
std::shared_ptr<const platform::user::IconImage> Shared(std::optional<platform::user::IconImage> image) {
  if (!image) return nullptr;
  return std::make_shared<const platform::user::IconImage>(std::move(*image));
}

// The pictures hold drawing objects: the drawing-object table is made
// first, so that it outlives these tables at exit.
platform::HandleTable<Shape> MakeTable(platform::HandleKind kind) {
  GetStockObject(WHITE_BRUSH);
  return platform::HandleTable<Shape>(kind);
}

platform::HandleTable<Shape>& Cursors() {
  static platform::HandleTable<Shape> table = MakeTable(platform::HandleKind::Cursor);
  return table;
}

platform::HandleTable<Shape>& Icons() {
  static platform::HandleTable<Shape> table = MakeTable(platform::HandleKind::Icon);
  return table;
}

HANDLE Load(platform::HandleTable<Shape>& table, std::map<WORD, HANDLE>& standard, HINSTANCE module, LPCSTR name,
            WORD first, WORD last, LPCSTR group_type) {
  // This compares pointer values, not text, so the caller must pass RT_GROUP_CURSOR itself.
  const bool cursor = group_type == RT_GROUP_CURSOR;
  static std::mutex mutex;
  // One mutex serves cursor and icon loads alike. It covers the caller's map of standard handles
  // and the check-then-add on the table.
  std::lock_guard lock(mutex);
  if (!module) {
    // A string name gives id 0, which lies below first and fails the range test. For cursors 32512
    // passes and 32700 does not.
    const WORD id = IS_INTRESOURCE(name) ? static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name)) : 0;
    if (id < first || id > last) {
      SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
      return 0;
    }
    // A reference into the map: the handle added below is stored through it, so later loads of the
    // same id return the same handle.
    HANDLE& h = standard[id];
    if (!table.contains(h))
      h = table.add(std::make_unique<Shape>(Shape{0, {}, id, true, cursor, Shared(platform::user::StandardIconImage(id, cursor))}));
    return h;
  }
  if (!FindResourceA(module, name, group_type)) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return 0;
  }
  auto image = Shared(platform::user::LoadIconImage(module, name, cursor, 0, 0));
  if (!image) return 0;
  auto shape = std::make_unique<Shape>();
  shape->module = module;
  shape->cursor = cursor;
  shape->image = std::move(image);
  if (IS_INTRESOURCE(name))
    shape->id = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name));
  else
    shape->name = name;
  // Destroy keeps handles loaded from a module too; only those made by Copy can be removed.
  shape->shared = true;
  return table.add(std::move(shape));
}

HANDLE Copy(platform::HandleTable<Shape>& table, HANDLE h) {
  Shape* s = table.get(h);
  if (!s) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  // The copy gets its own handle but points at the same picture, which lives until the last holder
  // is gone.
  auto copy = std::make_unique<Shape>(*s);
  copy->shared = false;
  return table.add(std::move(copy));
}

BOOL Destroy(platform::HandleTable<Shape>& table, HANDLE h) {
  Shape* s = table.get(h);
  if (!s) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // A shared shape stays in the table, yet the call still reports success.
  if (!s->shared) table.remove(h);
  return TRUE;
}

// The picture behind an icon or cursor handle.
const platform::user::IconImage* ImageOf(HICON icon) {
  // Both tables are searched, so the drawing calls accept a cursor handle as well as an icon.
  const Shape* shape = Icons().get(icon);
  if (!shape) shape = Cursors().get(icon);
  return shape && shape->image ? shape->image.get() : nullptr;
}

// A copy of a device bitmap, for the caller to own.
HBITMAP CopyBitmap(HBITMAP source) {
  BITMAP info{};
  if (!source || !GetObjectA(source, sizeof info, &info)) return 0;
  HBITMAP copy = CreateBitmap(info.bmWidth, info.bmHeight, info.bmPlanes, info.bmBitsPixel, nullptr);
  HDC from = CreateCompatibleDC(0), to = CreateCompatibleDC(0);
  HGDIOBJ old_from = SelectObject(from, source), old_to = SelectObject(to, copy);
  BitBlt(to, 0, 0, info.bmWidth, info.bmHeight, from, 0, 0, SRCCOPY);
  // Both bitmaps leave their contexts before these are deleted, so the caller can select or delete
  // the copy freely.
  SelectObject(from, old_from);
  SelectObject(to, old_to);
  DeleteDC(from);
  DeleteDC(to);
  return copy;
}

}  // namespace

extern "C" {

BOOL DrawIconEx(HDC hdc, int x, int y, HICON icon, int width, int height, UINT, HBRUSH background, UINT flags) {
  const platform::user::IconImage* image = ImageOf(icon);
  if (!image) {
    SetLastError(ERROR_INVALID_CURSOR_HANDLE);
    return FALSE;
  }
  if (background) {
    // A zero size means the picture's own: x 10, width 0 and a 32 pixel wide picture fill from 10
    // up to 42.
    const RECT r{x, y, x + (width ? width : image->width()), y + (height ? height : image->height())};
    FillRect(hdc, &r, background);
  }
  return platform::user::DrawIconImage(hdc, x, y, *image, width, height, flags ? flags : DI_NORMAL);
}

BOOL DrawIcon(HDC hdc, int x, int y, HICON icon) { return DrawIconEx(hdc, x, y, icon, 0, 0, 0, 0, DI_NORMAL); }

BOOL GetIconInfo(HICON icon, PICONINFO info) {
  const platform::user::IconImage* image = ImageOf(icon);
  if (!image || !info) {
    SetLastError(ERROR_INVALID_CURSOR_HANDLE);
    return FALSE;
  }
  const bool is_icon = Icons().contains(icon);
  // An icon has no hot spot of its own here and reports its centre, 16, 16 for a 32 by 32 picture.
  const POINT hot = is_icon ? POINT{image->width() / 2, image->height() / 2} : image->hotSpot();
  info->fIcon = is_icon;
  info->xHotspot = static_cast<DWORD>(hot.x);
  info->yHotspot = static_cast<DWORD>(hot.y);
  // The caller must delete both bitmaps. hbmColor is 0 when the picture has no colour bitmap.
  info->hbmMask = CopyBitmap(image->mask());
  info->hbmColor = CopyBitmap(image->color());
  return TRUE;
}

HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name) {
  static std::map<WORD, HANDLE> standard;
  return Load(Cursors(), standard, instance, name, 32512, 32651, RT_GROUP_CURSOR);
}

HICON LoadIconA(HINSTANCE instance, LPCSTR name) {
  static std::map<WORD, HANDLE> standard;
  return Load(Icons(), standard, instance, name, 32512, 32517, RT_GROUP_ICON);
}

HCURSOR SetCursor(HCURSOR cursor) {
  auto& in = platform::user::Input();
  const HCURSOR previous = in.cursor_shape;
  // A handle that is not in the cursor table, an icon's included, leaves no cursor set.
  in.cursor_shape = Cursors().contains(cursor) ? cursor : 0;
  return previous;
}

HCURSOR GetCursor() { return platform::user::Input().cursor_shape; }

// The count nests and is returned after the change: from 0, two hides and a show give -1, -2, -1.
int ShowCursor(BOOL show) { return platform::user::Input().cursor_count += show ? 1 : -1; }

HCURSOR CopyCursor(HCURSOR cursor) { return Copy(Cursors(), cursor); }
BOOL DestroyCursor(HCURSOR cursor) { return Destroy(Cursors(), cursor); }
HICON CopyIcon(HICON icon) { return Copy(Icons(), icon); }
BOOL DestroyIcon(HICON icon) { return Destroy(Icons(), icon); }

}  // extern "C"
