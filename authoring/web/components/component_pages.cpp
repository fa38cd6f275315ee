/*
 * Builds the tabbed pages of a component dialog and moves data between their controls and one
 * working block, which the pages reach through Props(). CreateComponentPageSet chooses the pages
 * by component type, and the set then owns them. Plain fields are stored when WM_COMPONENT_STORE
 * arrives, while edits on the Properties page go into the parameter at once. That page's list
 * holds the addresses of parameters as item data, so it has to be refilled after a parameter is
 * added or removed. For ActiveX, the General page creates the control in the host and then reports
 * through OnParamsChanged, which refills the list and enables what depends on a live control.
 */
#include "web/components/component_pages.h"

#include <platform/afx/file_dialog.h>
#include <qndul50/drawutils.h>

#include <fstream>
#include <string>

#include "app/qndapp.h"
#include "controls/dlg_item.h"
#include "web/components/component_color.h"
#include "web/components/component_files_dlg.h"
#include "web/components/components_ids.h"

namespace {

// kNoEditor has to stay 0, since m_nState starts as a plain 0 before the first selection is
// evaluated.
enum EditorState { kNoEditor, kTextEditor, kColorEditor, kNumberEditor, kBooleanEditor };

// Pixels added to each row; OnDrawItem spends the lowest pixel row on a rule and insets the color
// swatch by two.
constexpr int kItemGrowth = 3;

bool IsColorKind(LONG kind) { return kind == kKindColorWord || kind == kKindColorDecimal || kind == kKindColorHash; }

// Parameters the Properties list shows: visible, top level or set members.
bool IsListed(qxComponentParameter& p) {
  // Both tests must pass: flags 0x10002 (visible set member) are listed, but 0x10000 alone or 0x1
  // alone are not.
  return (ParamFlags(p) & kParamVisible) != 0 && (ParamFlags(p) & (kParamTopLevel | kParamSetMember)) != 0;
}

// Disables a control as well as hiding it, so that it takes no keyboard input while hidden. A
// control that the page doesn't have is skipped.
void ShowControl(CWnd* page, UINT id, BOOL shown) {
  if (CWnd* control = page->GetDlgItem(id)) {
    control->ShowWindow(shown ? SW_SHOW : SW_HIDE);
    control->EnableWindow(shown);
  }
}

// The value as the list shows it: a one-character boolean as True or False.
CString ShownValue(qxComponentParameter& p) {
  // Any single character other than "0" reads as True. An empty or longer value is shown
  // unchanged.
  if (ParamKind(p) == kKindBoolean && ParamValue(p).GetLength() == 1)
    return qndLoadString(ParamValue(p) == "0" ? IDS_FALSE : IDS_TRUE);
  return ParamValue(p);
}

}  // namespace

// Several kinds share one name, so the name can't be turned back into the exact kind: 3 to 11 all
// read as a number, and a boolean (1) reads as text. KindOfName and the kind box depend on this
// grouping.
UINT ComponentKindName(LONG kind) {
  if (kind >= 3 && kind <= 11) return IDS_KIND_NUMBER;
  if (kind == kKindColorWord) return IDS_KIND_COLOR_WORD;
  if (kind == kKindColorDecimal) return IDS_KIND_COLOR_DECIMAL;
  if (kind == kKindColorHash) return IDS_KIND_COLOR_HASH;
  return IDS_KIND_TEXT;
}

// The page set -------------------------------------------------------------

bxCComponentPageSet::bxCComponentPageSet(bxCComponentEditDlg& owner, BOOL activeX)
    : bxCTabDialog(IDD_COMPONENT_PAGE_SET, &owner), m_owner(owner), m_bActiveX(activeX) {}

// The windows go first, while their page objects still exist; m_pages frees the objects after this
// body has run.
bxCComponentPageSet::~bxCComponentPageSet() {
  for (auto& page : m_pages) {
    if (page->m_hWnd != 0) page->DestroyWindow();
  }
}

// The raw pointer is registered before the move, because page is null afterwards. The order of the
// calls matters: OnParamsChanged expects the Properties page at index 1.
void bxCComponentPageSet::Adopt(std::unique_ptr<bxCTabPage> page) {
  AddPage(page.get());
  m_pages.push_back(std::move(page));
}

