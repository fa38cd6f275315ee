/*
 * Restyles buttons while showing the result on a temporary button object added to the page. The
 * constructor takes the starting look from the first selected button, or from the new preview
 * button if that gives none. Tool bar commands and scroll messages then change m_look, and
 * UpdatePreview carries it to the preview object and back to the controls. The selection itself is
 * untouched until OnOK writes m_look to its buttons, or to the default style when none was
 * restyled. The destructor removes the preview button.
 */
#include "fills/button_style_dlg.h"

#include "app/active_view.h"
#include "app/qndapp.h"
#include "app/qnddoc.h"
#include "controls/preview_ctrl.h"
#include "objects/walk_helpers.h"

#include <platform/user.h>
#include <qnden50/properties.h>
#include <qnden50/undo.h>

#include <vector>

namespace {

constexpr LONG kButtonStyleUndo = 64;
constexpr DWORD kToolBarStyle = 0x5000004C;
constexpr UINT kFirstShape = 100;
constexpr UINT kFirstPreset = 110;
constexpr UINT kShapeCount = 4;
constexpr UINT kPresetCount = 6;

bool IsButton(qxObject* object) { return object != nullptr && TypeCodeOf(object) == kButtonItemType; }

// A failed read returns a default look, shape -1 and edges -100, which the constructor recognises
// by its inside value.
bxButtonLook ReadLook(qxObject* object, BOOL defaults) {
  qxButtonProps props = ButtonReadRequest(defaults);
  if (qxGetObjectProperties(object, &props) != qxOK) return {};
  return ButtonLookOf(props);
}

LONG WriteLook(qxObject* object, const bxButtonLook& look, BOOL defaults) {
  qxButtonProps props = ButtonWriteRequest(look, defaults);
  return qxSetObjectProperties(object, &props);
}

// The walk is finished before the caller touches a member, so changes to the objects cannot
// disturb the iterator. A null list gives an empty vector.
std::vector<qxObject*> Members(qxObject* list) {
  std::vector<qxObject*> members;
  if (list == nullptr) return members;
  bxCIterator walk;
  qxObject* member = nullptr;
  for (LONG status = qxGetFirst(list, &walk, &member); status == qxOK && member != nullptr;
       status = qxGetNext(&walk, &member))
    members.push_back(member);
  return members;
}

}  // namespace

bxCButtonStyleDlg::bxCButtonStyleDlg(CWnd* parent, qxObject* presentation, qxObject* page, qxObject* selection)
    : bxCDialog(IDD_BUTTON_STYLE, parent), m_pPresentation(presentation), m_pPage(page), m_pSelection(selection) {
  for (qxObject* member : Members(m_pSelection)) {
    // The first button found sets the starting look, even when later ones differ; other kinds of
    // object are passed over.
    if (!IsButton(member)) continue;
    m_look = ReadLook(member, FALSE);
    break;
  }
  if (m_pPage == nullptr || qxAddNewObject(m_pPage, nullptr, kButtonItemType, &m_pPreview) != qxOK) {
    // Null is the mark for having no preview, which the destructor, SizePreview, UpdatePreview and
    // OnOK all test.
    m_pPreview = nullptr;
    return;
  }
  // Inside at -100 lies outside the ±20 range, so it serves as the sign that no selected button
  // gave a look. The new button's own look is used then; otherwise the preview is given the
  // selection's.
  if (m_look.inside == kButtonValueUnknown) m_look = ReadLook(m_pPreview, FALSE);
  else WriteLook(m_pPreview, m_look, FALSE);
  // An edge that is one of the presets shows that preset chosen.
  m_nPreset = ButtonPresetOf(m_look);
}

bxCButtonStyleDlg::~bxCButtonStyleDlg() {
  // Runs however the dialog ends, so the page does not keep the extra button.
  if (m_pPreview != nullptr) qxDeleteObject(m_pPage, m_pPreview);
}

BOOL bxCButtonStyleDlg::OnInitDialog() {
  bxCDialog::OnInitDialog();
  CreateToolBars();
  ShowChoice();
  SizePreview();
  // The range goes in before the position because a track bar holds its position to its current
  // range: with the usual range starting at 0, a depth of -4 would land on 0.
  for (int bar : {IDC_BUTTON_INSIDE, IDC_BUTTON_OUTSIDE, IDC_BUTTON_DEPTH}) {
    const HWND track = ::GetDlgItem(m_hWnd, bar);
    ::SendMessageA(track, TBM_SETRANGEMIN, FALSE, -kButtonEdgeLimit);
    ::SendMessageA(track, TBM_SETRANGEMAX, FALSE, kButtonEdgeLimit);
    ::SendMessageA(track, TBM_SETPOS, TRUE, *ValueOf(bar));
  }
  return TRUE;
}

