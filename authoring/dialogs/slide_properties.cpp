#include "dialogs/slide_properties.h"

#include <platform/afx/controls.h>
#include <platform/afx/data_exchange.h>
#include <platform/user.h>
#include <qnden50/editing.h>
#include <qndul50/filedialog.h>

#include <cmath>
#include <limits>

#include "controls/mixed_state.h"
#include "controls/size_presets.h"
#include "controls/transitions.h"
#include "dialogs/dialog_ids.h"
#include "objects/walk_helpers.h"

namespace {

constexpr int kTextLimit = 31;
constexpr DWORD kMasterRelation = 0x0301;
// The effect code of a page that plays its master's transition.
constexpr LONG kMastersTransition = 14;

CString Loaded(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

WORD Low(WORD state) { return state & 0xFF; }

// A slide, or a list whose members are all slides (masters share the slides'
// class, so the class alone does not tell them apart).
BOOL AllSlides(qxObject* object) {
  if (object->type != qxTypeObjectList) return TypeCodeOf(object) == qxTypeSlide;
  qxIterator walk{};
  walk.kind = qxWalkList;
  qxObject* member = nullptr;
  BOOL any = FALSE;
  for (LONG s = qxGetFirst(object, &walk, &member); s == qxOK && member != nullptr; s = qxGetNext(&walk, &member)) {
    if (TypeCodeOf(member) != qxTypeSlide) return FALSE;
    any = TRUE;
  }
  return any;
}

}  // namespace

LONG bxSecondsToMilliseconds(double seconds) {
  const double ms = std::round(seconds * 1000.0);
  if (ms >= static_cast<double>(std::numeric_limits<LONG>::max())) return std::numeric_limits<LONG>::max();
  if (ms <= static_cast<double>(std::numeric_limits<LONG>::min())) return std::numeric_limits<LONG>::min();
  return static_cast<LONG>(ms);
}

bxCSlidePropertiesSheet::bxCSlidePropertiesSheet(qxObject* presentation, qxObject* object, CWnd* parent)
    : bxCTabDialog(IDD_SLIDE_PROPERTIES, parent), m_pObject(object), m_pPresentation(presentation) {
  if (object != nullptr) {
    m_bSlide = AllSlides(object);
    m_name.nameState = m_name.kindState = qxStateValid;
    qxGetObjectName(object, &m_name);
    m_timing.durationState = qxStateValid;
    qxGetObjectTiming(object, &m_timing);
    m_props.extensionState = qxStateValid;
    if (m_bSlide) m_props.topHtmlState = m_props.bottomHtmlState = qxStateValid;
    qxGetObjectProperties(object, &m_props);
  }
  m_pGeneral = std::make_unique<bxCSlideGeneralPage>(this, this);
  AddPage(m_pGeneral.get());
  if (m_bSlide) {
    m_pHtml = std::make_unique<bxCSlideHtmlPage>(&m_props, this);
    AddPage(m_pHtml.get());
  }
}

bxCSlidePropertiesSheet::~bxCSlidePropertiesSheet() {
  for (bxCTabPage* page : {static_cast<bxCTabPage*>(m_pHtml.get()), static_cast<bxCTabPage*>(m_pGeneral.get())})
    if (page != nullptr && page->m_hWnd != 0) page->DestroyWindow();
}

void bxCSlidePropertiesSheet::OnOK() {
  bxCTabPage* current = GetActivePage();
  if (current != nullptr && !current->UpdateData(TRUE)) return;
  bxCTabDialog::OnOK();
  if (!UpdateData(TRUE) || m_pObject == nullptr) return;
  m_nWriteStatus = qxSetObjectName(m_pObject, &m_name);
  if (m_nWriteStatus == qxOK) m_nWriteStatus = qxSetObjectTiming(m_pObject, &m_timing);
  if (m_nWriteStatus == qxOK) m_nWriteStatus = qxSetObjectProperties(m_pObject, &m_props);
}

bxCSlideGeneralPage::bxCSlideGeneralPage(bxCSlidePropertiesSheet* sheet, CWnd* owner)
    : bxCTabPage(IDD_SLIDE_GENERAL_PAGE, owner), m_pSheet(sheet) {
  m_dSeconds = static_cast<double>(static_cast<float>(sheet->m_timing.duration) * 0.001f);
}

qxObject* bxCSlideGeneralPage::FirstPage() const {
  qxObject* object = m_pSheet->m_pObject;
  if (object == nullptr || object->type != qxTypeObjectList) return object;
  qxIterator walk{};
  walk.kind = qxWalkList;
  qxObject* first = nullptr;
  return qxGetFirst(object, &walk, &first) == qxOK ? first : nullptr;
}

BOOL bxCSlideGeneralPage::OnInitDialog() {
  const BOOL result = bxCTabPage::OnInitDialog();
  SendDlgItemMessage(IDC_SLIDE_NAME, EM_LIMITTEXT, kTextLimit, 0);
  SendDlgItemMessage(IDC_SLIDE_EXTENSION, EM_LIMITTEXT, kTextLimit, 0);
  SetEditTextState(this, IDC_SLIDE_TYPE, Low(m_pSheet->m_name.kindState), m_pSheet->m_name.kindName);
  FillScreenPreset();
  ShowDimensions();
  qxObject* page = FirstPage();
  qxObject* master = nullptr;
  if (page != nullptr && qxGetLinkedObject(page, kMasterRelation, &master) != qxOK) master = nullptr;
  ShowMaster(master);
  ShowScheme(page);
  ShowBackground(page, master != nullptr);
  ShowTransition(page, master);
  ShowNext(page);
  m_bReady = TRUE;
  return result;
}

void bxCSlideGeneralPage::ShowDimensions() {
  qxPageSetupAttrs setup{};
  setup.setup = 0;
  setup.sizeCodeState = qxStateValid;
  CString name;
  if (m_pSheet->m_pPresentation != nullptr && qxGetPageSetup(m_pSheet->m_pPresentation, &setup) == qxOK &&
      Low(setup.sizeCodeState) == qxStateValid && SizePresetName(setup.sizeCode, name))
    SetDlgItemText(IDC_SLIDE_DIMENSIONS, name);
  else
    SetDlgItemText(IDC_SLIDE_DIMENSIONS, Loaded(QND_IDS_MIXED));
}

void bxCSlideGeneralPage::ShowMaster(qxObject* master) {
  if (master == nullptr) {
    SetEditTextState(this, IDC_SLIDE_MASTER, qxStateNotApplicable, "");
    return;
  }
  qxNameAttrs name{};
  name.nameState = qxStateValid;
  qxGetObjectName(master, &name);
  SetEditTextState(this, IDC_SLIDE_MASTER, Low(name.nameState), name.name);
}

void bxCSlideGeneralPage::ShowScheme(qxObject* page) {
  qxSchemeAttrs scheme{};
  scheme.schemeState = qxStateValid;
  if (page != nullptr && qxGetColorScheme(page, &scheme) == qxOK && Low(scheme.schemeState) == qxStateValid &&
      scheme.scheme != nullptr) {
    qxNameAttrs name{};
    name.nameState = qxStateValid;
    qxGetObjectName(scheme.scheme, &name);
    SetEditTextState(this, IDC_SLIDE_SCHEME, Low(name.nameState), name.name);
  }
  std::free(scheme.colors);
}

void bxCSlideGeneralPage::ShowBackground(qxObject* page, BOOL hasMaster) {
  qxStyleAttrs style{};
  style.fillKindState = qxStateValid;
  if (page == nullptr || qxGetObjectStyle(page, &style) != qxOK) style.fillKindState = qxStateNotApplicable;
  CString text;
  GetFillDescription(&style, hasMaster, text);
  SetDlgItemText(IDC_SLIDE_BACKGROUND, text);
}

void bxCSlideGeneralPage::ShowTransition(qxObject* page, qxObject* master) {
  qxTransitionAttrs transition{};
  transition.all = 1;
  LONG index = 0;
  if (page != nullptr && qxGetTransition(page, &transition) == qxOK) {
    if (Low(transition.states[qxTsCode - 1]) == qxStateValid && transition.code == kMastersTransition) {
      qxTransitionAttrs inherited{};
      inherited.all = 1;
      index = master != nullptr && qxGetTransition(master, &inherited) == qxOK ? GetTransitionIndex(&inherited) : 0;
    } else {
      index = GetTransitionIndex(&transition);
    }
  }
  CString name;
  LoadTransitionName(index, name);
  SetDlgItemText(IDC_SLIDE_TRANSITION, name);
}

void bxCSlideGeneralPage::ShowNext(qxObject* page) {
  qxPageProps props{};
  props.nextSlideState = props.nextMarkerState = qxStateValid;
  CString text = Loaded(IDS_NEXT_DEFAULT);
  if (page != nullptr && qxGetObjectProperties(page, &props) == qxOK) {
    if (Low(props.nextMarkerState) == qxStateValid && props.nextMarker != 0) {
      qxNameAttrs name{};
      name.nameState = qxStateValid;
      qxGetObjectName(reinterpret_cast<qxObject*>(props.nextMarker), &name);
      text = name.name + " " + Loaded(IDS_MARKER_SUFFIX);
    } else if (Low(props.nextSlideState) == qxStateValid && props.nextSlide == -1) {
      text = Loaded(IDS_NEXT_NONE);
    } else if (Low(props.nextSlideState) == qxStateValid && props.nextSlide != 0) {
      qxNameAttrs name{};
      name.nameState = qxStateValid;
      qxGetObjectName(reinterpret_cast<qxObject*>(props.nextSlide), &name);
      text = name.name;
    }
  }
  SetDlgItemText(IDC_SLIDE_NEXT, text);
}

void bxCSlideGeneralPage::DoDataExchange(CDataExchange* dx) {
  bxCTabPage::DoDataExchange(dx);
  DDX_EditText(dx, IDC_SLIDE_NAME, &m_pSheet->m_name.nameState, &m_pSheet->m_name.name);
  DDX_EditDouble(dx, IDC_SLIDE_DURATION, &m_pSheet->m_timing.durationState, &m_dSeconds, TRUE);
  if (dx->m_bSaveAndValidate && Low(m_pSheet->m_timing.durationState) == qxStateValid)
    m_pSheet->m_timing.duration = bxSecondsToMilliseconds(m_dSeconds);
  DDX_EditText(dx, IDC_SLIDE_EXTENSION, &m_pSheet->m_props.extensionState, &m_pSheet->m_props.extension);
}

BOOL bxCSlideGeneralPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (m_bReady && code == EN_CHANGE && id == IDC_SLIDE_NAME) {
    m_pSheet->m_name.nameState = qxStateValid;
    UpdateData(TRUE);
  } else if (m_bReady && code == EN_CHANGE && id == IDC_SLIDE_EXTENSION) {
    GetDlgItemText(IDC_SLIDE_EXTENSION, m_pSheet->m_props.extension);
    m_pSheet->m_props.extensionState = qxStateValid;
    UpdateData(TRUE);
  } else if (m_bReady && code == EN_KILLFOCUS && id == IDC_SLIDE_DURATION) {
    m_pSheet->m_timing.durationState = qxStateValid;
    UpdateData(TRUE);
  }
  return bxCTabPage::OnCommand(wParam, lParam);
}

