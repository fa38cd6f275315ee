/*
 * Draws and drives the road map that the wizard's pages share, and routes Next, Back, Finish and
 * road-map clicks through the virtual Apply before anything moves on. One table ties each button
 * to its step, label and label position; the buttons in road_ follow the same order, so an index
 * fits both. The wizard pointer may be unset, in which case the calls to it are skipped. Painting
 * fills the panel, copies the bitmap and then writes the labels over it.
 */
#include "wizards/wizard_page.h"

#include <platform/afx/dc.h>
#include <platform/gdi.h>
#include <platform/user.h>

#include <algorithm>

#include "wizards/text_wizard.h"
#include "wizards/wizard_ids.h"

namespace {

struct RoadStop {
  UINT button;
  int step;
  UINT label;
  POINT at;  // the label in picture coordinates
};

// In the order of the road-map buttons.
constexpr RoadStop kRoad[6] = {
    {IDC_ROAD_START, 0, IDS_ROAD_START, {32, 2}},
    {IDC_ROAD_ENTER_TEXT, 1, IDS_ROAD_ENTER_TEXT, {38, 45}},
    {IDC_ROAD_BEVEL, 2, IDS_ROAD_BEVEL, {38, 93}},
    {IDC_ROAD_MATERIAL, 3, IDS_ROAD_MATERIAL, {38, 141}},
    {IDC_ROAD_MOTION, 4, IDS_ROAD_MOTION, {38, 190}},
    {IDC_ROAD_FINISH, 8, IDS_ROAD_FINISH, {32, 232}},
};

// The result is in the page's client coordinates; a missing control gives an empty rectangle at
// 0,0.
RECT ControlRect(CWnd& page, UINT id) {
  RECT r{0, 0, 0, 0};
  if (CWnd* control = page.GetDlgItem(static_cast<int>(id))) {
    control->GetWindowRect(&r);
    page.ScreenToClient(&r);
  }
  return r;
}

}  // namespace

// The previous font is kept in old_ so that the destructor can put it back; text colour and
// background mode stay changed in the DC.
PageTextFont::PageTextFont(HDC dc, int height, int weight, const char* face, COLORREF colour)
    : dc_(dc),
      font_(::CreateFontA(height, 0, 0, 0, weight, 0, 0, 0, DEFAULT_CHARSET, OUT_CHARACTER_PRECIS, CLIP_DEFAULT_PRECIS,
                          PROOF_QUALITY, VARIABLE_PITCH, face)),
      old_(::SelectObject(dc, font_ ? static_cast<HGDIOBJ>(font_) : ::GetStockObject(ANSI_VAR_FONT))) {
  ::SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(dc, colour);
}

PageTextFont::~PageTextFont() {
  ::SelectObject(dc_, old_);
  // Only after the old font is back may this one be deleted, since GDI does not delete a font
  // properly while it is selected. The stock fallback leaves font_ null and is not deleted.
  if (font_) ::DeleteObject(font_);
}

// The range runs from 5356 to 5381 and so takes in ids that are no road-map button, such as the
// panel's 5361; OnRoadButton filters those out.
BEGIN_MESSAGE_MAP(ZTGenericPropertyPage, CPropertyPage)
  ON_WM_PAINT()
  ON_WM_DESTROY()
  ON_COMMAND_RANGE(IDC_ROAD_ENTER_TEXT, IDC_ROAD_FINISH, OnRoadButton)
END_MESSAGE_MAP()

ZTGenericPropertyPage::ZTGenericPropertyPage(UINT templateId, int ownStep)
    : CPropertyPage(templateId), ownStep_(ownStep) {
  m_psp.dwFlags |= PSP_HASHELP;
}

int ZTGenericPropertyPage::StepOfRoadButton(UINT id) {
  for (const RoadStop& stop : kRoad)
    if (stop.button == id) return stop.step;
  return -1;
}

// Steps are not indexes: step 8 sits at index 5, hence the search.
ChoiceButton* ZTGenericPropertyPage::RoadButton(int step) {
  for (size_t i = 0; i < road_.size(); ++i)
    if (kRoad[i].step == step) return &road_[i];
  return nullptr;
}

BOOL ZTGenericPropertyPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  for (size_t i = 0; i < road_.size(); ++i) {
    road_[i].SubclassDlgItem(kRoad[i].button, this);
    road_[i].SetColor(kRoad[i].step == ownStep_ ? kRoadGreen : kRoadGrey);
  }
  CString caption;
  caption.LoadString(IDS_TEXT_WIZARD_CAPTION);
  SetWindowText(caption);
  return TRUE;
}

void ZTGenericPropertyPage::OnDestroy() {
  // The button objects are members and outlive the page's windows; letting go of the handles here
  // lets OnInitDialog subclass them afresh.
  for (ChoiceButton& button : road_)
    if (button.m_hWnd) button.UnsubclassWindow();
  CPropertyPage::OnDestroy();
}

BOOL ZTGenericPropertyPage::OnSetActive() {
  if (wizard_) {
    wizard_->EnableCancel();
    wizard_->EnableFinish(true);
  }
  return CPropertyPage::OnSetActive();
}

