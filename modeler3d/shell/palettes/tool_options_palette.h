// ToolOptionsPalette: the small floating window of options a modelling tool
// shows while it is the current tool. It never keeps the keyboard: made
// active from the keyboard it hands activation back to the main window.
// The palette owns itself through its window: it deletes itself once the
// window is gone and tells its tool to forget it.
#pragma once

#include <platform/afx.h>
#include <platform/afx/frame_wnd.h>

#include <memory>

#include "shell/palettes/palette_links.h"

// Posted by a palette to itself when it became active.
inline constexpr UINT kReturnActivationMessage = WM_USER + 1;

class ToolOptionsPalette : public CMiniFrameWnd {
 public:
  explicit ToolOptionsPalette(PaletteTool& tool) : tool_(tool) {}

  // The popup mini frame with the caption of `captionId` at `rect`
  // (screen), owned by `parent`'s top-level window; -1 and no window when
  // the caption has no text.
  int Create(UINT captionId, const RECT& rect, CWnd* parent);

  PaletteTool& tool() { return tool_; }

  // The controls keep the places they were made at: a palette has no view
  // for the frame to stretch over its client area.
  void RecalcLayout() override {}

 protected:
  // Sizes the window so that its client area is width x height, keeping
  // its top left corner.
  void FitClient(int width, int height);
  // The stock variable-width font on a control.
  static void SetControlFont(CWnd& control);
  // A child button with the text of `textId`.
  BOOL MakeButton(CButton& button, UINT textId, DWORD style, const RECT& rect, UINT id);
  // The focus back to the window that owns the palette.
  void FocusOwner();

  afx_msg void OnActivate(UINT state, CWnd* other, BOOL minimized);
  afx_msg LRESULT OnReturnActivation(WPARAM, LPARAM);
  void PostNcDestroy() override;
  DECLARE_MESSAGE_MAP()

 private:
  PaletteTool& tool_;
  // Set once the window exists: from then on the window owns the palette.
  bool ownedByWindow_ = false;
};

// Opens a palette beside the tool palette's button of `buttonId`: the
// button's screen rectangle moved right by twice its width, at the given
// creation size. FALSE when the button is not on the tool palette.
BOOL OpenBesideToolButton(ToolOptionsPalette& palette, CWnd* parent, UINT captionId, UINT buttonId, SIZE size);

// Makes a palette of type P for `tool` and opens it with `args`; the
// palette when its window exists, else null (nothing is kept).
template <class P, class... Args>
P* OpenPalette(PaletteTool& tool, Args&&... args) {
  auto palette = std::make_unique<P>(tool);
  if (!palette->Open(std::forward<Args>(args)...) || !palette->GetSafeHwnd()) return nullptr;
  return palette.release();
}
