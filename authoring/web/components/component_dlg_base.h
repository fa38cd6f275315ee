// bxCComponentDlgBase: what every component dialog holds: the component it
// edits (the caller's), the gallery, the Component bar and the selected
// gallery entry with the bar's controls for it ("Toolbar " group, Add or
// Remove This Component, Choose Image and the button's picture).
#pragma once

#include <qndul50/uidialog.h>

#include "web/components/component_gallery.h"

class bxCComponentToolBar;

class bxCComponentDlgBase : public bxCDialog {
 public:
  bxCComponentDlgBase(UINT templateId, CWnd* parent, bxCComponentGallery& gallery, bxCInternetComponent& component);

  bxCInternetComponent& GetComponent() { return m_component; }
  bxCComponentProps& GetWorkingProps() { return m_component.GetWorkingProps(); }
  bxCComponentGallery& GetGallery() { return m_gallery; }
  // The bar the dialog links entries to; null leaves the bar's controls off.
  void SetToolBar(bxCComponentToolBar* bar) { m_pToolBar = bar; }

  // TRUE when the dialog may close with OK.
  virtual BOOL Apply() { return TRUE; }

 protected:
  void OnOK() override;
  // The bar's controls for the entry (null: all off).
  void UpdateToolBarControls(bxComponentEntry* entry);
  afx_msg void OnAddToToolBar();
  afx_msg void OnChooseImage();
  afx_msg void OnDrawItem(int id, LPDRAWITEMSTRUCT item);
  DECLARE_MESSAGE_MAP()

  bxCComponentGallery& m_gallery;
  bxCInternetComponent& m_component;
  bxCComponentToolBar* m_pToolBar = nullptr;
  bxComponentEntry* m_pSelected = nullptr;
  HBITMAP m_hButtonBitmap = 0;
};
