/*
 * Lets the user switch the arrows at a line's two ends on and off and set their three measures
 * with sliders, with a level sample line as preview. WindowProc turns slider and check box
 * messages into ApplySlider and ToggleArrow, which read the parent's attributes, mark a single
 * field in the change set and apply it. In the other direction UpdateFromAttrs loads the
 * attributes into the controls and hands them to UpdatePreview, which styles the page's own line
 * object.
 */
#include "tunepad/arrow_page.h"

#include "controls/mixed_state.h"
#include "controls/preview_ctrl.h"
#include "editor/slide_edit_view.h"
#include "objdlg/style_attrs.h"

#include <platform/afx/controls.h>
#include <platform/user.h>
#include <qnden50/drawing.h>

#include <array>

namespace {

// Goes into the high word of a packed measure and is also the scale passed when one is read back,
// so both directions must use the same number.
constexpr LONG kThousandths = 1000;
constexpr LONG kPreviewWeight = 910;

struct Slider {
  UINT id;
  UINT label;
  int minimum;
  int maximum;
  int measure;  // index into the style's arrow measures: 0 length, 1 span, 2 inset
};
constexpr std::array<Slider, 3> kSliders = {{{bxCTunepadArrowPage::kLength, bxCTunepadArrowPage::kLengthLabel, 0, 99, 0},
                                            {bxCTunepadArrowPage::kSpan, bxCTunepadArrowPage::kSpanLabel, 0, 199, 1},
                                            {bxCTunepadArrowPage::kInset, bxCTunepadArrowPage::kInsetLabel, -99, 99, 2}}};

// Doubles as the test for whether a control id is one of the three sliders: null means it is not.
const Slider* SliderOf(UINT id) {
  for (const Slider& s : kSliders)
    if (s.id == id) return &s;
  return nullptr;
}

// Packs 1000 into the high word and the signed position into the low word. The mask stops a
// negative position from spreading into the scale: -5 becomes 0xFFFB below 0x03E8, giving
// 0x03E8FFFB.
qxMeasure Proportion(int position) {
  return {qxUnitScreen, static_cast<LONG>((static_cast<DWORD>(kThousandths) << 16) |
                                          (static_cast<DWORD>(static_cast<SHORT>(position)) & 0xFFFF))};
}

int ThousandthsOf(const qxMeasure& measure) {
  qxMeasure out{qxUnitScreen, 0};
  qxConvertMeasure(&measure, qxUnitScreen, kThousandths, &out);
  // The cast through SHORT brings back the sign that Proportion masked off, so 0xFFFB reads as -5
  // and a negative inset survives the round trip.
  return static_cast<SHORT>(out.value & 0xFFFF);
}

// The preview line drawn level across the middle of the preview.
LONG DrawLevelLine(HDC dc, const RECT* rect, qxObject* line) {
  qxContext context{qxTypeContext, 0, dc};
  qxDrawRequest request{};
  request.context = &context;
  const LONG middle = (rect->top + rect->bottom) / 2;
  request.left = rect->left;
  request.right = rect->right;
  // One pixel high: the engine draws nothing into an empty rectangle.
  request.top = middle;
  request.bottom = middle + 1;
  return qxDrawObject(line, &request);
}

// An arrow switch: 1 at the end (bit 0 of the engine's arrow kind), 2 at
// the start.
WORD* ArrowState(qxStyleAttrs* a, UINT id) {
  // Any id other than kAtEnd falls to the second switch, so pass only the two check box ids.
  // ArrowValue must keep the same mapping, or a state would be paired with the other arrow's
  // value.
  return id == bxCTunepadArrowPage::kAtEnd ? &a->styleSwitch1State : &a->styleSwitch2State;
}
LONG* ArrowValue(qxStyleAttrs* a, UINT id) {
  return id == bxCTunepadArrowPage::kAtEnd ? &a->styleSwitch1 : &a->styleSwitch2;
}

}  // namespace

bxCTunepadArrowPage::bxCTunepadArrowPage(WORD kind, int index, bxCTunepadHost* view, UINT templateId,
                                         bxCTunepadStyleSelector* selector)
    : bxCTunepadStylePage(kind, index, view, templateId, selector) {
  m_bAppliesKind = FALSE;
  // A failed creation leaves null, which the page tolerates: placing is skipped and the preview is
  // given no object to draw.
  if (qxCreateObject(qxItemType(qxKindLine), &m_pPreviewLine, nullptr) != qxOK) m_pPreviewLine = nullptr;
}

