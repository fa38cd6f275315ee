/*
 * Runs a tabbed dialog over three page setups and writes them back when the user accepts. Each tab
 * page reads its setup into a block in its constructor, fills its controls from that block when
 * its window is created, and redraws a small picture of the sheet as the controls change. On OK
 * the dialog first has each created page check its edits and store them in its block, and then
 * writes the blocks in a second pass. Page sizes are kept unturned with orientation as a separate
 * flag, so code that needs the turned sheet swaps width and height itself.
 */
#include "slidedlg/slide_setup_dlg.h"

#include "controls/dlg_item.h"
#include "controls/unit_edit.h"
#include "controls/units.h"
#include "notify/notifier.h"
#include "controls/size_presets.h"
#include "slidedlg/slidedlg_ids.h"

#include <platform/afx/user_exception.h>
#include <platform/user.h>

#include <algorithm>

namespace {

// Inch values here are fixed point with 0x10000 to the inch, so 0x18000 is 1.5 inches. The same
// constant serves as the default margin and as the room that must be left between opposite
// margins.
constexpr LONG kInch = 0x10000;
constexpr UINT kSizeEdits[] = {IDC_PS_WIDTH, IDC_PS_HEIGHT};
// The order matters: ValidateAndStore reads these into values[0] to values[5] and picks width,
// height, top, bottom, left and right out by position.
constexpr UINT kEdits[] = {IDC_PS_WIDTH, IDC_PS_HEIGHT, IDC_PS_TOP, IDC_PS_BOTTOM, IDC_PS_LEFT, IDC_PS_RIGHT};
constexpr UINT kIdsNone = 49069;

LONG Inches(const qxMeasure& m) {
  qxMeasure out{qxUnitInches, 0};
  qxConvertMeasure(&m, qxUnitInches, 0, &out);
  return out.value;
}

// Pixels at the screen's resolution.
LONG Pixels(const qxMeasure& m) {
  qxMeasure out{};
  qxConvertMeasure(&m, qxUnitScreen, kScreenBase, &out);
  return static_cast<SHORT>(out.value & 0xFFFF);
}

CString LoadText(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

}  // namespace

// Hands painting to the owning page, which holds the edits the picture depends on. Erasing is
// reported as done because DrawPreview fills the whole client area itself.
LRESULT bxCPageSetupPreview::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    m_pPage->DrawPreview(dc, client);
    ::EndPaint(m_hWnd, &ps);
    return 0;
  }
  if (message == WM_ERASEBKGND) return 1;
  return CWnd::WindowProc(message, wParam, lParam);
}

bxCPageSetupPage::bxCPageSetupPage(qxObject* presentation, LONG setup, CWnd* parent)
    : bxCTabPage(IDD_PAGE_SETUP_PAGE, parent), m_pPresentation(presentation), m_nSetup(setup) {
  if (setup < 0 || setup > 2) AfxThrowResourceException();
  const UINT titles[] = {IDS_SETUP_SLIDES, IDS_SETUP_HANDOUTS, IDS_SETUP_OUTLINES};
  m_strTitle = LoadText(titles[setup]);
  m_block.setup = setup;
  m_block.all = 1;
  qxGetPageSetup(presentation, &m_block);
  m_block.setup = setup;
}

bxCUnitEdit* bxCPageSetupPage::Edit(UINT id) { return dynamic_cast<bxCUnitEdit*>(GetDlgItem(id)); }

