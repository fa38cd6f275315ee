#include "dialogs/replace_fonts_dlg.h"

#include <platform/afx/controls.h>
#include <platform/afx/msg_map.h>
#include <platform/gdi.h>
#include <platform/user.h>
#include <qnden50/text.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr int kFaceLength = 100;
constexpr int kPreviewPoints = 32;

// Case-insensitive order of font names.
bool SortsBefore(const qndFontEntry& a, const qndFontEntry& b) { return ::lstrcmpiA(a.name, b.name) < 0; }

CString LoadText(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

}  // namespace

CString SubstituteFace(const LOGFONTA& logfont, CWnd* window) {
  LOGFONTA request = logfont;
  request.lfOutPrecision = OUT_TT_PRECIS;
  HFONT font = ::CreateFontIndirectA(&request);
  if (font == 0) return CString();
  const HWND owner = window != nullptr ? window->GetSafeHwnd() : 0;
  HDC dc = ::GetDC(owner);
  char face[kFaceLength + 1] = {};
  if (dc != 0) {
    HGDIOBJ previous = ::SelectObject(dc, font);
    ::GetTextFaceA(dc, kFaceLength, face);
    ::SelectObject(dc, previous);
    ::ReleaseDC(owner, dc);
  }
  ::DeleteObject(font);
  return CString(face);
}

LONG DefaultReplacement(const std::vector<qndFontEntry>& installed, const CString& substitute, LONG missing) {
  std::vector<qndFontEntry> sorted = installed;
  std::stable_sort(sorted.begin(), sorted.end(), SortsBefore);
  if (sorted.empty()) return missing;
  LONG replacement = sorted.front().index;
  for (size_t i = 1; i < sorted.size(); ++i) {
    if (::lstrcmpiA(sorted[i].name, substitute) > 0) break;
    replacement = sorted[i].index;
  }
  return replacement;
}

BEGIN_MESSAGE_MAP(bxCReplaceFontsDlg, bxCDialog)
  ON_BN_CLICKED(IDC_FONTS_BACK, OnBack)
  ON_BN_CLICKED(IDC_FONTS_NEXT, OnNext)
  ON_CBN_SELCHANGE(IDC_FONTS_REPLACEMENT, OnReplacementSelected)
  ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

bxCReplaceFontsDlg::bxCReplaceFontsDlg(qxObject* presentation, CWnd* parent)
    : bxCDialog(IDD_REPLACE_FONTS, parent), m_pPresentation(presentation) {}

bxCReplaceFontsDlg::~bxCReplaceFontsDlg() = default;

BOOL bxCReplaceFontsDlg::ReadFontEntry(LONG index, qndFontEntry& entry) {
  if (m_pPresentation == nullptr) return FALSE;
  qxFontInfo info{};
  info.font = index;
  info.nameState = info.useCountState = qxStateValid;
  if (qxGetFontInfo(m_pPresentation, &info) != qxOK) return FALSE;
  entry.index = index;
  entry.name = info.name;
  entry.useCount = info.useCount;
  entry.logfont = LOGFONTA{};
  std::strncpy(entry.logfont.lfFaceName, entry.name, LF_FACESIZE - 1);
  // A face is installed when the system draws it under its own name.
  entry.installed = ::lstrcmpiA(SubstituteFace(entry.logfont, AfxGetMainWnd()), entry.name) == 0;
  return TRUE;
}

LONG bxCReplaceFontsDlg::ReplaceFont(LONG font, LONG replacement) {
  return qxReplaceFont(m_pPresentation, font, replacement);
}

std::vector<qndFontEntry> bxCReplaceFontsDlg::InstalledFonts() {
  std::vector<qndFontEntry> installed;
  qndFontEntry entry;
  for (LONG index = 1; ReadFontEntry(index, entry); ++index)
    if (entry.installed) installed.push_back(entry);
  return installed;
}

BOOL bxCReplaceFontsDlg::Collect() {
  m_missing.clear();
  m_position = 0;
  try {
    std::vector<qndFontEntry> table;
    qndFontEntry entry;
    for (LONG index = 1; ReadFontEntry(index, entry); ++index) table.push_back(entry);
    std::vector<qndFontEntry> installed;
    std::copy_if(table.begin(), table.end(), std::back_inserter(installed),
                 [](const qndFontEntry& e) { return e.installed != FALSE; });
    for (const qndFontEntry& font : table) {
      if (font.useCount == 0 || font.installed) continue;
      const CString substitute = SubstituteFace(font.logfont, AfxGetMainWnd());
      m_missing.push_back({font.index, font.name, DefaultReplacement(installed, substitute, font.index)});
    }
  } catch (CException* e) {
    // What was collected stays.
    e->Delete();
  }
  return m_missing.empty() ? FALSE : TRUE;
}

LONG bxCReplaceFontsDlg::Apply() {
  if (m_pPresentation == nullptr) return qxBadArgument;
  LONG result = qxOK;
  for (const qndMissingFont& font : m_missing) {
    if (LONG status = ReplaceFont(font.index, font.replacement)) result = status;
  }
  return result;
}

