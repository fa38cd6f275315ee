// The open dialog's two panes: the preview list, one owner-drawn item per
// slide preview of the selected file (or "No Preview"), and the properties
// list of the file's summary, date and size in a label and a value column.
#include "media/preview_file_dialog.h"

#include <platform/afx/dc.h>

#include "media/media_ids.h"

namespace {

// Blank border in pixels on each side of a slide inside its item.
constexpr int kPreviewMargin = 10;
constexpr int kLabelLeft = 4;
constexpr int kLabelRight = 74;
constexpr int kValueLeft = 75;
constexpr int kRuleInset = 4;
// Item data of the single item that stands for "no preview". Slide items carry 0, so
// DrawPreviewItem can tell the two apart.
constexpr DWORD_PTR kNoPreviewItem = static_cast<DWORD_PTR>(-1);
// Serves twice: as the text of the preview items, which is not drawn, and as the properties line
// that DrawPropertiesItem turns into a rule.
constexpr char kSeparator[] = ".";

}  // namespace

// The zeroed buffer makes a dialog without a window, or a message that writes nothing, give an
// empty string.
CString bxCPreviewFileDialog::SelectedPath() const {
  char path[MAX_PATH] = {};
  if (m_hWnd) ::SendMessageA(m_hWnd, CDM_GETFILEPATH, MAX_PATH, reinterpret_cast<LPARAM>(path));
  path[MAX_PATH - 1] = '\0';
  return path;
}

CString bxCPreviewFileDialog::SelectedSpec() const {
  char spec[MAX_PATH] = {};
  if (m_hWnd) ::SendMessageA(m_hWnd, CDM_GETSPEC, MAX_PATH, reinterpret_cast<LPARAM>(spec));
  spec[MAX_PATH - 1] = '\0';
  return spec;
}

// The old preview is released before the lists are emptied and refilled. A list that has no window
// yet counts as done, and a mode without a pane gives FALSE.
BOOL bxCPreviewFileDialog::FillPane(LONG mode) {
  m_preview.Release();
  const CString path = SelectedPath();
  if (m_previewList.m_hWnd) m_previewList.ResetContent();
  if (m_propertiesList.m_hWnd) m_propertiesList.ResetContent();
  if (mode == BX_VIEW_PREVIEW) {
    if (!m_previewList.m_hWnd) return TRUE;
    const LONG slides = m_preview.Load(path);
    for (LONG i = 0; i < slides; ++i) m_previewList.SetItemData(m_previewList.AddString(kSeparator), 0);
    // A count of 0 still adds one item, so that DrawPreviewItem has a place to write its text.
    if (slides == 0) m_previewList.SetItemData(m_previewList.AddString(kSeparator), kNoPreviewItem);
    return TRUE;
  }
  if (mode == BX_VIEW_PROPERTIES) {
    if (!m_propertiesList.m_hWnd) return TRUE;
    for (const CString& line : qndFileProperties(path, SelectedSpec())) m_propertiesList.AddString(line);
    return TRUE;
  }
  return FALSE;
}

// An item takes the list's whole client area, so one slide fills the view: a client of 200 by 150
// gives an item of 200 by 150.
void bxCPreviewFileDialog::OnMeasureItem(int id, MEASUREITEMSTRUCT* item) {
  if (id != IDC_PREVIEW_LIST || !item) {
    bxCExtFileDialog::OnMeasureItem(id, item);
    return;
  }
  RECT client{};
  ::GetClientRect(::GetDlgItem(m_hWnd, id), &client);
  item->itemWidth = static_cast<UINT>(client.right);
  item->itemHeight = static_cast<UINT>(client.bottom);
}

