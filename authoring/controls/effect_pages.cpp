#include "controls/effect_pages.h"

#include "controls/dlg_item.h"
#include "controls/mixed_state.h"

#include <platform/user/common_controls.h>

#include <algorithm>
#include <utility>

namespace {

namespace tf = bxTransition;

enum : UINT {
  kBlockSizeSlider = 1113,
  kRandomnessSlider = 1126,
  kCountSlider = 1565,
  kCountCaption = 1564,
  kVerticalTilesSlider = 1574,
  kHorizontalTilesSlider = 1114,
  kTileFadeBox = 2090,
  kEffectList = 1141,
  kCenterList = 1992,
};
constexpr UINT kAxisBoxes[3] = {1552, 1555, 1557};
constexpr UINT kAngleEdits[3] = {1553, 1554, 1556};
constexpr LONG kFullTurn = 360;
// The centre list: names 49139 to 49147 with their direction codes.
constexpr LONG kCenterDirections[9] = {bxDirTopLeft,    bxDirTopCenter, bxDirTopRight,
                                       bxDirCenterLeft, bxDirCenter,    bxDirCenterRight,
                                       bxDirBottomLeft, bxDirBottomCenter, bxDirBottomRight};
constexpr UINT kFirstCenterName = 49139;
// The rotation effects in list order with their names.
constexpr UINT kRotationEffectNames[7] = {49155, 49161, 49160, 49156, 49157, 49158, 49159};

// Fills a combo box with loadable names and their item data.
void fillList(CWnd* list, const UINT* names, const LONG* data, int count) {
  if (!list) return;
  for (int i = 0; i < count; ++i) {
    CString name;
    if (name.LoadString(names[i])) AddComboItem(list, name, static_cast<DWORD>(data[i]));
  }
}
constexpr UINT kCountCaptionFormat = 1870;
constexpr UINT kBlindsWord = 49167;
constexpr UINT kBlinksWord = 49168;
constexpr UINT kFirstSliderEffectName = 49162;
constexpr int kSliderEffects = 5;

void enableChild(HWND child, BOOL enable) {
  ::EnableWindow(child, enable);
  ::EnableScrollBar(child, SB_BOTH, enable ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH);
}

}  // namespace

UINT SliderNotifyMessage() {
  static const UINT message = RegisterWindowMessageA("SliderNotifyMsg");
  return message;
}

bxCEffectOptionPage::bxCEffectOptionPage(CWnd* owner, UINT templateId)
    : bxCDialog(templateId, owner), m_pOwner(owner) {}

bxCEffectOptionPage::~bxCEffectOptionPage() {
  if (m_hWnd) DestroyWindow();
}

BOOL bxCEffectOptionPage::OnInitDialog() {
  const BOOL result = bxCDialog::OnInitDialog();
  ShowWindow(SW_HIDE);
  return result;
}

void bxCEffectOptionPage::DoDataExchange(CDataExchange* dx) {
  bxCDialog::DoDataExchange(dx);
  // Saving a page always writes its own transition, changed or not.
  if (m_pBlock) SetTransitionAttributes(m_nIndex, m_pBlock);
  ExchangeFields(dx);
}

void bxCEffectOptionPage::OnOK() {
  if (m_pOwner) m_pOwner->PostMessage(WM_COMMAND, IDOK);
}

void bxCEffectOptionPage::OnCancel() {
  if (m_pOwner) m_pOwner->PostMessage(WM_COMMAND, IDCANCEL);
}

LRESULT bxCEffectOptionPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ENABLE) {
    const LRESULT result = bxCDialog::WindowProc(message, wParam, lParam);
    EnableControls(wParam != 0);
    return result;
  }
  return bxCDialog::WindowProc(message, wParam, lParam);
}

void bxCEffectOptionPage::EnableControls(BOOL enable) {
  if (!enable) {
    if (!m_bStatesSaved) {
      m_savedStates.clear();
      for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        m_savedStates.push_back(::IsWindowEnabled(child));
      m_bStatesSaved = true;
    }
    size_t i = 0;
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child && i < m_savedStates.size();
         child = ::GetWindow(child, GW_HWNDNEXT), ++i)
      enableChild(child, FALSE);
    return;
  }
  if (!m_bStatesSaved) return;
  size_t i = 0;
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child && i < m_savedStates.size();
       child = ::GetWindow(child, GW_HWNDNEXT), ++i)
    enableChild(child, m_savedStates[i]);
  m_savedStates.clear();
  m_bStatesSaved = false;
}

void bxCEffectOptionPage::InitSlider(UINT id, int low, int high, UINT lowLabel, UINT highLabel) {
  SendDlgItemMessage(static_cast<int>(id), TBM_SETRANGE, TRUE, MAKELONG(low, high));
  if (lowLabel) SetDlgItemInt(static_cast<int>(lowLabel), static_cast<UINT>(low));
  if (highLabel) SetDlgItemInt(static_cast<int>(highLabel), static_cast<UINT>(high));
}

