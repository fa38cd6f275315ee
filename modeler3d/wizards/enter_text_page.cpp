/*
 * Lets the user type the wizard's text, choose its look and output size, and see it at scale in
 * three stacked edit fields, of which the one for the current alignment is shown. Face, size and
 * style are kept in a stored tool setting: a handler writes the setting first and then rebuilds
 * the preview font, which ends by placing the text again. A changed output size goes through
 * SetWorkingAreaSide to LayOutTextArea, which sets the scale before it makes the font. Finish and
 * the road map call Apply, which builds the scene's text object from the shown field.
 */
#include "wizards/enter_text_page.h"

#include <platform/afx/dc.h>
#include <platform/gdi.h>
#include <platform/user.h>
#include <platform/user/common_controls.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "galleries/gallery_host.h"
#include "render/offscreen_buffer.h"
#include "tools/text_tool.h"
#include "views/model_view.h"
#include "wizards/page_arithmetic.h"
#include "wizards/text_lines.h"
#include "wizards/text_wizard.h"
#include "wizards/text_wizard_host.h"
#include "wizards/wizard_ids.h"
#include "wizards/wizard_text_object.h"

namespace {

// The tables for alignment share one index order with edits_ and align_, those for placement with
// place_, so a position found in one picks the entry in the others.
constexpr UINT kTextEdits[3] = {IDC_TEXT_LEFT, IDC_TEXT_CENTRE, IDC_TEXT_RIGHT};
constexpr UINT kAlignButtons[3] = {IDC_ALIGN_LEFT, IDC_ALIGN_CENTRE, IDC_ALIGN_RIGHT};
constexpr UINT kPlaceButtons[3] = {IDC_PLACE_TOP, IDC_PLACE_MIDDLE, IDC_PLACE_BOTTOM};
constexpr LineAlignment kAlignments[3] = {LineAlignment::kLeft, LineAlignment::kCentre, LineAlignment::kRight};
constexpr BlockPlacement kPlacements[3] = {BlockPlacement::kTop, BlockPlacement::kMiddle, BlockPlacement::kBottom};
constexpr int kMaximumSide = 32767;

// Setting 44; without it the face is empty and both styles are off.
TextToolSettings ReadToolSettings() {
  TextToolSettings settings;
  if (!TheGalleryHost().GetBinarySetting(kTextToolSettingId, &settings, sizeof settings)) {
    settings = {};
    settings.bold = 0;
  }
  return settings;
}

void WriteToolSettings(const TextToolSettings& settings) {
  TheGalleryHost().SetBinarySetting(kTextToolSettingId, &settings, sizeof settings);
}

int IndexOf(const UINT (&ids)[3], UINT id) {
  return static_cast<int>(std::find(std::begin(ids), std::end(ids), id) - std::begin(ids));
}

std::string WindowText(CWnd* window) {
  if (!window) return {};
  CString text;
  window->GetWindowText(text);
  return std::string(static_cast<LPCSTR>(text));
}

// Shows the end of the text, as typing there would.
void ScrollToEnd(CEdit& edit) { edit.SendMessage(EM_LINESCROLL, 100, edit.SendMessage(EM_GETLINECOUNT)); }

}  // namespace

// Owns the font: the previous one is deleted, and Reset(0) just frees it.
void PreviewFont::Reset(HFONT font) {
  if (font_) ::DeleteObject(font_);
  font_ = font;
}

void WizardSizeBox::OnTextAccepted() {
  // atoi gives 0 for text without a number, which the clamp raises to the minimum: with a range of
  // 8 to 72, "abc" becomes 8 and 100 becomes 72. The inner max keeps the upper bound from falling
  // below the lower one, which std::clamp does not allow.
  const int size = std::atoi(last_text());
  CString held;
  held.Format("%d", std::clamp(size, minimum(), std::max(minimum(), maximum())));
  if (held != last_text()) SetText(held);
  if (page_) page_->AcceptSize();
}