BOOL bxCComponentPageSet::OnInitDialog() {
  // The marker control in the owner's template gives the position. Its rectangle comes in screen
  // coordinates and is converted to the owner's client area before the move; the zero size is
  // ignored because of SWP_NOSIZE.
  if (CWnd* marker = m_owner.GetDlgItem(IDC_CE_PAGES)) {
    CRect place;
    marker->GetWindowRect(&place);
    m_owner.ScreenToClient(&place);
    SetWindowPos(nullptr, place.left, place.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  return bxCTabDialog::OnInitDialog();
}

// Pages without a window yet are skipped. The Properties page loses nothing by that, since it
// fills its list in its own OnInitDialog.
void bxCComponentPageSet::OnParamsChanged(BOOL ok) {
  for (auto& page : m_pages) {
    if (auto* params = dynamic_cast<bxCComponentParamsPage*>(page.get()); params != nullptr && params->m_hWnd != 0)
      params->FillList();
    if (m_bActiveX && page->m_hWnd != 0 && dynamic_cast<bxCActiveXGeneralPage*>(page.get()) != nullptr) {
      if (CWnd* pages = page->GetDlgItem(IDC_CP_PROPERTY_PAGES)) pages->EnableWindow(ok);
    }
  }
  // Index 1 is the Properties page, adopted second for type 2 in CreateComponentPageSet.
  if (m_bActiveX && GetPageCount() > 1) SetPageEnabled(1, ok);
}

std::unique_ptr<bxCComponentPageSet> CreateComponentPageSet(LONG type, bxCComponentEditDlg& dialog) {
  std::unique_ptr<bxCComponentPageSet> set;
  switch (type) {
    case 0:
    case 1:
    case 3:
    case 8:
      // The set must exist before its pages, as each page takes it as parent and keeps a reference
      // to it.
      set = std::make_unique<bxCComponentPageSet>(dialog, FALSE);
      set->Adopt(std::make_unique<bxCComponentPage>(IDD_COMPONENT_GENERAL, *set));
      set->Adopt(std::make_unique<bxCComponentParamsPage>(*set, FALSE));
      set->Adopt(std::make_unique<bxCComponentDestPage>(*set));
      break;
    case 2:
      set = std::make_unique<bxCComponentPageSet>(dialog, TRUE);
      set->Adopt(std::make_unique<bxCActiveXGeneralPage>(*set));
      set->Adopt(std::make_unique<bxCComponentParamsPage>(*set, TRUE));
      set->Adopt(std::make_unique<bxCComponentDestPage>(*set));
      break;
    // One page serves all three types, because its type box can switch the component between 4, 5
    // and 6.
    case 4:
    case 5:
    case 6:
      set = std::make_unique<bxCComponentPageSet>(dialog, FALSE);
      set->Adopt(std::make_unique<bxCComponentScriptPage>(*set));
      break;
    default: break;
  }
  return set;
}

// Every page -----------------------------------------------------------------

bxCComponentPage::bxCComponentPage(UINT templateId, bxCComponentPageSet& set)
    : bxCTabPage(templateId, &set), m_set(set) {}

// UpdateData(TRUE) runs the DoDataExchange of the actual page class, so a page decides what it
// stores by overriding that method. The Properties page overrides it with an empty body because
// its values are already written.
LRESULT bxCComponentPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMPONENT_STORE) {
    UpdateData(TRUE);
    return 0;
  }
  return bxCTabPage::WindowProc(message, wParam, lParam);
}

BOOL bxCComponentPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_CP_FILES && HIWORD(wParam) == BN_CLICKED) {
    RunComponentFilesDialog(Props().Files(), this);
    return TRUE;
  }
  return bxCTabPage::OnCommand(wParam, lParam);
}

// The General pages keep the alternate text the export writes.
void bxCComponentPage::DoDataExchange(CDataExchange* exchange) {
  // DDX_Text throws when the control is missing from the template, hence the test.
  if (GetDlgItem(IDC_CP_ALT_TEXT) != nullptr) DDX_Text(exchange, IDC_CP_ALT_TEXT, Props().AltText());
}

// General for ActiveX --------------------------------------------------------

bxCActiveXGeneralPage::bxCActiveXGeneralPage(bxCComponentPageSet& set)
    : bxCComponentPage(IDD_COMPONENT_ACTIVEX_GENERAL, set) {}

