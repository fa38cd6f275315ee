/*
 * Runs the wizard sheet: it holds the choices the pages make, switches the button row for them and
 * turns the plain text into the finished object. The pages reach it through the pointer set in
 * SetupPages, which has to run before the sheet is created. The text object is known by its index,
 * -1 while there is none, and removal, bevel and build work on that index. AbortState is shared
 * with the rest of the program: CancelRun sets it, BuildResult checks it between steps, and
 * OnSheetDestroyed clears it before a last build.
 */
#include "wizards/text_wizard.h"

#include <platform/gdi.h>
#include <platform/user.h>

#include <initializer_list>
#include <iterator>
#include <optional>

#include "galleries/gallery_host.h"
#include "geometry/object_settings.h"
#include "geometry/selection_deletion.h"
#include "geometry/selection_manager.h"
#include "images/image_registry.h"
#include "images/scene_context.h"
#include "render/devices/render_device.h"
#include "render/offscreen_buffer.h"
#include "scene/current_object.h"
#include "scene/selection_filters.h"
#include "solids/apply_bevel.h"
#include "tools/text_tool.h"
#include "views/model_view.h"
#include "wizards/text_wizard_host.h"
#include "wizards/wizard_ids.h"

namespace {

constexpr int kHelpButton = IDHELP;
constexpr int kSelectionTool = 110;

struct StepPage {
  int step;
  int templateId;
};
// The position in this table is the page index, so the rows must keep the order in which
// SetupPages adds the pages. Step numbers may have gaps: step 8 is page 5.
constexpr StepPage kSteps[] = {{0, IDD_WIZARD_START},    {1, IDD_WIZARD_ENTER_TEXT}, {2, IDD_WIZARD_BEVEL},
                               {3, IDD_WIZARD_MATERIAL}, {4, IDD_WIZARD_MOTION},     {8, IDD_WIZARD_FINISH}};

int PageIndexOfStep(int step) {
  for (int i = 0; i < static_cast<int>(std::size(kSteps)); ++i)
    if (kSteps[i].step == step) return i;
  // A step that is not in the table, such as 5, falls back to page 0.
  return 0;
}

void SetWorkingArea(int width, int height) {
  // An open view takes the new size itself; without one the globals are written directly.
  if (ZTModelView* view = TheTextWizardHost().ModelView()) {
    view->SetWorkingArea(width, height);
  } else {
    OutputWidth = width;
    OutputHeight = height;
  }
}

// In the parent's client coordinates, as MoveWindow expects for a child. A missing child gives an
// empty rectangle at 0, 0.
RECT ChildRect(HWND parent, int id) {
  RECT r{0, 0, 0, 0};
  if (const HWND child = ::GetDlgItem(parent, id)) {
    ::GetWindowRect(child, &r);
    ::MapWindowPoints(0, parent, reinterpret_cast<POINT*>(&r), 2);
  }
  return r;
}

// A negative width keeps the present one; a missing child is left out.
void MoveChild(HWND parent, int id, int dx, int width = -1) {
  const HWND child = ::GetDlgItem(parent, id);
  if (!child) return;
  const RECT r = ChildRect(parent, id);
  ::MoveWindow(child, r.left + dx, r.top, width >= 0 ? width : r.right - r.left, r.bottom - r.top, TRUE);
}

// The busy cursor while the result is built, unless quiet.
class BusyCursor {
 public:
  explicit BusyCursor(bool shown) {
    if (shown) before_ = ::SetCursor(::LoadCursorA(0, IDC_WAIT));
  }
  ~BusyCursor() {
    if (before_) ::SetCursor(*before_);
  }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;

 private:
  // The previous cursor may itself be null, so the optional, not the handle, tells whether there
  // is something to put back.
  std::optional<HCURSOR> before_;
};

}  // namespace

ZTTextWizard::ZTTextWizard(UINT captionId, CWnd* parent, UINT firstPage)
    : CPropertySheet(captionId, parent, firstPage) {
  // Makes the sheet create its Help button, without which ArrangeButtons does nothing. It must be
  // set before the window is created.
  m_psh.dwFlags |= PSH_HASHELP;
}

ZTTextWizard::~ZTTextWizard() = default;

void ZTTextWizard::SetupPages() {
  for (ZTGenericPropertyPage* page : std::initializer_list<ZTGenericPropertyPage*>{
           &start_, &enterText_, &bevelPage_, &materialPage_, &motionPage_, &finish_}) {
    page->SetWizard(this);
    AddPage(page);
  }
  settings_ = LoadTextWizardSettings();
  // CancelRun goes back to this size, so it is read before any page can change the working area.
  startWidth_ = OutputWidth;
  startHeight_ = OutputHeight;
}