void bxCButtonStyleDlg::CreateToolBars() {
  struct Bar {
    bxCToolBarCtrl* control;
    int box;
    UINT bitmap;
    UINT first;
    UINT count;
    SIZE size;
  };
  const Bar bars[] = {{&m_shapes, IDC_BUTTON_SHAPES, IDB_BUTTON_SHAPES, kFirstShape, kShapeCount, {50, 30}},
                      {&m_presets, IDC_BUTTON_PRESETS, IDB_BUTTON_PRESETS, kFirstPreset, kPresetCount, {24, 24}}};
  // Each bar is laid over a control of the dialog template, whose screen rectangle is mapped to
  // client coordinates; both corners are converted in one call.
  for (const Bar& bar : bars) {
    RECT box{};
    const HWND group = ::GetDlgItem(m_hWnd, bar.box);
    if (group == 0) continue;
    ::GetWindowRect(group, &box);
    ::MapWindowPoints(0, m_hWnd, reinterpret_cast<POINT*>(&box), 2);
    const LONG height = box.bottom - box.top;
    RECT place{};
    if (bar.box == IDC_BUTTON_SHAPES) {
      // The 30-pixel buttons are centred vertically: in a box 70 high, the top lies 20 below the
      // box's edge.
      place = {box.left + 40, box.top + (height - 30) / 2, box.right - 40, 0};
      place.bottom = place.top + 40;
    } else {
      // The presets are centred as a 240-pixel row: a box 300 wide leaves 30 on the left. The bar
      // itself is 10 larger each way than the row it centres.
      place.left = box.left + (box.right - box.left - 240) / 2;
      place.top = box.top + (height - 24) / 2;
      place.right = place.left + 250;
      place.bottom = place.top + 34;
    }
    std::vector<bxToolButtonEntry> buttons;
    // Separators go between buttons only, so 4 shapes make 7 entries and 6 presets make 11. Button
    // i shows image i and sends first + i, which OnCommand turns back into an index.
    for (UINT i = 0; i < bar.count; ++i) {
      if (i > 0) buttons.push_back({TBSTYLE_SEP, 0, 0});
      buttons.push_back({TBSTYLE_CHECKGROUP, static_cast<LONG>(i), bar.first + i});
    }
    bar.control->CreateWithButtons(&place, this, static_cast<UINT>(bar.box), buttons.data(),
                                   static_cast<int>(buttons.size()), MAKEINTRESOURCEA(bar.bitmap), static_cast<int>(bar.count),
                                   bar.size, bar.size, kToolBarStyle);
  }
}

// A shape or preset of -1 equals no index, so every button of that bar is cleared.
void bxCButtonStyleDlg::ShowChoice() {
  for (UINT i = 0; i < kShapeCount; ++i) m_shapes.CheckButton(static_cast<int>(kFirstShape + i), static_cast<LONG>(i) == m_look.shape);
  for (UINT i = 0; i < kPresetCount; ++i) m_presets.CheckButton(static_cast<int>(kFirstPreset + i), static_cast<LONG>(i) == m_nPreset);
}

std::vector<UINT> bxCButtonStyleDlg::CheckedButtons(int bar) const {
  // Any id other than the shape bar's is taken as the preset bar.
  const bool shapes = bar == IDC_BUTTON_SHAPES;
  const bxCToolBarCtrl& control = shapes ? m_shapes : m_presets;
  const UINT first = shapes ? kFirstShape : kFirstPreset;
  std::vector<UINT> checked;
  for (UINT id = first; id < first + (shapes ? kShapeCount : kPresetCount); ++id)
    if (control.IsButtonChecked(static_cast<int>(id))) checked.push_back(id);
  return checked;
}

void bxCButtonStyleDlg::SizePreview() {
  // The lookup finds only a window object already attached to the control, so the cast gives null
  // if the control has no preview object behind it.
  auto* preview = dynamic_cast<bxCPreviewCtrl*>(CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, IDC_BUTTON_PREVIEW)));
  if (preview == nullptr || m_pPreview == nullptr) return;
  RECT client{};
  preview->GetClientRect(&client);
  // Width and height: the control's pixels at 100 % (unit 3 over base 1000) in inches.
  qxGeometryAttrs geometry{};
  const LONG pixels[2] = {client.right, client.bottom};
  for (int i = 0; i < 2; ++i) {
    // The base goes in the high word and the pixel count in the low one: 120 pixels become
    // 0x03E80078.
    const qxMeasure measure{qxUnitScreen, static_cast<LONG>((1000u << 16) | (static_cast<DWORD>(pixels[i]) & 0xFFFF))};
    qxMeasure inches{};
    if (qxConvertMeasure(&measure, qxUnitInches, 0, &inches) == 0) return;
    // Only slots 2 and 3 are marked valid; slots 0 and 1 keep a zero state. If either conversion
    // fails, the function has already returned and no geometry is set.
    geometry.frameStates[i + 2] = geometry.boundsStates[i + 2] = qxStateValid;
    geometry.frame[i + 2] = geometry.bounds[i + 2] = inches;
  }
  qxSetObjectGeometry(m_pPreview, &geometry);
  preview->Restart(m_pPreview);
}