void WizardSizeBox::OnCloseUpHook() {
  if (page_) page_->PostFocusText();
}

int WorkingAreaEdit::OnTab() {
  if (!page_) return 0;
  page_->ValidateAreaField(height_);
  // Set before the focus moves, because leaving the height field would otherwise run the same
  // validation again in OnLeaveModified.
  skipNext_ = height_;
  CWnd* next = height_ ? GetParent()->GetParent()->GetDlgItem(IDC_PROPSHEET_NEXT)
                       : GetParent()->GetDlgItem(IDC_AREA_HEIGHT);
  if (next) next->SetFocus();
  return 0;
}

int WorkingAreaEdit::OnEnter() {
  if (!page_) return 0;
  page_->ValidateAreaField(height_);
  skipNext_ = height_;
  page_->PostFocusText();
  return 0;
}

void WorkingAreaEdit::OnLeaveModified() {
  // The exchange clears the flag, so OnTab or OnEnter suppresses a single leave and later ones
  // validate again.
  if (std::exchange(skipNext_, false) || !page_) return;
  page_->ValidateAreaField(height_);
}

// Single ids are mapped with the range macros because these pass the id to the handler, which lets
// one handler serve three controls.
BEGIN_MESSAGE_MAP(ZTTextWizard_P1, ZTGenericPropertyPage)
  ON_COMMAND_RANGE(IDC_ALIGN_LEFT, IDC_ALIGN_LEFT, OnAlignment)
  ON_COMMAND_RANGE(IDC_ALIGN_RIGHT, IDC_ALIGN_RIGHT, OnAlignment)
  ON_COMMAND_RANGE(IDC_ALIGN_CENTRE, IDC_ALIGN_CENTRE, OnAlignment)
  ON_COMMAND_RANGE(IDC_PLACE_TOP, IDC_PLACE_TOP, OnPlacement)
  ON_COMMAND_RANGE(IDC_PLACE_MIDDLE, IDC_PLACE_MIDDLE, OnPlacement)
  ON_COMMAND_RANGE(IDC_PLACE_BOTTOM, IDC_PLACE_BOTTOM, OnPlacement)
  ON_BN_CLICKED(IDC_BOLD, OnBold)
  ON_BN_CLICKED(IDC_ITALIC, OnItalic)
  ON_CBN_SELCHANGE(IDC_FACE_LIST, OnFaceChanged)
  ON_CONTROL_RANGE(EN_CHANGE, IDC_TEXT_RIGHT, IDC_TEXT_CENTRE, OnTextChanged)
  ON_CONTROL_RANGE(EN_CHANGE, IDC_TEXT_LEFT, IDC_TEXT_LEFT, OnTextChanged)
  ON_MESSAGE(WM_WIZARD_FOCUS_TEXT, OnFocusText)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

ZTTextWizard_P1::ZTTextWizard_P1()
    : ZTGenericPropertyPage(IDD_WIZARD_ENTER_TEXT, 1),
      bold_(IDB_BOLD, 0),
      italic_(IDB_ITALIC, 0),
      align_{BitmapToggleButton(IDB_ALIGN_LEFT, 0), BitmapToggleButton(IDB_ALIGN_CENTRE, 1),
             BitmapToggleButton(IDB_ALIGN_RIGHT, 2)},
      place_{BitmapToggleButton(IDB_PLACE_TOP, 0), BitmapToggleButton(IDB_PLACE_MIDDLE, 1),
             BitmapToggleButton(IDB_PLACE_BOTTOM, 2)} {}