void ZTTextWizard::SaveSettings() { StoreTextWizardSettings(settings_); }

void ZTTextWizard::ShowStep(int step) { SetActivePage(PageIndexOfStep(step)); }

int ZTTextWizard::GetStepTemplate(int step) { return kSteps[PageIndexOfStep(step)].templateId; }

int ZTTextWizard::HasText() const { return enterText_.HasText(); }

void ZTTextWizard::EnableButtons(bool on) {
  EnableLeaving(on);
  if (CWnd* cancel = GetDlgItem(IDCANCEL)) cancel->EnableWindow(on);
}

void ZTTextWizard::EnableLeaving(bool on) {
  for (const int id : {IDC_PROPSHEET_BACK, IDC_PROPSHEET_NEXT, IDC_PROPSHEET_FINISH})
    if (CWnd* button = GetDlgItem(id)) button->EnableWindow(on);
}

void ZTTextWizard::ShowFinish() {
  if (CWnd* finish = GetDlgItem(IDC_PROPSHEET_FINISH)) finish->ShowWindow(SW_SHOWNA);
}

void ZTTextWizard::EnableFinish(bool on) {
  if (CWnd* finish = GetDlgItem(IDC_PROPSHEET_FINISH)) finish->EnableWindow(on);
  // Finish may just have been disabled while it held the focus.
  KeepKeyboard(false);
}

void ZTTextWizard::MakeFinishDefault() {
  CWnd* finish = GetDlgItem(IDC_PROPSHEET_FINISH);
  // A disabled Finish cannot be pressed, so the default button stays as it was.
  if (!m_hWnd || !finish || !finish->IsWindowEnabled()) return;
  SendMessage(DM_SETDEFID, IDC_PROPSHEET_FINISH, 0);
  KeepKeyboard(true);
}

void ZTTextWizard::EnableCancel() {
  if (CWnd* cancel = GetDlgItem(IDCANCEL)) cancel->EnableWindow(TRUE);
}

void ZTTextWizard::DisableNext() {
  if (CWnd* next = GetDlgItem(IDC_PROPSHEET_NEXT)) next->EnableWindow(FALSE);
  KeepKeyboard(false);
}

void ZTTextWizard::SetButtons(DWORD flags) {
  if (!m_hWnd) return;
  SendMessage(PSM_SETWIZBUTTONS, 0, 0);
  SendMessage(PSM_SETWIZBUTTONS, 0, static_cast<LPARAM>(flags));
  // The sheet hides Next behind Finish; here both stay side by side.
  if (CWnd* next = GetDlgItem(IDC_PROPSHEET_NEXT)) next->ShowWindow(SW_SHOWNA);
  KeepKeyboard(true);
}

void ZTTextWizard::KeepKeyboard(bool fromRow) {
  // While another window is active the focus is left alone, so the wizard does not take the
  // keyboard from it.
  if (!m_hWnd || ::GetActiveWindow() != m_hWnd) return;
  const HWND focus = ::GetFocus();
  const bool usable = focus && ::IsWindowEnabled(focus) && ::IsWindowVisible(focus);
  // The row's buttons are direct children of the sheet, while a page's controls belong to the
  // page. A focus that still works therefore moves only when it is on the row and the caller asked
  // for that.
  if (usable && !(fromRow && ::GetParent(focus) == m_hWnd)) return;
  // The answer holds the default button's id in its low word and a flag in the high word.
  const int defaultId = LOWORD(SendMessage(DM_GETDEFID, 0, 0));
  for (const int id : {defaultId, static_cast<int>(IDC_PROPSHEET_FINISH), static_cast<int>(IDC_PROPSHEET_BACK),
                       static_cast<int>(IDCANCEL)}) {
    CWnd* button = GetDlgItem(id);
    if (button && button->IsWindowEnabled() && button->IsWindowVisible()) {
      if (button->m_hWnd != focus) button->SetFocus();
      return;
    }
  }
}

void ZTTextWizard::RemoveTextObject() {
  if (textObject_ < 0) return;
  // Deletion works on the selection, so the text must be the only object selected. If the filter
  // then counts nothing, the index is kept and nothing is deleted.
  SelectOnlyObject(textObject_);
  if (TheSelectionManager().Count(IsNotGroupObject) == 0) return;
  DeleteSelectedObjects(1, 0, 0);
  textObject_ = -1;
}

