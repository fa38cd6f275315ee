// bxCColorSchemeDlg (729): the colour scheme of the selected pages, chosen
// from the library (page 730) or edited cell by cell (page 731), saved to
// the library and applied to the selected pages or to every page. The
// preview shows a detached copy of the first selected page, so that the
// document changes only through Apply and Apply To All.
#pragma once

#include "fills/owned_object.h"
#include "fills/scheme_library.h"
#include "fills/scheme_save.h"

#include <qndul50/colorwell.h>
#include <qndul50/dlgutils.h>
#include <qndul50/pagedialog.h>

#include <memory>

constexpr UINT IDD_COLOR_SCHEME = 729;
constexpr UINT IDD_SCHEME_LIBRARY = 730;
constexpr UINT IDD_SCHEME_CUSTOM = 731;
constexpr int IDC_SCHEME_APPLY = 1070;
constexpr int IDC_SCHEME_APPLY_ALL = 1071;
constexpr int IDC_SCHEME_PREVIEW = 1033;
constexpr int IDC_SCHEME_LIST = 1031;
constexpr int IDC_SCHEME_DELETE = 1162;
constexpr int IDC_SCHEME_WELL = 1001;
constexpr int IDC_SCHEME_ADD = 1851;
constexpr int IDC_SCHEME_TOOLS = 1540;
constexpr int kSchemeWellCells = 16;

class bxCColorSchemeDlg;

class bxCSchemeLibraryPage : public bxCTabPage {
 public:
  explicit bxCSchemeLibraryPage(bxCColorSchemeDlg* dialog);
  BOOL OnInitDialog() override;
  // Every library scheme, the initial one at the top when it is none of them.
  void FillList();
  // The entry with the scheme's colours, by name first; none without one.
  void SelectEntryOf(const bxCSchemeEntry* scheme);
  void SelectEntry(const bxCSchemeEntry* entry);
  // The list's chosen entry, or null.
  bxCSchemeEntry* Chosen() const;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  bxCColorSchemeDlg* m_pDialog;
};

class bxCSchemeCustomPage : public bxCTabPage {
 public:
  explicit bxCSchemeCustomPage(bxCColorSchemeDlg* dialog);
  ~bxCSchemeCustomPage() override;
  BOOL OnInitDialog() override;
  // The well shows the edited scheme's colours.
  void LoadWell();
  // The current cell takes the colour, and the scheme with it.
  void TakeColor(COLORREF color);
  bxCColorWell& GetWell() { return m_well; }

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void EnableTools(BOOL enable);
  bxCColorSchemeDlg* m_pDialog;
  bxCColorWell m_well;
  bxCToolBarCtrl m_tools;
  HWND m_hEyedropper = 0;
};

class bxCColorSchemeDlg : public bxCTabDialog, public bxSchemeSaveHost {
 public:
  // Over the document's library, its presentation and the view's page
  // selection (not owned).
  bxCColorSchemeDlg(CWnd* parent, bxCSchemeList& library, qxObject* presentation, qxObject* pages);
  ~bxCColorSchemeDlg() override;

  BOOL OnInitDialog() override;

  int SaveScheme(const bxSchemeSaveMode& mode);
  void SelectLibraryScheme(bxCSchemeEntry* entry);
  // Removes the chosen library entry with its file.
  void DeleteLibraryScheme(bxCSchemeEntry* chosen);
  void SetSchemeColor(int index, COLORREF color);
  // The page takes the entry's scheme; a page that holds that very scheme
  // already is told to redraw.
  BOOL SetPageScheme(qxObject* page, const bxCSchemeEntry& entry);
  void UpdatePreview();

  bxCSchemeList& Library() { return m_library; }
  bxCSchemeEntry& Edited() { return m_edited; }
  bxCSchemeEntry& Initial() { return m_initial; }
  bool IsModified() const { return m_bModified; }
  bxCSchemeLibraryPage& LibraryPage() { return m_libraryPage; }
  bxCSchemeCustomPage& CustomPage() { return m_customPage; }
  qxObject* PreviewCopy() const { return m_previewCopy.get(); }

  // bxSchemeSaveHost
  int Ask(UINT message, UINT buttons) override;
  bool PromptName(CString& name) override;
  bool LibraryHolds(LPCSTR name) override;
  bool ReplaceLibraryScheme(LPCSTR name) override;
  bool AddLibraryScheme(LPCSTR name) override;
  void ShowSavedScheme(LPCSTR name) override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnCancel() override;

 private:
  void Apply(BOOL toAll);
  void ReportDamaged(const std::vector<CString>& damaged);

  bxCSchemeList& m_library;
  qxObject* m_pPresentation;
  qxObject* m_pPages;
  bxCSchemeLibraryPage m_libraryPage;
  bxCSchemeCustomPage m_customPage;
  bxCSchemeEntry m_edited;
  bxCSchemeEntry m_initial;
  bool m_bModified = false;
  bxOwnedObject m_previewCopy;
};

// Command 40332 over the view's page selection: IDOK once applied.
INT_PTR RunColorSchemeDialog(CView* view, CWnd* parent);
