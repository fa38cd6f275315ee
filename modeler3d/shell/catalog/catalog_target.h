// What the object catalog reaches outside itself: the main frame's active
// model view and document, the "Empty Catalog Object" dialog and the
// message for an object that cannot be read, the drag
// cursor, the main window's focus and the program's binary settings.
#pragma once

#include <platform/types.h>

class ByteStream;

class CatalogTarget {
 public:
  virtual ~CatalogTarget() = default;
  // The active model view's client rectangle in screen pixels; false when
  // the main frame has no model view.
  virtual bool ModelViewScreenRect(RECT* out) = 0;
  // CMVDoc::InsertGroupFromStream on the active document: the group's
  // objects into the scene, at the point (model-view client pixels) or,
  // without one, where the document places them. 1 when objects were read.
  virtual int InsertGroupFromStream(ByteStream& stream, const POINT* point) = 0;
  // The modal "Empty Catalog Object" dialog (template 4037).
  virtual void ShowEmptyCatalogObject() = 0;
  // The message that the catalog file (its name and extension) holds no
  // group the document could read.
  virtual void ShowNotAGroupFile(const char* name) = 0;
  // The cursor over a place that takes a drop (resource cursor 4122).
  virtual HCURSOR DropCursor() = 0;
  virtual void FocusMainWindow() = 0;
  // ModelerApp::GetBinarySetting and SetBinarySetting: a stored value of
  // another size counts as missing.
  virtual bool GetBinarySetting(int id, void* buffer, int size) = 0;
  virtual bool SetBinarySetting(int id, const void* data, int size) = 0;
};
