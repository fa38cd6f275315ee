// The program's open and save dialogs over the utility library's extended
// file dialog. The open family (bxCPreviewFileDialog and its kinds) adds a
// pane beside the file list that draws the slides of the selected
// presentation or lists the file's summary, size and date, a splitter
// between list and pane, and a button that fetches a file from the media
// catalogue; the save family (bxCSaveFileDialog and its kinds) picks its
// caption and offers saving in the older format and the save options.
#pragma once

#include <platform/afx/controls.h>
#include <platform/afx/gdi_objects.h>
#include <platform/afx/toolbar_ctrl.h>
#include <qndul50/filedialog.h>

#include <memory>

#include "media/file_preview.h"
#include "media/media_pickers.h"

class bxCSplitTracker;

// View modes of the open family.
#define BX_VIEW_FILES 0
#define BX_VIEW_PREVIEW 1
#define BX_VIEW_PROPERTIES 2

class bxCPreviewFileDialog : public bxCExtFileDialog {
 public:
  bxCPreviewFileDialog(LPCSTR defaultExt, LPCSTR fileName, DWORD flags, LPCSTR filter, CWnd* parent);
  bxCPreviewFileDialog(LPCSTR tabTitle, LPCSTR defaultExt, LPCSTR fileName, DWORD flags, LPCSTR filter,
                       CWnd* parent);
  ~bxCPreviewFileDialog() override;

  // The catalogue's file when it supplied one, else the chosen path.
  CString GetPathName() const;
  // Both take effect when set before DoModal.
  void SetAddToRecent(BOOL on) { m_bAddToRecent = on; }
  void SetPropertiesPane(BOOL on) { m_bPropertiesPane = on; }

  virtual void SetupToolbar();
  // FALSE when `mode` is already current and not forced.
  virtual BOOL SetViewMode(LONG mode, BOOL force);
  virtual void LayoutPanes(LONG mode);
  virtual BOOL FillPane(LONG mode);
  // What the media catalogue sent: a file link or data; TRUE when taken.
  virtual BOOL OnMediaReceived(BOOL link, LPCSTR text, HGLOBAL data, HGLOBAL extra) = 0;

  // IDOK too when the catalogue's file ended the dialog.
  INT_PTR DoModal() override;
  // The dialog's own initialisation, once the common dialog is done with its.
  BOOL OnInitDialog() override;

  LONG GetViewMode() const { return m_nViewMode; }
  // What the preview pane shows; null when nothing is loaded.
  qxObject* GetPreviewPresentation() const { return m_preview.GetLoaded(); }

  CToolBarCtrl m_toolbar;
  CWnd* m_pToolTip = nullptr;  // the toolbar's tooltips, not owned
  CListBox m_previewList;
  CListBox m_propertiesList;
  CWnd m_fileView;
  CWnd m_prevFileView;
  CBitmap m_toolbarBitmap;
  CBrush m_paneBrush;
  COLORREF m_paneColor = 0;
  CFont m_noPreviewFont;
  std::unique_ptr<bxCSplitTracker> m_pSplitter;
  CString m_strPreviewTip;
  CString m_strPropertiesTip;
  // The engine's preview load of the selection (its request's result is
  // the preview presentation).
  qndFilePreview m_preview;
  LONG m_nViewMode = BX_VIEW_FILES;
  CRect m_rcFiles;
  CRect m_rcPane;
  CRect m_rcWhole;
  BOOL m_bAddToRecent = FALSE;
  BOOL m_bPropertiesPane = TRUE;
  BOOL m_bCatalogueResult = FALSE;
  CString m_strCatalogueResult;
  // The client of the drag-and-drop hub that starts the media catalogue.
  std::unique_ptr<bxCPickerHubClient> m_pHub = std::make_unique<bxCPickerHubStandIn>();

 protected:
  void Construct(LPCSTR filter);
  // The full path of the selection and the typed or selected name.
  CString SelectedPath() const;
  CString SelectedSpec() const;
  // Asks the catalogue for its lists; TRUE when an item arrived and was taken.
  BOOL FetchFromCatalogue(const WORD* views, const WORD* formats);
  virtual void OnAmbrolex() {}

  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  afx_msg LRESULT OnExplorerInit(WPARAM wParam, LPARAM lParam);
  afx_msg void OnDrawItem(int id, DRAWITEMSTRUCT* item);
  afx_msg void OnMeasureItem(int id, MEASUREITEMSTRUCT* item);
  afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT kind);
  afx_msg LRESULT OnSplitMoved(WPARAM wParam, LPARAM lParam);
  afx_msg void OnParentNotify(UINT message, LPARAM lParam);
  afx_msg void OnActivate(UINT state, CWnd* other, BOOL minimized);
  afx_msg void OnSysKeyDown(UINT key, UINT repeat, UINT flags);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  void DrawPreviewItem(const DRAWITEMSTRUCT& item);
  void DrawPropertiesItem(const DRAWITEMSTRUCT& item);
  void OpenPane(LONG mode);
};

