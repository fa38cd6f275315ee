// The layers pane: the view in the floating Sets window, holding the
// layers dialog as its only content, following the active view's current
// page and the notices of sets changing.
#pragma once

#include "layers/layer_dlg.h"
#include "layers/layer_source.h"

#include "shell/qnd_view.h"

#include <memory>

class qndCLayerView : public bxCQndView {
  DECLARE_DYNCREATE(qndCLayerView)
 public:
  // The floating frame's minimum-size query (lParam: two 32-bit values).
  static constexpr UINT kMinimumSizeQuery = 0x6408;

  qndCLayerView();
  ~qndCLayerView() override;

  BOOL GetFloatPosKey(int* restoreSize, LPCSTR* key) override;
  BOOL IsFreeOfInPlaceItem(int viewMode, int layer) override;
  void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;
  void OnDraw(CDC* dc) override;

  qndCLayerDlg* GetDialog() const { return m_pDialog.get(); }
  // A test stands in for the program around the pane before the window is made.
  void SetSource(std::unique_ptr<qndCLayerSource> source);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  int OnCreateView(LPCREATESTRUCT cs);
  void OnSized(int width, int height);
  // The frame's smallest size: the dialog's first size with the frame's borders.
  void AnswerMinimumSize(LONG* size) const;

  std::unique_ptr<qndCLayerSource> m_pSource;
  std::unique_ptr<qndCLayerDlg> m_pDialog;
  SIZE m_lastSize{0, 0};
  SIZE m_firstSize{10, 10};
  BOOL m_bSized = FALSE;
};

// Makes the Sets window's view the layers pane in place of its stand-in.
void qndUseLayerView();