LRESULT ZTGenericPropertyPage::OnWizardNext() {
  if (wizard_) wizard_->EnableButtons(false);
  // The sheet turns the page on 0 and stays on -1, the reverse of Apply's own result.
  return Apply() ? 0 : -1;
}

LRESULT ZTGenericPropertyPage::OnWizardBack() {
  if (wizard_) wizard_->EnableButtons(false);
  return Apply() ? 0 : -1;
}

BOOL ZTGenericPropertyPage::OnWizardFinish() {
  if (!Apply()) return FALSE;
  if (wizard_) wizard_->FinishRun();
  return TRUE;
}

BOOL ZTGenericPropertyPage::OnQueryCancel() {
  if (wizard_) wizard_->CancelRun();
  return TRUE;
}

void ZTGenericPropertyPage::OnRoadButton(UINT id) {
  if (StepOfRoadButton(id) >= 0) OnRoadMap(id);
}

void ZTGenericPropertyPage::RepostRoadButton(UINT id) {
  CWnd* button = GetDlgItem(static_cast<int>(id));
  // Posted rather than sent, so OnRoadMap returns to the message loop before the next attempt
  // instead of calling itself.
  PostMessage(WM_COMMAND, static_cast<WPARAM>(MAKELONG(id, BN_CLICKED)), static_cast<LPARAM>(button ? button->m_hWnd : HWND{}));
}

void ZTGenericPropertyPage::OnRoadMap(UINT id) {
  const int step = StepOfRoadButton(id);
  if (step == ownStep_ || !wizard_) return;
  // The steps after Enter Text need its text.
  if (step >= 2 && step <= 4 && !wizard_->HasText()) return;
  ChoiceButton* button = RoadButton(step);
  // The button stays disabled through the retries, so the user cannot pile up further clicks; it
  // is enabled again after the step is shown.
  if (button) button->EnableWindow(FALSE);
  if (!Apply()) {
    // The page cannot let go yet (a gallery preview still renders): the
    // click comes again once the queue is through.
    RepostRoadButton(id);
    return;
  }
  if (step == 1) wizard_->RemoveTextObject();
  wizard_->ShowStep(step);
  // The handle is tested again because OnDestroy takes it from the button.
  if (button && button->m_hWnd) button->EnableWindow(TRUE);
}

void ZTGenericPropertyPage::OnPaint() {
  CPaintDC dc(this);
  PaintRoadMap(dc);
}

void ZTGenericPropertyPage::PaintRoadMap(CDC& dc) {
  const RECT panel = ControlRect(*this, IDC_ROAD_PANEL);
  ::FillRect(dc.GetSafeHdc(), &panel, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
  PaintPicture(dc.GetSafeHdc(), IDB_ROAD_MAP, IDC_ROAD_PICTURE, &ZTGenericPropertyPage::DrawRoadLabels);
}

void ZTGenericPropertyPage::PaintPicture(HDC dc, UINT bitmap, UINT control,
                                         void (ZTGenericPropertyPage::*text)(HDC)) {
  const HBITMAP picture = ::LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCEA(bitmap));
  // Without the bitmap the labels are not drawn either.
  if (!picture) return;
  BITMAP size{};
  ::GetObjectA(picture, sizeof size, &size);
  const HDC memory = ::CreateCompatibleDC(dc);
  const HGDIOBJ old = ::SelectObject(memory, picture);
  // The copy is cropped to the smaller of bitmap and control, not stretched: a bitmap 120 wide in
  // a control 100 wide shows its left 100 pixels.
  const RECT r = ControlRect(*this, control);
  ::BitBlt(dc, r.left, r.top, std::min<int>(size.bmWidth, r.right - r.left),
           std::min<int>(size.bmHeight, r.bottom - r.top), memory, 0, 0, SRCCOPY);
  ::SelectObject(memory, old);
  ::DeleteDC(memory);
  ::DeleteObject(picture);
  // The text goes on in picture coordinates, over the page rather than cut
  // off at the picture's edge: the fonts here run wider than the picture
  // was drawn for.
  POINT origin{};
  ::SetViewportOrgEx(dc, r.left, r.top, &origin);
  (this->*text)(dc);
  ::SetViewportOrgEx(dc, origin.x, origin.y, nullptr);
}

void ZTGenericPropertyPage::DrawRoadLabels(HDC dc) {
  const PageTextFont font(dc, 13, FW_NORMAL, "Arial", RGB(255, 255, 255));
  const RECT picture = ControlRect(*this, IDC_ROAD_PICTURE);
  for (const RoadStop& stop : kRoad) {
    CString label;
    label.LoadString(stop.label);
    // Clear of its button, whose place is in dialog units.
    const RECT button = ControlRect(*this, stop.button);
    // Subtracting picture.left brings the button's edge into picture coordinates. With the picture
    // at 10 and the button ending at 50, the label needs at least 43, so a table value of 38 gives
    // way; a button ending at 40 leaves it at 38.
    const int x = std::max<int>(stop.at.x, button.right - picture.left + 3);
    ::TextOutA(dc, x, stop.at.y, label, label.GetLength());
  }
}
