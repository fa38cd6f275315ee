// Items of container documents without OLE servers: no server or control
// is registered here, so items hold static pictures only (a DIB, an
// enhanced metafile or a metafile picture taken from data), drawn and
// measured by the container itself and kept in a storage of the
// document's compound file. What needs a server answers "class not
// registered" (REGDB_E_CLASSNOTREG) through the item's last status.
#pragma once

#include <platform/afx/document.h>
#include <platform/afx/ole_data.h>

#include <vector>

class CDC;
class CView;

enum OLERENDER { OLERENDER_NONE = 0, OLERENDER_DRAW = 1, OLERENDER_FORMAT = 2, OLERENDER_ASIS = 3 };
enum OLECLOSE { OLECLOSE_SAVEIFDIRTY = 0, OLECLOSE_NOSAVE = 1, OLECLOSE_PROMPTSAVE = 2 };
enum OLE_OBJTYPE { OT_UNKNOWN = 0, OT_LINK = 1, OT_EMBEDDED = 2, OT_STATIC = 3 };
typedef DWORD DVASPECT;
typedef LONG SCODE;

#define OLEIVERB_PRIMARY 0
#define OLEIVERB_SHOW (-1)
#define OLEIVERB_OPEN (-2)

class PLATFORM_API COleClientItem : public CDocItem {
  DECLARE_DYNCREATE(COleClientItem)
 public:
  enum ItemState { emptyState, loadedState, openState, activeState, activeUIState };

  // The document takes the item (it must come from new) and deletes it
  // with its contents.
  explicit COleClientItem(COleDocument* container = nullptr);
  ~COleClientItem() override;

  // A static item from the data's CF_DIB, CF_ENHMETAFILE or
  // CF_METAFILEPICT (`format`, or the first of them it offers).
  BOOL CreateStaticFromData(COleDataObject* data, OLERENDER render = OLERENDER_DRAW, CLIPFORMAT format = 0,
                            LPFORMATETC formatEtc = nullptr);
  // Need a server: FALSE with REGDB_E_CLASSNOTREG.
  BOOL CreateFromData(COleDataObject* data, OLERENDER render = OLERENDER_DRAW, CLIPFORMAT format = 0,
                      LPFORMATETC formatEtc = nullptr);
  BOOL CreateLinkFromData(COleDataObject* data, OLERENDER render = OLERENDER_DRAW, CLIPFORMAT format = 0,
                          LPFORMATETC formatEtc = nullptr);
  BOOL DoVerb(LONG verb, CView* view, LPMSG msg = nullptr);
  // A copy of another item's picture.
  BOOL CreateCloneFrom(const COleClientItem* source);

  // The picture stretched over `bounds` (logical units of the DC).
  BOOL Draw(CDC* dc, LPCRECT bounds, DVASPECT aspect = static_cast<DVASPECT>(-1));
  // The picture's size in HIMETRIC (0.01 mm).
  BOOL GetExtent(LPSIZE size, DVASPECT aspect = static_cast<DVASPECT>(-1));
  // The picture on the clipboard in its own format.
  void CopyToClipboard(BOOL includeLink = FALSE);

  // Back to loaded (there is nothing running to close), and to empty.
  void Close(OLECLOSE option = OLECLOSE_SAVEIFDIRTY);
  void Release(OLECLOSE option = OLECLOSE_NOSAVE);

  UINT GetItemState() const { return state_; }
  OLE_OBJTYPE GetType() const { return state_ == emptyState ? OT_UNKNOWN : OT_STATIC; }
  SCODE GetLastStatus() const { return status_; }
  // The picture's format (CF_DIB, CF_ENHMETAFILE, CF_METAFILEPICT), 0 when empty.
  CLIPFORMAT GetPictureFormat() const { return format_; }
  COleDocument* GetDocument() const { return static_cast<COleDocument*>(m_pDocument); }

  // Its number, and its picture in the storage "Embedding <number>" of the
  // document's root storage while the document is read or written.
  void Serialize(CArchive& archive) override;

  DWORD m_dwItemNumber = 0;

 private:
  // Takes the picture when it can be drawn; the old one goes.
  bool TakePicture(CLIPFORMAT format, std::vector<BYTE> bytes);

  UINT state_ = emptyState;
  SCODE status_ = 0;
  CLIPFORMAT format_ = 0;
  std::vector<BYTE> picture_;  // the format's bytes, as ole_data.h gives them
};

// A container document that can also be linked to: its client items, the
// one active in place and the one primarily selected in a view.
class PLATFORM_API COleLinkingDoc : public COleDocument {
  DECLARE_DYNAMIC(COleLinkingDoc)
 public:
  COleLinkingDoc() { EnableCompoundFile(); }
  // No item runs in place without servers.
  COleClientItem* GetInPlaceActiveItem(CWnd* frame);
  // The one client item the view has selected, else null.
  COleClientItem* GetPrimarySelectedItem(CView* view);
};