bxCTunepadArrowPage::~bxCTunepadArrowPage() {
  if (m_pPreviewLine) qxDisposeObject(m_pPreviewLine);
}

void bxCTunepadArrowPage::InitAttrRequest(qxStyleAttrs* attrs) {
  bxCTunepadStylePage::InitAttrRequest(attrs);
  // Only a page of the line kind asks for the arrow fields; for other kinds UpdateFromAttrs takes
  // its branch without a line.
  if (m_nKind != bxStyleKindLine) return;
  attrs->styleSwitch1State = attrs->styleSwitch2State = bxStateValue;
  for (WORD& state : attrs->styleMeasureStates) state = bxStateValue;
}

namespace {

// The preview line lies across the preview's client area inset by 3 pixels.
void PlacePreviewLine(qxObject* line, CWnd* preview) {
  if (line == nullptr || preview == nullptr) return;
  RECT client{};
  preview->GetClientRect(&client);
  ::InflateRect(&client, -3, -3);
  // Left, top, width and height. A client area of 100 x 40 is inset to 3..97 by 3..37 and gives 3,
  // 20, 94, 0; the zero height keeps the line level.
  const std::array<int, 4> pixels = {client.left, (client.top + client.bottom) / 2, client.right - client.left, 0};
  qxGeometryAttrs geometry{};
  for (size_t i = 0; i < pixels.size(); ++i) {
    geometry.frameStates[i] = geometry.boundsStates[i] = bxStateValue;
    geometry.frame[i] = {qxUnitInches, 0};
    const qxMeasure measure = Proportion(pixels[i]);
    qxConvertMeasure(&measure, qxUnitInches, 0, &geometry.frame[i]);
    geometry.bounds[i] = geometry.frame[i];
  }
  qxSetObjectGeometry(line, &geometry);
}

}  // namespace

BOOL bxCTunepadArrowPage::OnInitDialog() {
  for (const Slider& s : kSliders) {
    if (CWnd* slider = GetDlgItem(s.id)) {
      // Separately: the inset's range starts below 0.
      slider->SendMessage(TBM_SETRANGEMIN, FALSE, s.minimum);
      slider->SendMessage(TBM_SETRANGEMAX, FALSE, s.maximum);
      // About ten ticks per slider by integer division: every 9 for the length, every 19 for the
      // span and the inset.
      slider->SendMessage(TBM_SETTICFREQ, static_cast<WPARAM>((s.maximum - s.minimum) / 10), 0);
    }
  }
  PlacePreviewLine(m_pPreviewLine, GetDlgItem(kPreview));
  return bxCTunepadStylePage::OnInitDialog();
}

void bxCTunepadArrowPage::UpdateFromAttrs() {
  if (m_hWnd) {
    bxCStyleAttrs request, change;
    if (QueryParentAttrs(&request, &change) == qxOK) {
      // Arrows count only when the line kind is one definite, nonzero value; a mixed line kind is
      // treated like no line.
      const BOOL lined = m_nKind == bxStyleKindLine && request.lineKindState == bxStateValue && request.lineKind != 0;
      BOOL anyArrow = FALSE;
      if (lined) {
        for (const Slider& s : kSliders) {
          const WORD state = request.styleMeasureStates[s.measure];
          SetTrackbarState(this, s.id, state, ThousandthsOf(request.styleMeasures[s.measure]));
        }
        for (UINT id : {kAtEnd, kAtStart}) {
          const WORD state = *ArrowState(&request, id);
          SetCheckBoxState(this, id, state, *ArrowValue(&request, id));
          if ((state == bxStateValue || state == bxStateMixed) && *ArrowValue(&request, id) != 0) anyArrow = TRUE;
          // A mixed switch counts as an arrow even if its value reads 0, so the sliders stay
          // usable for a selection that differs.
          if (state == bxStateMixed) anyArrow = TRUE;
        }
      } else {
        for (const Slider& s : kSliders) SetTrackbarState(this, s.id, bxStateMixed, 1);
        for (UINT id : {kAtEnd, kAtStart}) {
          CheckDlgButton(id, BST_UNCHECKED);
          if (CWnd* box = GetDlgItem(id)) box->EnableWindow(TRUE);
        }
      }
      // Sliders and their labels are enabled together, and only while a line has an arrow for the
      // measures to act on.
      for (const Slider& s : kSliders)
        for (UINT id : {s.id, s.label})
          if (CWnd* control = GetDlgItem(id)) control->EnableWindow(lined && anyArrow);
      UpdatePreview(request);
    }
  }
  // Runs even without a window or after a failed query, so the base page's update is not skipped.
  bxCTunepadStylePage::UpdateFromAttrs();
}

