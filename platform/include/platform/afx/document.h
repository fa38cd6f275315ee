// Documents and their views: a document keeps its title, path name,
// modified and auto-delete flags, its template and the views that show it;
// an OLE container document also keeps its items. Views are windows that
// draw their document (OnDraw), are told about changes through
// UpdateAllViews and pass the commands they do not handle to it.
#pragma once

#include <platform/afx/cmd_target.h>
#include <platform/afx/geometry.h>
#include <platform/afx/ole_data.h>
#include <platform/afx/string.h>
#include <platform/afx/wnd.h>

#include <memory>
#include <vector>

class CDocument;
class CDocTemplate;
class CDC;
class CFrameWnd;
class CSplitterWnd;
class CCmdUI;
class CPrintInfo;
class CException;
class CFile;
class COleClientItem;
struct IStorage;

class PLATFORM_API CView : public CWnd {
  DECLARE_DYNAMIC(CView)
 public:
  CView() = default;
  // Leaves its document's view list.
  ~CView() override;

  CDocument* GetDocument() const { return m_pDocument; }
  // The nearest frame window above the view.
  CFrameWnd* GetParentFrame() const;
  // The splitter the view is a pane of, or null.
  CSplitterWnd* GetParentSplitter() const;
  // The splitter's scroll bar that this pane shares with the panes of its
  // column (SB_HORZ) or row (SB_VERT); null when the view has its own.
  // A view that borrows another window's bars answers those.
  virtual CScrollBar* GetScrollBarCtrl(int bar) const;
  // The shared bar when there is one, else the view's own.
  int SetScrollPos(int bar, int pos, BOOL redraw = TRUE);
  int GetScrollPos(int bar) const;
  void SetScrollRange(int bar, int minPos, int maxPos, BOOL redraw = TRUE);
  // Told by the document about a change; the default repaints the view.
  virtual void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject);
  // Once the frame and its views are made; the default is OnUpdate with
  // no hint.
  virtual void OnInitialUpdate();
  // Paints the document; WM_PAINT calls it with the paint DC.
  virtual void OnDraw(CDC* dc);
  // The frame's active view changed to or from this one.
  virtual void OnActivateView(BOOL activate, CView* activated, CView* deactivated);
  // The view first, then its document.
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
  // Whether the view has the document's item selected; none by default.
  virtual BOOL IsSelected(const CObject* item) const;

  // The print protocol, run by OnFilePrint: OnPreparePrinting (which calls
  // DoPreparePrinting for the dialog and the printer DC), OnBeginPrinting,
  // then for each page OnPrepareDC, StartPage, OnPrint, EndPage, and
  // OnEndPrinting.
  virtual BOOL OnPreparePrinting(CPrintInfo* info);
  // The print dialog (none when printing directly: the application's
  // printer); the DC of the printer chosen. FALSE when cancelled or when no
  // printer answers.
  BOOL DoPreparePrinting(CPrintInfo* info);
  virtual void OnBeginPrinting(CDC* dc, CPrintInfo* info);
  // Ends a job without a known last page after its first page.
  virtual void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr);
  // Draws the page; the default is OnDraw.
  virtual void OnPrint(CDC* dc, CPrintInfo* info);
  virtual void OnEndPrinting(CDC* dc, CPrintInfo* info);
  // ID_FILE_PRINT (with the dialog) and ID_FILE_PRINT_DIRECT (without): the
  // job named after the document's title. A job that cannot start shows
  // the framework's message.
  afx_msg void OnFilePrint();

  // A drag over the view, through its registered COleDropTarget; the
  // defaults take nothing.
  virtual DROPEFFECT OnDragEnter(COleDataObject* data, DWORD keyState, CPoint point);
  virtual DROPEFFECT OnDragOver(COleDataObject* data, DWORD keyState, CPoint point);
  virtual void OnDragLeave();
  virtual BOOL OnDrop(COleDataObject* data, DROPEFFECT effect, CPoint point);
  // Without a class the view gets the framework's view class (white
  // background, no cursor of its own).
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;

  CDocument* m_pDocument = nullptr;
  // Set for views made from their run-time class: the object goes with its
  // window.
  BOOL m_bAutoDelete = FALSE;

 protected:
  // A creation context's document takes the new view.
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnPaint();
  afx_msg int OnMouseActivate(CWnd* topParent, UINT hitTest, UINT message);
  afx_msg void OnSetFocus(CWnd* oldWnd);
  afx_msg LRESULT OnInitialUpdateMessage(WPARAM, LPARAM);
  // The View menu's Split: the parent splitter splits what it still can.
  afx_msg BOOL OnSplitCmd(UINT id);
  afx_msg void OnUpdateSplitCmd(CCmdUI* ui);
  void PostNcDestroy() override;
  DECLARE_MESSAGE_MAP()
};

class PLATFORM_API CDocument : public CCmdTarget {
  DECLARE_DYNAMIC(CDocument)
 public:
  CDocument() = default;
  // Detaches the views that still show it.
  ~CDocument() override;

  const CString& GetTitle() const { return m_strTitle; }
  virtual void SetTitle(LPCSTR title);
  const CString& GetPathName() const { return m_strPathName; }
  // The full path; the title becomes the file's name, and the path joins
  // the application's recent files when asked. An empty path only clears
  // the path.
  virtual void SetPathName(LPCSTR pathName, BOOL addToMRU = TRUE);

  virtual BOOL IsModified() { return m_bModified; }
  virtual void SetModifiedFlag(BOOL modified = TRUE) { m_bModified = modified; }

