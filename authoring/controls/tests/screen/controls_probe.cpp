// One dialog of the program's controls on the real display for the screen
// tests: prints the scheme colour the flyout's cell 5 must give, where the
// dialog, the transition list, the preview button, the preview and OK lie and
// READY once shown, where that cell lies when the flyout opens, where the
// chosen transition's effect list lies when its page shows, what a preview
// plays and the preview's notifications, and, on OK, what each control
// holds. With --snapshot PATH it saves the dialog's picture with fixed
// values instead. Exit 77 when the sdl backend is not the one in use.
#include "controls/dlg_item.h"
#include "controls/effect_pages.h"
#include "controls/formatted_edit.h"
#include "controls/mixed_state.h"
#include "controls/page_host.h"
#include "controls/transitions.h"
#include "controls/unit_edit.h"
#include "objdlg/color_button.h"
#include "objdlg/fade_color_page.h"
#include "controls/preview_ctrl.h"

#include <platform/afx/dialog.h>
#include <platform/display.h>
#include <platform/user.h>
#include <platform/registry.h>
#include <platform/user/common_controls.h>
#include <qnden50/properties.h>
#include <qnden50/views.h>
#include <qndul50/settings.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

extern "C" BOOL bxRegisterControlClasses();

namespace {

constexpr UINT kPreviewId = 104, kTransitionList = 105, kPreviewButton = 106;

// Prints a name and the middle of a window on the screen.
void PrintMiddle(const char* name, HWND window) {
  RECT place{};
  ::GetWindowRect(window, &place);
  std::printf("%s %ld %ld\n", name, static_cast<long>((place.left + place.right) / 2),
              static_cast<long>((place.top + place.bottom) / 2));
  std::fflush(stdout);
}

void PrintRect(const char* name, HWND window) {
  RECT place{};
  ::GetWindowRect(window, &place);
  std::printf("%s %ld %ld %ld %ld\n", name, static_cast<long>(place.left), static_cast<long>(place.top),
              static_cast<long>(place.right), static_cast<long>(place.bottom));
  std::fflush(stdout);
}

// A flyout that tells where cell 5 of its well is on the screen.
class ProbeFlyout : public bxCQndColorFlyout {
 public:
  using bxCQndColorFlyout::bxCQndColorFlyout;
  BOOL OnInitDialog() override {
    const BOOL result = bxCQndColorFlyout::OnInitDialog();
    RECT client{};
    m_well.GetClientRect(&client);
    // The middle of the points the well's own hit test gives to cell 5.
    RECT cell{client.right, client.bottom, -1, -1};
    for (int y = 0; y < client.bottom; ++y)
      for (int x = 0; x < client.right; ++x)
        if (m_well.HitTest(x, y) == 5) {
          cell.left = std::min<LONG>(cell.left, x);
          cell.top = std::min<LONG>(cell.top, y);
          cell.right = std::max<LONG>(cell.right, x);
          cell.bottom = std::max<LONG>(cell.bottom, y);
        }
    if (cell.right >= 0) {
      POINT at{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
      m_well.ClientToScreen(&at);
      std::printf("FLYOUT %ld %ld\n", static_cast<long>(at.x), static_cast<long>(at.y));
      std::fflush(stdout);
    }
    return result;
  }
};

class ProbeButton : public bxCQndColorButton {
 public:
  bxCColorFlyout* CreateFlyout() override { return new ProbeFlyout(GetParent(), GetActivePresentation()); }
};

qxObject* g_presentation = nullptr;
qxObject* probePresentation() { return g_presentation; }

constexpr UINT kSnapshotStep = WM_APP + 1;

// The dialog's transition list and the panel under it that shows the
// chosen transition's option page, all editing one transition block.
class ProbeHost : public bxCPageHost {
 public:
  ProbeHost(CDialog* dialog, qxObject* object) : dialog_(dialog), object_(object) {}
  qxTransitionAttrs block{};

  BOOL CreatePages() override {
    const auto rows = ObjectTransitionRows();
    for (size_t i = 0; i < rows.size() && i < m_pages.size(); ++i) {
      m_pages[i] = CreateTransitionPage(rows[i].pageTemplate, dialog_);
      if (!m_pages[i]) continue;
      m_pages[i]->SetData(&block);
      AddPage(rows[i].index, m_pages[i].get());
    }
    return TRUE;
  }
  void DestroyPages() override {
    for (auto& page : m_pages)
      if (page && page->m_hWnd) page->DestroyWindow();
  }
  // The object's transition as the engine holds it, every field wanted,
  // becomes the catalogue entry's.
  void SelectEntry(LONG index) override {
    block = qxTransitionAttrs{};
    std::fill(std::begin(block.states), std::end(block.states), static_cast<WORD>(qxStateValid));
    qxGetTransition(object_, &block);
    SetTransitionAttributes(index, &block);
    if (!ShowPage(index)) return;
    GetCurrentPage()->UpdateData(FALSE);
    if (CWnd* effects = GetCurrentPage()->GetDlgItem(1141)) PrintMiddle("EFFECTS", effects->m_hWnd);
  }
  void UpdateDirection(LONG) override {}