void bxCTunepadArrowPage::UpdatePreview(const qxStyleAttrs& read) {
  auto* preview = dynamic_cast<bxCPreviewCtrl*>(GetDlgItem(kPreview));
  if (preview == nullptr) return;
  BOOL drawn = FALSE;
  if (m_pPreviewLine) {
    bxCStyleAttrs style;
    CopyStyleAttrs(&style, &read);
    // Overrides the weight in the copy only, so the sample keeps one fixed thickness whatever the
    // selection's line has.
    style.lineMeasureStates[0] = bxStateValue;
    style.lineMeasures[0] = {qxUnitInches, kPreviewWeight};
    bxCStyleAttrs back;
    for (WORD& state : back.styleMeasureStates) state = bxStateValue;
    // The style is read back after being set, and the line is shown only if all three arrow
    // measures return as definite values. Otherwise the preview gets null for both the callback
    // and the object.
    drawn = qxSetObjectStyle(m_pPreviewLine, &style) == qxOK && qxGetObjectStyle(m_pPreviewLine, &back) == qxOK &&
            back.styleMeasureStates[0] == bxStateValue && back.styleMeasureStates[1] == bxStateValue &&
            back.styleMeasureStates[2] == bxStateValue;
  }
  preview->SetObject(drawn ? DrawLevelLine : nullptr, drawn ? m_pPreviewLine : nullptr);
}

LONG bxCTunepadArrowPage::ApplySlider(UINT id, int position) {
  const Slider* slider = SliderOf(id);
  if (slider == nullptr) return qxBadArgument;
  bxCStyleAttrs request, change;
  const LONG status = QueryParentAttrs(&request, &change);
  if (status != qxOK) return status;
  // Only this slider's measure is marked here, leaving the other two measures as the query set
  // them up.
  change.styleMeasureStates[slider->measure] = bxStateValue;
  change.styleMeasures[slider->measure] = Proportion(position);
  const LONG applied = ApplyParentAttrs(&change);
  // Runs whether or not the apply succeeded; only a failed query returns before it.
  RestoreActiveSlideEditTool();
  return applied;
}

// The new value comes from the queried attributes, not from the check box: 0 becomes 1 and any
// nonzero value becomes 0.
LONG bxCTunepadArrowPage::ToggleArrow(UINT id) {
  bxCStyleAttrs request, change;
  const LONG status = QueryParentAttrs(&request, &change);
  if (status != qxOK) return status;
  *ArrowState(&change, id) = bxStateValue;
  *ArrowValue(&change, id) = *ArrowValue(&request, id) == 0 ? 1 : 0;
  const LONG applied = ApplyParentAttrs(&change);
  RestoreActiveSlideEditTool();
  return applied;
}

LRESULT bxCTunepadArrowPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // A nonzero lParam means the message comes from a control; the window's own scroll bar sends 0.
  if (message == WM_HSCROLL && lParam != 0) {
    const UINT id = static_cast<UINT>(::GetDlgCtrlID(static_cast<HWND>(lParam)));
    if (SliderOf(id) != nullptr) {
      // Asks the trackbar itself, because the message carries a position only for the thumb codes,
      // not for arrow keys or clicks in the channel. Each scroll message is thus applied, also
      // while the thumb is being dragged.
      const auto position = static_cast<int>(::SendMessageA(static_cast<HWND>(lParam), TBM_GETPOS, 0, 0));
      ApplySlider(id, position);
      return 0;
    }
  }
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED && (LOWORD(wParam) == kAtEnd || LOWORD(wParam) == kAtStart)) {
    ToggleArrow(LOWORD(wParam));
    return 0;
  }
  return bxCTunepadStylePage::WindowProc(message, wParam, lParam);
}