  // Views in the order they were added.
  void AddView(CView* view);
  void RemoveView(CView* view);
  const std::vector<CView*>& GetViews() const { return m_viewList; }
  // OnUpdate of every view but the sender.
  void UpdateAllViews(CView* sender, LPARAM hint = 0, CObject* hintObject = nullptr);

  // Empties the document's data; the framework's own keeps nothing.
  virtual void DeleteContents() {}
  virtual BOOL OnNewDocument();
  // Reads the file through Serialize. A file that cannot be opened leaves
  // the document untouched; a read that fails part-way leaves it empty and
  // modified. Either failure shows the framework's message naming the file.
  virtual BOOL OnOpenDocument(LPCSTR pathName);
  // Writes the file through Serialize and clears the modified flag; a
  // failure shows the framework's message naming the file.
  virtual BOOL OnSaveDocument(LPCSTR pathName);
  // Destroys the views' frames; with the auto-delete flag, the document too.
  virtual void OnCloseDocument();
  // Whether the document may be closed: an unmodified one may; a modified
  // one asks once, "Save changes to <title>?": Yes saves (closing only when
  // that worked), No discards, Cancel keeps the document open.
  virtual BOOL SaveModified();
  // The frame may close when the document may.
  virtual BOOL CanCloseFrame(CFrameWnd* frame);
  // Saves to `pathName`, or to the name the Save As dialog gives when it is
  // null; `replace` makes the saved name the document's path.
  virtual BOOL DoSave(LPCSTR pathName, BOOL replace = TRUE);
  // Save: the path when there is one that may be written, else Save As.
  virtual BOOL DoFileSave();
  // The framework's message for a failed open or save of `pathName`.
  virtual void ReportSaveLoadException(LPCSTR pathName, CException* e, BOOL saving, UINT defaultPromptId);

  // Hands the document, saved, to the desktop's mail program as an
  // attachment ("xdg-email --attach FILE"); an unsaved or modified document
  // goes as a copy in the temporary folder, its own path and modified flag
  // unchanged. Without a mail program the framework's message says it is
  // not available.
  afx_msg void OnFileSendMail();
  afx_msg void OnUpdateFileSendMail(CCmdUI* ui);

  BOOL m_bAutoDelete = TRUE;
  CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
  CDocTemplate* m_pDocTemplate = nullptr;

 protected:
  // Detaches every view and destroys its frame (or the view, when it has none).
  void DestroyViewFrames();
  // Replaces the contents with what Serialize reads from `file`; a read
  // that fails part-way leaves the document empty and modified, and is
  // reported as a failed open of `pathName`.
  BOOL LoadContents(CFile& file, LPCSTR pathName);
  // The name a save writes first, beside the file, so that a failed save
  // leaves the old file whole.
  static CString SavingName(LPCSTR pathName);
  // File Close, Save and Save As.
  afx_msg void OnFileClose();
  afx_msg void OnFileSave();
  afx_msg void OnFileSaveAs();

  CString m_strTitle;
  CString m_strPathName;
  BOOL m_bModified = FALSE;
  std::vector<CView*> m_viewList;
  DECLARE_MESSAGE_MAP()
};

// An item of a container document.
class PLATFORM_API CDocItem : public CCmdTarget {
  DECLARE_DYNAMIC(CDocItem)
 public:
  CDocItem() = default;
  CDocument* GetDocument() const { return m_pDocument; }

  CDocument* m_pDocument = nullptr;
};

// A document that owns a list of items; items are destroyed when removed
// or when the document's contents are deleted.
class PLATFORM_API COleDocument : public CDocument {
  DECLARE_DYNAMIC(COleDocument)
 public:
  COleDocument() = default;
  ~COleDocument() override;

  // Takes the item; returns it.
  CDocItem* AddItem(std::unique_ptr<CDocItem> item);
  // Destroys the item when the document holds it.
  virtual void RemoveItem(CDocItem* item);
  const std::vector<std::unique_ptr<CDocItem>>& GetItems() const { return m_items; }
  // Destroys every item.
  void DeleteContents() override;

  // The client items (COleClientItem) among the items, in order.
  std::vector<COleClientItem*> GetClientItems() const;
  // A number no item of the document has.
  DWORD GetNewItemNumber() const;
  // The client items: their count, then each (see COleClientItem). A
  // derived document calls this from its own Serialize.
  void Serialize(CArchive& archive) override;
  // The object a client item is read into; the framework's makes a
  // COleClientItem.
  virtual COleClientItem* CreateClientItem();

  // With compound files enabled the document is a compound file whose
  // "Contents" stream holds what Serialize writes; items keep their own
  // storages beside it. Otherwise files are plain, as CDocument's.
  void EnableCompoundFile(BOOL enable = TRUE) { m_bCompoundFile = enable; }
  // A compound file that cannot be opened (damaged, truncated, not one)
  // leaves the document untouched and shows the framework's message.
  BOOL OnOpenDocument(LPCSTR pathName) override;
  BOOL OnSaveDocument(LPCSTR pathName) override;

  // The document's root storage while it is being read or written (items
  // open their storages in it), else null.
  IStorage* m_lpRootStg = nullptr;
  BOOL m_bCompoundFile = FALSE;

 protected:
  // Edit Links: the Links dialog over the document's linked items,
  // enabled while it has one.
  afx_msg void OnEditLinks();
  afx_msg void OnUpdateEditLinksMenu(CCmdUI* ui);
  // The view a command of the document came through: the active view of
  // a frame showing the document, else its first view.
  CView* GetRoutingView() const;

  std::vector<std::unique_ptr<CDocItem>> m_items;

  DECLARE_MESSAGE_MAP()
};