 private:
  CDialog* dialog_;
  qxObject* object_;
};

class ProbeDialog : public CDialog {
 public:
  // With a snapshot path the dialog shows fixed values, saves its picture
  // there and closes.
  ProbeDialog(const char* snapshot, qxObject* previewed) : CDialog(900u), snapshot_(snapshot), previewed_(previewed) {}
  ~ProbeDialog() override { host_.DestroyPages(); }
  bool saved = false;

  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    button_.SubclassDlgItem(102, this);
    button_.SetDrawCallback(&DrawColorButtonSwatch);
    button_.SetColor(RGB(255, 0, 0), FALSE);
    GetDlgItem(103)->GetWindowRect(&host_.m_rcHost);
    ScreenToClient(&host_.m_rcHost);
    host_.CreatePages();
    CWnd* list = GetDlgItem(kTransitionList);
    for (const bxTransitionRow& row : ObjectTransitionRows()) {
      CString name;
      if (LoadTransitionName(row.index, name)) AddComboItem(list, name, static_cast<DWORD>(row.index));
    }
    list->SendMessage(CB_SETCURSEL, 0);
    host_.SelectEntry(static_cast<LONG>(GetComboSelData(list, FALSE)));
    if (auto* preview = Preview()) preview->Restart(previewed_);
    if (snapshot_) {
      ShowFixedValues();
      PostMessage(kSnapshotStep);
      return FALSE;
    }
    PrintRect("DIALOG", m_hWnd);
    PrintMiddle("TRANSITIONS", list->m_hWnd);
    PrintMiddle("PREVIEWBUTTON", GetDlgItem(kPreviewButton)->m_hWnd);
    PrintRect("PREVIEWCTRL", GetDlgItem(kPreviewId)->m_hWnd);
    PrintMiddle("OKBUTTON", GetDlgItem(IDOK)->m_hWnd);
    std::printf("READY\n");
    std::fflush(stdout);
    return TRUE;
  }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == kSnapshotStep) {
      // The first step comes before the modal loop has shown the dialog.
      if (!IsWindowVisible()) {
        ShowWindow(SW_SHOW);
        PostMessage(kSnapshotStep);
        return 0;
      }
      RedrawWindow(nullptr, 0, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
      saved = platform::display::SaveWindowPng(m_hWnd, snapshot_);
      EndDialog(IDCANCEL);
      return 0;
    }
    return CDialog::WindowProc(message, wParam, lParam);
  }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    // Leaving the length shows it in inches, whatever unit was typed.
    if (id == 100 && code == EN_KILLFOCUS) {
      if (auto* edit = dynamic_cast<bxCUnitEdit*>(GetDlgItem(100))) {
        edit->Validate(TRUE);
        edit->SetUnits(1);
      }
    }
    if (id == kTransitionList && code == CBN_SELCHANGE)
      host_.SelectEntry(static_cast<LONG>(GetComboSelData(GetDlgItem(kTransitionList), FALSE)));
    if (id == kPreviewButton && code == BN_CLICKED) PreviewTransition();
    if (id == kPreviewId && (code == BX_PVN_PLAYING || code == BX_PVN_STOPPED)) {
      std::printf("NOTIFY %u\n", code);
      std::fflush(stdout);
    }
    return CDialog::OnCommand(wParam, lParam);
  }
  void OnOK() override {
    CString length, amount;
    GetDlgItemText(100, length);
    GetDlgItemText(101, amount);
    bxColor color = 0;
    button_.GetColor(&color);
    std::printf("length=[%s] amount=[%s] color=%08x effect=%u\n", static_cast<LPCSTR>(length),
                static_cast<LPCSTR>(amount), static_cast<unsigned>(color),
                static_cast<unsigned>(GetEffectListChoice(host_.GetCurrentPage())));
    std::fflush(stdout);
    CDialog::OnOK();
  }

 private:
  bxCPreviewCtrl* Preview() { return dynamic_cast<bxCPreviewCtrl*>(GetDlgItem(kPreviewId)); }

  // The chosen transition and its options become the item's entry effect,
  // which the preview control then plays; what the item holds is printed.
  void PreviewTransition() {
    bxCPreviewCtrl* preview = Preview();
    if (!preview || !host_.GetCurrentPage() || !host_.GetCurrentPage()->UpdateData(TRUE)) return;
    qxTransitionAttrs written = host_.block;
    qxSetTransition(previewed_, &written);
    qxTransitionAttrs held{};
    std::fill(std::begin(held.states), std::end(held.states), static_cast<WORD>(qxStateValid));
    qxGetTransition(previewed_, &held);
    std::printf("PREVIEW index=%ld effect=%ld\n", static_cast<long>(GetTransitionIndex(&held)),
                static_cast<long>(ValueOf(held, bxTransition::kSliderEffect)));
    std::fflush(stdout);
    preview->Restart(previewed_);
    preview->Play(previewed_);
  }

  void ShowFixedValues() {
    if (auto* length = dynamic_cast<bxCUnitEdit*>(GetDlgItem(100))) length->SetText({qxUnitInches, 98304});
    if (auto* amount = dynamic_cast<bxCFormattedEdit*>(GetDlgItem(101))) amount->SetValue(50);
    CWnd* list = GetDlgItem(kTransitionList);
    const int slider = FindComboItemData(list, kSliderIndex, FALSE);
    list->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(slider));
    host_.SelectEntry(kSliderIndex);
    host_.GetCurrentPage()->SendDlgItemMessage(1141, CB_SETCURSEL, 2);
    // No caret: the picture must not depend on timing.
    GetDlgItem(IDOK)->SetFocus();
  }

  static constexpr LONG kSliderIndex = 8;
  const char* snapshot_;
  qxObject* previewed_;
  ProbeButton button_;
  ProbeHost host_{this, previewed_};
};

}  // namespace

