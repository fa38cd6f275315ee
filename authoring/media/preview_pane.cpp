// The open dialog's two panes: the preview list, one owner-drawn item per
// slide preview of the selected file (or "No Preview"), and the properties
// list of the file's summary, date and size in a label and a value column.
#include "media/preview_file_dialog.h"

#include <platform/afx/dc.h>
#include <platform/afx/file.h>
#include <qnden50/drawing.h>
#include <qnden50/objects.h>
#include <qndul50/fixed.h>

#include "media/media_ids.h"

#include <ctime>

namespace {

constexpr int kPreviewMargin = 10;
// What the engine reads a slide preview into.
constexpr LONG kPreviewFrameWidth = 320;
constexpr LONG kPreviewFrameHeight = 240;
constexpr int kLabelLeft = 4;
constexpr int kLabelRight = 74;
constexpr int kValueLeft = 75;
constexpr int kRuleInset = 4;
constexpr DWORD_PTR kNoPreviewItem = static_cast<DWORD_PTR>(-1);
constexpr char kSeparator[] = ".";

// The walk over what a preview load gave: the slides of a presentation,
// else the members of the list of slide pictures.
qxIterator WalkOf(const qxLoadRequest& request) {
  qxIterator walk{};
  walk.kind = request.resultKind == qx_operation::kLoadedPresentation ? qxWalkSlides : qxWalkList;
  return walk;
}

// A file time as the long local date and time ("Tuesday, December 29, 2026,
// 11:05:09").
CString LongDateTime(const FILETIME& time) {
  const unsigned long long ticks = (static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
  constexpr unsigned long long kUnixEpoch = 116444736000000000ULL;
  if (ticks < kUnixEpoch) return {};
  const std::time_t seconds = static_cast<std::time_t>((ticks - kUnixEpoch) / 10000000ULL);
  std::tm local{};
  if (!localtime_r(&seconds, &local)) return {};
  char day[64] = {}, clock[32] = {};
  std::strftime(day, sizeof day, "%A, %B ", &local);
  std::strftime(clock, sizeof clock, "%H:%M:%S", &local);
  CString text;
  text.Format("%s%d, %d, %s", day, local.tm_mday, local.tm_year + 1900, clock);
  return text;
}

CString Loaded(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

}  // namespace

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

void bxCPreviewFileDialog::ReleasePreview() {
  if (qxObject* loaded = m_request.result) {
    // A presentation goes whole; a list of slide pictures frees its
    // members, then itself.
    qxDeleteObject(nullptr, loaded);
    if (m_request.resultKind != qx_operation::kLoadedPresentation) qxDisposeObject(loaded);
  }
  m_request = qxLoadRequest{};
}

BOOL bxCPreviewFileDialog::FillPane(LONG mode) {
  ReleasePreview();
  const CString path = SelectedPath();
  if (m_previewList.m_hWnd) m_previewList.ResetContent();
  if (m_propertiesList.m_hWnd) m_propertiesList.ResetContent();

  if (mode == BX_VIEW_PREVIEW) {
    if (!m_pPreviewTarget) qxCreateObject(qxTypePresentation, &m_pPreviewTarget, nullptr);
    LPCSTR source = path;
    m_request.sourceKind = qx_source::kPath;
    m_request.source = &source;
    m_request.operation = qx_operation::kAny;
    m_request.previewFlag = 1;
    m_request.target = m_pPreviewTarget;
    if (!path.IsEmpty() && m_pPreviewTarget && qxLoadPresentation(&m_request) == qxOK && m_request.result) {
      qxIterator walk = WalkOf(m_request);
      LONG slides = 0;
      if (qxCountObjects(m_request.result, &walk, &slides) != qxOK) slides = 0;
      for (LONG i = 0; i < slides && m_previewList.m_hWnd; ++i)
        m_previewList.SetItemData(m_previewList.AddString(kSeparator), 0);
    } else if (m_request.result) {
      ReleasePreview();
    }
    m_request.source = nullptr;
    if (m_previewList.m_hWnd && m_previewList.GetCount() == 0)
      m_previewList.SetItemData(m_previewList.AddString(kSeparator), kNoPreviewItem);
    return TRUE;
  }

  if (mode == BX_VIEW_PROPERTIES) {
    if (!m_propertiesList.m_hWnd) return TRUE;
    const CString spec = SelectedSpec();
    if (!spec.IsEmpty()) {
      qxFileSummary summary;
      if (qxGetFileSummary(path, &summary) == qxOK) {
        m_propertiesList.AddString(Loaded(IDS_PROP_TITLE) + "\n" + summary.title);
        m_propertiesList.AddString(Loaded(IDS_PROP_DESCRIPTION) + "\n" + summary.description);
        m_propertiesList.AddString(kSeparator);
      }
      CFileStatus status{};
      if (CFile::GetStatus(path, status)) {
        m_propertiesList.AddString(Loaded(IDS_PROP_MODIFIED) + "\n" + LongDateTime(status.m_mtime));
        CString size;
        size.Format("%ld ", static_cast<long>(status.m_size));
        m_propertiesList.AddString(Loaded(IDS_PROP_FILE_SIZE) + "\n" + size + Loaded(IDS_PROP_BYTES));
      }
    }
    if (m_propertiesList.GetCount() == 0) {
      m_propertiesList.AddString(" ");
      m_propertiesList.AddString(Loaded(IDS_NO_PROPERTIES));
    }
    return TRUE;
  }
  return FALSE;
}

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
  if (!item || item->itemID == static_cast<UINT>(-1)) return;
  if (id == IDC_PREVIEW_LIST) {
    DrawPreviewItem(*item);
  } else if (id == IDC_PROPERTIES_LIST) {
    if (item->itemAction & ODA_DRAWENTIRE) DrawPropertiesItem(*item);
  } else {
    bxCExtFileDialog::OnDrawItem(id, item);
  }
}

void bxCPreviewFileDialog::DrawPreviewItem(const DRAWITEMSTRUCT& item) {
  const HDC dc = item.hDC;
  RECT rect = item.rcItem;
  if (item.itemData == kNoPreviewItem || !m_request.result) {
    ::FillRect(dc, &rect, static_cast<HBRUSH>(m_paneBrush.GetSafeHandle()));
    const HGDIOBJ font = ::SelectObject(dc, m_noPreviewFont.GetSafeHandle());
    const COLORREF back = ::SetBkColor(dc, m_paneColor);
    const CString text = Loaded(IDS_NO_PREVIEW);
    ::DrawTextA(dc, text, -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    ::SetBkColor(dc, back);
    ::SelectObject(dc, font);
    return;
  }
  qxIterator walk = WalkOf(m_request);
  qxObject* slide = nullptr;
  if (qxGetNth(m_request.result, &walk, static_cast<LONG>(item.itemID), &slide) != qxOK || !slide) return;
  ::FillRect(dc, &rect, static_cast<HBRUSH>(m_paneBrush.GetSafeHandle()));
  RECT frame = rect;
  ::InflateRect(&frame, -kPreviewMargin, -kPreviewMargin);
  // The slide's page proportions; a slide picture has none of its own and
  // keeps those of the preview frame it was read into.
  RECT content{0, 0, kPreviewFrameWidth, kPreviewFrameHeight};
  qxGeometryAttrs geometry{};
  geometry.all = 1;
  qxMeasure width{}, height{};
  if (qxGetObjectGeometry(slide, &geometry) == qxOK &&
      qxConvertMeasure(&geometry.natural[0], qxUnitScreen, 1000, &width) == qxOK &&
      qxConvertMeasure(&geometry.natural[1], qxUnitScreen, 1000, &height) == qxOK && width.value > 0 &&
      height.value > 0)
    content = RECT{0, 0, width.value, height.value};
  RECT target = frame;
  if (!bxScaleCenterRect(&target, &frame, &content)) target = frame;
  qxContext context{qxTypeContext, 0, dc};
  qxDrawRequest request{};
  request.context = &context;
  request.left = target.left;
  request.top = target.top;
  request.right = target.right;
  request.bottom = target.bottom;
  qxDrawObject(slide, &request);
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
  if (wnd && (wnd->m_hWnd == m_previewList.m_hWnd || wnd->m_hWnd == m_propertiesList.m_hWnd) && wnd->m_hWnd &&
      m_paneBrush.GetSafeHandle()) {
    if (dc) dc->SetBkColor(m_paneColor);
    return static_cast<HBRUSH>(m_paneBrush.GetSafeHandle());
  }
  return bxCExtFileDialog::OnCtlColor(dc, wnd, kind);
}