BOOL bxCPageSetupPage::OnInitDialog() {
  bxCTabPage::OnInitDialog();
  if (HDC dc = ::GetDC(m_hWnd)) {
    const int x = GetDeviceCaps(dc, LOGPIXELSX), y = GetDeviceCaps(dc, LOGPIXELSY);
    // Corrects for pixels that are not square: at 120 by 96 dots per inch the factor is 0.8, and
    // DrawPreview multiplies horizontal lengths by it. A zero resolution leaves 1.
    m_fAspect = x > 0 ? static_cast<float>(y) / static_cast<float>(x) : 1.0f;
    ::ReleaseDC(m_hWnd, dc);
  }
  m_preview.SubclassDlgItem(IDC_PS_PREVIEW, this);

  CWnd* presets = GetDlgItem(IDC_PS_PRESET);
  for (const bxSizePreset& preset : SizePresets()) {
    if (m_nSetup != 0 && preset.unit == qxUnitScreen) continue;
    AddComboItem(presets, LoadText(preset.nameId), static_cast<DWORD>(preset.code));
  }
  FillHeaderFooter(IDC_PS_HEADER);
  FillHeaderFooter(IDC_PS_FOOTER);

  const LONG code = m_block.sizeCodeState == qxStateValid ? m_block.sizeCode : kPresetUsLetter;
  // A stored code can be missing from the list, for example a screen preset on a handout page, and
  // then US Letter is selected instead.
  if (SelectComboItemData(IDC_PS_PRESET, static_cast<DWORD>(code)) < 0)
    SelectComboItemData(IDC_PS_PRESET, static_cast<DWORD>(kPresetUsLetter));

  // Copied whatever preset is selected, so that switching to Custom later starts from the size
  // that was read.
  m_customWidth = m_block.width;
  m_customHeight = m_block.height;
  m_customWidthState = m_block.widthState;
  m_customHeightState = m_block.heightState;

  SelectHeaderFooter(IDC_PS_HEADER, m_block.headerOnState, m_block.headerState, m_block.headerOn, m_block.header);
  SelectHeaderFooter(IDC_PS_FOOTER, m_block.footerOnState, m_block.footerState, m_block.footerOn, m_block.footer);

  const BOOL landscape = m_block.landscapeState == qxStateValid && m_block.landscape == 1;
  CheckRadioButton(IDC_PS_PORTRAIT, IDC_PS_LANDSCAPE, landscape ? IDC_PS_LANDSCAPE : IDC_PS_PORTRAIT);

  const struct {
    UINT id;
    WORD state;
    qxMeasure value;
  } margins[] = {{IDC_PS_TOP, m_block.topState, m_block.top},
                 {IDC_PS_BOTTOM, m_block.bottomState, m_block.bottom},
                 {IDC_PS_LEFT, m_block.leftState, m_block.left},
                 {IDC_PS_RIGHT, m_block.rightState, m_block.right}};
  for (const auto& margin : margins)
    if (bxCUnitEdit* edit = Edit(margin.id))
      edit->SetText(margin.state == qxStateValid ? margin.value : qxMeasure{qxUnitInches, kInch});
  // Last, because it reads the selected preset and the custom size set above, and because a screen
  // preset overrides the orientation just checked.
  ApplyPreset();
  return TRUE;
}

void bxCPageSetupPage::FillHeaderFooter(UINT id) {
  CWnd* combo = GetDlgItem(id);
  const CString first = LoadText(m_nSetup == 0 ? IDS_HF_PAGE : IDS_HF_SLIDE);
  const CString second = LoadText(m_nSetup == 0 ? IDS_HF_PAGE_OF : IDS_HF_SLIDE_OF);
  const CString date = LoadText(IDS_HF_DATE);
  for (const CString& text : {LoadText(kIdsNone), first, second, date, date + "; " + first, date + "; " + second})
    AddComboItem(combo, text, 0);
}

// Selects entry 0, the one for no text, unless both states are valid and the text is switched on.
// A text the list lacks is put in at index 1, below that entry, which must keep its place; if the
// insertion fails the choice falls back to 0.
void bxCPageSetupPage::SelectHeaderFooter(UINT id, WORD onState, WORD textState, LONG on, const CString& text) {
  CWnd* combo = GetDlgItem(id);
  int index = 0;
  if (onState == qxStateValid && textState == qxStateValid && on) {
    // An exact match: a typed text that only begins like an entry keeps its own line.
    index = static_cast<int>(combo->SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                reinterpret_cast<LPARAM>(static_cast<LPCSTR>(text))));
    if (index < 0) {
      index = static_cast<int>(
          combo->SendMessage(CB_INSERTSTRING, 1, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(text))));
      if (index < 0) index = 0;
    }
  }
  combo->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index));
}

