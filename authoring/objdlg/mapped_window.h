// A dialog window whose controls a control map serves: its controls are
// validated before and brought up to date after its own start, exchanged
// through the map, and its commands go to the map after the normal handling.
#pragma once

#include <qndul50/dlgctlmap.h>

#include <utility>

template <class Base>
class bxTMappedWindow : public Base {
 public:
  template <class... Args>
  explicit bxTMappedWindow(bxCDlgControlMap* map, Args&&... args) : Base(std::forward<Args>(args)...), m_pMap(map) {}

 protected:
  BOOL OnInitDialog() override {
    m_pMap->ValidateControls(this);
    const BOOL result = Base::OnInitDialog();
    m_pMap->UpdateControls(this);
    return result;
  }
  void DoDataExchange(CDataExchange* dx) override {
    Base::DoDataExchange(dx);
    m_pMap->DoDataExchange(dx);
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    const LRESULT result = Base::WindowProc(message, wParam, lParam);
    if (message == WM_COMMAND || message == WM_HSCROLL) m_pMap->OnCommand(this, message, wParam, lParam, nullptr);
    return result;
  }

  bxCDlgControlMap* m_pMap;
};