// Bevels the text alone. The index is read back from the selection afterwards, because later steps
// and RemoveTextObject must work on the object that the bevel left selected; with nothing selected
// the old index stays.
void ZTTextWizard::ApplyBevel() {
  SelectOnlyObject(textObject_);
  ApplyBevelToSelection(bevel_, 1, 0);
  SelectionManager& selection = TheSelectionManager();
  if (selection.Count(IsObjectSelected) > 0) {
    textObject_ = selection.At(0, IsObjectSelected);
    SetCurrentObject(textObject_);
  }
}

void ZTTextWizard::ApplyMaterial() {
  PollContextAbort();
  ApplyObjectSettingsToAll(material_, 0, 1);
  // There may be no scene context, and then there is no registry to search.
  if (g_sceneContext) g_sceneContext->Registry().FindUnusedImages();
}

// Applies the chosen steps in the order bevel, material, motion. The bevel has a flag of its own;
// the other two are bits of chosen_, so 0x09 runs both and 0x01 only the material. Without a text
// object nothing happens. A nonzero quiet leaves the cursor alone.
void ZTTextWizard::BuildResult(int quiet) {
  if (textObject_ < 0) return;
  RenderDeviceUpdateObject(textObject_, 0);
  ZTModelView* view = TheTextWizardHost().ModelView();
  // Suspended before the first step and resumed after the last, also when the build is aborted, so
  // the two calls stay paired.
  if (view) view->SuspendToolFeedback();
  {
    const BusyCursor busy(quiet == 0);
    if (!AbortState) {
      if (bevelChosen_) ApplyBevel();
      // AbortState is read again before each step because an earlier one may have set it. Steps
      // already applied are not undone here.
      if (!AbortState && (chosen_ & kChoseMaterial)) ApplyMaterial();
      if (!AbortState && (chosen_ & kChoseMotion)) TheGalleryHost().ApplyMotionPreset(motionKind_, motion_, 1, 1);
    }
  }
  if (view) view->ResumeToolFeedback(1);
}

void ZTTextWizard::UseRenderDevice(RenderDevice* device) { SetRenderDeviceOverride(device); }

void ZTTextWizard::FinishRun() {
  TheTextWizardHost().RefreshSelection();
  TheTextWizardHost().SelectTool(kSelectionTool);
}

// Puts back the working area and removes the text object. OnSheetDestroyed clears AbortState again
// when the window goes, so it is cancelled_ that keeps it from building a result then.
void ZTTextWizard::CancelRun() {
  SetWorkingArea(startWidth_, startHeight_);
  AbortState = 1;
  RemoveTextObject();
  TheTextWizardHost().SelectTool(kSelectionTool);
  bevelChosen_ = 0;
  cancelled_ = 1;
}

BOOL ZTTextWizard::OnInitDialog() {
  const BOOL focus = CPropertySheet::OnInitDialog();
  // Only after the base class has run, since the buttons are moved from the places it gave them.
  ArrangeButtons();
  return focus;
}

void ZTTextWizard::ArrangeButtons() {
  const HWND sheet = m_hWnd;
  const HWND help = ::GetDlgItem(sheet, kHelpButton);
  if (!help) return;
  // All places are read before the first move, because every shift is worked out from the original
  // row Back, Next, Cancel, Help, with Finish on the same spot as Next.
  const RECT helpRect = ChildRect(sheet, kHelpButton);
  const RECT next = ChildRect(sheet, IDC_PROPSHEET_NEXT);
  const RECT back = ChildRect(sheet, IDC_PROPSHEET_BACK);
  const RECT cancel = ChildRect(sheet, IDCANCEL);
  ::SetWindowLongA(help, GWL_STYLE, (::GetWindowLongA(help, GWL_STYLE) & ~0xF) | BS_OWNERDRAW);
  helpSize_ = SIZE{(helpRect.right - helpRect.left) / 3, helpRect.bottom - helpRect.top};
  // With Back at 100, Next at 175, Cancel at 260 and Help at 345, dc is 85 and dh is 170. Finish
  // goes to 345, Next to 260, Back to 185, Cancel to 100, and Help to 100 + 85 - 170 = 15.
  const int dc = cancel.left - next.left;
  const int dh = helpRect.left - next.left;
  MoveChild(sheet, IDC_PROPSHEET_FINISH, dh);
  ShowFinish();
  MoveChild(sheet, IDC_PROPSHEET_NEXT, dc);
  MoveChild(sheet, IDC_PROPSHEET_BACK, dc);
  MoveChild(sheet, IDCANCEL, back.left - cancel.left);
  const int helpLeft = back.left + dc - dh;
  ::MoveWindow(help, helpLeft, helpRect.top, helpSize_.cx, helpSize_.cy, TRUE);
}

