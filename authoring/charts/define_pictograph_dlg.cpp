/*
 * Keeps the dialog in step with the engine through its combo box, whose entries carry a pictograph
 * pointer as item data. HandleSelection turns the selected entry into m_pPictograph, reads its
 * attributes and hands them to the buttons, the two drawings and the orientation radios; the
 * handlers that change the list end by calling it. Edits run the other way, from a control through
 * WriteField to the engine, and return to HandleSelection only when refused. In create mode the
 * box is hidden yet holds the one pictograph, so both modes share this path.
 */
#include "charts/define_pictograph_dlg.h"

#include <platform/afx/msg_map.h>
#include <qndul50/prompts.h>
#include <qnden50/editing.h>
#include <qnden50/files.h>
#include <qnden50/undo.h>

#include <utility>

#include "app/qndapp.h"
#include "charts/pictograph_edit_geometry.h"
#include "charts/pictograph_edit_window.h"
#include "charts/pictograph_layout_page.h"

namespace {

constexpr UINT kCreateCaptionString = 61518;
constexpr UINT kEditCaptionString = 61519;
constexpr UINT kNamePromptString = 50530;
constexpr UINT kRenameCaptionString = 50531;
constexpr UINT kExportTitleString = 50532;
constexpr UINT kNotStoredString = 50533;
constexpr UINT kOrientationString = 50534;
constexpr UINT kEmptyLevelString = 50535;
constexpr UINT kFullLevelString = 50536;
constexpr UINT kNameString = 50537;
constexpr UINT kNotWrittenString = 50538;
constexpr UINT kProgramIcon = 3;
constexpr LONG kUndoClear = 1;
// Indexes into qxPictographAttrs::states. WriteField pairs each with its value member, so an index
// and its member have to change together.
constexpr int kOrientationField = 2;
constexpr int kEmptyLevelField = 3;
constexpr int kFullLevelField = 4;

qxPictograph* AsPictograph(qxObject* object) { return reinterpret_cast<qxPictograph*>(object); }

// Marks only the name as wanted. A failed query gives an empty string, which callers cannot tell
// from a pictograph whose name is empty.
CString NameOf(qxObject* object) {
  qxNameAttrs name{};
  name.nameState = qxStateValid;
  if (qxGetObjectName(object, &name) != qxOK) return {};
  return name.name;
}

}  // namespace

// Both ranges need adjacent ids with the lower one first: 28405 and 28406 for the orientation,
// 28407 and 28408 for the drawings. An id placed between them would reach the same handler.
BEGIN_MESSAGE_MAP(bxCDefinePictographDlg, bxCDialog)
  ON_CBN_SELCHANGE(bxCDefinePictographDlg::kPictographsId, OnPictographChosen)
  ON_BN_CLICKED(bxCDefinePictographDlg::kImportId, OnImport)
  ON_BN_CLICKED(bxCDefinePictographDlg::kExportId, OnExport)
  ON_BN_CLICKED(bxCDefinePictographDlg::kRemoveId, OnRemove)
  ON_BN_CLICKED(bxCDefinePictographDlg::kRenameId, OnRename)
  ON_CONTROL_RANGE(BN_CLICKED, bxCDefinePictographDlg::kVerticalId, bxCDefinePictographDlg::kHorizontalId,
                   OnOrientation)
  ON_CONTROL_RANGE(0, bxCDefinePictographDlg::kEmptyWindowId, bxCDefinePictographDlg::kFullWindowId, OnLevelDragged)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

bxCDefinePictographDlg::bxCDefinePictographDlg(qxObject* presentation, CWnd* parent)
    : bxCDialog(kTemplateId, parent), m_pPresentation(presentation) {}

// Defined here because the header only forward-declares the edit window's type. OnDestroy has
// usually emptied both bindings already; resetting them again does nothing.
bxCDefinePictographDlg::~bxCDefinePictographDlg() {
  m_pEmpty.reset();
  m_pFull.reset();
}

// The edit windows' objects go with their windows: the bindings let go of
// them while they still live.
void bxCDefinePictographDlg::OnDestroy() {
  m_pEmpty.reset();
  m_pFull.reset();
  bxCDialog::OnDestroy();
}

// Before the dialog has a window there is no box to select in, so only the pointer is kept and
// OnInitDialog finds its entry later.
void bxCDefinePictographDlg::SetCurrentPictograph(qxObject* pictograph) {
  if (m_hWnd != 0) SelectEntry(FindEntry(pictograph));
  m_pPictograph = pictograph;
}

// Null until OnInitDialog has made the bindings and again after OnDestroy, so code that can run
// outside that span has to test the result.
bxCPictographEditWindow* bxCDefinePictographDlg::EditWindow(BOOL full) {
  const auto& binding = full ? m_pFull : m_pEmpty;
  return binding != nullptr ? binding->Get() : nullptr;
}

