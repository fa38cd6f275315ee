/*
 * Fills the style list and option boxes when the dialog opens, paints a preview picture through
 * the static control's colour message, and applies the selected style on OK. Each list entry
 * carries its style number as item data, which OnOK reads back to build the record. The picture
 * handle is loaded once, kept for painting and freed by the destructor.
 */
#include "actors/animation_wizard_dlg.h"

#include "objects/walk_helpers.h"

#include <platform/afx/controls.h>
#include <platform/gdi.h>
#include <qnden50/objects.h>
#include <qnden50/undo.h>
#include <qndul50/dib.h>
#include <qndul50/drawutils.h>

#include <cstdlib>

namespace {

// Undo kind 1: the recorded action is cleared, nothing can be undone.
constexpr LONG kUndoCleared = 1;

}  // namespace

bxCAnimationWizardDlg::bxCAnimationWizardDlg(qxObject* presentation, CWnd* parent)
    : bxCDialog(kTemplate, parent), m_pPresentation(presentation) {}

bxCAnimationWizardDlg::~bxCAnimationWizardDlg() {
  if (m_hPicture != 0) GlobalFree(m_hPicture);
}

BOOL bxCAnimationWizardDlg::OnInitDialog() {
  bxCDialog::OnInitDialog();
  // The boxes start from the struct's own defaults, so changing those changes the dialog as well.
  const bxAnimationOptions defaults;
  CheckDlgButton(kTextPauses, defaults.textPauses ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kAnimateCharts, defaults.animateCharts ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kSegmentPauses, defaults.segmentPauses ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kOptimize, defaults.optimize ? BST_CHECKED : BST_UNCHECKED);
  m_hPicture = bxLoadDibResource(MAKEINTRESOURCEA(kPictureBitmap));
  BITMAPINFOHEADER info{};
  if (m_hPicture != 0 && bxDibInfo(GlobalLock(m_hPicture), &info)) {
    m_nPictureWidth = info.biWidth;
    // A top-down DIB has a negative height; painting needs the row count.
    m_nPictureHeight = std::abs(info.biHeight);
  } else if (m_hPicture != 0) {
    // An unreadable picture is dropped and the handle zeroed, which makes WindowProc leave the
    // control to its default painting and keeps the destructor from freeing it again.
    GlobalFree(m_hPicture);
    m_hPicture = 0;
  }
  const HWND list = ::GetDlgItem(m_hWnd, static_cast<int>(kStyles));
  const BOOL masters = HasAtLeastObjects(m_pPresentation, qxWalkMasters, 1);
  for (LONG style : bxOfferedAnimationStyles(masters)) {
    CString name;
    // Style 2 loads string 52006 + 2 - 1 = 52007.
    name.LoadString(kAnimationStyleStrings + static_cast<UINT>(style) - 1);
    // The returned index ties the style number to the entry just added. Position alone would not
    // do: without masters, the first style offered is 2.
    const LRESULT index = ::SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(name)));
    ::SendMessageA(list, LB_SETITEMDATA, static_cast<WPARAM>(index), style);
  }
  ::SendMessageA(list, LB_SETCURSEL, 0, 0);
  return TRUE;
}

void bxCAnimationWizardDlg::OnOK() {
  const HWND list = ::GetDlgItem(m_hWnd, static_cast<int>(kStyles));
  const LRESULT chosen = ::SendMessageA(list, LB_GETCURSEL, 0, 0);
  // The undo history goes only when a style is really applied.
  if (chosen == LB_ERR) return;
  bxAnimationOptions options;
  options.textPauses = IsDlgButtonChecked(kTextPauses) == BST_CHECKED;
  options.animateCharts = IsDlgButtonChecked(kAnimateCharts) == BST_CHECKED;
  options.segmentPauses = IsDlgButtonChecked(kSegmentPauses) == BST_CHECKED;
  options.optimize = IsDlgButtonChecked(kOptimize) == BST_CHECKED;
  const auto style = static_cast<LONG>(::SendMessageA(list, LB_GETITEMDATA, static_cast<WPARAM>(chosen), 0));
  // Comes after the check for a selection and before the change to the presentation.
  qxRecordUndo(m_pPresentation, nullptr, kUndoCleared, nullptr);
  qxOptimizeRecord record = bxMakeAnimationRecord(style, options);
  qxApplyOptimization(m_pPresentation, &record);
  EndDialog(IDOK);
}

// Draws the sunken edge and fits the picture inside it. The edge is 2 pixels thick on each side,
// so a control 100 wide leaves 96 for the picture. The hollow brush returned keeps the control's
// background fill from covering what was just drawn.
HBRUSH bxCAnimationWizardDlg::PaintPicture(HDC dc, HWND control) {
  RECT r{};
  ::GetClientRect(control, &r);
  DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT);
  bxBltParams blt{};
  blt.flags = BXBLT_PALETTE | BXBLT_FIT;
  blt.dc = dc;
  blt.x = r.left + 2;
  blt.y = r.top + 2;
  blt.width = r.right - r.left - 4;
  blt.height = r.bottom - r.top - 4;
  blt.dib = GlobalLock(m_hPicture);
  blt.source = {0, 0, m_nPictureWidth, m_nPictureHeight};
  bxBltDIB(&blt);
  return static_cast<HBRUSH>(GetStockObject(HOLLOW_BRUSH));
}

// A static control sends this message to its parent before it draws, with its DC in wParam and its
// window in lParam; the result is the brush for its background. Other controls, and a dialog
// without a picture, go to the base class.
LRESULT bxCAnimationWizardDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CTLCOLORSTATIC && m_hPicture != 0 &&
      static_cast<HWND>(lParam) == ::GetDlgItem(m_hWnd, static_cast<int>(kPicture)))
    return static_cast<LRESULT>(PaintPicture(static_cast<HDC>(wParam), static_cast<HWND>(lParam)));
  return bxCDialog::WindowProc(message, wParam, lParam);
}
