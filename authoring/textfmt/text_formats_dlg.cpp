/*
 * Lets the user edit several named text styles at once through three tab pages that share one
 * working format. The dialog's m_styles merges the selected styles into that format, and each page
 * holds a pointer to it and reports edits through UpdatePreview, which reformats the sample and
 * marks the format as modified. Nothing reaches the presentation's styles until ApplyStyles runs,
 * either when the user agrees to it on changing the selection or when a caller asks for it. A new
 * selection therefore has to be applied first and loaded second.
 */
#include "textfmt/text_formats_dlg.h"


#include "app/qndapp.h"
#include "controls/dlg_item.h"
#include "controls/formatted_edit.h"
#include "controls/mixed_state.h"
#include "objects/text_formats.h"
#include "textfmt/search_view.h"
#include "textfmt/textfmt_ids.h"

namespace {

constexpr UINT kStyleListBox = 1480;
constexpr UINT kFewer = 1481;
constexpr UINT kMore = 1482;
constexpr UINT kPageSize = 1459;
constexpr LONG kMaxRepeat = 10;

}  // namespace

BEGIN_MESSAGE_MAP(bxCFontPage, bxCFontPanel)
  ON_EN_CHANGE(kPageSize, OnSizeChange)
END_MESSAGE_MAP()

bxCFontPage::bxCFontPage(bxCTextFormatsDlg& owner)
    : bxCFontPanel(IDD_FONT_PAGE, owner.Presentation(), &owner.Format(), &owner), m_owner(owner) {}

void bxCFontPage::WriteControls() {
  bxCFontPanel::WriteControls();
  if (auto* size = dynamic_cast<bxCFormattedEdit*>(GetDlgItem(kPageSize)))
    m_pFormat->states[qxTfSize] == bxStateValue ? size->SetValue(m_pFormat->size) : size->SetTextQuiet("");
  m_bSizeShown = TRUE;
}

void bxCFontPage::OnSizeChange() {
  if (!m_bSizeShown) return;
  CString text;
  GetDlgItemText(kPageSize, text);
  SetSizeFromText(*m_pFormat, text, 6, 120);
  OnFormatChanged();
}

void bxCFontPage::OnFormatChanged() { m_owner.UpdatePreview(TRUE); }

BOOL bxCFontPage::OnSetActive() {
  m_owner.ShowSample(TRUE);
  return bxCFontPanel::OnSetActive();
}

bxCParagraphPage::bxCParagraphPage(bxCTextFormatsDlg& owner)
    : bxCParagraphPanel(IDD_PARAGRAPH_PAGE, &owner.Format(), &owner), m_owner(owner) {}

void bxCParagraphPage::OnFormatChanged() { m_owner.UpdatePreview(TRUE); }

BOOL bxCParagraphPage::OnSetActive() {
  m_owner.ShowSample(TRUE);
  return bxCParagraphPanel::OnSetActive();
}

bxCBulletPage::bxCBulletPage(bxCTextFormatsDlg& owner)
    : bxCBulletPanel(IDD_BULLET_PAGE, owner.Presentation(), &owner.Format(), &owner), m_owner(owner) {}

void bxCBulletPage::OnFormatChanged() { m_owner.UpdatePreview(TRUE); }

BOOL bxCBulletPage::OnSetActive() {
  // The pages share one sample area, so each sets its visibility when it becomes active; this page
  // hides what the other two show.
  m_owner.ShowSample(FALSE);
  return bxCBulletPanel::OnSetActive();
}

BEGIN_MESSAGE_MAP(bxCTextFormatsDlg, bxCTabDialog)
  ON_LBN_SELCHANGE(kStyleListBox, OnStyleSelect)
  ON_BN_CLICKED(kFewer, OnFewer)
  ON_BN_CLICKED(kMore, OnMore)
  ON_WM_DRAWITEM()
END_MESSAGE_MAP()

bxCTextFormatsDlg::bxCTextFormatsDlg(qxObject* presentation, LONG style, CWnd* parent)
    : bxCTabDialog(IDD_TEXT_FORMATS, parent),
      m_pPresentation(presentation),
      m_nFirstStyle(style),
      m_styles(presentation),
      m_fontPage(std::make_unique<bxCFontPage>(*this)),
      m_paragraphPage(std::make_unique<bxCParagraphPage>(*this)),
      m_bulletPage(std::make_unique<bxCBulletPage>(*this)) {
  // The unique_ptr members own the pages, and the base gets plain pointers. Each page took the
  // address of the working format inside m_styles while it was built, so m_styles must stay
  // declared before the page members.
  AddPage(m_fontPage.get());
  AddPage(m_paragraphPage.get());
  AddPage(m_bulletPage.get());
}

bxCTextFormatsDlg::~bxCTextFormatsDlg() = default;

BOOL bxCTextFormatsDlg::OnInitDialog() {
  const std::vector<CString> names = m_styles.Names();
  for (size_t i = 0; i < names.size(); ++i) {
    // The list may put a name elsewhere than at i, so the position it returns is used from here
    // on. The style number, i + 1, is kept as the entry's data.
    const auto at = SendDlgItemMessage(kStyleListBox, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(names[i])));
    SendDlgItemMessage(kStyleListBox, LB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(i + 1));
    if (static_cast<LONG>(i + 1) == m_nFirstStyle) SendDlgItemMessage(kStyleListBox, LB_SETSEL, TRUE, at);
  }
  // The selection is loaded before the sample is first formatted and before the base class sets
  // up, so both find the merged format in place.
  LoadSelection();
  m_sample = std::make_unique<bxCSampleItem>(m_pPresentation);
  // Without a sample item the dialog closes as cancelled, and the base class's setup is skipped.
  if (m_sample->Get() == nullptr) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  m_sample->SizeTo(GetDlgItem(IDC_SAMPLE_AREA));
  SetSampleText();
  UpdatePreview(FALSE);
  return bxCTabDialog::OnInitDialog();
}