BOOL bxCDefinePictographDlg::OnInitDialog() {
  // Pictograph changes cannot be undone; what could be undone before
  // would no longer fit the presentation (the active document's).
  if (m_pPresentation != nullptr) qxRecordUndo(m_pPresentation, nullptr, kUndoClear, nullptr);
  bxCDialog::OnInitDialog();
  SetWindowText(qndLoadString(m_bEditMode ? kEditCaptionString : kCreateCaptionString));
  // The bindings wait until now because the controls they attach to do not exist when the
  // constructor runs.
  m_pEmpty = std::make_unique<bxCDlgItem<bxCPictographEditWindow>>(this, kEmptyWindowId, TRUE);
  m_pFull = std::make_unique<bxCDlgItem<bxCPictographEditWindow>>(this, kFullWindowId, TRUE);
  // Later code uses both windows without a test, so the dialog ends here with -1 from DoModal if
  // either is absent.
  if (EditWindow(FALSE) == nullptr || EditWindow(TRUE) == nullptr) {
    EndDialog(-1);
    return TRUE;
  }
  for (bxCPictographEditWindow* window : {EditWindow(FALSE), EditWindow(TRUE)})
    window->ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
  GetDlgItem(kPictographsId)->SendMessage(CB_RESETCONTENT);
  if (m_bEditMode) {
    FillPictographs();
    // The caption for OK is borrowed from another control of the template. Cancel goes away
    // because edits are already in the engine and there is nothing for it to take back.
    CString done;
    GetDlgItem(kDoneId)->GetWindowText(done);
    GetDlgItem(IDOK)->SetWindowText(done);
    GetDlgItem(IDCANCEL)->ShowWindow(SW_HIDE);
    GetDlgItem(kNameId)->ShowWindow(SW_HIDE);
  } else {
    // Create mode needs SetCurrentPictograph to have been called before DoModal.
    if (m_pPictograph == nullptr) {
      EndDialog(-1);
      return TRUE;
    }
    const CString name = NameOf(m_pPictograph);
    // The box is hidden below but must hold this entry: HandleSelection takes the current
    // pictograph from the box and would otherwise set it to null.
    AddEntry(name, m_pPictograph);
    SetDlgItemText(kNameId, name);
    for (UINT id : {kPictographsId, kRemoveId, kImportId}) GetDlgItem(id)->ShowWindow(SW_HIDE);
    // Export moves into the place of the hidden Remove button. GetWindowRect answers in screen
    // coordinates while MoveWindow on a child wants the parent's client coordinates, hence the
    // conversion.
    CRect removePlace;
    GetDlgItem(kRemoveId)->GetWindowRect(&removePlace);
    ScreenToClient(&removePlace);
    GetDlgItem(kExportId)->MoveWindow(&removePlace);
  }
  const int entry = FindEntry(m_pPictograph);
  // A pictograph that is not listed, or none at all, falls back to the first entry. With an empty
  // box the selection fails and HandleSelection shows the state for no pictograph.
  SelectEntry(entry >= 0 ? entry : 0);
  HandleSelection();
  return TRUE;
}

void bxCDefinePictographDlg::FillPictographs() {
  // The upright ones first, then those lying.
  for (bool horizontal : {false, true})
    for (const bxNamedPictograph& p : ListPictographs(m_pPresentation, horizontal)) AddEntry(p.name, p.pictograph);
}

int bxCDefinePictographDlg::AddEntry(LPCSTR name, qxObject* pictograph) {
  CWnd* box = GetDlgItem(kPictographsId);
  // The index has to come from the box, since a sorted box may insert anywhere. A negative result
  // means nothing was added, and no pointer is stored.
  const int entry = static_cast<int>(box->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name)));
  if (entry >= 0) box->SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(entry), reinterpret_cast<LPARAM>(pictograph));
  return entry;
}

// Compares pointers, not names, so pictographs with the same name stay distinct. Null is never
// looked up, and -1 stands for not found.
int bxCDefinePictographDlg::FindEntry(qxObject* pictograph) {
  CWnd* box = GetDlgItem(kPictographsId);
  const int count = box != nullptr ? static_cast<int>(box->SendMessage(CB_GETCOUNT)) : 0;
  for (int i = 0; pictograph != nullptr && i < count; ++i)
    if (reinterpret_cast<qxObject*>(box->SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(i))) == pictograph) return i;
  return -1;
}

// An entry of -1, as FindEntry gives, clears the selection.
void bxCDefinePictographDlg::SelectEntry(int entry) {
  GetDlgItem(kPictographsId)->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(entry));
}