// Fills the box with the host's controls, selects the one matching the stored class id, ignoring
// case, and tries to create it.
BOOL bxCActiveXGeneralPage::OnInitDialog() {
  bxCComponentPage::OnInitDialog();
  bxCActiveXHost& host = Dialog().GetActiveXHost();
  bxCDlgItem<CComboBox> controlsItem(this, IDC_CP_CONTROLS, FALSE);
  CComboBox* controls = controlsItem.Get();
  BOOL selected = FALSE;
  m_classes.clear();
  if (host.EnumSafeControls()) {
    for (const auto& [classId, name] : host.SafeControls()) {
      m_classes.push_back(classId);
      // The item data is the index into m_classes, not the row, so the lookup still works if the
      // box orders its rows differently. The returned row is used just for the selection.
      const int index = AddComboItem(controls, name.c_str(), static_cast<DWORD>(m_classes.size() - 1));
      if (!Props().ClassText().IsEmpty() && Props().ClassText().CompareNoCase(classId.c_str()) == 0) {
        controls->SetCurSel(index);
        selected = TRUE;
      }
    }
  }
  // The previous control is dropped before another is created. If no class matched, CreateControl
  // is not called and ok is FALSE, which disables the Properties tab.
  host.DestroyControl();
  const BOOL ok = selected && host.CreateControl(Props());
  m_set.OnParamsChanged(ok);
  return TRUE;
}

BOOL bxCActiveXGeneralPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  bxCActiveXHost& host = Dialog().GetActiveXHost();
  if (LOWORD(wParam) == IDC_CP_CONTROLS && HIWORD(wParam) == CBN_SELCHANGE) {
    host.DestroyControl();
    const DWORD index = ::GetComboSelData(GetDlgItem(IDC_CP_CONTROLS), FALSE);
    // An index outside m_classes counts as no choice: the host isn't queried and the dependent
    // controls are disabled.
    const BOOL ok = index < m_classes.size() && host.QueryControlProperties(Props(), m_classes[index].c_str());
    m_set.OnParamsChanged(ok);
    return TRUE;
  }
  if (LOWORD(wParam) == IDC_CP_PROPERTY_PAGES && HIWORD(wParam) == BN_CLICKED) {
    // A FALSE result leaves the list and the tab as they were.
    if (host.ShowPropertyPages(Props(), this)) m_set.OnParamsChanged(TRUE);
    return TRUE;
  }
  return bxCComponentPage::OnCommand(wParam, lParam);
}

// Destination ----------------------------------------------------------------

bxCComponentDestPage::bxCComponentDestPage(bxCComponentPageSet& set) : bxCComponentPage(IDD_COMPONENT_DESTINATION, set) {}

// Does not call the base version, so the alternate text isn't exchanged on this page.
void bxCComponentDestPage::DoDataExchange(CDataExchange* exchange) {
  DDX_Text(exchange, IDC_CP_SUBFOLDER, Props().DestFolder());
}

// Properties -----------------------------------------------------------------

BEGIN_MESSAGE_MAP(bxCComponentParamsPage, bxCComponentPage)
ON_WM_DRAWITEM()
ON_WM_MEASUREITEM()
END_MESSAGE_MAP()

bxCComponentParamsPage::bxCComponentParamsPage(bxCComponentPageSet& set, BOOL activeX)
    : bxCComponentPage(IDD_COMPONENT_PROPERTIES, set), m_bActiveX(activeX) {}

BOOL bxCComponentParamsPage::OnInitDialog() {
  bxCComponentPage::OnInitDialog();
  if (m_bActiveX) {
    // These buttons are destroyed, not just hidden, so later code has to expect GetDlgItem to
    // return null for them.
    for (UINT id : {IDC_CP_NEW, IDC_CP_REMOVE, IDC_CP_CUSTOMIZE}) {
      if (CWnd* button = GetDlgItem(id)) button->DestroyWindow();
    }
  }
  // Ties m_color to the dialog's button; EvaluateSelection and OnValueChange set and read the
  // color through this object.
  m_color.SubclassDlgItem(IDC_CP_COLOR, this);
  const int height = static_cast<int>(SendDlgItemMessage(IDC_CP_LIST, LB_GETITEMHEIGHT, 0));
  // Enlarges the height the list reports, for example from 13 to 16.
  SendDlgItemMessage(IDC_CP_LIST, LB_SETITEMHEIGHT, 0, height + kItemGrowth);
  FillList();
  m_bFilling = FALSE;
  return TRUE;
}