BOOL ZTTextWizard_P1::OnInitDialog() {
  ZTGenericPropertyPage::OnInitDialog();
  faces_.SubclassDlgItem(IDC_FACE_LIST, this);
  for (int i = 0; i < 3; ++i) edits_[static_cast<size_t>(i)].SubclassDlgItem(kTextEdits[i], this);
  if (CComboBox* main = TheTextWizardHost().FaceBox()) {
    for (int i = 0; i < main->GetCount(); ++i) {
      CString face;
      main->GetLBText(i, face);
      faces_.AddString(face);
    }
  }
  const TextToolSettings tool = ReadToolSettings();
  // A stored face that is not in the list gives -1, which selects nothing; StoreStyle then keeps
  // the stored name.
  faces_.SetCurSel(faces_.FindStringExact(-1, tool.faceName));
  bold_.SubclassDlgItem(IDC_BOLD, this);
  italic_.SubclassDlgItem(IDC_ITALIC, this);
  if (tool.bold) bold_.SetDown();
  if (tool.italic) italic_.SetDown();

  // Comes after the style buttons, as the preview font it builds reads their state.
  LayOutTextArea();

  const TextWizardSettings& settings = Wizard()->Settings();
  for (int i = 0; i < 3; ++i) {
    align_[i].SubclassDlgItem(kAlignButtons[i], this);
    place_[i].SubclassDlgItem(kPlaceButtons[i], this);
  }
  align_[static_cast<int>(AlignmentOf(settings))].SetDown();
  const BlockPlacement placement = PlacementOf(settings);
  place_[std::find(std::begin(kPlacements), std::end(kPlacements), placement) - std::begin(kPlacements)].SetDown();
  PlaceText(placement);

  if (!sizeBox_.SubclassControls(IDC_SIZE_BOX, this)) return TRUE;
  sizeBox_.SetPage(this);
  int minimum = 0, maximum = 0;
  TheTextTool().FillSizeBox(&sizeBox_, 1, &minimum, &maximum);
  sizeBox_.SetRange(minimum, maximum);
  CString size;
  size.Format("%d", tool.size);
  sizeBox_.SetText(size);

  width_.SubclassDlgItem(IDC_AREA_WIDTH, this);
  height_.SubclassDlgItem(IDC_AREA_HEIGHT, this);
  width_.SetPage(this, false);
  height_.SetPage(this, true);
  // Each up-down control took the field before it as its buddy when it was made.
  const struct {
    UINT spin;
    int value;
  } sides[] = {{IDC_AREA_WIDTH_SPIN, OutputWidth}, {IDC_AREA_HEIGHT_SPIN, OutputHeight}};
  for (const auto& side : sides) {
    CWnd* spin = GetDlgItem(static_cast<int>(side.spin));
    if (!spin) continue;
    // A side of 0 would leave the frame without proportions.
    spin->SendMessage(UDM_SETRANGE32, 1, kMaximumSide);
    spin->SendMessage(UDM_SETPOS32, 0, AtLeastOnePixel(side.value));
  }
  return TRUE;
}

// Detaches the controls while their windows still exist. m_hWnd is null for one that was never
// attached, and that one is skipped.
void ZTTextWizard_P1::OnDestroy() {
  for (OwnerDrawButton* button : {static_cast<OwnerDrawButton*>(&bold_), static_cast<OwnerDrawButton*>(&italic_),
                                  static_cast<OwnerDrawButton*>(&align_[0]), static_cast<OwnerDrawButton*>(&align_[1]),
                                  static_cast<OwnerDrawButton*>(&align_[2]), static_cast<OwnerDrawButton*>(&place_[0]),
                                  static_cast<OwnerDrawButton*>(&place_[1]), static_cast<OwnerDrawButton*>(&place_[2])})
    if (button->m_hWnd) button->UnsubclassWindow();
  for (CWnd* control : {static_cast<CWnd*>(&faces_), static_cast<CWnd*>(&edits_[0]), static_cast<CWnd*>(&edits_[1]),
                        static_cast<CWnd*>(&edits_[2])})
    if (control->m_hWnd) control->UnsubclassWindow();
  ZTGenericPropertyPage::OnDestroy();
}

