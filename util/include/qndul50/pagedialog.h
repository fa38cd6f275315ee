// Paged dialogs: one page at a time inside a frame of the dialog, switched
// by a tab control (bxCTabDialog), a group of radio buttons (bxCRadioDlg)
// or the buttons of a toolbar (bxCToolBarPagedDlg).
// Each switch position is a slot holding alternative pages, the first of
// which is shown; pages are child panels created the first time they show.
#pragma once

#include <platform/afx/toolbar_ctrl.h>
#include <qndul50/uidialog.h>

#include <map>
#include <vector>

// Fixed control ids of paged dialog templates.
#define BX_IDC_TABCTRL 185
#define BX_IDC_PAGEFRAME 186
#define BX_IDC_TOOLBAR 187

// Commands of a toolbar dialog's buttons: the first plus the slot index.
#define BX_ID_TOOLPAGE_FIRST 45000
#define BX_ID_TOOLPAGE_LAST 45009

// AddPage: a new slot at the end.
#define BX_NEWSLOT (-2)

class QNDUL_API bxCTabPage : public bxCDialog {
  DECLARE_DYNAMIC(bxCTabPage)
 public:
  bxCTabPage();
  bxCTabPage(UINT templateId, CWnd* parent);

  CString m_strTitle;
  int m_bShown = FALSE;

  using bxCDialog::Create;
  // The stored template under the stored parent (`parent` is stored when
  // none is).
  BOOL Create(CWnd* parent);
  // The caption of the page's template, in the program's code page.
  void GetTemplateCaption(CString& caption);
  BOOL IsInActiveWindow();

  // The page may be left: its values are saved and valid.
  virtual BOOL OnKillActive();
  // The page is about to be shown; FALSE refuses the switch.
  virtual BOOL OnSetActive();

 protected:
  afx_msg void OnClose();
  DECLARE_MESSAGE_MAP()
};

class QNDUL_API bxCPagedDialog : public bxCTabPage {
  DECLARE_DYNAMIC(bxCPagedDialog)
 public:
  using PageSlot = std::vector<bxCTabPage*>;
  // The address of a derived dialog's page-pointer member.
  using PagePointer = bxCTabPage**;
  static constexpr int kOwnListSize = 10;

  bxCPagedDialog(UINT templateId, CWnd* parent);
  ~bxCPagedDialog() override;

  int m_nCurrent = -1;
  std::vector<PageSlot> m_slots;
  PagePointer m_pageList[kOwnListSize + 1] = {};
  std::map<int, BOOL> m_disabled;
  int m_bCanRun = TRUE;
  PageSlot* m_pEnumSlot = nullptr;

  int AddPage(bxCTabPage* page, int slot = BX_NEWSLOT, LPCSTR title = nullptr);
  int SetActivePage(int slot, bxCTabPage* page = nullptr, BOOL validate = TRUE);
  bxCTabPage* GetActivePage();
  bxCTabPage* GetPage(int slot);
  bxCTabPage* GetPageChecked(int slot);
  int GetPageCount() const { return static_cast<int>(m_slots.size()); }
  int FindPageSlot(const bxCTabPage* page) const;
  BOOL PutPageInSlot(int slot, bxCTabPage* page);
  BOOL IsPageEnabled(int slot) const;
  void EnableOnlyPage(int slot);
  void ActivateFirstEnabledPage();
  // Enumerates the alternatives of one slot; stops when `position` is null.
  POSITION GetFirstAlternative(int slot);
  bxCTabPage* GetNextAlternative(POSITION& position);

  // Copies page-pointer addresses ending with a null one into `list` (null:
  // the dialog's own list, which keeps the first ten).
  static void SetPageList(bxCPagedDialog* dialog, PagePointer* list, ...);
  void ClearPageList(PagePointer* list = nullptr);
  void AddPages(PagePointer* list = nullptr);
  void DeletePages(PagePointer* list = nullptr);

  INT_PTR DoModal() override;

  virtual void SetPageEnabled(int slot, BOOL enable);
  virtual CWnd* GetSwitchControl() = 0;
  virtual void OnPageAdded(bxCTabPage* page) = 0;
  // The page area in the dialog's client coordinates.
  virtual void GetPageRect(RECT& rect) = 0;
  virtual void SelectSwitch(int slot) = 0;
  virtual BOOL SwitchPage(int slot, BOOL validate);