int main(int argc, char** argv) {
  const char* snapshot = argc > 2 && std::strcmp(argv[1], "--snapshot") == 0 ? argv[2] : nullptr;
  if (!snapshot && std::strcmp(platform::display::Current().name(), "sdl") != 0) {
    std::printf("backend=%s\n", platform::display::Current().name());
    return 77;
  }
  InitCommonControls();
  bxRegisterControlClasses();
  RegisterUnitEditClass();
  RegisterFormattedEditClass();
  RegisterPreviewCtrlClass();
  // The engine runs in a context of its own, as in the program: its show
  // window plays what the preview control previews.
  bxCRegSettings user(HKEY_CURRENT_USER, "Software\\Quendar\\ControlsProbe\\User");
  bxCRegSettings machine(HKEY_CURRENT_USER, "Software\\Quendar\\ControlsProbe\\Machine");
  const qxHostCallbacks callbacks{};
  const qxContextSetup setup{&user, &machine, 0, &callbacks, nullptr, 0};
  qxContext* context = nullptr;
  if (qxOpenContext(&setup, &context) != qxOK) return 3;
  // The flyout offers this presentation's scheme, printed first for the test.
  if (qxCreateObject(qxTypePresentation, &g_presentation, nullptr) != qxOK) return 3;
  // What the preview plays: a blue rectangle of 2 by 1.2 inches on the
  // first slide, entering over the first 12000 of the slide's 32000 steps
  // (the first 5.6 of the preview's 15 seconds).
  qxObject* slide = nullptr;
  qxIterator walk{};
  walk.kind = qxWalkSlides;
  qxObject* rectangle = nullptr;
  if (qxGetFirst(g_presentation, &walk, &slide) != qxOK ||
      qxAddNewObject(slide, nullptr, qxItemType(qxKindRectangle), &rectangle) != qxOK)
    return 3;
  qxStyleAttrs style{};
  style.fillKindState = style.fillColor1State = qxStateValid;
  style.fillKind = qxFillColors;
  style.fillColor1 = 0x00B05020;
  qxSetObjectStyle(rectangle, &style);
  qxGeometryAttrs geometry{};
  std::fill(std::begin(geometry.frameStates), std::end(geometry.frameStates), static_cast<WORD>(qxStateValid));
  std::fill(std::begin(geometry.boundsStates), std::end(geometry.boundsStates), static_cast<WORD>(qxStateValid));
  const LONG inches[4] = {0, 0, 2 * 65536, 78643};
  for (int i = 0; i < 4; ++i) geometry.frame[i] = geometry.bounds[i] = {qxUnitInches, inches[i]};
  qxSetObjectGeometry(rectangle, &geometry);
  qxTimingAttrs timing{};
  timing.entryStartState = timing.entryEndState = qxStateValid;
  timing.entryEnd = 12000;
  qxSetObjectTiming(rectangle, &timing);
  SetActivePresentationProc(&probePresentation);
  qxSchemeAttrs scheme{};
  scheme.colorsState = qxStateValid;
  if (qxGetColorScheme(g_presentation, &scheme) == qxOK && scheme.colors) {
    std::printf("SCHEME5 %08x\n", static_cast<unsigned>((scheme.colors[5] & 0x00FFFFFFu) | (6u << 24)));
    std::free(scheme.colors);
  }
  int result = 1;
  {
    ProbeDialog dialog(snapshot, rectangle);
    const INT_PTR answer = dialog.DoModal();
    result = snapshot ? (dialog.saved ? 0 : 1) : (answer == IDOK ? 0 : 1);
  }
  qxDisposeObject(g_presentation);
  qxCloseContext(context);
  return result;
}