// Returns null for a negative index, for LB_ERR and for empty item data, so callers can pass in a
// list result unchecked. The address stays usable until that parameter is deleted.
qxComponentParameter* bxCComponentParamsPage::ParamAt(int index) {
  if (index < 0) return nullptr;
  const LRESULT data = SendDlgItemMessage(IDC_CP_LIST, LB_GETITEMDATA, index);
  if (data == LB_ERR || data == 0) return nullptr;
  return reinterpret_cast<qxComponentParameter*>(data);
}

// With no selection LB_GETCURSEL gives LB_ERR, which is -1, and ParamAt turns that into null.
qxComponentParameter* bxCComponentParamsPage::Selected() {
  return ParamAt(static_cast<int>(SendDlgItemMessage(IDC_CP_LIST, LB_GETCURSEL)));
}

// Resetting the content also drops the selection, so the closing EvaluateSelection hides the
// editors. Redrawing is off meanwhile to avoid flicker.
void bxCComponentParamsPage::FillList() {
  CWnd* list = GetDlgItem(IDC_CP_LIST);
  if (list == nullptr) return;
  list->SetRedraw(FALSE);
  list->SendMessage(LB_RESETCONTENT);
  bxCComponentProps& props = Props();
  for (INT_PTR i = 0; i < props.ParamCount(); ++i) {
    if (!IsListed(props.Param(i))) continue;
    // The row text is empty because OnDrawItem paints from the parameter. The returned row is used
    // instead of i, since skipped parameters shift the rows: if parameter 0 is not listed,
    // parameter 1 lands in row 0.
    const int index = static_cast<int>(list->SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("")));
    list->SendMessage(LB_SETITEMDATA, index, reinterpret_cast<LPARAM>(&props.Param(i)));
  }
  list->SetRedraw(TRUE);
  list->Invalidate();
  EvaluateSelection();
}

// Chooses the editor for the selected parameter's kind, shows that one alone and loads the value
// into it. Without a selection all editors are hidden and Remove and Customize are disabled.
void bxCComponentParamsPage::EvaluateSelection() {
  qxComponentParameter* p = Selected();
  LONG low = -32767;
  m_nState = kNoEditor;
  if (p != nullptr) {
    // Kinds 5, 6 and 9 to 11 carry the number name but are edited as text; the number editor with
    // its spin control takes 3, 4, 7 and 8.
    const LONG kind = ParamKind(*p);
    if (kind == kKindBoolean) {
      m_nState = kBooleanEditor;
    } else if (kind == 3 || kind == 4 || kind == 7 || kind == 8) {
      m_nState = kNumberEditor;
      // Kinds 7 and 8 spin from 0 to 32767, kinds 3 and 4 from -32767 to 32767.
      low = kind >= 7 ? 0 : -32767;
    } else if (IsColorKind(kind)) {
      m_nState = kColorEditor;
    } else {
      m_nState = kTextEditor;
    }
  }
  if (CWnd* label = GetDlgItem(IDC_CP_VALUE_LABEL)) label->EnableWindow(m_nState != kNoEditor);
  ShowControl(this, IDC_CP_TEXT, m_nState == kTextEditor);
  ShowControl(this, IDC_CP_NUMBER, m_nState == kNumberEditor);
  ShowControl(this, IDC_CP_SPIN, m_nState == kNumberEditor);
  ShowControl(this, IDC_CP_BOOLEAN, m_nState == kBooleanEditor);
  ShowControl(this, IDC_CP_COLOR, m_nState == kColorEditor);
  ShowControl(this, IDC_CP_MORE1, FALSE);
  ShowControl(this, IDC_CP_MORE2, FALSE);
  for (UINT id : {IDC_CP_REMOVE, IDC_CP_CUSTOMIZE}) {
    // The null test is needed for the ActiveX form, which has destroyed these buttons.
    if (CWnd* button = GetDlgItem(id)) button->EnableWindow(p != nullptr);
  }
  if (p == nullptr) return;
  // Setting an edit control's text sends EN_CHANGE at once, which leads to OnValueChange. Without
  // this flag, merely selecting an empty number would store the "0" that is displayed for it.
  m_bFilling = TRUE;
  const CString& value = ParamValue(*p);
  switch (m_nState) {
    case kTextEditor: SetDlgItemText(IDC_CP_TEXT, value); break;
    case kColorEditor: m_color.SetColor(ParseComponentColor(value, ParamKind(*p)), FALSE); break;
    case kNumberEditor:
      SendDlgItemMessage(IDC_CP_SPIN, UDM_SETRANGE32, static_cast<WPARAM>(low), 32767);
      SetDlgItemText(IDC_CP_NUMBER, value.IsEmpty() ? CString("0") : value);
      break;
    case kBooleanEditor: {
      CWnd* combo = GetDlgItem(IDC_CP_BOOLEAN);
      combo->SendMessage(CB_RESETCONTENT);
      const int yes = AddComboItem(combo, qndLoadString(IDS_TRUE), 1);
      const int no = AddComboItem(combo, qndLoadString(IDS_FALSE), 0);
      // Anything but an empty value or "0" selects True, so "-1" does too, although the list
      // prints it as it stands. OnValueChange later reads the item data 1 or 0, not the row.
      combo->SendMessage(CB_SETCURSEL, !value.IsEmpty() && value != "0" ? yes : no);
      break;
    }
    default: break;
  }
  m_bFilling = FALSE;
}

