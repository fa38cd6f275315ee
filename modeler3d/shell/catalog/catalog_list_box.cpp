/*
 * Fills a list box with the thumbnails of one folder and turns a drag or double-click on an entry
 * into an insertion into the scene. LoadFolder keeps the folder path and labels entries by file
 * name without extension; InsertSelected rebuilds the file path from those two. The mouse handlers
 * decide whether and where to insert, and the derived class's InsertEntry does the insertion
 * through target_.
 */
#include "shell/catalog/catalog_list_box.h"

#include <platform/files.h>
#include <platform/user.h>

#include <memory>
#include <string_view>
#include <vector>

#include "geometry/services.h"
#include "images/memory_stream.h"
#include "images/scene_context.h"
#include "render/devices/palette_bitmaps.h"
#include "shell/catalog/catalog_file.h"
#include "shell/catalog/catalog_target.h"

namespace {

constexpr int kUndoCatalogInsert = 45;

}  // namespace

BEGIN_MESSAGE_MAP(CatalogListBox, BitmapListBox)
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONUP()
  ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

std::string CatalogLabel(const std::string& fileName) {
  // "Chair.old.cco" becomes "Chair.old". InsertSelected adds ".cco" again to reach the file, so
  // the label must keep everything before the last dot.
  const std::size_t dot = fileName.rfind('.');
  return dot == std::string::npos ? fileName : fileName.substr(0, dot);
}

bool CatalogListBox::ReadKind(const char* path) {
  // The file closes on return. Open shares with nobody, so LoadThumbnail could not open the same
  // path while this one was still held.
  CatalogFile file;
  if (!file.Open(path)) return false;
  return AcceptsKind(file.Kind());
}

bool CatalogListBox::LoadThumbnail(const char* path, PaletteBitmap* bitmap) {
  CatalogFile file;
  std::vector<std::uint8_t> picture;
  // desktop_ holds a device context only while LoadFolder runs, so this is meant to be called from
  // there.
  return file.Open(path) && file.ReadThumbnail(&picture) && bitmap->LoadFromFileImage(picture, desktop_);
}

bool CatalogListBox::LoadFolder(const char* folder) {
  RemoveAll();
  folder_.Assign(folder);
  const std::string base = folder;
  WIN32_FIND_DATAA found{};
  HANDLE search = FindFirstFileA((base + "*.cco").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  int added = 0;
  bool full = false;
  desktop_ = ::GetDC(0);
  do {
    // In a do-while loop, continue still evaluates the condition, so the search moves on to the
    // next file.
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    const std::string path = base + found.cFileName;
    if (!ReadKind(path.c_str())) continue;
    auto bitmap = std::make_unique<PaletteBitmap>();
    if (!LoadThumbnail(path.c_str(), bitmap.get())) continue;
    // A negative index means the list took no more. Loading stops and the result is false, though
    // the entries added so far stay in the list.
    if (AddItem(CatalogLabel(found.cFileName).c_str(), std::move(bitmap)) < 0) {
      full = true;
      break;
    }
    ++added;
  } while (FindNextFileA(search, &found));
  FindClose(search);
  ::ReleaseDC(0, desktop_);
  desktop_ = 0;
  return !full && added > 0;
}

bool CatalogListBox::InsertSelected(const POINT* point) {
  const int selected = GetCurSel();
  if (selected < 0) return false;
  CString label;
  GetText(selected, label);
  const std::string path = std::string(folder_.GetText() ? folder_.GetText() : "") + static_cast<LPCSTR>(label) + ".cco";
  CatalogFile file;
  // The result tells that there was a selection, so a file that fails to open still gives true.
  if (file.Open(path.c_str())) InsertEntry(path.c_str(), file.Header(), file, point);
  return true;
}

bool CatalogListBox::IsOverModelView(POINT screen) {
  RECT view{};
  return target_.ModelViewScreenRect(&view) && ::PtInRect(&view, screen);
}

RECT CatalogListBox::BarRect() const {
  RECT bar{};
  if (HWND parent = ::GetParent(m_hWnd)) ::GetWindowRect(parent, &bar);
  return bar;
}

void CatalogListBox::OnLButtonDown(UINT, CPoint) {
  if (dragEnabled_) {
    dragging_ = true;
    // Capture brings the moves and the button release here even when the pointer has left the
    // list.
    SetCapture();
  }
  Default();
}

void CatalogListBox::OnMouseMove(UINT, CPoint point) {
  if (!dragging_) {
    Default();
    return;
  }
  POINT screen = point;
  ClientToScreen(&screen);
  // Both the bar and the model view show the drop cursor; elsewhere the "no" cursor appears.
  const RECT bar = BarRect();
  const bool takesDrop = ::PtInRect(&bar, screen) || IsOverModelView(screen);
  ::SetCursor(takesDrop ? target_.DropCursor() : ::LoadCursorA(0, IDC_NO));
}

void CatalogListBox::OnLButtonUp(UINT, CPoint point) {
  if (dragging_) {
    POINT screen = point;
    ClientToScreen(&screen);
    const RECT bar = BarRect();
    RECT view{};
    // The bar is ruled out first, so a plain click on an entry, or a release where the bar covers
    // the view, inserts nothing.
    if (!::PtInRect(&bar, screen) && target_.ModelViewScreenRect(&view) && ::PtInRect(&view, screen)) {
      // A release at screen (350, 160) over a view whose corner is at (200, 100) gives the point
      // (150, 60).
      const POINT drop{screen.x - view.left, screen.y - view.top};
      InsertSelected(&drop);
    }
    ::ReleaseCapture();
    dragging_ = false;
  }
  Default();
}

void CatalogListBox::OnLButtonDblClk(UINT, CPoint) {
  Default();
  // The null point leaves the placing to the document. dragEnabled_ governs double-clicks as well
  // as drags.
  if (dragEnabled_) InsertSelected(nullptr);
}

ObjectCatalogListBox::ObjectCatalogListBox(CatalogTarget& target) : CatalogListBox(target) { dragEnabled_ = true; }

bool ObjectCatalogListBox::AcceptsKind(int kind) { return kind == kCatalogObjectKind; }

int ObjectCatalogListBox::InsertEntry(const char* path, std::span<const std::uint8_t>, CatalogFile& file,
                                      const POINT* point) {
  // A thumbnail whose size runs past the file reads nothing.
  if (file.ThumbnailBytes() == 0) return 0;
  // The thumbnail is known to be valid here, so a zero length means that the file ends right after
  // it.
  if (file.ObjectLength() == 0) {
    target_.ShowEmptyCatalogObject();
    return 1;
  }
  std::vector<std::uint8_t> object;
  if (!file.ReadObject(&object)) return 0;
  // The catalog file's path is made current for the read, and the scene's path 0 afterwards,
  // whether or not the read succeeded.
  DirectoryPath(path).MakeCurrent();
  // The cast loses nothing, because ReadObject refuses lengths above the signed 32-bit maximum.
  MemoryStream stream(object.data(), static_cast<std::int32_t>(object.size()));
  const int result = target_.InsertGroupFromStream(stream, point);
  if (!result) {
    const std::string_view named(path);
    // Steps past the last backslash, so "C:\Cat\Chairs\Seat.cco" is reported as "Seat.cco".
    target_.ShowNotAGroupFile(path + named.find_last_of('\\') + 1);
  }
  const double zeros[7] = {};
  Services().RecordUndo(kUndoCatalogInsert, 0, zeros);
  if (g_sceneContext) g_sceneContext->Path(0).MakeCurrent();
  target_.FocusMainWindow();
  return result;
}