UINT ZTTextWizard_P1::VisibleEditId() const {
  switch (AlignmentOf(Wizard()->Settings())) {
    case LineAlignment::kLeft: return IDC_TEXT_LEFT;
    case LineAlignment::kRight: return IDC_TEXT_RIGHT;
    case LineAlignment::kCentre: break;
  }
  return IDC_TEXT_CENTRE;
}

CEdit* ZTTextWizard_P1::VisibleEdit() {
  CEdit& edit = edits_[static_cast<size_t>(IndexOf(kTextEdits, VisibleEditId()))];
  return edit.m_hWnd ? &edit : nullptr;
}

std::string ZTTextWizard_P1::VisibleText() { return WindowText(VisibleEdit()); }

// Posted, so the focus moves after the click or key being handled is finished and not in the
// middle of it.
void ZTTextWizard_P1::PostFocusText() { PostMessage(WM_WIZARD_FOCUS_TEXT); }

LRESULT ZTTextWizard_P1::OnFocusText(WPARAM, LPARAM) {
  if (CEdit* edit = VisibleEdit()) {
    edit->SetFocus();
    const int end = edit->GetWindowTextLength();
    // Selecting all and then the empty range at the end leaves the caret behind the last character
    // with nothing selected, so typing adds and does not replace.
    edit->SetSel(0, -1);
    edit->SetSel(end, end);
  }
  return 0;
}

void ZTTextWizard_P1::LayOutTextArea() {
  CWnd* left = GetDlgItem(IDC_TEXT_LEFT);
  if (!left) return;
  // The dialog's own size of the field is kept from the first call. The loop below resizes that
  // field, so measuring again would start from the last preview, not from the room available.
  if (w0_ == 0) {
    RECT client;
    left->GetClientRect(&client);
    w0_ = client.right - client.left;
    h0_ = client.bottom - client.top;
    left->GetWindowRect(&area_);
    ScreenToClient(&area_);
  }
  const RECT preview = LayOutPreview(w0_, h0_, area_, OutputWidth, OutputHeight);
  const UINT shown = VisibleEditId();
  for (const UINT id : kTextEdits) {
    CWnd* edit = GetDlgItem(static_cast<int>(id));
    if (!edit) continue;
    edit->MoveWindow(preview.left, preview.top, preview.right - preview.left, preview.bottom - preview.top, TRUE);
    edit->ShowWindow(id == shown ? SW_SHOW : SW_HIDE);
  }
  scale_ = PreviewScale(preview.bottom - preview.top, OutputHeight);
  RebuildPreviewFont(false);
}

// Style comes from the buttons but the face from the stored setting, so a new face must be written
// before this is called. The caller owns the font.
HFONT ZTTextWizard_P1::MakePreviewFont(int pointSize) const {
  const TextToolSettings tool = ReadToolSettings();
  return ::CreateFontA(PreviewFontHeight(pointSize, scale_), 0, 0, 0, bold_.IsDown() ? FW_BOLD : FW_NORMAL,
                       italic_.IsDown() ? 1 : 0, 0, 0, DEFAULT_CHARSET, OUT_CHARACTER_PRECIS, CLIP_DEFAULT_PRECIS,
                       PROOF_QUALITY, VARIABLE_PITCH, tool.faceName);
}

int ZTTextWizard_P1::CountVisibleLines(HFONT font) {
  // The left field stands for all three, shown or not, since LayOutTextArea gives them the same
  // rectangle.
  CWnd* left = GetDlgItem(IDC_TEXT_LEFT);
  if (!left || !font) return 0;
  RECT client;
  left->GetClientRect(&client);
  CClientDC dc(left);
  const HGDIOBJ old = ::SelectObject(dc.GetSafeHdc(), font);
  TEXTMETRICA metrics{};
  ::GetTextMetricsA(dc.GetSafeHdc(), &metrics);
  ::SelectObject(dc.GetSafeHdc(), old);
  return VisibleLines(client.bottom - client.top, metrics.tmHeight);
}