// Writes the editor's content straight into the selected parameter, repaints its row and, for
// ActiveX, passes the value to the live control. Changes caused by EvaluateSelection itself are
// ignored.
void bxCComponentParamsPage::OnValueChange() {
  qxComponentParameter* p = Selected();
  if (m_bFilling || p == nullptr) return;
  CString& value = ParamValue(*p);
  switch (m_nState) {
    case kTextEditor: GetDlgItemText(IDC_CP_TEXT, value); break;
    case kColorEditor: {
      bxColor color = 0;
      m_color.GetColor(&color);
      // The color is written in the notation of the parameter's own kind, so that
      // ParseComponentColor can read it back with the same kind.
      value = FormatComponentColor(color, ParamKind(*p));
      break;
    }
    case kNumberEditor: GetDlgItemText(IDC_CP_NUMBER, value); break;
    case kBooleanEditor: value = ::GetComboSelData(GetDlgItem(IDC_CP_BOOLEAN), FALSE) == 1 ? "1" : "0"; break;
    default: return;
  }
  const int index = static_cast<int>(SendDlgItemMessage(IDC_CP_LIST, LB_GETCURSEL));
  CRect item;
  if (SendDlgItemMessage(IDC_CP_LIST, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&item)) != LB_ERR)
    GetDlgItem(IDC_CP_LIST)->InvalidateRect(&item);
  // A parameter whose name begins with a backslash keeps its new value but is not sent to the
  // control.
  if (m_bActiveX && ParamName(*p).Left(1) != "\\")
    Dialog().GetActiveXHost().SetControlProperty(ParamMemberId(*p), ParamVarType(*p), value);
}

// Adds a member to the component's parameter set; without a set header nothing happens.
void bxCComponentParamsPage::OnNew() {
  const CString* set = Props().FindParamSetName();
  if (set == nullptr) return;
  // Copied because set points into the header parameter's own value.
  const CString setName = *set;
  bxCComponentParamDlg dialog(this);
  if (dialog.DoModal() != IDOK) return;
  bxComponentParamSpec spec;
  spec.name = spec.displayName = dialog.m_strName;
  spec.kind = dialog.m_nKind;
  spec.description = dialog.m_strDescription;
  // Members share the header's role. The kParamSetMember flag below is what keeps FindParamSetName
  // from taking one for the header.
  spec.role = kRoleSetHeader;
  spec.flags = kParamVisible | kParamSetMember;
  // AddComponentParam builds the stored name from this: "Back" in the set "Colors" becomes
  // "#Colors:Back", while the display name stays "Back".
  spec.setName = setName;
  const INT_PTR added = Props().AddParam(spec);
  FillList();
  CWnd* list = GetDlgItem(IDC_CP_LIST);
  for (int i = 0; i < static_cast<int>(list->SendMessage(LB_GETCOUNT)); ++i) {
    // The new row is found by address, as FillList leaves out unlisted parameters and rows
    // therefore differ from parameter indexes. LB_SETCURSEL sends no LBN_SELCHANGE, so
    // EvaluateSelection has to be called by hand afterwards.
    if (ParamAt(i) == &Props().Param(added)) list->SendMessage(LB_SETCURSEL, i);
  }
  EvaluateSelection();
}