// Opening presentations: the choice goes to the recent documents; the
// catalogue is asked for presentation files.
class bxCOpenDocFileDialog : public bxCPreviewFileDialog {
 public:
  bxCOpenDocFileDialog(LPCSTR filter, CWnd* parent);
  BOOL OnMediaReceived(BOOL link, LPCSTR text, HGLOBAL data, HGLOBAL extra) override;

 protected:
  void OnAmbrolex() override;
};

// A plain import: no properties pane, no catalogue button.
class bxCImportFileDialog : public bxCPreviewFileDialog {
 public:
  bxCImportFileDialog(LPCSTR filter, CWnd* parent);
  BOOL OnMediaReceived(BOOL, LPCSTR, HGLOBAL, HGLOBAL) override { return FALSE; }
  BOOL OnInitDialog() override;
};

// Picking a media file of one kind; the catalogue may send the file's name
// or the media data itself.
class bxCMediaFileDialog : public bxCPreviewFileDialog {
 public:
  // `filter` is "description|patterns|...||"; "All Files" is appended.
  bxCMediaFileDialog(DWORD mediaFlag, LPCSTR filter, CWnd* parent);
  ~bxCMediaFileDialog() override;

  BOOL HasMediaData() const { return m_bMediaData; }
  // Hands the block to the caller, who frees it; until then the dialog owns it.
  HGLOBAL GetMediaData();
  // Copies the data's name into `name` when data arrived; the flag.
  BOOL GetMediaName(CString& name) const;

  // IDOK too when the catalogue sent the media data.
  INT_PTR DoModal() override;
  BOOL OnMediaReceived(BOOL link, LPCSTR text, HGLOBAL data, HGLOBAL extra) override;
  BOOL OnInitDialog() override;

  DWORD m_dwMediaFlag = 0;
  WORD m_viewList[4] = {};
  WORD m_formatList[48] = {};
  BOOL m_bMediaData = FALSE;
  HGLOBAL m_hMediaData = 0;
  CString m_strMediaName;
  CString m_strMediaFilter;

 protected:
  void OnAmbrolex() override;
};

// Picking a sound, with a button that plays the selected file.
class bxCSoundFileDialog : public bxCMediaFileDialog {
 public:
  bxCSoundFileDialog(DWORD mediaFlag, LPCSTR filter, CWnd* parent);

  BOOL OnInitDialog() override;

  BOOL m_bPlaying = FALSE;
  UINT m_nDeviceId = 0;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnPlaySound();
  void StopSound();

  afx_msg LRESULT OnMciNotify(WPARAM wParam, LPARAM lParam);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()
};

// Save and Save As.
class bxCSaveFileDialog : public bxCExtFileDialog {
 public:
  // Caption flag 0 "Save", 1 "Save As" when the caller sets no title.
  bxCSaveFileDialog(BOOL captionFlag, LPCSTR defaultExt, LPCSTR fileName, DWORD flags, LPCSTR filter,
                    DWORD keptValue, CWnd* parent);

  void SetOption(BOOL addToRecent) { m_bAddToRecent = addToRecent; }

  BOOL OnInitDialog() override;

  BOOL m_bCaptionFlag = FALSE;
  DWORD m_dwKeptValue = 0;
  // "Save For Quendar 2.0/3.0", read after OK.
  BOOL m_bOlderFormat = FALSE;
  BOOL m_bAddToRecent = FALSE;

 protected:
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // The program's options sheet with only its Save page.
  virtual void OnSaveOptions();
};

// A save dialog without the options and the older-format box: exports and
// printing to a file.
class bxCSaveFileDialogEx : public bxCSaveFileDialog {
 public:
  bxCSaveFileDialogEx(BOOL captionFlag, LPCSTR defaultExt, LPCSTR fileName, DWORD flags, LPCSTR filter,
                      CWnd* parent);
  BOOL OnInitDialog() override;
};

// A save dialog with its own title and remembered folder.
class bxCSaveFileDialogText : public bxCSaveFileDialog {
 public:
  // `folderStringId` -1 keeps the presentations' remembered folder.
  bxCSaveFileDialogText(BOOL captionFlag, LPCSTR defaultExt, LPCSTR fileName, DWORD flags, LPCSTR filter,
                        LPCSTR title, int folderStringId, CWnd* parent);
  BOOL OnInitDialog() override;

  CString m_strTitleText;
  BOOL m_bSelfContained = FALSE;

 protected:
  void OnOK() override;
};