// Without shrink the stored size is used whatever its line count. With it, ShrinkToFit picks a
// size through the lambda, and one that differs from the stored size replaces it in the setting
// and the size box: if 72 is asked for and 60 is picked, 60 is stored. False means that font_ is
// empty and the fields were not given a new font.
bool ZTTextWizard_P1::RebuildPreviewFont(bool shrink) {
  font_.Reset(0);
  const TextToolSettings tool = ReadToolSettings();
  if (!shrink) {
    font_.Reset(MakePreviewFont(tool.size));
    if (!font_.Get()) return false;
    visibleLines_ = CountVisibleLines(font_.Get());
  } else {
    const int fits = ShrinkToFit(tool.size, [this](int size) {
      font_.Reset(MakePreviewFont(size));
      return font_.Get() ? CountVisibleLines(font_.Get()) : -1;
    });
    if (fits <= 0) {
      font_.Reset(0);
      return false;
    }
    visibleLines_ = CountVisibleLines(font_.Get());
    if (fits != tool.size) {
      TextToolSettings stored = tool;
      stored.size = fits;
      WriteToolSettings(stored);
      sizeBox_.SetCurSel(-1);
      CString shown;
      shown.Format("%d", fits);
      sizeBox_.SetText(shown);
    }
  }
  for (const UINT id : kTextEdits)
    if (CWnd* edit = GetDlgItem(static_cast<int>(id))) edit->SendMessage(WM_SETFONT, static_cast<WPARAM>(font_.Get()), TRUE);
  PlaceText(PlacementOf(Wizard()->Settings()));
  return true;
}

void ZTTextWizard_P1::PlaceText(BlockPlacement placement) {
  SetPlacement(Wizard()->Settings(), placement);
  Wizard()->SaveSettings();
  CEdit* edit = VisibleEdit();
  if (!edit) return;
  const int target = TargetLine(placement, visibleLines_);
  // The text is trimmed before blank lines are put in front, so that those of an earlier placement
  // do not add up.
  const std::string trimmed = TrimBlanks(VisibleText());
  // Counts breaks, not lines: a text of three lines has 2.
  const int returns = static_cast<int>(std::count(trimmed.begin(), trimmed.end(), '\r'));
  std::string placed;
  for (int i = BlankLines(target, returns, visibleLines_); i > 0; --i) placed += "\r\n";
  edit->SetWindowText((placed + trimmed).c_str());
  ScrollToEnd(*edit);
}

void ZTTextWizard_P1::OnAlignment(UINT id) {
  const int chosen = IndexOf(kAlignButtons, id);
  if (chosen >= 3) return;
  if (align_[chosen].IsDown()) {
    PostFocusText();
    return;
  }
  for (int i = 0; i < 3; ++i) i == chosen ? align_[i].SetDown() : align_[i].SetUp();
  // The field and its text are read before SetAlignment, since VisibleEdit follows the settings
  // and afterwards names the new field.
  CEdit* before = VisibleEdit();
  const std::string text = VisibleText();
  SetAlignment(Wizard()->Settings(), kAlignments[chosen]);
  CEdit* after = VisibleEdit();
  if (after && before != after) {
    after->SetWindowText(text.c_str());
    ScrollToEnd(*after);
    after->ShowWindow(SW_SHOW);
    if (before) before->ShowWindow(SW_HIDE);
  }
  PostFocusText();
  Wizard()->SaveSettings();
}

void ZTTextWizard_P1::OnPlacement(UINT id) {
  const int chosen = IndexOf(kPlaceButtons, id);
  if (chosen >= 3) return;
  if (!place_[chosen].IsDown())
    for (int i = 0; i < 3; ++i) i == chosen ? place_[i].SetDown() : place_[i].SetUp();
  // Runs even when the button is already down, so a second click places text typed since then
  // anew.
  PlaceText(kPlacements[chosen]);
  PostFocusText();
}