LONG bxCPageSetupPage::SelectedPreset() {
  CWnd* combo = GetDlgItem(IDC_PS_PRESET);
  const auto index = combo->SendMessage(CB_GETCURSEL);
  if (index < 0) return -1;
  return static_cast<LONG>(combo->SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(index)));
}

BOOL bxCPageSetupPage::IsLandscape() { return IsDlgButtonChecked(IDC_PS_LANDSCAPE) == BST_CHECKED; }

void bxCPageSetupPage::ShowSize(const qxMeasure& width, const qxMeasure& height, LONG units) {
  const qxMeasure values[] = {width, height};
  for (int i = 0; i < 2; ++i)
    if (bxCUnitEdit* edit = Edit(kSizeEdits[i])) {
      edit->SetUnits(units);
      edit->SetText(values[i]);
    }
}

// Brings the size edits and orientation buttons in line with the selected preset. m_bShowing is up
// while the edits are filled, because setting an edit's text sends EN_CHANGE back to OnCommand at
// once; without the flag, text written here under Custom would be parsed and stored as if typed,
// replacing the remembered size.
void bxCPageSetupPage::ApplyPreset() {
  const bxSizePreset* preset = FindSizePreset(SelectedPreset());
  if (!preset) return;
  m_bShowing = true;
  const BOOL custom = preset->code == kPresetCustom;
  EnableControls(kSizeEdits, 2, custom);
  if (custom) {
    const LONG units = GetUnitsPreference();
    for (int i = 0; i < 2; ++i)
      if (bxCUnitEdit* edit = Edit(kSizeEdits[i])) {
        edit->SetUnits(units);
        const bool given = (i == 0 ? m_customWidthState : m_customHeightState) == qxStateValid;
        if (given) edit->SetText(i == 0 ? m_customWidth : m_customHeight);
      }
  } else {
    const BOOL screen = preset->unit == qxUnitScreen;
    // A screen preset forces portrait and locks both buttons; a preset in another unit unlocks
    // them but leaves the checked one as it is.
    if (screen) CheckRadioButton(IDC_PS_PORTRAIT, IDC_PS_LANDSCAPE, IDC_PS_PORTRAIT);
    const UINT orientation[] = {IDC_PS_PORTRAIT, IDC_PS_LANDSCAPE};
    EnableControls(orientation, 2, !screen);
    ShowSize(PresetMeasure(*preset, preset->width), PresetMeasure(*preset, preset->height),
             screen ? static_cast<LONG>(bxUnitPixels) : GetUnitsPreference());
  }
  m_bShowing = false;
  RedrawPreview();
}

void bxCPageSetupPage::RedrawPreview() {
  if (m_preview.m_hWnd) m_preview.Invalidate(FALSE);
}

// A preset's size comes from its table entry and not from the edits, so rounding in the displayed
// text stays out of the result. Under Custom, or with no known preset selected, both edits must
// parse. Orientation is not applied here; the callers do that.
BOOL bxCPageSetupPage::CurrentSize(qxMeasure& width, qxMeasure& height) {
  const bxSizePreset* preset = FindSizePreset(SelectedPreset());
  if (preset && preset->code != kPresetCustom) {
    width = PresetMeasure(*preset, preset->width);
    height = PresetMeasure(*preset, preset->height);
    return TRUE;
  }
  bxCUnitEdit* w = Edit(IDC_PS_WIDTH);
  bxCUnitEdit* h = Edit(IDC_PS_HEIGHT);
  return w && h && w->ParseText(width) && h->ParseText(height);
}