  BOOL OnInitDialog() override;
  void OnOK() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  BOOL CreatePageWindow(bxCTabPage* page);
  PagePointer* ListOrOwn(PagePointer* list) { return list ? list : m_pageList; }
  // The window rectangle of the page frame control, in client coordinates;
  // empty when the template has no frame.
  void PageFrameRect(RECT& rect) const;
};

class QNDUL_API bxCTabDialog : public bxCPagedDialog {
  DECLARE_DYNAMIC(bxCTabDialog)
 public:
  bxCTabDialog(UINT templateId, CWnd* parent);

  int m_nPrevTab = -1;

  void SetPageEnabled(int slot, BOOL enable) override;
  CWnd* GetSwitchControl() override;
  void OnPageAdded(bxCTabPage* page) override;
  void GetPageRect(RECT& rect) override;
  void SelectSwitch(int slot) override;
  BOOL SwitchPage(int slot, BOOL validate) override;
  // The first tab whose text equals `text`, or -1.
  virtual int FindTab(LPCSTR text);
  void UpdatePageTitle(bxCTabPage* page);

  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  afx_msg void OnDrawItem(int id, LPDRAWITEMSTRUCT item);
  afx_msg void OnTabSelChanging(NMHDR* header, LRESULT* result);
  afx_msg void OnTabSelChange(NMHDR* header, LRESULT* result);
  afx_msg void OnContextMenu(CWnd* wnd, POINT point);
  DECLARE_MESSAGE_MAP()

 private:
  // Grows the tab control and the dialog until the shown page fits the display area.
  void FitDisplayAreaToPage();
};

class bxCRadioDlgParentTabPage;

class QNDUL_API bxCRadioDlg : public bxCPagedDialog {
  DECLARE_DYNAMIC(bxCRadioDlg)
 public:
  bxCRadioDlg(UINT templateId, UINT firstRadio, UINT lastRadio, CWnd* parent);

  bxCRadioDlgParentTabPage* m_pParentPage = nullptr;
  int m_nFirstRadio;
  int m_nLastRadio;

  CWnd* GetSwitchControl() override;
  void OnPageAdded(bxCTabPage* page) override;
  void GetPageRect(RECT& rect) override;
  void SelectSwitch(int slot) override;
  BOOL SwitchPage(int slot, BOOL validate) override;
  void UpdateParentTitle(int slot);

  BOOL OnInitDialog() override;
  // Derived dialogs map the clicks of their radio buttons here.
  afx_msg void OnRadioClicked();
};

class QNDUL_API bxCRadioPage : public bxCTabPage {
  DECLARE_DYNAMIC(bxCRadioPage)
 public:
  bxCRadioPage(UINT templateId, CWnd* parent);
};

// A tab page that hosts a dialog (usually a radio dialog); its tab title is
// its template caption formatted with the hosted dialog's page title.
class QNDUL_API bxCRadioDlgParentTabPage : public bxCTabPage {
  DECLARE_DYNAMIC(bxCRadioDlgParentTabPage)
 public:
  bxCRadioDlgParentTabPage(UINT templateId, CWnd* parent);

  bxCDialog* m_pHostedDlg = nullptr;
  CString m_strTitleFormat;

  void SetHostedDialog(bxCDialog* dialog) { m_pHostedDlg = dialog; }
  void UpdateTitle(LPCSTR subPageTitle);

  BOOL OnInitDialog() override;
};

// A paged dialog switched by the buttons of toolbar 187; button commands
// 45000 to 45009 name slots 0 to 9.
class QNDUL_API bxCToolBarPagedDlg : public bxCPagedDialog {
  DECLARE_DYNAMIC(bxCToolBarPagedDlg)
 public:
  bxCToolBarPagedDlg(UINT templateId, CWnd* parent);

  CToolBarCtrl m_toolBar;

  CToolBarCtrl& GetToolBar() { return m_toolBar; }
  // Attaches control 187 to m_toolBar; call it before the first switch.
  BOOL AttachToolBar();

  void SetPageEnabled(int slot, BOOL enable) override;
  CWnd* GetSwitchControl() override;
  void OnPageAdded(bxCTabPage* page) override;
  void GetPageRect(RECT& rect) override;
  void SelectSwitch(int slot) override;

 protected:
  afx_msg void OnToolButton(UINT command);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()
};