void bxCPreviewFileDialog::OnDrawItem(int id, DRAWITEMSTRUCT* item) {
  // Item number -1 comes from an empty list box that gets the focus; there is no item to read.
  if (!item || item->itemID == static_cast<UINT>(-1)) return;
  if (id == IDC_PREVIEW_LIST) {
    DrawPreviewItem(*item);
  } else if (id == IDC_PROPERTIES_LIST) {
    // Focus and selection changes draw nothing, so a line never looks selected.
    if (item->itemAction & ODA_DRAWENTIRE) DrawPropertiesItem(*item);
  } else {
    bxCExtFileDialog::OnDrawItem(id, item);
  }
}

void bxCPreviewFileDialog::DrawPreviewItem(const DRAWITEMSTRUCT& item) {
  const HDC dc = item.hDC;
  RECT rect = item.rcItem;
  ::FillRect(dc, &rect, static_cast<HBRUSH>(m_paneBrush.GetSafeHandle()));
  if (item.itemData != kNoPreviewItem && m_preview.GetLoaded()) {
    // FillPane adds one item per slide, so the item's position is the slide's index. An item of
    // 200 by 150 leaves a frame from 10,10 to 190,140.
    RECT frame = rect;
    ::InflateRect(&frame, -kPreviewMargin, -kPreviewMargin);
    m_preview.Draw(static_cast<LONG>(item.itemID), dc, frame);
    return;
  }
  const HGDIOBJ font = ::SelectObject(dc, m_noPreviewFont.GetSafeHandle());
  const COLORREF back = ::SetBkColor(dc, m_paneColor);
  CString text;
  text.LoadString(IDS_NO_PREVIEW);
  ::DrawTextA(dc, text, -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  ::SetBkColor(dc, back);
  ::SelectObject(dc, font);
}

void bxCPreviewFileDialog::DrawPropertiesItem(const DRAWITEMSTRUCT& item) {
  const HDC dc = item.hDC;
  RECT rect = item.rcItem;
  ::FillRect(dc, &rect, static_cast<HBRUSH>(m_paneBrush.GetSafeHandle()));
  CString text;
  m_propertiesList.GetText(static_cast<int>(item.itemID), text);
  if (text == kSeparator) {
    RECT rule{rect.left + kRuleInset, (rect.top + rect.bottom) / 2 - 1, rect.right - kRuleInset,
              (rect.top + rect.bottom) / 2 + 1};
    ::DrawEdge(dc, &rule, EDGE_ETCHED, BF_TOP);
    return;
  }
  const COLORREF back = ::SetBkColor(dc, m_paneColor);
  const int mode = ::SetBkMode(dc, TRANSPARENT);
  // "Size", a line feed and "12 KB" split at 4: Left(4) is the label and Mid(5) the value. Without
  // a line feed the text takes the full width.
  const int split = text.Find('\n');
  if (split >= 0) {
    RECT label{rect.left + kLabelLeft, rect.top, rect.left + kLabelRight, rect.bottom};
    RECT value{rect.left + kValueLeft, rect.top, rect.right, rect.bottom};
    const CString name = text.Left(split);
    const CString shown = text.Mid(split + 1);
    ::DrawTextA(dc, name, -1, &label, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    ::DrawTextA(dc, shown, -1, &value, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  } else {
    ::DrawTextA(dc, text, -1, &rect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  ::SetBkMode(dc, mode);
  ::SetBkColor(dc, back);
}

HBRUSH bxCPreviewFileDialog::OnCtlColor(CDC* dc, CWnd* wnd, UINT kind) {
  // Lists not yet created have null handles, which a window without a handle would match; the
  // separate handle test rules that out.
  if (wnd && (wnd->m_hWnd == m_previewList.m_hWnd || wnd->m_hWnd == m_propertiesList.m_hWnd) && wnd->m_hWnd &&
      m_paneBrush.GetSafeHandle()) {
    if (dc) dc->SetBkColor(m_paneColor);
    return static_cast<HBRUSH>(m_paneBrush.GetSafeHandle());
  }
  return bxCExtFileDialog::OnCtlColor(dc, wnd, kind);
}