void bxCTextFormatsDlg::LoadSelection() {
  const auto count = SendDlgItemMessage(kStyleListBox, LB_GETSELCOUNT, 0, 0);
  // Covers both an empty selection (0) and LB_ERR (-1). The styles and working format loaded
  // earlier then stay as they are.
  if (count <= 0) return;
  std::vector<int> positions(static_cast<size_t>(count));
  if (SendDlgItemMessage(kStyleListBox, LB_GETSELITEMS, static_cast<WPARAM>(count),
                         reinterpret_cast<LPARAM>(positions.data())) != count)
    return;
  std::vector<LONG> styles;
  // List positions are turned into style numbers through the entry data stored in OnInitDialog.
  for (int position : positions)
    styles.push_back(static_cast<LONG>(SendDlgItemMessage(kStyleListBox, LB_GETITEMDATA, position, 0)));
  m_styles.Load(styles);
}

LONG bxCTextFormatsDlg::ApplyStyles() {
  // The guard lives until the function returns, so it spans the whole of Apply.
  const WaitCursorGuard busy;
  return m_styles.Apply();
}

void bxCTextFormatsDlg::OnStyleSelect() {
  // The list already shows the new selection, but m_styles still holds the earlier styles, and
  // those are the ones the edits belong to. Applying after LoadSelection would write the wrong
  // format to the wrong styles.
  if (m_bModified && AfxMessageBox(IDS_APPLY_CHANGED_STYLES, MB_ICONQUESTION | MB_YESNO) == IDYES) ApplyStyles();
  m_bModified = FALSE;
  LoadSelection();
  // A page without a window has no controls to refresh, so it is skipped.
  if (m_fontPage->m_hWnd != 0) m_fontPage->WriteControls();
  if (m_paragraphPage->m_hWnd != 0) m_paragraphPage->WriteControls();
  if (m_bulletPage->m_hWnd != 0) m_bulletPage->FillFontList();
  UpdatePreview(FALSE);
}

void bxCTextFormatsDlg::OnFewer() {
  // The count stays at 1 or above. The new text is written first and formatted second, since
  // UpdatePreview applies the format to whatever text the sample holds at that moment.
  m_nRepeat = m_nRepeat > 1 ? m_nRepeat - 1 : 1;
  SetSampleText();
  UpdatePreview(FALSE);
}

void bxCTextFormatsDlg::OnMore() {
  m_nRepeat = m_nRepeat < kMaxRepeat ? m_nRepeat + 1 : kMaxRepeat;
  SetSampleText();
  UpdatePreview(FALSE);
}

// Builds three numbered paragraphs, each repeating its line m_nRepeat times. With a count of 2,
// each paragraph is its line twice with a space between, and two line breaks separate the three.
void bxCTextFormatsDlg::SetSampleText() {
  qxObject* item = SampleItem();
  if (item == nullptr) return;
  const CString pattern = qndLoadString(IDS_SAMPLE_PARAGRAPH);
  CString text;
  for (int paragraph = 1; paragraph <= 3; ++paragraph) {
    CString line;
    // The loaded string serves as a format pattern, so it must take exactly one integer, the
    // paragraph's number.
    line.Format(pattern, paragraph);
    for (LONG copy = 0; copy < m_nRepeat; ++copy) {
      if (copy > 0) text += ' ';
      text += line;
    }
    if (paragraph < 3) text += '\n';
  }
  // The whole text by its real length, then the new one over it.
  SelectItemText(item, TRUE, FALSE, 0, ItemPlainText(item).GetLength());
  WriteItemText(item, text);
}

void bxCTextFormatsDlg::UpdatePreview(BOOL modified) {
  const BOOL wasReady = m_bSampleReady;
  // While the format is not ready, as with a mixed font, the sample item keeps its last formatting
  // and the drawing is told so through m_bSampleReady.
  m_bSampleReady = StyleSampleReady(Format());
  if (m_bSampleReady && SampleItem() != nullptr) {
    // The port is cleared on a copy, which leaves the working format's own notifyPort untouched.
    qxTextFormat copy = Format();
    copy.notifyPort = nullptr;
    SelectItemText(SampleItem(), TRUE, FALSE, 0, ItemPlainText(SampleItem()).GetLength());
    ApplyTextFormat(SampleItem(), copy);
  }
  // wasReady matters when the sample has just stopped being ready: the old picture needs one more
  // repaint. Not ready before and after means nothing to redraw.
  if ((m_bSampleReady || wasReady) && m_hWnd != 0)
    if (CWnd* area = GetDlgItem(IDC_SAMPLE_AREA)) area->Invalidate();
  // FALSE leaves an earlier mark standing; OnStyleSelect is what clears it.
  if (modified) m_bModified = TRUE;
}

void bxCTextFormatsDlg::ShowSample(BOOL show) {
  for (UINT id : {UINT{IDC_SAMPLE_AREA}, kFewer, kMore})
    if (CWnd* control = GetDlgItem(id)) control->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void bxCTextFormatsDlg::OnDrawItem(int id, LPDRAWITEMSTRUCT item) {
  // A draw request can come before the sample exists, so m_sample is tested too; that case and
  // other controls go to the base class.
  if (id == static_cast<int>(IDC_SAMPLE_AREA) && item != nullptr && m_sample)
    m_sample->Draw(*item, m_bSampleReady, m_hWnd);
  else
    bxCTabDialog::OnDrawItem(id, item);
}