void ZTTextWizard_P1::StoreStyle() {
  // Starts from the stored setting so that the size, and the face when none is selected, survive
  // the write.
  TextToolSettings tool = ReadToolSettings();
  tool.bold = bold_.IsDown() ? 1 : 0;
  tool.italic = italic_.IsDown() ? 1 : 0;
  if (faces_.m_hWnd && faces_.GetCurSel() >= 0) {
    CString face;
    faces_.GetLBText(faces_.GetCurSel(), face);
    std::snprintf(tool.faceName, sizeof tool.faceName, "%s", static_cast<LPCSTR>(face));
  }
  WriteToolSettings(tool);
  RebuildPreviewFont(false);
  PostFocusText();
}

void ZTTextWizard_P1::OnBold() {
  bold_.Toggle();
  StoreStyle();
}

void ZTTextWizard_P1::OnItalic() {
  italic_.Toggle();
  StoreStyle();
}

void ZTTextWizard_P1::OnFaceChanged() { StoreStyle(); }

void ZTTextWizard_P1::AcceptSize() {
  TextToolSettings tool = ReadToolSettings();
  // The size asked for is stored first, because RebuildPreviewFont reads it from there and may
  // store another one over it.
  tool.size = std::atoi(sizeBox_.last_text());
  WriteToolSettings(tool);
  RebuildPreviewFont(true);
  PostFocusText();
}

void ZTTextWizard_P1::UpdateButtons() {
  ZTTextWizard* wizard = Wizard();
  wizard->SetButtons(hasText_ ? PSWIZB_BACK | PSWIZB_NEXT : PSWIZB_BACK);
  wizard->ShowFinish();
}

// Acts when the text turns from empty to filled or back; further typing leaves the buttons alone.
// Changes in the hidden fields are ignored.
void ZTTextWizard_P1::OnTextChanged(UINT id) {
  if (id != VisibleEditId()) return;
  const int has = HasTextCharacters(VisibleText()) ? 1 : 0;
  if (has == hasText_) return;
  hasText_ = has;
  UpdateButtons();
  Wizard()->EnableFinish(has != 0);
}

BOOL ZTTextWizard_P1::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (header && header->code == UDN_DELTAPOS &&
      (header->idFrom == IDC_AREA_WIDTH_SPIN || header->idFrom == IDC_AREA_HEIGHT_SPIN)) {
    // UDN_DELTAPOS comes before the control moves, so the new side is the old position plus the
    // step: 640 and 1 give 641. At 1 a step of -1 gives 0, which SetWorkingAreaSide raises to 1.
    const auto* change = reinterpret_cast<const NMUPDOWN*>(lParam);
    SetWorkingAreaSide(header->idFrom == IDC_AREA_HEIGHT_SPIN, change->iPos + change->iDelta);
    PostFocusText();
    *result = 0;
    return TRUE;
  }
  return ZTGenericPropertyPage::OnNotify(wParam, lParam, result);
}

void ZTTextWizard_P1::SetWorkingAreaSide(bool height, int value) {
  const int side = std::clamp(value, 1, kMaximumSide);
  const int width = height ? OutputWidth : side;
  const int tall = height ? side : OutputHeight;
  // With a model view the size is handed to it and the globals are not written here;
  // LayOutTextArea below reads them in both cases.
  if (ZTModelView* view = TheTextWizardHost().ModelView()) {
    view->SetWorkingArea(width, tall);
  } else {
    OutputWidth = width;
    OutputHeight = tall;
  }
  LayOutTextArea();
}

