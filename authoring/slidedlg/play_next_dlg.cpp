#include "slidedlg/play_next_dlg.h"

#include "objects/walk_helpers.h"
#include "slidedlg/slide_dialogs.h"
#include "slidedlg/slidedlg_ids.h"
#include "slidedlg/sound_items.h"

#include <qnden50/undo.h>

#include <platform/afx/data_exchange.h>
#include <platform/afx/message_box.h>
#include <platform/user.h>

namespace {

constexpr LONG kUndoNextPage = 17;
constexpr UINT kModeButtons[] = {IDC_PN_DEFAULT, IDC_PN_STOP, IDC_PN_SLIDE, IDC_PN_MARKER};

qxPageProps ClearedProps() {
  qxPageProps props{};
  return props;
}

int AddListEntry(CWnd* list, LPCSTR text, qxObject* data) {
  const auto index = list->SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  if (index >= 0) list->SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(data));
  return static_cast<int>(index);
}

}  // namespace

bxCSlidePlayNextDlg::bxCSlidePlayNextDlg(CWnd* parent) : bxCDialog(IDD_SLIDE_PLAY_NEXT, parent) {}

INT_PTR bxCSlidePlayNextDlg::DoModal() {
  if (!m_pPresentation || (!m_pPage && !m_pPageList)) return -1;
  return bxCDialog::DoModal();
}

BOOL bxCSlidePlayNextDlg::ReadTarget() {
  qxPageProps props = ClearedProps();
  props.all = 1;
  if (m_pPage && qxGetObjectProperties(m_pPage, &props) != qxOK) return FALSE;
  if (m_pPageList && qxGetObjectProperties(m_pPageList, &props) != qxOK) return FALSE;
  m_pSlide = m_pMarker = nullptr;
  if (m_bStartWithMarker) {
    m_bStartWithMarker = FALSE;
    m_nMode = kMarker;
    m_pMarker = props.nextMarkerState == qxStateValid ? reinterpret_cast<qxObject*>(props.nextMarker) : nullptr;
  } else if (props.nextMarkerState == qxStateValid && props.nextMarker != 0) {
    m_nMode = kMarker;
    m_pMarker = reinterpret_cast<qxObject*>(props.nextMarker);
  } else if (props.nextSlideState != qxStateValid || props.nextSlide == 0) {
    m_nMode = kDefault;
  } else if (props.nextSlide == -1) {
    m_nMode = kStop;
  } else {
    m_nMode = kSlide;
    m_pSlide = reinterpret_cast<qxObject*>(props.nextSlide);
  }
  return TRUE;
}

void bxCSlidePlayNextDlg::FillList() {
  CWnd* list = GetDlgItem(IDC_PN_LIST);
  list->SendMessage(LB_RESETCONTENT);
  if (m_nMode == kSlide || m_nMode == kMarker) {
    qxIterator slides{};
    qxObject* slide = nullptr;
    for (LONG s = FindFirstObject(m_pPresentation, qxWalkSlides, &slides, &slide); s == qxOK && slide;
         s = qxGetNext(&slides, &slide)) {
      if (m_nMode == kSlide) {
        if (AddListEntry(list, ObjectName(slide), slide) < 0) break;
        continue;
      }
      bxCIterator markers;
      qxObject* marker = nullptr;
      bool failed = false;
      for (LONG m = FindFirstMode4Object(slide, &markers, &marker); m == qxOK && marker;
           m = qxGetNext(&markers, &marker))
        if (AddListEntry(list, ObjectName(marker), marker) < 0) {
          failed = true;
          break;
        }
      if (failed) break;
    }
    list->SendMessage(LB_SETCURSEL, 0);
  }
  list->EnableWindow(m_nMode == kSlide || m_nMode == kMarker);
}

BOOL bxCSlidePlayNextDlg::OnInitDialog() {
  if (!GetDlgItem(IDC_PN_LIST) || !ReadTarget()) {
    EndDialog(-1);
    return FALSE;
  }
  FillList();
  return bxCDialog::OnInitDialog();
}