// A failed query counts as in use, so a pictograph whose usage is unknown cannot be removed.
bool bxCDefinePictographDlg::InUse(qxObject* pictograph) {
  qxUsageAttrs usage{};
  usage.inUseState = qxStateValid;
  return qxGetResourceUsage(pictograph, &usage) != qxOK || usage.inUse != 0;
}

void bxCDefinePictographDlg::HandleSelection() {
  CWnd* box = GetDlgItem(kPictographsId);
  const int selected = static_cast<int>(box->SendMessage(CB_GETCURSEL));
  m_pPictograph = selected >= 0
                      ? reinterpret_cast<qxObject*>(box->SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(selected)))
                      : nullptr;
  // Defaults for no selection or a failed read: upright, no pages, the empty level at 0 and the
  // full level at its constant.
  m_properties = qxPictographAttrs{};
  m_properties.fullLevel = kPictographFullLevel;
  const bool chosen = m_pPictograph != nullptr;
  if (chosen) {
    // Read into a local so that a failed call cannot leave m_properties half filled over the
    // defaults.
    qxPictographAttrs read{};
    read.all = 1;
    if (qxGetPictographProperties(AsPictograph(m_pPictograph), &read) == qxOK) m_properties = read;
  }
  GetDlgItem(kRemoveId)->EnableWindow(chosen && m_bEditMode && !InUse(m_pPictograph));
  GetDlgItem(kExportId)->EnableWindow(chosen);
  GetDlgItem(kRenameId)->EnableWindow(chosen);
  const BOOL vertical = m_properties.horizontal == 0;
  const struct {
    bxCPictographEditWindow* window;
    qxPage* page;
    LONG level;
  } windows[] = {{EditWindow(FALSE), m_properties.emptyPage, m_properties.emptyLevel},
                 {EditWindow(TRUE), m_properties.fullPage, m_properties.fullLevel}};
  for (const auto& w : windows) {
    // With nothing chosen this passes null for both pictograph and page, which empties the
    // drawings of the previous choice.
    w.window->SetPictograph(AsPictograph(m_pPictograph), w.page);
    w.window->SetLevel(w.level);
    w.window->SetVertical(vertical);
  }
  CheckRadioButton(kVerticalId, kHorizontalId, vertical ? kVerticalId : kHorizontalId);
}

LONG bxCDefinePictographDlg::WriteProperties(qxPictographAttrs& attrs) {
  return qxSetPictographProperties(AsPictograph(m_pPictograph), &attrs);
}

LONG bxCDefinePictographDlg::WriteName(LPCSTR name) {
  qxNameAttrs naming{};
  naming.nameState = qxStateValid;
  naming.name = name;
  return qxSetObjectName(m_pPictograph, &naming);
}