void ZTTextWizard_P1::ValidateAreaField(bool height) {
  CWnd* spin = GetDlgItem(height ? IDC_AREA_HEIGHT_SPIN : IDC_AREA_WIDTH_SPIN);
  const int current = height ? OutputHeight : OutputWidth;
  const std::string text = WindowText(GetDlgItem(height ? IDC_AREA_HEIGHT : IDC_AREA_WIDTH));
  // An emptied field gets its current side back. Text without a number counts as 0 and becomes 1,
  // while 40000 becomes 32767.
  if (text.empty()) {
    if (spin) spin->SendMessage(UDM_SETPOS32, 0, current);
    return;
  }
  const int value = std::atoi(text.c_str());
  if (value == current) return;
  SetWorkingAreaSide(height, value);
  // The field shows the side taken (a 0 becomes 1).
  if (spin) spin->SendMessage(UDM_SETPOS32, 0, height ? OutputHeight : OutputWidth);
}

BOOL ZTTextWizard_P1::OnSetActive() {
  hasText_ = HasTextCharacters(VisibleText()) ? 1 : 0;
  UpdateButtons();
  // Finish is enabled here even without text; after that OnTextChanged switches it whenever the
  // text becomes empty or filled.
  Wizard()->EnableFinish(true);
  const BOOL shown = ZTGenericPropertyPage::OnSetActive();
  PostFocusText();
  return shown;
}

LRESULT ZTTextWizard_P1::OnWizardBack() {
  Wizard()->EnableButtons(false);
  return 0;
}

LRESULT ZTTextWizard_P1::OnWizardNext() {
  const LRESULT go = ZTGenericPropertyPage::OnWizardNext();
  if (go == -1) {
    // Nothing was built: the page stays usable with the focus in the text.
    Wizard()->EnableCancel();
    UpdateButtons();
    Wizard()->EnableFinish(true);
  }
  return go;
}

BOOL ZTTextWizard_P1::OnWizardFinish() {
  Apply();
  Wizard()->FinishRun();
  return TRUE;
}

int ZTTextWizard_P1::Apply() {
  if (hasText_) {
    BuildTextObject();
    // TextObject() is -1 when there is no object, so 1 is returned just for a text that was built;
    // without one the focus returns to the text.
    if (Wizard()->TextObject() != -1) {
      Wizard()->ChosenMask() |= kBuiltText;
      return 1;
    }
  }
  PostFocusText();
  return 0;
}

void ZTTextWizard_P1::OnRoadMap(UINT id) {
  const int step = StepOfRoadButton(id);
  ChoiceButton* button = RoadButton(step);
  // Step 1 just returns to the text, and 2 to 4 do so while there is none. Other steps go on to
  // Apply, but 0 and 8 are shown even if it builds nothing.
  switch (step) {
    case 1: PostFocusText(); return;
    case 2:
    case 3:
    case 4:
      if (!hasText_) {
        PostFocusText();
        return;
      }
      break;
    default: break;
  }
  // Disabled while the text is built, so a second click cannot start it again. The button's window
  // may be gone after ShowStep, hence the m_hWnd test before it is enabled.
  if (button) button->EnableWindow(FALSE);
  const int applied = Apply();
  if (applied || step == 0 || step == 8) Wizard()->ShowStep(step);
  if (button && button->m_hWnd) button->EnableWindow(TRUE);
}

void ZTTextWizard_P1::SyncTextTool() {
  const TextToolSettings tool = ReadToolSettings();
  TextWizardHost& host = TheTextWizardHost();
  CString size;
  sizeBox_.GetWindowText(size);
  if (size.IsEmpty()) size.Format("%d", tool.size);
  host.ShowFont(tool.faceName, size);
  host.SetBold(bold_.IsDown() != 0);
  host.SetItalic(italic_.IsDown() != 0);
  TheTextTool().UpdateFont(1);
}

void ZTTextWizard_P1::BuildTextObject() {
  // A text built before (the road map's Start builds it) goes first: the
  // scene never holds two.
  Wizard()->RemoveTextObject();
  // BuildWizardText is given the text and the wizard's settings but no font, so the text tool has
  // to hold the page's font before the call.
  SyncTextTool();
  Wizard()->TextObject() = BuildWizardText(VisibleText(), Wizard()->Settings());
}