void bxCSlidePlayNextDlg::DoDataExchange(CDataExchange* dx) {
  DDX_Radio(dx, IDC_PN_DEFAULT, m_nMode);
  if (m_nMode != kSlide && m_nMode != kMarker) return;
  qxObject*& chosen = m_nMode == kSlide ? m_pSlide : m_pMarker;
  CWnd* list = GetDlgItem(IDC_PN_LIST);
  if (dx->m_bSaveAndValidate) {
    const auto index = list->SendMessage(LB_GETCURSEL);
    chosen = index < 0 ? nullptr
                       : reinterpret_cast<qxObject*>(list->SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(index)));
    return;
  }
  const auto count = list->SendMessage(LB_GETCOUNT);
  for (LRESULT i = 0; i < count; ++i)
    if (reinterpret_cast<qxObject*>(list->SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(i))) == chosen)
      list->SendMessage(LB_SETCURSEL, static_cast<WPARAM>(i));
}

void bxCSlidePlayNextDlg::OnModeChanged() {
  int mode = m_nMode;
  for (int i = 0; i < 4; ++i)
    if (IsDlgButtonChecked(kModeButtons[i]) == BST_CHECKED) mode = i;
  if (mode != m_nMode) {
    m_pSlide = m_pMarker = nullptr;
    m_nMode = mode;
  }
  FillList();
  UpdateData(FALSE);
}

void bxCSlidePlayNextDlg::ResetAll() {
  CString question;
  question.LoadString(IDS_RESET_PLAY_ORDER);
  if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  qxIterator walk{};
  qxObject* all = nullptr;
  if (CreateWalkList(m_pPresentation, qxWalkSlides, &walk, &all) == qxOK && all) {
    qxRecordUndo(m_pPresentation, all, kUndoNextPage, nullptr);
    qxDisposeObject(all);
  }
  qxIterator slides{};
  qxObject* slide = nullptr;
  for (LONG s = FindFirstObject(m_pPresentation, qxWalkSlides, &slides, &slide); s == qxOK && slide;
       s = qxGetNext(&slides, &slide)) {
    qxPageProps props = ClearedProps();
    props.nextSlideState = qxStateValid;
    props.nextSlide = 0;
    qxSetObjectProperties(slide, &props);
  }
  if (!ReadTarget()) return;
  FillList();
  UpdateData(FALSE);
}

BOOL bxCSlidePlayNextDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam), code = HIWORD(wParam);
  if (code == BN_CLICKED && (id == IDC_PN_DEFAULT || id == IDC_PN_STOP || id == IDC_PN_SLIDE || id == IDC_PN_MARKER))
    OnModeChanged();
  if (id == IDC_PN_RESET_ALL && code == BN_CLICKED) ResetAll();
  return bxCDialog::OnCommand(wParam, lParam);
}

void bxCSlidePlayNextDlg::OnOK() {
  UpdateData(TRUE);
  qxPageProps props = ClearedProps();
  switch (m_nMode) {
    case kStop:
      props.nextSlideState = qxStateValid;
      props.nextSlide = -1;
      break;
    case kSlide:
      props.nextSlideState = qxStateValid;
      props.nextSlide = reinterpret_cast<LONG_PTR>(m_pSlide);
      break;
    case kMarker:
      // Without a marker to go to, the page keeps the default order.
      if (m_pMarker) {
        props.nextMarkerState = qxStateValid;
        props.nextMarker = reinterpret_cast<LONG_PTR>(m_pMarker);
      } else {
        props.nextSlideState = qxStateValid;
      }
      break;
    default:
      props.nextSlideState = qxStateValid;
      props.nextSlide = 0;
      break;
  }
  for (qxObject* target : {m_pPage, m_pPageList}) {
    if (!target) continue;
    qxRecordUndo(m_pPresentation, target, kUndoNextPage, nullptr);
    qxSetObjectProperties(target, &props);
  }
  bxCDialog::OnOK();
}

INT_PTR RunSlidePlayNextDialog(CWnd* parent, qxObject* presentation, qxObject* page, qxObject* pageList,
                               BOOL startWithMarker) {
  bxCSlidePlayNextDlg dialog(parent);
  dialog.SetPresentation(presentation);
  dialog.SetPage(page);
  dialog.SetPageList(pageList);
  if (startWithMarker) dialog.SetStartWithMarker();
  return dialog.DoModal();
}