void bxCDefinePictographDlg::ShowRefused(UINT whatString) {
  // The loaded text carries a %s that is replaced by the name of the value that was refused.
  CString text = qndLoadString(kNotStoredString);
  text.Replace("%s", qndLoadString(whatString));
  AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

// Sends one value and leaves the other marks at zero. For kEmptyLevelField, states[3] is marked
// and the value goes into emptyLevel.
void bxCDefinePictographDlg::WriteField(int field, LONG value) {
  if (m_pPictograph == nullptr) return;
  qxPictographAttrs attrs{};
  attrs.states[field] = qxStateValid;
  (field == kOrientationField ? attrs.horizontal : field == kEmptyLevelField ? attrs.emptyLevel : attrs.fullLevel) =
      value;
  if (WriteProperties(attrs) == qxOK) return;
  ShowRefused(field == kOrientationField  ? kOrientationString
              : field == kEmptyLevelField ? kEmptyLevelString
                                          : kFullLevelString);
  // The control already shows the refused value; reading the pictograph again puts the engine's
  // value back.
  HandleSelection();
}

void bxCDefinePictographDlg::OnPictographChosen() { HandleSelection(); }

void bxCDefinePictographDlg::OnOrientation(UINT id) {
  const BOOL vertical = id == kVerticalId;
  // Both drawings turn before the write. If the engine refuses, WriteField restores them and the
  // radio buttons through HandleSelection.
  EditWindow(FALSE)->SetVertical(vertical);
  EditWindow(TRUE)->SetVertical(vertical);
  WriteField(kOrientationField, vertical ? 0 : 1);
}

void bxCDefinePictographDlg::OnLevelDragged(UINT id) {
  const BOOL full = id == kFullWindowId;
  WriteField(full ? kFullLevelField : kEmptyLevelField, EditWindow(full)->GetLevel());
}

BOOL bxCDefinePictographDlg::ImportPictograph(qxObject** out) { return ImportPictographFile(this, m_pPresentation, out); }

void bxCDefinePictographDlg::OnImport() {
  qxObject* pictograph = nullptr;
  // A cancelled or failed import leaves the list and the selection as they were.
  if (!ImportPictograph(&pictograph) || pictograph == nullptr) return;
  SelectEntry(AddEntry(NameOf(pictograph), pictograph));
  HandleSelection();
}

BOOL bxCDefinePictographDlg::AskExportPath(CString& path) {
  bxCQndApp* app = qndGetApp();
  // A program without file pickers gives the same FALSE as a cancelled dialog, so OnExport then
  // returns without a message.
  return app != nullptr && app->m_neighbours.pickers != nullptr &&
         app->m_neighbours.pickers->RunExportFileDialog(FALSE, 0, "QPC", qndLoadString(kPictographFilterString),
                                                        qndLoadString(kExportTitleString),
                                                        qndLoadString(kPictographFolderKeyString), path) == IDOK;
}

void bxCDefinePictographDlg::OnExport() {
  CString path;
  if (m_pPictograph == nullptr || !AskExportPath(path)) return;
  qxSaveRequest save{};
  // The request holds the address of the local path, which therefore has to outlive the save call.
  save.targetKind = qx_target::kPath;
  save.name = &path;
  save.operation = qx_operation::kCustomRecord;
  save.object = m_pPictograph;
  save.container = m_pPresentation;
  if (qxSavePresentation(&save, nullptr) == qxOK) return;
  CString text = qndLoadString(kNotWrittenString);
  text.Replace("%s", path);
  AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

void bxCDefinePictographDlg::OnRemove() {
  // Usage is asked again at the moment of removal and does not rest on the button's state from the
  // last selection.
  if (m_pPictograph == nullptr || InUse(m_pPictograph)) return;
  const int entry = FindEntry(m_pPictograph);
  if (entry >= 0) GetDlgItem(kPictographsId)->SendMessage(CB_DELETESTRING, static_cast<WPARAM>(entry));
  // The windows let go of its drawings before they go.
  for (BOOL full : {FALSE, TRUE}) EditWindow(full)->SetPictograph(nullptr, nullptr);
  // The member is set to null as the pointer is handed over, so nothing here can reach the deleted
  // object through it.
  qxDeleteObject(m_pPresentation, std::exchange(m_pPictograph, nullptr));
  // After the last pictograph is gone there is no entry 0; the selection stays empty and
  // HandleSelection disables the buttons.
  SelectEntry(0);
  HandleSelection();
}

// The name goes in as the proposal and comes back changed only on OK. Input is limited to
// kNameLimit, 32 characters.
BOOL bxCDefinePictographDlg::AskName(CString& name) {
  bxCPrompterDlg prompter(kNamePromptString, kRenameCaptionString, kProgramIcon, TRUE, this);
  prompter.m_strValue = name;
  prompter.SetTextLimit(kNameLimit);
  if (prompter.DoModal() != IDOK) return FALSE;
  name = prompter.m_strValue;
  return TRUE;
}

void bxCDefinePictographDlg::OnRename() {
  if (m_pPictograph == nullptr) return;
  CString name = NameOf(m_pPictograph);
  if (!AskName(name)) return;
  if (WriteName(name) != qxOK) {
    ShowRefused(kNameString);
    HandleSelection();
    return;
  }
  // The entry is made again under the name the engine keeps.
  const CString kept = NameOf(m_pPictograph);
  // A combo box cannot change an entry's text, so the old entry is deleted first. Were the new one
  // added before this search, two entries would carry the same pointer and the wrong one could be
  // deleted.
  const int entry = FindEntry(m_pPictograph);
  CWnd* box = GetDlgItem(kPictographsId);
  if (entry >= 0) box->SendMessage(CB_DELETESTRING, static_cast<WPARAM>(entry));
  SelectEntry(AddEntry(kept, m_pPictograph));
  SetDlgItemText(kNameId, kept);
  HandleSelection();
}

// Stops at the first window that is tracking.
bool bxCDefinePictographDlg::CancelTracking() {
  for (BOOL full : {FALSE, TRUE}) {
    bxCPictographEditWindow* window = EditWindow(full);
    if (window != nullptr && window->IsTracking()) {
      window->CancelTracking();
      return true;
    }
  }
  return false;
}

void bxCDefinePictographDlg::OnOK() {
  // During a drag, OK or Cancel only ends the drag, and the dialog stays open until it is pressed
  // again.
  if (CancelTracking()) return;
  // The focus leaves any edit first, so that it has given up its value.
  GetDlgItem(IDOK)->SetFocus();
  EndDialog(IDOK);
}

void bxCDefinePictographDlg::OnCancel() {
  if (CancelTracking()) return;
  // Closes without undoing anything: names, levels and orientation already written stay in the
  // engine.
  EndDialog(IDCANCEL);
}
