// The catalog's thumbnail list: one category folder's catalog files as
// labelled pictures, dragged onto the model view or double-clicked to put
// their object into the scene.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "images/directory_path.h"
#include "shell/controls/bitmap_list_box.h"

class CatalogFile;
class CatalogTarget;
class PaletteBitmap;

class CatalogListBox : public BitmapListBox {
 public:
  explicit CatalogListBox(CatalogTarget& target) : target_(target) {}

  virtual bool AcceptsKind(int kind) = 0;
  // Puts the entry's object into the scene; the file is open and its header
  // read. The point is in model-view client pixels, or none.
  virtual int InsertEntry(const char* path, std::span<const std::uint8_t> header, CatalogFile& file,
                          const POINT* point) = 0;

  // Lists the folder's accepted catalog files whose thumbnails load; true
  // when at least one was added.
  bool LoadFolder(const char* folder);
  // The file's kind is accepted; false when it cannot be opened.
  bool ReadKind(const char* path);
  bool LoadThumbnail(const char* path, PaletteBitmap* bitmap);
  // The selected entry's object at the point, or at none; false without a
  // selection.
  bool InsertSelected(const POINT* point);
  // Whether the screen point lies in the active model view's client area.
  bool IsOverModelView(POINT screen);

  const DirectoryPath& Folder() const { return folder_; }
  bool IsDragging() const { return dragging_; }

 protected:
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()

  // The window rectangle of the bar the list sits in (its parent).
  RECT BarRect() const;

  CatalogTarget& target_;
  // The desktop's DC while a folder loads, shared by its thumbnails.
  HDC desktop_ = 0;
  DirectoryPath folder_;
  bool dragEnabled_ = false;
  bool dragging_ = false;
};

// The list of the catalog bar: dragging on, object entries (kind 1) only.
class ObjectCatalogListBox : public CatalogListBox {
 public:
  explicit ObjectCatalogListBox(CatalogTarget& target);
  bool AcceptsKind(int kind) override;
  // 1 after the "Empty Catalog Object" dialog for a file without an object;
  // 0 with nothing read when the thumbnail's size does not fit the file;
  // else the document's insertion result.
  int InsertEntry(const char* path, std::span<const std::uint8_t> header, CatalogFile& file,
                  const POINT* point) override;
};

// The label of a catalog file name: up to its last ".".
std::string CatalogLabel(const std::string& fileName);
