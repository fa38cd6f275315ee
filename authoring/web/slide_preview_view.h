// The Slide Preview pane's view: the current slide drawn once into an
// off-screen picture, fitted and centred on the button face, repainted
// from that picture until a change made elsewhere, a presentation notice
// or a new size makes it stale. It shows only beside the Outline view.
#pragma once

#include <platform/types.h>

#include "shell/qnd_view.h"

class bxCPreviewView : public bxCQndView {
  DECLARE_DYNCREATE(bxCPreviewView)
 public:
  bxCPreviewView();
  ~bxCPreviewView() override;

  BOOL GetFloatPosKey(int* restoreSize, LPCSTR* key) override;
  BOOL IsFreeOfInPlaceItem(int viewMode, int layer) override;
  LRESULT OnObjectChanged(qxChangeNotice* notice) override;
  LRESULT OnPageChanged(qxSelectionNotice* notice) override;

  // TRUE while a picture is kept; where the page was drawn in it.
  BOOL HasPicture() const { return m_hPicture != 0; }
  RECT GetPictureRect() const { return m_rcPicture; }

 protected:
  void OnDraw(CDC* dc) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void MakeStale();
  void MakePicture(HDC paintDC, const RECT& client);

  HBITMAP m_hPicture = 0;
  RECT m_rcPicture{};
};

// Makes the Slide Preview pane show this view.
void bxUsePreviewView();