BOOL bxCPageSetupPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam), code = HIWORD(wParam);
  if (id == IDC_PS_PRESET && code == CBN_SELCHANGE) ApplyPreset();
  if ((id == IDC_PS_PORTRAIT || id == IDC_PS_LANDSCAPE) && code == BN_CLICKED) RedrawPreview();
  if ((id == IDC_PS_HEADER || id == IDC_PS_FOOTER) && (code == CBN_SELCHANGE || code == CBN_EDITCHANGE))
    RedrawPreview();
  if (code == EN_CHANGE && std::find(std::begin(kEdits), std::end(kEdits), id) != std::end(kEdits)) {
    // The custom size is remembered as typed, for the next switch back to Custom.
    if ((id == IDC_PS_WIDTH || id == IDC_PS_HEIGHT) && !m_bShowing && SelectedPreset() == kPresetCustom) {
      qxMeasure value{};
      // Half-typed text that does not parse leaves the last good custom size in place.
      if (bxCUnitEdit* edit = Edit(id); edit && edit->ParseText(value)) {
        (id == IDC_PS_WIDTH ? m_customWidth : m_customHeight) = value;
        (id == IDC_PS_WIDTH ? m_customWidthState : m_customHeightState) = qxStateValid;
      }
    }
    RedrawPreview();
  }
  return bxCTabPage::OnCommand(wParam, lParam);
}

void bxCPageSetupPage::DrawPreview(HDC dc, const RECT& client) {
  ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_3DFACE));
  RECT edge = client;
  ::DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT);
  qxMeasure width{}, height{};
  qxMeasure margins[4]{};
  if (!CurrentSize(width, height)) return;
  const UINT marginIds[] = {IDC_PS_TOP, IDC_PS_BOTTOM, IDC_PS_LEFT, IDC_PS_RIGHT};
  for (int i = 0; i < 4; ++i) {
    bxCUnitEdit* edit = Edit(marginIds[i]);
    if (!edit || !edit->ParseText(margins[i])) return;
  }
  double w = Pixels(width), h = Pixels(height);
  // Turned before the aspect factor is applied, since that factor belongs to the horizontal axis
  // of the finished page.
  if (IsLandscape()) std::swap(w, h);
  w *= m_fAspect;
  const double top = Pixels(margins[0]), bottom = Pixels(margins[1]);
  const double left = Pixels(margins[2]) * m_fAspect, right = Pixels(margins[3]) * m_fAspect;
  if (w <= 0 || h <= 0 || top + bottom > h || left + right > w) return;

  const double cw = client.right - client.left, ch = client.bottom - client.top;
  double pw, ph;
  RECT page{};
  // Finds the side that limits the page and leaves a sixteenth free at both its ends. In a client
  // area 100 by 80, a page of 600 by 800 gives 1.33 against 0.8, so height limits: keep is 5, ph
  // 70, pw 52.5, and the page starts at left 23, top 5. A page of 800 by 600 gives 0.75, so width
  // limits and pw is 87.5.
  if (h / w > ch / cw) {
    const double keep = ch / 16;
    ph = ch - 2 * keep;
    pw = ph * w / h;
    page.top = client.top + static_cast<LONG>(keep);
    page.left = client.left + static_cast<LONG>((cw - pw) / 2);
  } else {
    const double keep = cw / 16;
    pw = cw - 2 * keep;
    ph = pw * h / w;
    page.left = client.left + static_cast<LONG>(keep);
    page.top = client.top + static_cast<LONG>((ch - ph) / 2);
  }
  page.right = page.left + static_cast<LONG>(pw);
  page.bottom = page.top + static_cast<LONG>(ph);

  const HGDIOBJ oldBrush = ::SelectObject(dc, ::GetStockObject(WHITE_BRUSH));
  const HGDIOBJ oldPen = ::SelectObject(dc, ::GetStockObject(WHITE_PEN));
  ::Rectangle(dc, client.left + 3, client.top + 3, client.right - 3, client.bottom - 3);
  ::SelectObject(dc, ::GetStockObject(BLACK_PEN));
  ::Rectangle(dc, page.left, page.top, page.right, page.bottom);
  const double scale = pw / w;
  if (top + bottom + left + right > 0) {
    // The black pen is selected again before the delete, because GDI does not delete a pen that is
    // still selected into a device context.
    HPEN dotted = ::CreatePen(PS_DOT, 1, RGB(0, 0, 0));
    ::SelectObject(dc, dotted);
    ::SelectObject(dc, ::GetStockObject(NULL_BRUSH));
    ::Rectangle(dc, page.left + static_cast<LONG>(left * scale), page.top + static_cast<LONG>(top * scale),
                page.right - static_cast<LONG>(right * scale), page.bottom - static_cast<LONG>(bottom * scale));
    ::SelectObject(dc, ::GetStockObject(BLACK_PEN));
    ::DeleteObject(dotted);
  }
  ::SelectObject(dc, oldPen);
  ::SelectObject(dc, oldBrush);
}

