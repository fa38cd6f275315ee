// The Slide Background dialog (template 668, command 42082): the Fill
// selector over the background style of the calling view's selected slides,
// read when the dialog is made; OK writes it to them with one undo step.
#pragma once

#include "tunepad/style_selectors.h"
#include "tunepad/tunepad_host.h"

class bxCQndView;

class bxCSlideBackgroundPage : public bxCFillPage, public bxCTunepadHost {
 public:
  static constexpr UINT kTemplate = 668;
  static constexpr UINT kSubPages = 710;
  static constexpr LONG kUndoPageStyle = 15;

  bxCSlideBackgroundPage(bxCQndView* view, CWnd* parent);

  // The status of the reading at construction (0 read).
  LONG GetReadStatus() const { return m_nReadStatus; }

  void OnOK() override;

  // What the dialog's sub-pages ask: the calling view's presentation, page
  // and port; no selection of items, no default style.
  qxObject* GetPresentation() override;
  qxObject* GetSelectionList() override { return nullptr; }
  qxObject* GetCurrentPage() override;
  qxObject* GetViewPort() override;
  qxObject* GetTextEditObject() override { return nullptr; }
  qxStyleAttrs* GetDefaultStyle() override { return nullptr; }
  void NotifyStyleChanged(qxObject*) override {}
  void ReturnFocusToSlide() override {}

 private:
  bxCQndView* m_pCallingView;
  LONG m_nReadStatus = 0;
};

// Runs the dialog over the view (a tabbed view's current child, or the
// view itself); IDOK when the background was written.
INT_PTR RunSlideBackgroundDialog(CView* view, CWnd* parent);