bxCSlideHtmlPage::bxCSlideHtmlPage(qxPageProps* props, CWnd* owner)
    : bxCTabPage(IDD_SLIDE_HTML_PAGE, owner), m_pProps(props) {}

BOOL bxCSlideHtmlPage::OnInitDialog() {
  const BOOL result = bxCTabPage::OnInitDialog();
  m_bReady = TRUE;
  return result;
}

void bxCSlideHtmlPage::DoDataExchange(CDataExchange* dx) {
  bxCTabPage::DoDataExchange(dx);
  DDX_EditText(dx, IDC_SLIDE_TOP_HTML, &m_pProps->topHtmlState, &m_pProps->topHtml);
  DDX_EditText(dx, IDC_SLIDE_BOTTOM_HTML, &m_pProps->bottomHtmlState, &m_pProps->bottomHtml);
}

BOOL bxCSlideHtmlPage::ChooseFile(CString& path) {
  bxCExtFileDialog dialog(Loaded(IDS_HTML_DOCUMENT), TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                          Loaded(IDS_HTML_FILTER), this);
  dialog.RestoreLastDir(IDS_HTML_FOLDER_KEY);
  if (dialog.DoModal() != IDOK) return FALSE;
  path = dialog.GetPathName();
  return TRUE;
}

BOOL bxCSlideHtmlPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (m_bReady && code == EN_CHANGE && (id == IDC_SLIDE_TOP_HTML || id == IDC_SLIDE_BOTTOM_HTML)) {
    (id == IDC_SLIDE_TOP_HTML ? m_pProps->topHtmlState : m_pProps->bottomHtmlState) = qxStateValid;
    UpdateData(TRUE);
  } else if (code == BN_CLICKED && (id == IDC_SLIDE_TOP_BROWSE || id == IDC_SLIDE_BOTTOM_BROWSE)) {
    CString path;
    if (ChooseFile(path)) {
      const bool top = id == IDC_SLIDE_TOP_BROWSE;
      (top ? m_pProps->topHtml : m_pProps->bottomHtml) = path;
      (top ? m_pProps->topHtmlState : m_pProps->bottomHtmlState) = qxStateValid;
      m_bReady = FALSE;
      UpdateData(FALSE);
      m_bReady = TRUE;
    }
    return TRUE;
  }
  return bxCTabPage::OnCommand(wParam, lParam);
}