// Returns a pointer into m_look so that callers can both read and change the edge. Any unknown id
// falls to depth, which is why OnTrack checks the id first.
LONG* bxCButtonStyleDlg::ValueOf(int trackBar) {
  switch (trackBar) {
    case IDC_BUTTON_INSIDE: return &m_look.inside;
    case IDC_BUTTON_OUTSIDE: return &m_look.outside;
    default: return &m_look.depth;
  }
}

// To be called after each change to m_look. The track bars and checks are refreshed even when
// there is no preview button.
void bxCButtonStyleDlg::UpdatePreview() {
  if (m_pPreview != nullptr) {
    WriteLook(m_pPreview, m_look, FALSE);
    if (auto* preview = dynamic_cast<bxCPreviewCtrl*>(CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, IDC_BUTTON_PREVIEW))))
      preview->Restart(m_pPreview);
  }
  for (int bar : {IDC_BUTTON_INSIDE, IDC_BUTTON_OUTSIDE, IDC_BUTTON_DEPTH})
    ::SendDlgItemMessageA(m_hWnd, bar, TBM_SETPOS, TRUE, *ValueOf(bar));
  ShowChoice();
}

BOOL bxCButtonStyleDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (id >= kFirstShape && id < kFirstShape + kShapeCount) {
    // Choosing the current shape again writes nothing, but the command still counts as handled.
    if (static_cast<LONG>(id - kFirstShape) != m_look.shape) {
      m_look.shape = static_cast<LONG>(id - kFirstShape);
      UpdatePreview();
    }
    return TRUE;
  }
  if (id >= kFirstPreset && id < kFirstPreset + kPresetCount) {
    if (static_cast<LONG>(id - kFirstPreset) != m_nPreset) {
      m_nPreset = static_cast<LONG>(id - kFirstPreset);
      // Replaces the three edges together and keeps the shape; UpdatePreview then moves the track
      // bars to the new values.
      ButtonPreset(id, m_look);
      UpdatePreview();
    }
    return TRUE;
  }
  return bxCDialog::OnCommand(wParam, lParam);
}

void bxCButtonStyleDlg::OnTrack(HWND bar, int code) {
  const int id = ::GetDlgCtrlID(bar);
  if (id != IDC_BUTTON_INSIDE && id != IDC_BUTTON_OUTSIDE && id != IDC_BUTTON_DEPTH) return;
  LONG* value = ValueOf(id);
  // The bar's own position matters only for codes 4 and 5. For the others the step is worked out
  // from m_look and sent back to the bar, so its own line and page sizes do not count.
  const LONG reported = static_cast<LONG>(::SendMessageA(bar, TBM_GETPOS, 0, 0));
  *value = ButtonTrackValue(code, *value, reported);
  ::SendMessageA(bar, TBM_SETPOS, TRUE, *value);
  UpdatePreview();
}

LRESULT bxCButtonStyleDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // A control sends its handle in lParam; zero means the window's own scroll bar, which is left to
  // the base class.
  if (message == WM_HSCROLL && lParam != 0) {
    OnTrack(static_cast<HWND>(lParam), LOWORD(wParam));
    return 0;
  }
  return bxCDialog::WindowProc(message, wParam, lParam);
}

void bxCButtonStyleDlg::OnOK() {
  m_nRestyled = 0;
  if (m_pSelection != nullptr) {
    // Recorded before the first write, while the buttons still have their old look.
    qxRecordUndo(m_pPresentation, m_pSelection, kButtonStyleUndo, 0);
    for (qxObject* member : Members(m_pSelection)) {
      if (!IsButton(member)) continue;
      // Only writes that succeed are counted, and the count decides below between a repaint and a
      // change of the default style.
      if (WriteLook(member, m_look, FALSE) == qxOK) ++m_nRestyled;
    }
  }
  if (m_nRestyled > 0) {
    if (bxCQndApp* app = qndGetApp(); app != nullptr && app->GetActiveView() != nullptr)
      app->GetActiveView()->Invalidate(FALSE);
  } else if (m_pPreview != nullptr) {
    // The default style is reached through the preview button, with the defaults switch set, so
    // this must come before the destructor deletes that object.
    WriteLook(m_pPreview, m_look, TRUE);
  }
  EndDialog(IDOK);
}

INT_PTR RunButtonStyleDialog(CWnd* parent) {
  bxCQndApp* app = qndGetApp();
  qxObject* presentation = nullptr;
  if (app != nullptr && app->GetActiveView() != nullptr) {
    // Without an active document the presentation stays null. Page and selection are looked up
    // separately, and a null page means the dialog runs without a preview button.
    if (auto* doc = dynamic_cast<bxCQndDoc*>(app->GetActiveView()->GetDocument())) presentation = doc->GetPresentation();
  }
  bxCButtonStyleDlg dialog(parent, presentation, GetActiveCurrentPage(), GetActiveItemSelection());
  return dialog.DoModal();
}