void bxCEffectOptionPage::ExchangeSlider(CDataExchange* dx, UINT id, const bxTransitionField& field, int low,
                                         int high) {
  if (!m_pBlock) {
    if (!dx->m_bSaveAndValidate) SendDlgItemMessage(static_cast<int>(id), TBM_SETPOS, TRUE, low);
    return;
  }
  WORD& state = StateOf(*m_pBlock, field);
  LONG value = ValueOf(*m_pBlock, field);
  // The slider never receives a value it cannot show.
  if (!dx->m_bSaveAndValidate && (state & 0xFF) == qxStateValid) {
    value = std::clamp<LONG>(value, low, high);
    SetValue(*m_pBlock, field, value);
  }
  DDX_TrackbarState(dx, id, &state, &value);
  if (dx->m_bSaveAndValidate) SetValue(*m_pBlock, field, value);
}

BOOL bxCEffectRandomPage::OnInitDialog() {
  InitSlider(kBlockSizeSlider, 1, 50, 1567, 1568);
  InitSlider(kRandomnessSlider, 1, 90, 0, 0);
  if (!m_pBlock) return bxCEffectOptionPage::OnInitDialog();
  // A new page starts at 8 by 8 blocks and randomness 25; the block keeps its values.
  const bxTransitionField* fields[] = {&tf::kBlockWidth, &tf::kBlockHeight, &tf::kRandomness};
  const LONG starts[] = {8, 8, 25};
  LONG kept[3] = {};
  for (int i = 0; i < 3; ++i) {
    kept[i] = ValueOf(*m_pBlock, *fields[i]);
    if (StateOf(*m_pBlock, *fields[i]) == qxStateValid) SetValue(*m_pBlock, *fields[i], starts[i]);
  }
  const BOOL result = bxCEffectOptionPage::OnInitDialog();
  for (int i = 0; i < 3; ++i) SetValue(*m_pBlock, *fields[i], kept[i]);
  return result;
}

void bxCEffectRandomPage::ExchangeFields(CDataExchange* dx) {
  ExchangeSlider(dx, kBlockSizeSlider, tf::kBlockWidth, 1, 50);
  if (m_pBlock) {
    // One slider sets both sides of the blocks.
    StateOf(*m_pBlock, tf::kBlockHeight) = StateOf(*m_pBlock, tf::kBlockWidth);
    SetValue(*m_pBlock, tf::kBlockHeight, ValueOf(*m_pBlock, tf::kBlockWidth));
  }
  ExchangeSlider(dx, kRandomnessSlider, tf::kRandomness, 1, 90);
}

BOOL bxCEffectCountPage::OnInitDialog() {
  if (Blinks())
    InitSlider(kCountSlider, 0, 10, 1566, 1567);
  else
    InitSlider(kCountSlider, 2, 20, 1566, 1567);
  CString format, word, caption;
  format.LoadString(kCountCaptionFormat);
  if (!word.LoadString(Blinks() ? kBlinksWord : kBlindsWord)) word = "??";
  caption.Format(format, static_cast<LPCSTR>(word));
  SetDlgItemText(kCountCaption, caption);
  return bxCEffectOptionPage::OnInitDialog();
}

void bxCEffectCountPage::ExchangeFields(CDataExchange* dx) {
  if (Blinks())
    ExchangeSlider(dx, kCountSlider, tf::kBlinksCount, 0, 10);
  else
    ExchangeSlider(dx, kCountSlider, tf::kBlindsCount, 2, 20);
}

void bxCEffectTilesPage::SetId(LONG index) {
  bxCEffectOptionPage::SetId(index);
  if (index >= 15 && index <= 17)
    m_bFadeAllowed = TRUE;
  else if (index == 14 || (index >= 18 && index <= 22) || index == 26)
    m_bFadeAllowed = FALSE;
}

BOOL bxCEffectTilesPage::OnInitDialog() {
  InitSlider(kVerticalTilesSlider, 1, 20, 1570, 1571);
  InitSlider(kHorizontalTilesSlider, 1, 20, 1572, 1573);
  if (CWnd* fade = GetDlgItem(kTileFadeBox)) fade->ShowWindow(m_bFadeAllowed ? SW_SHOWNA : SW_HIDE);
  return bxCEffectOptionPage::OnInitDialog();
}

void bxCEffectTilesPage::ExchangeFields(CDataExchange* dx) {
  ExchangeSlider(dx, kVerticalTilesSlider, tf::kVerticalTiles, 1, 20);
  ExchangeSlider(dx, kHorizontalTilesSlider, tf::kHorizontalTiles, 1, 20);
  if (!m_pBlock) return;
  if (!m_bFadeAllowed) {
    StateOf(*m_pBlock, tf::kTileFade) = qxStateNotApplicable;
    return;
  }
  WORD& state = StateOf(*m_pBlock, tf::kTileFade);
  LONG fade = ValueOf(*m_pBlock, tf::kTileFade);
  DDX_CheckState(dx, kTileFadeBox, &state, &fade);
  SetValue(*m_pBlock, tf::kTileFade, fade);
}