void bxCComponentParamsPage::OnRemove() {
  qxComponentParameter* p = Selected();
  if (p == nullptr) return;
  // This frees the parameter while its row still holds the address, so FillList must follow
  // directly and p must not be used again.
  Props().RemoveParam(Props().IndexOf(p));
  FillList();
}

void bxCComponentParamsPage::OnCustomize() {
  qxComponentParameter* p = Selected();
  if (p == nullptr) return;
  bxCComponentParamDlg dialog(this, ParamDisplayName(*p), ParamDescription(*p), ParamKind(*p));
  if (dialog.DoModal() != IDOK) return;
  // The display name changes but ParamName does not, so the set prefix is kept. The value isn't
  // converted to a new kind; EvaluateSelection just picks the matching editor.
  ParamDisplayName(*p) = dialog.m_strName;
  ParamDescription(*p) = dialog.m_strDescription;
  ParamKind(*p) = dialog.m_nKind;
  GetDlgItem(IDC_CP_LIST)->Invalidate();
  EvaluateSelection();
}

BOOL bxCComponentParamsPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (id == IDC_CP_LIST && code == LBN_SELCHANGE) {
    EvaluateSelection();
  } else if ((id == IDC_CP_TEXT || id == IDC_CP_NUMBER) && code == EN_CHANGE) {
    OnValueChange();
  } else if ((id == IDC_CP_BOOLEAN && code == CBN_SELCHANGE) || (id == IDC_CP_COLOR && code == BX_CBN_COLORCHANGED)) {
    OnValueChange();
  } else if (id == IDC_CP_NEW && code == BN_CLICKED) {
    OnNew();
  } else if (id == IDC_CP_REMOVE && code == BN_CLICKED) {
    OnRemove();
  } else if (id == IDC_CP_CUSTOMIZE && code == BN_CLICKED) {
    OnCustomize();
  } else {
    return bxCComponentPage::OnCommand(wParam, lParam);
  }
  return TRUE;
}

void bxCComponentParamsPage::OnMeasureItem(int id, LPMEASUREITEMSTRUCT item) {
  bxCComponentPage::OnMeasureItem(id, item);
}

