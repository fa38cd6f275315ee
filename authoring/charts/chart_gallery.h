// "Chart Gallery": the two-page wizard through which a chart gets its look.
// Page one lists the chart types on four tabs (thumbnails the chart can be
// shown as); page two lists the stored formats of the chosen type, each
// drawn as the user's own chart in that format, one tab per format folder.
// The result is the path of one format file, which the caller applies.
#pragma once

#include <qndul50/gridlist.h>
#include <qndul50/wizard.h>
#include <qnden50/objects.h>

#include <platform/afx/controls.h>
#include <platform/afx/gdi_objects.h>

#include <set>
#include <string>
#include <vector>

#include "controls/dlg_item.h"
#include "objects/walk_helpers.h"

// The stored format applied to the chart item: its formatting style and
// animation (not its colours or data); 0 when applied, else the status of
// the first engine call that failed.
LONG ApplyChartFormatFromFile(qxObject* chart, LPCSTR path, qxObject* presentation);

// The type list: five thumbnails a row, two rows, cut from a strip.
class bxCChartTypeGallery : public bxCListWnd {
 public:
  bxCChartTypeGallery();
  // The strip of the tab; FALSE when it is missing or not 50 pixels high and
  // at least 60 wide. Its number of cells.
  BOOL LoadStrip(UINT bitmapId, int* cells);
  BOOL DrawItem(CDC* dc, int index, const RECT& cell, const RECT& picture, const RECT& text) override;

 private:
  CBitmap m_strip;
};

// The format list: two cells a row, one row; each cell shows the chart in
// the format of its file.
class bxCChartFormatGallery : public bxCListWnd {
 public:
  bxCChartFormatGallery();
  CString m_folder;
  qxObject* m_pChart = nullptr;
  qxObject* m_pPresentation = nullptr;
  BOOL DrawItem(CDC* dc, int index, const RECT& cell, const RECT& picture, const RECT& text) override;
  // TRUE once the item's file was drawn and could not be loaded.
  BOOL IsUnreadable(int index) const;

 private:
  std::set<std::string> m_unreadable;
};

class bxCGalleryFormatPage;

class bxCGalleryTypePage : public bxCWizardPage {
 public:
  static constexpr UINT kTemplateId = 703;
  static constexpr UINT kTabsId = 1005;
  static constexpr UINT kListId = 1007;

  bxCGalleryTypePage(qxObject* chart, bxCGalleryFormatPage* formats);

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnWizardNext() override;
  // Lists the available types of tab t; FALSE when the strip, a name or a
  // type test fails.
  BOOL BuildList(int tab);
  bxCChartTypeGallery& List() { return m_list; }
  CTabCtrl* Tabs() { return m_tabs.Get(); }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  void SetButtons();
  void OnSelChange();
  void OnDoubleClick();

  qxObject* m_pChart;
  bxCGalleryFormatPage* m_pFormats;
  bxCChartTypeGallery m_list;
  bxCDlgItem<CTabCtrl> m_tabs{this};
};

class bxCGalleryFormatPage : public bxCWizardPage {
 public:
  static constexpr UINT kTemplateId = 704;
  static constexpr UINT kTabsId = 1008;
  static constexpr UINT kListId = 1010;
  static constexpr UINT kPromptId = 1009;

  bxCGalleryFormatPage(qxObject* chart, qxObject* presentation);

  // The type chosen on page one.
  void SetChartType(int type);
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnWizardFinish() override;
  void RebuildTabs();
  void ListFormats();
  // The folders were read again (the program became active).
  void Refresh();
  int GetFormatCount() const { return m_nFormats; }
  bxCChartFormatGallery& List() { return m_list; }
  CTabCtrl* Tabs() { return m_tabs.Get(); }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  void SetButtons();
  void StoreTabPosition(int position);
  int TabPosition(int tab);

  CString m_typeName;
  CString m_currentFolder;
  int m_nFormats = 0;
  bxCChartFormatGallery m_list;
  bxCDlgItem<CTabCtrl> m_tabs{this};
};

class bxCChartGalleryWizard : public bxCWizard {
 public:
  bxCChartGalleryWizard(qxObject* chart, CWnd* parent, UINT startPage);
  ~bxCChartGalleryWizard() override;

  BOOL GetFormatPath(CString& out) const;
  BOOL SetFormatPath(LPCSTR path);
  bxCGalleryTypePage& TypePage() { return m_typePage; }
  bxCGalleryFormatPage& FormatPage() { return m_formatPage; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void DeleteUnusedPictographs();

  qxObject* m_pPresentation;
  bxCGalleryFormatPage m_formatPage;
  bxCGalleryTypePage m_typePage;
  CString m_result;
  BOOL m_bCentered = FALSE;
  qxObject* m_pLastPictograph = nullptr;
  bxCIterator m_pictographWalk;
};

// The presentation of the main window's active document; null without one.
qxObject* ActivePresentation();
// The presentation that holds the chart item (through its page), else the
// active document's.
qxObject* ChartPresentation(qxObject* chart);
