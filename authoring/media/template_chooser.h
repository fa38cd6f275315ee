// The template chooser: the extended file dialog with the category tabs of
// a template location over its file list, the Look In list of locations,
// the slide preview of the selected template, the File Type choice and the
// Springboard list. Mode 0 is the New command, 1 the Templates command, 2
// a Springboard start. The file list shows template files only, under
// their friendly names, and stays in the shown tab's folder.
#pragma once

#include <platform/afx/controls.h>
#include <platform/afx/gdi_objects.h>
#include <platform/afx/toolbar_ctrl.h>
#include <qndul50/filedialog.h>
#include <qndul50/sectioncombo.h>

#include <map>
#include <string>
#include <vector>

#include "media/file_preview.h"

// Tab kinds: the location itself, then its category folders.
#define BX_TEMPLATE_TAB_GENERAL 0
#define BX_TEMPLATE_TAB_PRESENTATIONS 1
#define BX_TEMPLATE_TAB_HTML 2
#define BX_TEMPLATE_TAB_SPRINGBOARD 3

class bxCTemplateChooserDialog : public bxCExtFileDialog {
 public:
  bxCTemplateChooserDialog(LPCSTR filter, LONG mode);
  ~bxCTemplateChooserDialog() override;

  // The chosen template, or the Springboard presentation.
  CString GetPathName() const;
  // 1 when "Template" is checked; 0 after a Springboard choice.
  BOOL IsTemplateChosen() const { return m_bSpringboard ? FALSE : m_nFileType; }

  BOOL OnInitDialog() override;
  virtual BOOL FillLocations();
  virtual LONG ApplyLocation();

  // 1 while the Springboard tab is shown.
  LONG m_bSpringboard = 0;

  LONG GetMode() const { return m_nMode; }
  LONG GetLocation() const { return m_nLocation; }
  const CString& GetLocationPath() const { return m_strLocationPath; }
  LONG GetTabKind() const { return m_nTabKind; }
  // The shown tab's folder; empty when it has none.
  CString TabFolder() const;

 protected:
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  afx_msg LRESULT OnExplorerInit(WPARAM wParam, LPARAM lParam);
  afx_msg void OnDrawItem(int id, DRAWITEMSTRUCT* item);
  afx_msg void OnMeasureItem(int id, MEASUREITEMSTRUCT* item);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  BOOL BindControls();
  // One attempt of ApplyLocation; FALSE sends the next to location 0.
  BOOL TryLocation();
  void RebuildTabs();
  void ShowTab();
  void ShowTabControls();
  void FilterFileList();
  void LoadPreview();
  void FillSpringboardList();
  void OnSpringboardSelChange();
  // A folder of the user's choosing becomes the location and the most recent one.
  void OnBrowse();
  void WriteRecentLocations() const;
  // The common toolbar keeps only "Large Icon" (bitmap 218): the list
  // never leaves the tab's folder, so Up and New Folder go.
  void SetupToolbar();
  void OnLargeIcon();
  // The file list in large icons while the button is down.
  void ApplyIconView();
  void OnLocationChange();
  void OnFileType(int id);
  void LayoutForSpringboardStart();
  std::string MachineText(const char* section, const char* name) const;

  LONG m_nMode;
  CToolBarCtrl m_toolbar;
  CBitmap m_largeIconBitmap;
  BOOL m_bLargeIcon = TRUE;
  CListBox m_previewList;
  CListBox m_springboardList;
  CWnd m_tabs;
  bxCSectionComboBox m_lookIn;
  std::vector<CString> m_recent;
  LONG m_nTabKind = BX_TEMPLATE_TAB_GENERAL;
  LONG m_nLocation = 0;
  CString m_strLocationPath;
  LONG m_nFileType = 0;
  LONG m_nSavedFileType = 0;
  BOOL m_bNavigating = FALSE;
  CString m_strStartDir;
  CFont m_noPreviewFont;
  CBrush m_paneBrush;
  COLORREF m_paneColor = 0;
  qndFilePreview m_preview;
  // Friendly name to file name, per list.
  std::map<std::string, std::string> m_springboardFiles;
};