// Paints one row: name on the left, value on the right, a swatch for color kinds, then the dotted
// rules and the focus frame.
void bxCComponentParamsPage::OnDrawItem(int id, LPDRAWITEMSTRUCT item) {
  if (id != IDC_CP_LIST) {
    bxCComponentPage::OnDrawItem(id, item);
    return;
  }
  qxComponentParameter* p = ParamAt(static_cast<int>(item->itemID));
  // An empty list sends item -1, for which ParamAt gives null. DrawFocusRect inverts pixels, so a
  // pure focus change calls it once to draw the frame and once more to remove it.
  if (p == nullptr || (item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) == 0) {
    if (item->itemAction & ODA_FOCUS) DrawFocusRect(item->hDC, &item->rcItem);
    return;
  }
  const BOOL selected = (item->itemState & ODS_SELECTED) != 0;
  HDC dc = item->hDC;
  const RECT& r = item->rcItem;
  CRect client;
  GetDlgItem(IDC_CP_LIST)->GetClientRect(&client);
  // The name column takes two thirds of the client width, 200 of 300 pixels. Counting from r.left
  // makes the columns move along with horizontal scrolling.
  const int boundary = r.left + client.Width() * 2 / 3;
  FillRect(dc, &r, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  SetBkColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  RECT name{r.left + 2, r.top, boundary, r.bottom};
  DrawTextA(dc, ParamDisplayName(*p), -1, &name, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  const CString value = ShownValue(*p);
  // One pixel for the column rule and two for a gap, the same 3 that is added to the needed width
  // below.
  RECT valueRect{boundary + 1 + 2, r.top, r.right, r.bottom};
  DrawTextA(dc, value, -1, &valueRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  SIZE extent{};
  GetTextExtentPoint32A(dc, value, value.GetLength(), &extent);
  // Widens the scroll range as longer values are painted: boundary 200 and a text of 120 pixels
  // need 323. A shorter value doesn't shrink it.
  const int needed = boundary + 3 + extent.cx;
  if (needed > static_cast<int>(SendDlgItemMessage(IDC_CP_LIST, LB_GETHORIZONTALEXTENT)))
    SendDlgItemMessage(IDC_CP_LIST, LB_SETHORIZONTALEXTENT, needed);
  if (IsColorKind(ParamKind(*p))) {
    // Keeps the swatch square, two pixels clear of the row's top and bottom: a row of 16 gives a
    // side of 12.
    const int side = (r.bottom - r.top) - 4;
    RECT swatch{valueRect.left + extent.cx + 4, r.top + 2, valueRect.left + extent.cx + 4 + side, r.bottom - 2};
    HBRUSH fill = CreateSolidBrush(ParseComponentColor(ParamValue(*p), ParamKind(*p)));
    FillRect(dc, &swatch, fill);
    DeleteObject(fill);
  }
  CBrush checker;
  // The rules come after the background and texts, which would otherwise paint over them.
  if (bxCreateCheckerBrush(&checker)) {
    RECT bottom{r.left, r.bottom - 1, r.right, r.bottom};
    RECT column{boundary, r.top, boundary + 1, r.bottom};
    FillRect(dc, &bottom, static_cast<HBRUSH>(checker.GetSafeHandle()));
    FillRect(dc, &column, static_cast<HBRUSH>(checker.GetSafeHandle()));
  }
  if (item->itemState & ODS_FOCUS) DrawFocusRect(dc, &r);
}

// Script ---------------------------------------------------------------------

bxCComponentScriptPage::bxCComponentScriptPage(bxCComponentPageSet& set) : bxCComponentPage(IDD_COMPONENT_SCRIPT, set) {}

// The type box is filled before the base call because standard dialog initialization loads the
// controls through DoDataExchange, which can select just what is already in the box.
BOOL bxCComponentScriptPage::OnInitDialog() {
  CWnd* types = GetDlgItem(IDC_CP_SCRIPT_TYPE);
  AddComboItem(types, qndLoadString(IDS_JAVA_SCRIPT), 4);
  AddComboItem(types, qndLoadString(IDS_VB_SCRIPT), 5);
  AddComboItem(types, qndLoadString(IDS_EMBEDDED_HTML), 6);
  return bxCComponentPage::OnInitDialog();
}

// Exchanges the script type by item data and the text with the first parameter whose role is
// kRoleContent. If nothing is selected when storing, the type is left alone.
void bxCComponentScriptPage::DoDataExchange(CDataExchange* exchange) {
  bxCDlgItem<CComboBox> typesItem(this, IDC_CP_SCRIPT_TYPE, FALSE);
  CComboBox* types = typesItem.Get();
  if (exchange->m_bSaveAndValidate) {
    const int selection = types->GetCurSel();
    if (selection >= 0) Props().SetType(static_cast<LONG>(types->GetItemData(selection)));
  } else {
    for (int i = 0; i < types->GetCount(); ++i) {
      if (static_cast<LONG>(types->GetItemData(i)) == Props().Type()) types->SetCurSel(i);
    }
  }
  bxCComponentProps& props = Props();
  for (INT_PTR i = 0; i < props.ParamCount(); ++i) {
    if (ParamRole(props.Param(i)) != kRoleContent) continue;
    DDX_Text(exchange, IDC_CP_SCRIPT, ParamValue(props.Param(i)));
    return;
  }
  // Without a content parameter the box starts out empty.
  if (!exchange->m_bSaveAndValidate) SetDlgItemText(IDC_CP_SCRIPT, "");
}

// Load replaces the box's text with a chosen file. The component itself gets that text at the next
// store message.
BOOL bxCComponentScriptPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_CP_LOAD && HIWORD(wParam) == BN_CLICKED) {
    const std::string filter = FileDialogFilter(kAllFilesFilter);
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, nullptr, this);
    // m_ofn keeps just the pointer, so filter has to live until DoModal returns.
    dialog.m_ofn.lpstrFilter = filter.c_str();
    if (dialog.DoModal() != IDOK) return TRUE;
    HANDLE file = CreateFileA(dialog.GetPathName(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, 0);
    // If the file can't be opened, the current text stays.
    if (file == INVALID_HANDLE_VALUE) return TRUE;
    std::string bytes;
    char buffer[4096];
    DWORD read = 0;
    while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read != 0) bytes.append(buffer, read);
    CloseHandle(file);
    std::string text;
    // Rewrites line ends as the CR LF pairs a multiline edit control needs: "a\nb\r\nc" becomes
    // "a\r\nb\r\nc\r\n". A last line without a line end gets one, and start then passes the size,
    // which ends the loop.
    for (size_t start = 0; start < bytes.size();) {
      size_t end = bytes.find('\n', start);
      if (end == std::string::npos) end = bytes.size();
      std::string line = bytes.substr(start, end - start);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      text += line + "\r\n";
      start = end + 1;
    }
    SetDlgItemText(IDC_CP_SCRIPT, text.c_str());
    return TRUE;
  }
  return bxCComponentPage::OnCommand(wParam, lParam);
}