// Draws the whole button, since an owner-drawn one gets nothing from the system. Pressing swaps
// the light and dark edges and moves the mark one pixel right and down, so the button looks sunk.
void ZTTextWizard::DrawHelp(const DRAWITEMSTRUCT& item) {
  const HDC dc = item.hDC;
  const RECT r = item.rcItem;
  const bool pressed = (item.itemState & ODS_SELECTED) != 0;
  const HBRUSH face = ::CreateSolidBrush(RGB(0xC0, 0xC0, 0xC0));
  ::FillRect(dc, &r, face);
  ::DeleteObject(face);
  // If the bitmap cannot be loaded, the face and the edges are still drawn.
  if (const HBITMAP mark = ::LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDB_HELP_MARK))) {
    BITMAP size{};
    ::GetObjectA(mark, sizeof size, &size);
    const HDC memory = ::CreateCompatibleDC(dc);
    const HGDIOBJ old = ::SelectObject(memory, mark);
    const int at = pressed ? 4 : 3;
    ::BitBlt(dc, r.left + at, r.top + at, size.bmWidth, size.bmHeight, memory, 0, 0, SRCCOPY);
    ::SelectObject(memory, old);
    ::DeleteDC(memory);
    ::DeleteObject(mark);
  }
  // This pen is created here and has to be deleted, after the old one is selected back; the stock
  // pens are not deleted.
  const HPEN grey = ::CreatePen(PS_SOLID, 1, RGB(0x80, 0x80, 0x80));
  const HGDIOBJ light = ::GetStockObject(WHITE_PEN);
  const HGDIOBJ dark = ::GetStockObject(BLACK_PEN);
  const HGDIOBJ old = ::SelectObject(dc, pressed ? dark : light);
  ::MoveToEx(dc, r.left, r.bottom - 1, nullptr);
  ::LineTo(dc, r.left, r.top);
  ::LineTo(dc, r.right - 1, r.top);
  ::SelectObject(dc, pressed ? light : dark);
  ::LineTo(dc, r.right - 1, r.bottom - 1);
  ::LineTo(dc, r.left, r.bottom - 1);
  ::SelectObject(dc, grey);
  ::MoveToEx(dc, pressed ? r.left + 1 : r.right - 2, pressed ? r.bottom - 2 : r.top + 1, nullptr);
  ::LineTo(dc, pressed ? r.left + 1 : r.right - 2, pressed ? r.top + 1 : r.bottom - 2);
  ::LineTo(dc, pressed ? r.right - 2 : r.left + 1, pressed ? r.top + 1 : r.bottom - 2);
  ::SelectObject(dc, old);
  ::DeleteObject(grey);
}

// Hands the Text tool's font back to the main window's boxes and switches, then builds the result
// if the sheet closes with a text, no built result and no cancel.
void ZTTextWizard::OnSheetDestroyed() {
  const TextToolSettings& tool = TheTextTool().Settings();
  TextWizardHost& host = TheTextWizardHost();
  CString size;
  size.Format("%d", tool.size);
  host.ShowFont(tool.faceName, size);
  host.SetBold(tool.bold != 0);
  host.SetItalic(tool.italic != 0);
  // Must come before the build, which would skip every step while it is set.
  AbortState = 0;
  if (HasText() && !resultBuilt_ && !cancelled_) BuildResult(0);
}

LRESULT ZTTextWizard::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DRAWITEM:
      // For WM_DRAWITEM, wParam is the control's id; other owner-drawn controls go on to the base
      // class.
      if (wParam == static_cast<WPARAM>(kHelpButton)) {
        DrawHelp(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
      }
      break;
    case WM_COMMAND:
      // No help on this system: the button shows nothing.
      if (LOWORD(wParam) == kHelpButton) return 0;
      break;
    case WM_DESTROY:
      // Done before the base class handles the message, while the child windows still exist.
      OnSheetDestroyed();
      break;
    default: break;
  }
  return CPropertySheet::WindowProc(message, wParam, lParam);
}

// The wizard lives only for this call, so its choices go with it, apart from what was stored as
// settings. The pages must be added before DoModal creates the sheet.
INT_PTR RunTextWizardSheet(CWnd* parent) {
  ZTTextWizard wizard(IDS_TEXT_WIZARD_CAPTION, parent);
  wizard.SetupPages();
  wizard.SetWizardMode();
  return wizard.DoModal();
}