void bxCPageSetupPage::ReadHeaderFooter(UINT id, LONG& on, CString& text) {
  CWnd* combo = GetDlgItem(id);
  const auto index = combo->SendMessage(CB_GETCURSEL);
  if (index < 0) {
    combo->GetWindowText(text);
  } else {
    const auto length = combo->SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(index));
    // One byte more than the length, for the terminator CB_GETLBTEXT writes; a failed length of -1
    // still leaves an empty string.
    std::string buffer(static_cast<size_t>(std::max<LRESULT>(length, 0)) + 1, '\0');
    combo->SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer.data()));
    text = buffer.c_str();
  }
  on = text != LoadText(kIdsNone);
  if (!on) text.Empty();
}

// Reads and checks everything into locals first and fills the block afterwards, so a refusal
// leaves the block unchanged and names the edit to focus in badControl. Must run before Write,
// which sends the block as it stands.
BOOL bxCPageSetupPage::ValidateAndStore(UINT* badControl) {
  qxMeasure values[6]{};
  for (int i = 0; i < 6; ++i) {
    bxCUnitEdit* edit = Edit(kEdits[i]);
    if (!edit || !edit->Validate(FALSE) || !edit->ParseText(values[i])) {
      *badControl = kEdits[i];
      return FALSE;
    }
  }
  qxMeasure width = values[0], height = values[1];
  CurrentSize(width, height);
  const BOOL landscape = IsLandscape();
  // The margins are measured on the page as it is turned.
  const LONG across = Inches(landscape ? height : width), down = Inches(landscape ? width : height);
  const LONG top = Inches(values[2]), bottom = Inches(values[3]), left = Inches(values[4]), right = Inches(values[5]);
  // More than an inch must remain between the margins. A page of 8.5 by 11 inches in landscape has
  // down at 8.5, so margins of 4 and 3.5 are refused because 4 + 3.5 + 1 is not below 8.5. The
  // larger margin, here the top, is blamed; on a tie it is the first of the pair.
  if (top + bottom + kInch >= down) {
    *badControl = top >= bottom ? IDC_PS_TOP : IDC_PS_BOTTOM;
    return FALSE;
  }
  if (left + right + kInch >= across) {
    *badControl = left >= right ? IDC_PS_LEFT : IDC_PS_RIGHT;
    return FALSE;
  }
  const LONG code = SelectedPreset();
  if (code >= 0) m_block.sizeCode = code;
  m_block.sizeCodeState = qxStateValid;
  m_block.width = width;
  m_block.height = height;
  m_block.widthState = m_block.heightState = qxStateValid;
  ReadHeaderFooter(IDC_PS_HEADER, m_block.headerOn, m_block.header);
  ReadHeaderFooter(IDC_PS_FOOTER, m_block.footerOn, m_block.footer);
  m_block.headerOnState = m_block.headerState = m_block.footerOnState = m_block.footerState = qxStateValid;
  m_block.landscape = landscape ? 1 : 0;
  m_block.landscapeState = qxStateValid;
  m_block.top = values[2];
  m_block.bottom = values[3];
  m_block.left = values[4];
  m_block.right = values[5];
  m_block.topState = m_block.bottomState = m_block.leftState = m_block.rightState = qxStateValid;
  return TRUE;
}

