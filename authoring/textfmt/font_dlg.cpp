/*
 * Edits a text format whose fields can hold one value, be mixed or not apply. bxCFontPanel fills
 * the font and style lists, shows the format in the controls and writes choices back through
 * m_pFormat, then calls OnFormatChanged. bxCFontDlg points the panel at a format of its own and
 * also accepts typed text in the font, style and size lists. It answers OnFormatChanged by
 * applying the format to a sample item and repainting it. The rules for what a choice or a typed
 * text means are kept in the format field functions.
 */
#include "textfmt/font_dlg.h"

#include <qnden50/properties.h>

#include "app/qndapp.h"
#include "controls/mixed_state.h"
#include "objects/text_formats.h"
#include "textfmt/sample_item.h"
#include "textfmt/search_view.h"
#include "textfmt/textfmt_ids.h"

namespace {

// The three list ids must stay consecutive with the font first and the size last, because the Font
// dialog maps them as one range.
constexpr UINT kFontList = 1440;
constexpr UINT kStyleList = 1441;
constexpr UINT kSizeList = 1442;
constexpr UINT kColorButton = 1439;
constexpr UINT kUnderline = 1443;
constexpr UINT kShadow = 1444;
constexpr UINT kStrikeout = 1445;
constexpr UINT kEmboss = 1446;
// Posted to the Font dialog so that a chosen list entry is in the edit
// field when it is read.
constexpr UINT kListChosen = WM_USER + 0x140;
// These are suggestions for the list; SetSizeFromText also takes whole numbers that are not among
// them.
constexpr LONG kSizes[] = {6, 8, 9, 10, 11, 12, 14, 18, 24, 30, 36, 48, 60, 72};

void AddEntry(CWnd* dialog, UINT id, LPCSTR text, LPARAM data) {
  const auto at = dialog->SendDlgItemMessage(id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  dialog->SendDlgItemMessage(id, CB_SETITEMDATA, static_cast<WPARAM>(at), data);
}

// Gives -1 when nothing is selected, which SetFontStyle takes as no style chosen.
LRESULT SelectedData(CWnd* dialog, UINT id) {
  const auto at = dialog->SendDlgItemMessage(id, CB_GETCURSEL, 0, 0);
  return at < 0 ? -1 : dialog->SendDlgItemMessage(id, CB_GETITEMDATA, static_cast<WPARAM>(at), 0);
}

// A state other than one value skips the search, and position -1 clears the selection. Not
// applicable disables the list as well, while mixed leaves it usable so that the user can settle
// the value.
void SelectData(CWnd* dialog, UINT id, WORD state, LONG data) {
  const auto count = dialog->SendDlgItemMessage(id, CB_GETCOUNT, 0, 0);
  LRESULT chosen = -1;
  for (LRESULT i = 0; state == bxStateValue && i < count; ++i)
    if (dialog->SendDlgItemMessage(id, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == data) chosen = i;
  dialog->SendDlgItemMessage(id, CB_SETCURSEL, static_cast<WPARAM>(chosen), 0);
  if (CWnd* control = dialog->GetDlgItem(id)) control->EnableWindow(state != bxStateNotApplicable);
}

void SetCheck(CWnd* dialog, UINT id, WORD state, LONG value) { SetCheckBoxState(dialog, id, state, value); }

// A check box's new state as a field value.
LONG Checked(CWnd* dialog, UINT id) { return dialog->IsDlgButtonChecked(id) == BST_CHECKED ? 1 : 0; }

}  // namespace

BEGIN_MESSAGE_MAP(bxCFontPanel, bxCTabPage)
  ON_CBN_SELCHANGE(kFontList, OnFontSelect)
  ON_CBN_SELCHANGE(kStyleList, OnStyleSelect)
  ON_CONTROL(QND_COLOR_CHANGED, kColorButton, OnColorChanged)
  ON_BN_CLICKED(kUnderline, OnUnderline)
  ON_BN_CLICKED(kStrikeout, OnStrikeout)
  ON_BN_CLICKED(kShadow, OnShadow)
  ON_BN_CLICKED(kEmboss, OnEmboss)
END_MESSAGE_MAP()

bxCFontPanel::bxCFontPanel(UINT templateId, qxObject* presentation, qxTextFormat* format, CWnd* parent)
    : bxCTabPage(templateId, parent), m_pPresentation(presentation), m_pFormat(format) {}

BOOL bxCFontPanel::OnInitDialog() {
  for (const bxFontEntry& font : ReadFontTable(m_pPresentation)) {
    // Names are stored in table order and indexes start at 1, so font 3 is m_fonts[2]. The font
    // lookups in bxCFontDlg depend on this.
    m_fonts.push_back(font.name);
    AddEntry(this, kFontList, font.name, font.index);
  }
  for (LONG style = 0; style < 4; ++style) AddEntry(this, kStyleList, qndLoadString(IDS_FONT_STYLE_FIRST + style), style);
  // Must come before WriteControls, which sets the colour through m_color.
  m_color.SubclassDlgItem(kColorButton, this);
  bxCTabPage::OnInitDialog();
  // Virtual: in the Font dialog this also fills the edit fields, so the lists have to be ready by
  // now.
  WriteControls();
  return TRUE;
}

void bxCFontPanel::WriteControls() {
  qxTextFormat& f = *m_pFormat;
  SelectData(this, kFontList, f.states[qxTfFont], f.font);
  const bxFontStyle style = FontStyleOf(f);
  SelectData(this, kStyleList, style.state, style.value);
  SetColorButtonValue(&m_color, f.states[qxTfColor], f.color);
  SetCheck(this, kUnderline, f.states[qxTfRunBit2], f.runBit2);
  SetCheck(this, kStrikeout, f.states[qxTfRunBit3], f.runBit3);
  SetCheck(this, kShadow, f.states[qxTfRunBit7], f.runBit7);
  SetCheck(this, kEmboss, f.states[qxTfRunBit6], f.runBit6);
}

void bxCFontPanel::OnFontSelect() {
  const LRESULT font = SelectedData(this, kFontList);
  // No selection leaves the format alone and reports no change.
  if (font < 0) return;
  m_pFormat->font = static_cast<LONG>(font);
  m_pFormat->states[qxTfFont] = bxStateValue;
  OnFormatChanged();
}

void bxCFontPanel::OnStyleSelect() {
  // No check for an empty selection is needed here: -1 makes the style mixed.
  SetFontStyle(*m_pFormat, static_cast<LONG>(SelectedData(this, kStyleList)));
  OnFormatChanged();
}

void bxCFontPanel::OnColorChanged() {
  WORD state = 0;
  DWORD color = 0;
  // If the button yields no value, the format keeps its colour and state.
  if (GetColorButtonValue(&m_color, &state, &color)) {
    m_pFormat->color = color;
    m_pFormat->states[qxTfColor] = bxStateValue;
  }
  OnFormatChanged();
}

void bxCFontPanel::OnUnderline() {
  // A click settles a mixed or unset effect: the field becomes one value, 1 or 0.
  m_pFormat->runBit2 = Checked(this, kUnderline);
  m_pFormat->states[qxTfRunBit2] = bxStateValue;
  OnFormatChanged();
}

void bxCFontPanel::OnStrikeout() {
  m_pFormat->runBit3 = Checked(this, kStrikeout);
  m_pFormat->states[qxTfRunBit3] = bxStateValue;
  OnFormatChanged();
}

void bxCFontPanel::OnShadow() {
  // Shadow and emboss exclude each other. TRUE means that the other field was changed in the
  // format, so its box must be cleared here to agree with it.
  if (SetShadow(*m_pFormat, Checked(this, kShadow))) CheckDlgButton(kEmboss, BST_UNCHECKED);
  OnFormatChanged();
}

void bxCFontPanel::OnEmboss() {
  if (SetEmboss(*m_pFormat, Checked(this, kEmboss))) CheckDlgButton(kShadow, BST_UNCHECKED);
  OnFormatChanged();
}

BEGIN_MESSAGE_MAP(bxCFontDlg, bxCFontPanel)
  ON_CBN_EDITCHANGE(kFontList, OnFontEdit)
  ON_CBN_EDITCHANGE(kStyleList, OnStyleEdit)
  ON_CBN_EDITCHANGE(kSizeList, OnSizeEdit)
  ON_CONTROL_RANGE(CBN_SELCHANGE, kFontList, kSizeList, OnListSelect)
  ON_WM_DRAWITEM()
END_MESSAGE_MAP()

bxCFontDlg::bxCFontDlg(qxObject* presentation, CWnd* parent)
    : bxCFontPanel(IDD_FONT_DLG, presentation, nullptr, parent) {
  // The member format is constructed after the base class, so the base gets a null pointer first
  // and the real one here.
  m_pFormat = &m_format;
}

BOOL bxCFontDlg::OnInitDialog() {
  // Filled before the base call, because that call runs this class's WriteControls.
  for (LONG size : kSizes) {
    CString text;
    text.Format("%d", static_cast<int>(size));
    AddEntry(this, kSizeList, text, size);
  }
  bxCFontPanel::OnInitDialog();
  // Without a sample item the dialog ends with -1, which is neither IDOK nor IDCANCEL.
  if (!CreateSample()) EndDialog(-1);
  return TRUE;
}

void bxCFontDlg::WriteControls() {
  bxCFontPanel::WriteControls();
  // The lists are edit fields over their entries: the text shows the value.
  const bxFontStyle style = FontStyleOf(m_format);
  // Font numbers count from 1: 3 shows m_fonts[2]. A mixed font, 0 or a number beyond the table
  // gives an empty field.
  SetDlgItemText(kFontList, m_format.states[qxTfFont] == bxStateValue && m_format.font >= 1 &&
                                    static_cast<size_t>(m_format.font) <= m_fonts.size()
                                ? m_fonts[static_cast<size_t>(m_format.font) - 1]
                                : CString());
  SetDlgItemText(kStyleList, style.state == bxStateValue ? qndLoadString(IDS_FONT_STYLE_FIRST + style.value) : CString());
  CString size;
  if (m_format.states[qxTfSize] == bxStateValue) size.Format("%d", static_cast<int>(m_format.size));
  SetDlgItemText(kSizeList, size);
}

CString bxCFontDlg::ControlText(UINT id) const {
  CString text;
  GetDlgItemText(id, text);
  return text;
}

// This range entry is found before the panel's own selection entries, so in this dialog a list
// choice goes the same way as typing. The posted message repeats the layout of WM_COMMAND: notice
// code in the high word, id in the low word.
void bxCFontDlg::OnListSelect(UINT id) {
  // The edit field takes the chosen entry's text after this notice.
  PostMessage(WM_COMMAND, static_cast<WPARAM>((CBN_EDITCHANGE << 16) | id), static_cast<LPARAM>(::GetDlgItem(m_hWnd, id)));
}

void bxCFontDlg::ShowInList(UINT id, const CString& text) {
  // The list's entry of the typed text, the text itself kept as typed.
  m_bSyncing = TRUE;
  const auto at = SendDlgItemMessage(id, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                     reinterpret_cast<LPARAM>(static_cast<LPCSTR>(text)));
  // A text that is not listed gives -1, which clears the selection and the edit field with it;
  // hence the text is written again afterwards.
  SendDlgItemMessage(id, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
  SetDlgItemText(id, text);
  m_bSyncing = FALSE;
}

void bxCFontDlg::OnFontEdit() {
  // ShowInList changes the very field this handler listens to, and the flag keeps such a change
  // from being handled as typing.
  if (m_bSyncing) return;
  const CString text = ControlText(kFontList);
  SetFontFromText(m_format, text, m_fonts);
  ShowInList(kFontList, text);
  OnFormatChanged();
}

void bxCFontDlg::OnStyleEdit() {
  if (m_bSyncing) return;
  const CString text = ControlText(kStyleList);
  LONG style = -1;
  // The text must equal one of the four style names; a half-typed name leaves -1, so the style is
  // mixed until the name is complete.
  for (LONG value = 0; value < 4; ++value)
    if (text == qndLoadString(IDS_FONT_STYLE_FIRST + value)) style = value;
  SetFontStyle(m_format, style);
  OnFormatChanged();
}

void bxCFontDlg::OnSizeEdit() {
  if (m_bSyncing) return;
  const CString text = ControlText(kSizeList);
  // Typing 13 sets size 13 although the list has no such entry; typing letters makes the size
  // mixed and the sample not ready.
  SetSizeFromText(m_format, text);
  ShowInList(kSizeList, text);
  OnFormatChanged();
}

void bxCFontDlg::OnFormatChanged() { UpdateSample(); }

BOOL bxCFontDlg::CreateSample() {
  m_sample = std::make_unique<bxCSampleItem>(m_pPresentation);
  // A borrowed pointer: the item belongs to m_sample and must not be used after it.
  m_pSample = m_sample->Get();
  if (m_pSample == nullptr) return FALSE;
  UpdateSample();
  WriteItemText(m_pSample, qndLoadString(IDS_SAMPLE_TEXT));
  m_sample->SizeTo(GetDlgItem(IDC_SAMPLE_AREA));
  // Needed a second time, since UpdateSample formats the length of text present when it runs and
  // the sample text has just been written.
  UpdateSample();
  return TRUE;
}

void bxCFontDlg::UpdateSample() {
  // When the format is not ready, the item keeps its last formatting, and drawing is told so
  // through this flag. The area is repainted in both cases.
  m_bSampleReady = FontSampleReady(m_format);
  if (m_bSampleReady && m_pSample != nullptr) {
    SelectItemText(m_pSample, TRUE, FALSE, 0, ItemPlainText(m_pSample).GetLength());
    ApplyTextFormat(m_pSample, FontSampleFormat(m_format));
  }
  if (CWnd* control = GetDlgItem(IDC_SAMPLE_AREA)) control->Invalidate();
}

void bxCFontDlg::OnDrawItem(int id, LPDRAWITEMSTRUCT item) {
  if (id == static_cast<int>(IDC_SAMPLE_AREA) && item != nullptr && m_sample)
    m_sample->Draw(*item, m_bSampleReady, m_hWnd);
  else
    bxCFontPanel::OnDrawItem(id, item);
}