// Component Property ---------------------------------------------------------

namespace {

// These string ids also serve as item data in the kind box, so an entry needs a matching result in
// ComponentKindName and, except for text, a case in KindOfName.
constexpr UINT kKindNames[] = {IDS_KIND_TEXT, IDS_KIND_NUMBER, IDS_KIND_COLOR_WORD, IDS_KIND_COLOR_DECIMAL,
                               IDS_KIND_COLOR_HASH};

// Gives one representative kind per name; a number becomes kKindLong, whichever numeric kind it
// was before.
LONG KindOfName(UINT name) {
  switch (name) {
    case IDS_KIND_NUMBER: return kKindLong;
    case IDS_KIND_COLOR_WORD: return kKindColorWord;
    case IDS_KIND_COLOR_DECIMAL: return kKindColorDecimal;
    case IDS_KIND_COLOR_HASH: return kKindColorHash;
    default: return kKindText;
  }
}

}  // namespace

bxCComponentParamDlg::bxCComponentParamDlg(CWnd* parent) : bxCDialog(IDD_COMPONENT_PARAM, parent), m_bNew(TRUE) {}

bxCComponentParamDlg::bxCComponentParamDlg(CWnd* parent, LPCSTR name, LPCSTR description, LONG kind)
    : bxCDialog(IDD_COMPONENT_PARAM, parent), m_strName(name), m_strDescription(description), m_nKind(kind),
      m_bNew(FALSE) {}

BOOL bxCComponentParamDlg::OnInitDialog() {
  bxCDialog::OnInitDialog();
  CWnd* kinds = GetDlgItem(IDC_PD_KIND);
  for (UINT name : kKindNames) {
    const int index = AddComboItem(kinds, qndLoadString(name), name);
    // Matching by name lets kind 7 select the number entry, though no entry stands for 7 itself.
    if (name == ComponentKindName(m_nKind)) kinds->SendMessage(CB_SETCURSEL, index);
  }
  SetDlgItemText(IDC_PD_NAME, m_strName);
  SetDlgItemText(IDC_PD_DESCRIPTION, m_strDescription);
  // Must come after the texts are set, since those calls raise EN_CHANGE and OnCommand then marks
  // the dialog as modified.
  m_bModified = FALSE;
  UpdateOK();
  return TRUE;
}

// Trimming the left side is enough to detect a name made of blanks. The trimmed copy is discarded,
// and OnOK stores the name as typed.
void bxCComponentParamDlg::UpdateOK() {
  CString name;
  GetDlgItemText(IDC_PD_NAME, name);
  name.TrimLeft();
  GetDlgItem(IDOK)->EnableWindow(!name.IsEmpty());
}

BOOL bxCComponentParamDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (code == EN_CHANGE && (id == IDC_PD_NAME || id == IDC_PD_DESCRIPTION)) {
    m_bModified = TRUE;
    if (id == IDC_PD_NAME) UpdateOK();
    return TRUE;
  }
  if (code == CBN_SELCHANGE && id == IDC_PD_KIND) {
    const UINT name = ::GetComboSelData(GetDlgItem(IDC_PD_KIND), FALSE);
    // Comparing names protects the exact kind: choosing the number entry again leaves kind 7
    // alone, but going to text and back yields 4.
    if (name != ComponentKindName(m_nKind)) {
      m_nKind = KindOfName(name);
      m_bModified = TRUE;
    }
    return TRUE;
  }
  return bxCDialog::OnCommand(wParam, lParam);
}

// The kind is already in m_nKind by now, even if the dialog is cancelled, so callers may use the
// members only after IDOK.
void bxCComponentParamDlg::OnOK() {
  if (!m_bModified) {
    OnCancel();
    return;
  }
  GetDlgItemText(IDC_PD_NAME, m_strName);
  GetDlgItemText(IDC_PD_DESCRIPTION, m_strDescription);
  bxCDialog::OnOK();
}
