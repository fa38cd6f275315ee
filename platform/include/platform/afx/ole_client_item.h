// Items of container documents without OLE servers: no server or control
// is registered here, so items hold pictures only (a DIB, an
// enhanced metafile or a metafile picture taken from data or a picture
// file), drawn and measured by the container itself and kept in a storage
// of the document's compound file. An item linked to a picture file reads
// its picture again from the file when the link is updated. What needs a
// server answers "class not registered" (REGDB_E_CLASSNOTREG) through the
// item's last status.
#pragma once

#include <platform/afx/document.h>
#include <platform/afx/ole_data.h>
#include <platform/afx/string.h>
#include <platform/ole.h>

#include <vector>

class CDC;
class CView;

enum OLERENDER { OLERENDER_NONE = 0, OLERENDER_DRAW = 1, OLERENDER_FORMAT = 2, OLERENDER_ASIS = 3 };
enum OLECLOSE { OLECLOSE_SAVEIFDIRTY = 0, OLECLOSE_NOSAVE = 1, OLECLOSE_PROMPTSAVE = 2 };
enum OLE_OBJTYPE { OT_UNKNOWN = 0, OT_LINK = 1, OT_EMBEDDED = 2, OT_STATIC = 3 };
enum OLEUPDATE { OLEUPDATE_ALWAYS = 1, OLEUPDATE_ONCALL = 3 };
enum USERCLASSTYPE { USERCLASSTYPE_FULL = 1, USERCLASSTYPE_SHORT = 2, USERCLASSTYPE_APPNAME = 3 };
typedef DWORD DVASPECT;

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
  // A link to the picture file the data names in its "FileName" format;
  // other data needs a server.
  BOOL CreateLinkFromData(COleDataObject* data, OLERENDER render = OLERENDER_DRAW, CLIPFORMAT format = 0,
                          LPFORMATETC formatEtc = nullptr);
  // A static item of a picture file: a .bmp, an enhanced metafile or a
  // placeable Windows metafile, told by its bytes. FALSE with
  // STG_E_FILENOTFOUND for a missing file, DV_E_FORMATETC for another kind.
  BOOL CreateFromFile(LPCSTR fileName, REFCLSID clsid = GUID_NULL, OLERENDER render = OLERENDER_DRAW,
                      CLIPFORMAT format = 0, LPFORMATETC formatEtc = nullptr);
  // The same picture linked to its file, updated automatically.
  BOOL CreateLinkFromFile(LPCSTR fileName, OLERENDER render = OLERENDER_DRAW, CLIPFORMAT format = 0,
                          LPFORMATETC formatEtc = nullptr);
  // Needs a server: FALSE with REGDB_E_CLASSNOTREG.
  BOOL CreateNewItem(REFCLSID clsid, OLERENDER render = OLERENDER_DRAW, CLIPFORMAT format = 0,
                     LPFORMATETC formatEtc = nullptr);
  BOOL DoVerb(LONG verb, CView* view, LPMSG msg = nullptr);
  // A copy of another item's picture, linked as it is.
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

  // Links: the picture read again from the source (FALSE with
  // OLE_E_CANT_BINDTOSOURCE when it cannot be, the old picture staying);
  // other items have nothing to update. Up to date while the source file
  // is unchanged since it was read.
  BOOL UpdateLink();
  BOOL IsLinkUpToDate() const;
  OLEUPDATE GetLinkUpdateOptions() const { return update_; }
  void SetLinkUpdateOptions(OLEUPDATE option) { update_ = option; }
  // A link becomes a static item of its last picture.
  virtual BOOL FreezeLink();
  // The link's source file, empty for other items.
  CString GetLinkSourceName() const { return link_source_; }
  // Links to another picture file, read at once; FALSE (the link as it
  // was) when it cannot be read.
  BOOL SetLinkSource(LPCSTR fileName);

  // The class of the picture (CLSID_Picture_Dib, ...), GUID_NULL when empty.
  void GetClassID(CLSID* classId) const;
  // "Picture (Device Independent Bitmap)" and its like; "Picture" short.
  void GetUserType(USERCLASSTYPE type, CString& name) const;
  // The picture drawn again as another picture class; FALSE with
  // REGDB_E_CLASSNOTREG for a class that is none.
  BOOL ConvertTo(REFCLSID classId);

  UINT GetItemState() const { return state_; }
  OLE_OBJTYPE GetType() const {
    return state_ == emptyState ? OT_UNKNOWN : link_source_.IsEmpty() ? OT_STATIC : OT_LINK;
  }
  SCODE GetLastStatus() const { return status_; }
  // The picture's format (CF_DIB, CF_ENHMETAFILE, CF_METAFILEPICT), 0 when empty.
  CLIPFORMAT GetPictureFormat() const { return format_; }
  COleDocument* GetDocument() const { return static_cast<COleDocument*>(m_pDocument); }

  // Its number, and its picture in the storage "Embedding <number>" of the
  // document's root storage while the document is read or written; a
  // link's source beside it.
  void Serialize(CArchive& archive) override;

  DWORD m_dwItemNumber = 0;

 private:
  // Takes the picture when it can be drawn; the old one goes.
  bool TakePicture(CLIPFORMAT format, std::vector<BYTE> bytes);
  // Reads a picture file into the item, noting when the file was written.
  bool TakePictureFile(LPCSTR fileName);
  void WriteLink(IStorage* storage) const;
  void ReadLink(IStorage* storage);

  UINT state_ = emptyState;
  SCODE status_ = 0;
  CLIPFORMAT format_ = 0;
  std::vector<BYTE> picture_;  // the format's bytes, as ole_data.h gives them
  CString link_source_;
  FILETIME link_written_{};
  OLEUPDATE update_ = OLEUPDATE_ALWAYS;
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

 protected:
  // Convert: the Convert dialog on the item the routing view selected.
  // The object verbs and Convert are enabled for such an item only, and
  // the verbs never are, since no server can run them.
  afx_msg void OnEditConvert();
  afx_msg void OnUpdateObjectVerbMenu(CCmdUI* ui);

  DECLARE_MESSAGE_MAP()
};