BOOL bxCPageSetupPage::Write(bxCNotifier* notifier) {
  m_block.setup = m_nSetup;
  if (qxSetPageSetup(m_pPresentation, &m_block) != qxOK) return FALSE;
  if (m_nSetup != 0) return TRUE;
  // The slides take the printable area of the turned page.
  const qxMeasure across = m_block.landscape ? m_block.height : m_block.width;
  const qxMeasure down = m_block.landscape ? m_block.width : m_block.height;
  // Subtracts by adding negated inches through qxAddMeasure: 11 inches less 1 and 1 goes 720896,
  // 655360, 589824, which is 9 inches. After ValidateAndStore's checks the result is more than one
  // inch.
  auto less = [](const qxMeasure& from, const qxMeasure& a, const qxMeasure& b) {
    qxMeasure inches{qxUnitInches, Inches(from)}, step{};
    const qxMeasure minusA{qxUnitInches, -Inches(a)}, minusB{qxUnitInches, -Inches(b)};
    qxAddMeasure(&inches, &minusA, &step);
    qxAddMeasure(&step, &minusB, &inches);
    return inches;
  };
  qxGeometryAttrs geometry{};
  geometry.frameStates[2] = geometry.frameStates[3] = qxStateValid;
  geometry.frame[2] = less(across, m_block.left, m_block.right);
  geometry.frame[3] = less(down, m_block.top, m_block.bottom);
  const LONG result = qxSetObjectGeometry(m_pPresentation, &geometry);
  // Sent even when sizing the slides failed, because the page setup has changed by then.
  if (notifier) notifier->Notify(nullptr, bxNotifyPageSetup, 0, bxNotifyAtOnce);
  return result == qxOK;
}

bxCSlideSetupDlg::bxCSlideSetupDlg(qxObject* presentation, CWnd* parent, bxCNotifier* notifier)
    : bxCTabDialog(IDD_SLIDE_SETUP, parent), m_pNotifier(notifier) {
  FillScreenPreset();
  for (size_t i = 0; i < m_pages.size(); ++i) {
    // The array index doubles as setup number and tab slot, which OnOK relies on when it activates
    // a refused page. The array owns the pages; AddPage gets a plain pointer.
    m_pages[i] = std::make_unique<bxCPageSetupPage>(presentation, static_cast<LONG>(i), this);
    AddPage(m_pages[i].get());
  }
}

bxCSlideSetupDlg::~bxCSlideSetupDlg() = default;

void bxCSlideSetupDlg::OnOK() {
  // Every page shown so far is checked before any is written, so a refusal
  // leaves all setups as they were.
  for (int slot = 0; slot < static_cast<int>(m_pages.size()); ++slot) {
    bxCPageSetupPage* page = m_pages[static_cast<size_t>(slot)].get();
    // A page whose tab was not shown has no window and so no edits to read; the loop below skips
    // writing it for the same reason.
    if (!page->m_hWnd) continue;
    UINT bad = 0;
    if (!page->ValidateAndStore(&bad)) {
      // The page must be current before focus is set, as a control on a hidden page cannot take
      // it.
      if (m_nCurrent != slot) SetActivePage(slot, nullptr, FALSE);
      if (CWnd* control = page->GetDlgItem(bad)) control->SetFocus();
      return;
    }
  }
  for (auto& page : m_pages)
    if (page->m_hWnd) page->Write(m_pNotifier);
  bxCTabDialog::OnOK();
}

INT_PTR RunSlideSetupDialog(CWnd* parent, qxObject* presentation, bxCNotifier* notifier) {
  if (!presentation) return -1;
  bxCSlideSetupDlg dialog(presentation, parent, notifier);
  return dialog.DoModal();
}