BOOL bxCReplaceFontsDlg::OnInitDialog() {
  bxCDialog::OnInitDialog();
  if (m_pPresentation == nullptr || m_missing.empty()) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  if (m_list.SubclassDlgItem(IDC_FONTS_REPLACEMENT, this)) {
    for (const qndFontEntry& font : InstalledFonts())
      m_list.SetItemData(m_list.AddString(font.name), static_cast<DWORD_PTR>(font.index));
  }
  m_position = 0;
  ShowPage();
  OnReplacementChanged();
  return TRUE;
}

void bxCReplaceFontsDlg::ShowPage() {
  const qndMissingFont& font = m_missing[m_position];
  CString counter;
  counter.Format(LoadText(IDS_FONTS_COUNTER), static_cast<int>(m_position + 1), static_cast<int>(m_missing.size()));
  SetDlgItemText(IDC_FONTS_COUNTER, counter);
  SetDlgItemText(IDC_FONTS_MISSING, LoadText(IDS_FONTS_MISSING) + "  " + font.name);
  if (m_list.m_hWnd != 0) {
    int shown = -1;
    for (int i = 0; i < m_list.GetCount(); ++i)
      if (static_cast<LONG>(m_list.GetItemData(i)) == font.replacement) shown = i;
    m_list.SetCurSel(shown);
  }
  if (CWnd* preview = GetDlgItem(IDC_FONTS_PREVIEW)) preview->Invalidate();
  if (CWnd* back = GetDlgItem(IDC_FONTS_BACK)) back->EnableWindow(m_position > 0);
  if (CWnd* next = GetDlgItem(IDC_FONTS_NEXT)) next->EnableWindow(m_position + 1 < m_missing.size());
}

void bxCReplaceFontsDlg::OnReplacementChanged() {
  qndMissingFont& font = m_missing[m_position];
  if (m_list.m_hWnd != 0) {
    const int chosen = m_list.GetCurSel();
    if (chosen >= 0) font.replacement = static_cast<LONG>(m_list.GetItemData(chosen));
  }
  if (m_previewFont.GetSafeHandle() != 0) m_previewFont.DeleteObject();
  qndFontEntry entry;
  if (ReadFontEntry(font.replacement, entry)) {
    LOGFONTA logfont = entry.logfont;
    HDC screen = ::GetDC(0);
    logfont.lfHeight = -(kPreviewPoints * ::GetDeviceCaps(screen, LOGPIXELSY) / 72);
    ::ReleaseDC(0, screen);
    m_previewFont.CreateFontIndirect(&logfont);
  }
  ShowPage();
}

// The list shows the new page's own replacement before it is taken up
// again, so that one page's choice never passes to the next.
void bxCReplaceFontsDlg::OnBack() {
  if (m_position == 0) return;
  --m_position;
  ShowPage();
  OnReplacementChanged();
}

void bxCReplaceFontsDlg::OnNext() {
  if (m_position + 1 >= m_missing.size()) return;
  ++m_position;
  ShowPage();
  OnReplacementChanged();
}

void bxCReplaceFontsDlg::OnReplacementSelected() { OnReplacementChanged(); }

void bxCReplaceFontsDlg::PaintPreview(CDC* dc, CWnd* area) {
  RECT rect{};
  area->GetClientRect(&rect);
  const int width = rect.right - rect.left, height = rect.bottom - rect.top;
  if (width <= 0 || height <= 0) return;
  HDC target = dc->GetSafeHdc();
  HDC memory = ::CreateCompatibleDC(target);
  HBITMAP bitmap = ::CreateCompatibleBitmap(target, width, height);
  HGDIOBJ oldBitmap = ::SelectObject(memory, bitmap);
  ::FillRect(memory, &rect, ::GetSysColorBrush(COLOR_BTNFACE));
  ::DrawEdge(memory, &rect, EDGE_SUNKEN, BF_RECT);
  if (HFONT font = static_cast<HFONT>(m_previewFont.GetSafeHandle())) {
    HGDIOBJ oldFont = ::SelectObject(memory, font);
    ::SetBkMode(memory, TRANSPARENT);
    ::SetTextColor(memory, ::GetSysColor(COLOR_BTNTEXT));
    ::DrawTextA(memory, kPreviewText, -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    ::SelectObject(memory, oldFont);
  }
  ::BitBlt(target, 0, 0, width, height, memory, 0, 0, SRCCOPY);
  ::SelectObject(memory, oldBitmap);
  ::DeleteObject(bitmap);
  ::DeleteDC(memory);
}

HBRUSH bxCReplaceFontsDlg::OnCtlColor(CDC* dc, CWnd* wnd, UINT kind) {
  if (wnd != nullptr && dc != nullptr && wnd->GetDlgCtrlID() == IDC_FONTS_PREVIEW) {
    PaintPreview(dc, wnd);
    return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
  }
  return bxCDialog::OnCtlColor(dc, wnd, kind);
}