BOOL bxCEffectRotationPage::OnInitDialog() {
  UINT centerNames[9];
  for (UINT i = 0; i < 9; ++i) centerNames[i] = kFirstCenterName + i;
  fillList(GetDlgItem(kCenterList), centerNames, kCenterDirections, 9);
  const LONG effects[7] = {0, 1, 2, 3, 4, 5, 6};
  fillList(GetDlgItem(kEffectList), kRotationEffectNames, effects, 7);
  return bxCEffectOptionPage::OnInitDialog();
}

void bxCEffectRotationPage::ExchangeFields(CDataExchange* dx) {
  if (!m_pBlock) {
    if (dx->m_bSaveAndValidate) return;
    for (int i = 0; i < 3; ++i) {
      CheckDlgButton(static_cast<int>(kAxisBoxes[i]), BST_CHECKED);
      SetEditNumberState(this, kAngleEdits[i], qxStateValid, kFullTurn);
    }
    SendDlgItemMessage(kCenterList, CB_SETCURSEL, 0);
    SendDlgItemMessage(kEffectList, CB_SETCURSEL, 0);
    return;
  }
  for (int i = 0; i < 3; ++i) {
    WORD& axisState = StateOf(*m_pBlock, tf::kAxes[i]);
    LONG axis = ValueOf(*m_pBlock, tf::kAxes[i]);
    DDX_CheckState(dx, kAxisBoxes[i], &axisState, &axis);
    SetValue(*m_pBlock, tf::kAxes[i], axis);
    WORD& angleState = StateOf(*m_pBlock, tf::kAngles[i]);
    LONG angle = ValueOf(*m_pBlock, tf::kAngles[i]);
    DDX_EditNumber(dx, kAngleEdits[i], &angleState, &angle, TRUE);
    SetValue(*m_pBlock, tf::kAngles[i], angle);
  }
  for (const auto& [id, field] : {std::pair{kCenterList, tf::kCenterOfRotation}, std::pair{kEffectList, tf::kRotationEffect}}) {
    WORD& state = StateOf(*m_pBlock, field);
    DWORD data = static_cast<DWORD>(ValueOf(*m_pBlock, field));
    DDX_ComboState(dx, id, &state, &data);
    SetValue(*m_pBlock, field, static_cast<LONG>(data));
  }
}

BOOL bxCEffectListPage::OnInitDialog() {
  if (CWnd* list = GetDlgItem(kEffectList)) {
    for (int i = 0; i < kSliderEffects; ++i) {
      CString name;
      if (name.LoadString(kFirstSliderEffectName + static_cast<UINT>(i))) AddComboItem(list, name, static_cast<DWORD>(i));
    }
  }
  return bxCEffectOptionPage::OnInitDialog();
}

void bxCEffectListPage::ExchangeFields(CDataExchange* dx) {
  if (!m_pBlock) {
    if (!dx->m_bSaveAndValidate) SendDlgItemMessage(kEffectList, CB_SETCURSEL, 0);
    return;
  }
  WORD& state = StateOf(*m_pBlock, tf::kSliderEffect);
  DWORD effect = static_cast<DWORD>(ValueOf(*m_pBlock, tf::kSliderEffect));
  DDX_ComboState(dx, kEffectList, &state, &effect);
  SetValue(*m_pBlock, tf::kSliderEffect, static_cast<LONG>(effect));
}

BOOL bxCEffectListPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kEffectList && HIWORD(wParam) == CBN_SELCHANGE && m_pOwner) {
    m_pOwner->PostMessage(SliderNotifyMessage());
    return TRUE;
  }
  return bxCEffectOptionPage::OnCommand(wParam, lParam);
}

DWORD GetEffectListChoice(bxCEffectOptionPage* page) {
  if (!page || !page->m_hWnd) return 0;
  CWnd* list = page->GetDlgItem(kEffectList);
  return list ? GetComboSelData(list, FALSE) : 0;
}

std::unique_ptr<bxCEffectOptionPage> CreateEffectPage(UINT pageTemplate, CWnd* owner) {
  switch (pageTemplate) {
    case 648:
      return std::make_unique<bxCEffectOptionPage>(owner);
    case 654:
      return std::make_unique<bxCEffectRandomPage>(owner);
    case 645:
      return std::make_unique<bxCEffectCountPage>(owner);
    case 649:
      return std::make_unique<bxCEffectTilesPage>(owner);
    case 650:
      return std::make_unique<bxCEffectRotationPage>(owner);
    case 749:
      return std::make_unique<bxCEffectListPage>(owner);
    default:
      return nullptr;
  }
}
