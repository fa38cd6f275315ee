// The page set of a component dialog and its pages: General, Properties
// and Destination for applets, Java classes, plug-ins and beans; their
// ActiveX forms for controls; Script for scripts and embedded HTML. Pages
// store their controls into the dialog's working block on message 1616.
#pragma once

#include <qndul50/colorbutton.h>
#include <qndul50/pagedialog.h>

#include <memory>
#include <vector>

#include "web/components/component_edit_dlg.h"

class bxCComponentPageSet : public bxCTabDialog {
 public:
  bxCComponentPageSet(bxCComponentEditDlg& owner, BOOL activeX);
  ~bxCComponentPageSet() override;

  bxCComponentEditDlg& Owner() { return m_owner; }
  // The parameters changed: the Properties list refilled; for ActiveX also
  // Property Pages and the Properties tab enabled when `ok`.
  virtual void OnParamsChanged(BOOL ok);
  void Adopt(std::unique_ptr<bxCTabPage> page);

 protected:
  BOOL OnInitDialog() override;

  bxCComponentEditDlg& m_owner;
  BOOL m_bActiveX;
  std::vector<std::unique_ptr<bxCTabPage>> m_pages;
};

// The pages for the type; null for type 7 and unknown types.
std::unique_ptr<bxCComponentPageSet> CreateComponentPageSet(LONG type, bxCComponentEditDlg& dialog);

class bxCComponentPage : public bxCTabPage {
 public:
  bxCComponentPage(UINT templateId, bxCComponentPageSet& set);

 protected:
  bxCComponentEditDlg& Dialog() { return m_set.Owner(); }
  bxCComponentProps& Props() { return m_set.Owner().GetWorkingProps(); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void DoDataExchange(CDataExchange* exchange) override;

  bxCComponentPageSet& m_set;
};

class bxCActiveXGeneralPage : public bxCComponentPage {
 public:
  explicit bxCActiveXGeneralPage(bxCComponentPageSet& set);

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  std::vector<std::string> m_classes;  // item data: the index of the class id
};

class bxCComponentDestPage : public bxCComponentPage {
 public:
  explicit bxCComponentDestPage(bxCComponentPageSet& set);

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
};

class bxCComponentParamsPage : public bxCComponentPage {
 public:
  bxCComponentParamsPage(bxCComponentPageSet& set, BOOL activeX);
  void FillList();
  void EvaluateSelection();
  // The list's parameter at the index; null.
  qxComponentParameter* ParamAt(int index);
  int GetEditorState() const { return m_nState; }

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void DoDataExchange(CDataExchange*) override {}
  afx_msg void OnDrawItem(int id, LPDRAWITEMSTRUCT item);
  afx_msg void OnMeasureItem(int id, LPMEASUREITEMSTRUCT item);
  DECLARE_MESSAGE_MAP()
  void OnValueChange();
  void OnNew();
  void OnRemove();
  void OnCustomize();
  qxComponentParameter* Selected();

  BOOL m_bActiveX;
  bxCColorButton m_color;
  int m_nState = 0;
  BOOL m_bFilling = FALSE;
};

class bxCComponentScriptPage : public bxCComponentPage {
 public:
  explicit bxCComponentScriptPage(bxCComponentPageSet& set);

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void DoDataExchange(CDataExchange* exchange) override;
};

// Component Property (template 391): a parameter's name, description and
// kind; OK without a change acts as Cancel.
class bxCComponentParamDlg : public bxCDialog {
 public:
  // New mode: empty texts and kind 2.
  explicit bxCComponentParamDlg(CWnd* parent);
  bxCComponentParamDlg(CWnd* parent, LPCSTR name, LPCSTR description, LONG kind);

  CString m_strName;
  CString m_strDescription;
  LONG m_nKind = 2;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void UpdateOK();
  BOOL m_bModified = FALSE;
  BOOL m_bNew;
};

// The kind name (string id) a kind is shown with.
UINT ComponentKindName(LONG kind);
