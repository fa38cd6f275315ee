// The slide editor's clipboard commands: Copy, Cut, Clear, Paste, Duplicate
// and Select All with their update rules, on the selected items or, while a
// text item is edited in place, on its text. The engine copies: items and
// text go to and come from the clipboard through its save and load with a
// clipboard request; other data goes through the base view's inserts or
// becomes an OLE item.
#include <platform/afx/exception.h>
#include <platform/afx/message_box.h>
#include <platform/afx/ole_dialogs.h>
#include <platform/clipboard.h>
#include <qnden50/editing.h>
#include <qnden50/files.h>
#include <qnden50/properties.h>
#include <qnden50/text.h>
#include <qnden50/undo.h>
#include <qndul50/prompts.h>

#include "app/cntr_item.h"
#include "app/qndapp.h"
#include "app/qnddoc.h"
#include "editor/drop_data.h"
#include "editor/select_tool.h"
#include "editor/slide_edit_view.h"
#include "editor/tool_host.h"
#include "objects/measures.h"
#include "objects/object_creation.h"
#include "objects/walk_helpers.h"
#include "panes/popup_view.h"
#include "resources/quendar_ids.h"
#include "shell/main_wnd.h"

namespace {

// Chooses between text and items by whether the tool host has an object under edit, then fills in
// an engine save or load request for the clipboard. Where the clipboard holds no engine items,
// pasting falls back on the base view's inserts and on OLE, in an order set by a preference.
// Commands that change the page hold a redraw batch until they return and restore the tool before
// that. Duplicate bypasses the clipboard and copies inside the engine. Cut is built from Copy and
// Clear, so a change to either changes Cut.
constexpr LONG kSourceClipboard = 4;
constexpr LONG kTargetClipboard = 4;
// The capability query of copying, and the lock bit that keeps an item.
constexpr LONG kQueryCapabilities = 1;
constexpr DWORD kCanCopy = 8;
constexpr LONG kUndoClearHistory = 1;
constexpr LONG kUndoDeletion = 25;
// The preference that pastes native data before OLE objects.
constexpr int kPrefOleAsNative = 6;
// The text instance of a text item.
constexpr DWORD kTextRelation = 1031;
// The engine takes this range as the whole text.
constexpr LONG kWholeTextStart = 0x7FFF;
constexpr LONG kWholeTextEnd = 32766;

BOOL ClipboardHas(UINT format) { return ::IsClipboardFormatAvailable(format); }

// The Resources pane when the keyboard focus lies in it, else null.
CWnd* FocusedResourcesPane() {
  // Clear and its update handler both ask this, so the command goes to the pane for as long as the
  // focus is there. IsChild makes the controls inside the pane count too.
  bxCMainWnd* main = qndGetMainWnd();
  CWnd* resources = main != nullptr ? main->GetFloatingWindow(QND_PANE_RESOURCES) : nullptr;
  const HWND focus = ::GetFocus();
  if (resources == nullptr || resources->m_hWnd == 0 || focus == 0) return nullptr;
  return focus == resources->m_hWnd || ::IsChild(resources->m_hWnd, focus) ? resources : nullptr;
}

// An engine item made for a paste that did not come about, removed again.
void DeleteFromPage(qxObject* item) {
  // Does nothing for a null item or one without a parent, so error paths can call it however far
  // the creation got.
  qxObject* page = nullptr;
  if (item != nullptr && qxGetParent(item, &page) == qxOK) qxDeleteObject(page, item);
}

// The list of the items a load brought, or the one item.
void SelectPasted(qxObject* port, qxObject* page, qxObject* result) {
  // A load can succeed without delivering an object; the current selection then stays.
  if (result == nullptr) return;
  qxSelect(port, page, result, 0);
}

// The view's redraw batch for the scope of a command.
class RedrawBatch {
 public:
  // The batch starts here and ends in the destructor, which covers early returns and exceptions.
  // Copying is disabled because a second destructor would end the same batch twice.
  explicit RedrawBatch(bxCSlideEditView* view) : view_(view) { view_->BeginRedrawBatch(); }
  ~RedrawBatch() { view_->EndRedrawBatch(); }
  RedrawBatch(const RedrawBatch&) = delete;
  RedrawBatch& operator=(const RedrawBatch&) = delete;

 private:
  bxCSlideEditView* view_;
};

}  // namespace

BOOL bxCSlideEditView::IsItemFormatAvailable() { return ClipboardHas(bxGetEditorFormats().item); }

BOOL bxCSlideEditView::IsTextFormatAvailable() {
  const bxEditorFormats& f = bxGetEditorFormats();
  return ClipboardHas(f.text) || ClipboardHas(f.rtf) || ClipboardHas(CF_TEXT);
}

BOOL bxCSlideEditView::IsDataObjectAvailable() { return ClipboardHas(bxGetEditorFormats().dataObject); }

BOOL bxCSlideEditView::IsMediaFormatAvailable() {
  // The UINT braces give all elements one type, which the initializer list needs to be deduced.
  for (UINT format : {bxGetEditorFormats().fileName, UINT{CF_ENHMETAFILE}, UINT{CF_METAFILEPICT}, UINT{CF_DIB},
                      UINT{CF_BITMAP}, UINT{CF_RIFF}, UINT{CF_WAVE}})
    if (ClipboardHas(format)) return TRUE;
  return FALSE;
}

// The one test that splits text handling from item handling in these commands. It is true as long
// as the tool host has an edited object.
BOOL bxCSlideEditView::IsTextMode() const { return m_pToolHost->GetEditedObject() != nullptr; }

// Copy.

void bxCSlideEditView::OnEditCopy() {
  qxSaveRequest request{};
  request.targetKind = kTargetClipboard;
  request.operation = qx_operation::kItems;
  if (IsTextMode()) {
    // In text mode the edited object is both the object and its container, and no clipboard format
    // is set. Items instead need the page as container and the editor's item format.
    request.object = request.container = m_pToolHost->GetEditedObject();
    request.selector = qx_selector::kGrandparent;
  } else {
    qxObject* page = GetCurrentPage();
    if (page == nullptr || m_pItemSelection == nullptr || HasNoMembers(m_pItemSelection)) return;
    request.object = m_pItemSelection;
    request.container = page;
    request.selector = qx_selector::kParent;
    request.clipboardFormat = bxGetEditorFormats().item;
    // A lone OLE item puts its own picture first; the engine adds its records.
    if (CountMembers(m_pItemSelection) == 1) {
      bxCIterator walk;
      qxObject* item = nullptr;
      FindFirstMember(m_pItemSelection, &walk, &item);
      if (COleClientItem* container = bxFindContainerItem(GetQndDoc(), item)) {
        container->CopyToClipboard(FALSE);
        // Set only when an OLE item has already put its data on the clipboard; the engine then
        // adds to it instead of starting anew.
        request.clipboardAppend = 1;
      }
    }
  }
  qxSavePresentation(&request, nullptr);
}

void bxCSlideEditView::OnUpdateEditCopy(CCmdUI* ui) {
  ui->Enable(m_pItemSelection != nullptr &&
             (IsTextMode() || (!HasNoMembers(m_pItemSelection) &&
                               SupportsAll(m_pItemSelection, kQueryCapabilities, kCanCopy))));
}

void bxCSlideEditView::OnEditCut() {
  // Copy has to come first, since Clear takes the items off the page.
  OnEditCopy();
  OnEditClear();
}

void bxCSlideEditView::OnUpdateEditCut(CCmdUI* ui) {
  // Applies the Copy rule first and can then only narrow it: the later Enable call wins, so locked
  // items can be copied but not cut.
  OnUpdateEditCopy(ui);
  if (!IsTextMode() && (GetLockFlags(m_pItemSelection) & kLockEditing) != 0) ui->Enable(FALSE);
}

// Clear.

void bxCSlideEditView::OnEditClear() {
  // The targets are tried in a fixed order: the focused Resources pane, the points of a path being
  // edited, the text under edit, and last the selected items.
  if (CWnd* resources = FocusedResourcesPane()) {
    resources->SendMessage(WM_COMMAND, ID_RESOURCES_REMOVE, 0);
    return;
  }
  bxCQndDoc* doc = GetQndDoc();
  qxObject* presentation = doc != nullptr ? doc->GetPresentation() : nullptr;
  const BOOL selected = m_pItemSelection != nullptr && !HasNoMembers(m_pItemSelection);
  if (selected && m_pToolHost->GetSelectTool()->IsPathMode()) {
    try {
      qxPointsAttrs points{};
      points.all = 1;
      const BOOL hasPoints = qxGetObjectPoints(m_pItemSelection, &points) == qxOK && points.count > 0;
      // The caller owns the point array and frees it even though only the count was wanted. The
      // structure starts zeroed, so after a failed query this frees null, which is harmless.
      std::free(points.points);
      if (!hasPoints) return;
      const CString message = qndLoadString(IDS_PATH_DELETE);
      const CString caption = qndLoadString(57344);
      if (bxCConfirmDlg::bxShowConfirmation(this, "PathDelete", message, caption, MB_YESNO, IDYES) != IDYES) return;
      qxNotifyObjectChanged(m_pViewPort, m_pItemSelection);
      // A valid state with a count of zero and no array writes an empty point list, which removes
      // the points of the path.
      qxPointsAttrs empty{};
      empty.pointsState = qxStateValid;
      qxSetObjectPoints(m_pItemSelection, &empty);
      qxSelect(m_pViewPort, GetCurrentPage(), nullptr, 3);
      m_pToolHost->SelectTool(bxToolPath, FALSE);
      // Comes after the points are gone and has no target, so this deletion gets no undo step of
      // its own, unlike the deletion of items below.
      qxRecordUndo(presentation, nullptr, kUndoClearHistory, nullptr);
    } catch (const CException&) {
    }
    return;
  }
  if (IsTextMode()) {
    qxObject* text = nullptr;
    if (qxGetLinkedObject(m_pToolHost->GetEditedObject(), kTextRelation, &text) == qxOK && text != nullptr)
      qxDisposeObject(text);
    return;
  }
  qxObject* page = GetCurrentPage();
  if (page == nullptr || !selected) return;
  RedrawBatch batch(this);
  // Has to precede the deletion, because the undo record refers to items that must still be on the
  // page.
  qxRecordUndo(presentation, m_pItemSelection, kUndoDeletion, nullptr);
  qxDeleteObject(page, m_pItemSelection);
  RestoreTool();
}

void bxCSlideEditView::OnUpdateEditClear(CCmdUI* ui) {
  const BOOL inResources = FocusedResourcesPane() != nullptr;
  const BOOL items = m_pItemSelection != nullptr && !HasNoMembers(m_pItemSelection) &&
                     (GetLockFlags(m_pItemSelection) & kLockEditing) == 0;
  ui->Enable(IsTextMode() || inResources || items);
}

// Paste.

void bxCSlideEditView::OnEditPaste() {
  // Text under edit accepts text formats only. Otherwise the editor's own items win over
  // everything else, and foreign data is tried last. The first two cases share the load at the
  // end, while the third finishes inside its branch.
  const bxEditorFormats& f = bxGetEditorFormats();
  qxLoadRequest request{};
  request.sourceKind = kSourceClipboard;
  qxObject* page = GetCurrentPage();
  const BOOL textMode = IsTextMode();
  if (textMode) {
    if (!IsTextFormatAvailable()) return;
    // Takes the richest format on offer: the editor's own text, then RTF, then plain text. A
    // clipboard with both RTF and CF_TEXT is therefore pasted as RTF.
    const UINT format = ClipboardHas(f.text) ? f.text : ClipboardHas(f.rtf) ? f.rtf : UINT{CF_TEXT};
    // The source field carries the number of the clipboard format here, not an address.
    request.source = reinterpret_cast<void*>(static_cast<UINT_PTR>(format));
    request.operation = qx_operation::kText;
    request.selector = qx_selector::kGrandparent;
    request.target = m_pToolHost->GetEditedObject();
  } else if (IsItemFormatAvailable()) {
    if (page == nullptr) return;
    request.source = reinterpret_cast<void*>(static_cast<UINT_PTR>(f.item));
    request.operation = qx_operation::kItems;
    request.selector = qx_selector::kParent;
    request.target = page;
  } else {
    bxCQndApp* app = qndGetApp();
    const BOOL nativeFirst = app != nullptr && app->GetPreference(kPrefOleAsNative) != 0;
    auto native = [&] {
      // RTF gets its own attempt ahead of the general insert, which runs only if that attempt
      // brought nothing.
      BOOL done = ClipboardHas(f.rtf) && InsertClipboardData(TRUE, static_cast<WORD>(f.rtf)) == qndInsertDone;
      if (!done) done = InsertClipboardData(TRUE, 0) == qndInsertDone;
      if (done) RestoreTool();
      return done;
    };
    auto ole = [&] { return IsDataObjectAvailable() && PasteOleObject(FALSE, nullptr, nullptr) != nullptr; };
    // Short-circuiting makes the second route a fallback: it runs only when the first has failed,
    // so the data is not inserted twice.
    const BOOL done = nativeFirst ? (native() || ole()) : (ole() || native());
    if (!done) AfxMessageBox(IDS_PASTE_FAILED, MB_ICONERROR);
    return;
  }
  // Tells the engine to leave reporting to the caller, which shows its own message when the load
  // fails.
  request.callerReports = 1;
  RedrawBatch batch(this);
  if (qxLoadPresentation(&request) != qxOK) {
    AfxMessageBox(IDS_PASTE_FAILED, MB_ICONERROR);
    return;
  }
  if (!textMode && page != nullptr) {
    SelectPasted(m_pViewPort, page, request.result);
    RestoreTool();
    // A list only gathers the pasted items and is released after the selection has used it. A
    // single result is the item on the page itself and must not be disposed.
    if (request.result != nullptr && TypeCodeOf(request.result) == qxTypeObjectList) qxDisposeObject(request.result);
  }
}

void bxCSlideEditView::OnUpdateEditPaste(CCmdUI* ui) {
  ui->Enable(IsItemFormatAvailable() || IsTextFormatAvailable() || IsDataObjectAvailable() ||
             IsMediaFormatAvailable());
}

// Paste Special.

void bxCSlideEditView::OnEditPasteSpecial() {
  const bxEditorFormats& f = bxGetEditorFormats();
  COlePasteSpecialDialog dialog(PSF_SELECTPASTE, nullptr, this);
  dialog.AddFormat(f.item, TYMED_HGLOBAL, IDS_FORMAT_ITEM, FALSE, FALSE);
  dialog.AddFormat(f.fileName, TYMED_HGLOBAL, IDS_FORMAT_FILE, FALSE, FALSE);
  dialog.AddStandardFormats(TRUE);
  dialog.AddFormat(CF_RIFF, TYMED_HGLOBAL, IDS_FORMAT_RIFF, FALSE, FALSE);
  dialog.AddFormat(CF_WAVE, TYMED_HGLOBAL, IDS_FORMAT_WAVE, FALSE, FALSE);
  dialog.AddFormat(f.rtf, TYMED_HGLOBAL, IDS_FORMAT_RTF, FALSE, FALSE);
  dialog.AddFormat(CF_TEXT, TYMED_HGLOBAL, IDS_FORMAT_TEXT, FALSE, FALSE);
  if (dialog.DoModal() != IDOK) return;
  HCURSOR old = ::SetCursor(::LoadCursorA(0, IDC_WAIT));
  const CLIPFORMAT chosen = dialog.GetSelectedFormat();
  COleDataObject* data = dialog.GetDataObject();
  if (chosen == f.item) {
    PasteOleObject(dialog.GetSelectionType() == COlePasteSpecialDialog::pasteLink, data, nullptr);
    ::SetCursor(old);
    return;
  }
  qxObject* made = nullptr;
  try {
    auto native = [&] {
      // When the old metafile format is picked and an enhanced one is also on the clipboard, the
      // enhanced one is inserted. Other choices pass through unchanged.
      const WORD format = chosen == CF_METAFILEPICT && ClipboardHas(CF_ENHMETAFILE) ? WORD{CF_ENHMETAFILE}
                                                                                     : static_cast<WORD>(chosen);
      if (InsertClipboardData(TRUE, format) != qndInsertDone) return FALSE;
      RestoreTool();
      return TRUE;
    };
    auto ole = [&] {
      // The chosen format does not matter for this route; it needs the dialog's data object to
      // offer an embeddable object.
      if (data == nullptr || !data->IsDataAvailable(f.dataObject)) return FALSE;
      COleClientItem* container = nullptr;
      const BOOL created = CreateOleItem(&container, &made);
      // The container item is created empty, filled by the dialog and then finished. Only when all
      // three steps succeed does the page item stay, and made is cleared so that later clean-up
      // does not touch it.
      if (created && dialog.CreateItem(container) && FinishOleItem(container, made) == qxOK) {
        made = nullptr;
        return TRUE;
      }
      // A failed attempt takes back both halves, the document's container item and the page item.
      // Clearing made afterwards keeps the handler below from deleting it again.
      if (container != nullptr) GetQndDoc()->RemoveItem(container);
      DeleteFromPage(made);
      made = nullptr;
      return FALSE;
    };
    bxCQndApp* app = qndGetApp();
    const BOOL nativeFirst = app != nullptr && app->GetPreference(kPrefOleAsNative) != 0;
    const BOOL done = nativeFirst ? (native() || ole()) : (ole() || native());
    if (!done) AfxMessageBox(IDS_PASTE_FAILED, MB_ICONERROR);
  } catch (const CException&) {
    // made is set here only if an exception broke off the OLE route; otherwise it is null and the
    // call does nothing.
    DeleteFromPage(made);
    AfxMessageBox(IDS_CREATE_OBJECT_FAILED, MB_ICONERROR);
  }
  ::SetCursor(old);
}

void bxCSlideEditView::OnUpdateEditPasteSpecial(CCmdUI* ui) {
  ui->Enable(!IsTextMode() && (IsItemFormatAvailable() || IsTextFormatAvailable() || IsDataObjectAvailable() ||
                               IsMediaFormatAvailable()));
}

// Duplicate.

LONG bxCSlideEditView::DuplicateSelection(const POINT* offset) {
  if (offset == nullptr) return DuplicateSelection(nullptr, nullptr);
  // The measure packs two values: the pixel offset in the low word and the zoom in the high word.
  // An offset of 10 at a zoom value of 100 becomes 0x0064000A. A null offset leaves the copies on
  // top of their originals.
  const qxMeasure dx{qxUnitScreen, MAKELONG(offset->x, m_nZoom)};
  const qxMeasure dy{qxUnitScreen, MAKELONG(offset->y, m_nZoom)};
  return DuplicateSelection(&dx, &dy);
}

// Returns 1 when every member was copied and selected, and 0 otherwise. Null offsets skip the
// move.
LONG bxCSlideEditView::DuplicateSelection(const qxMeasure* dx, const qxMeasure* dy) {
  qxObject* page = GetCurrentPage();
  if (page == nullptr || m_pItemSelection == nullptr) return 0;
  qxObject* originals = nullptr;
  // Walks a list of its own rather than the live selection, which is replaced further down. Both
  // lists made here are released before returning.
  if (qxCopyObject(m_pItemSelection, &originals) != qxOK || originals == nullptr) return 0;
  qxObject* copies = nullptr;
  if (qxCreateObject(qxTypeObjectList, &copies, nullptr) != qxOK || copies == nullptr) {
    qxDisposeObject(originals);
    return 0;
  }
  RedrawBatch batch(this);
  // Each copy goes in beside its original; an engine error stops there, the
  // copies made so far becoming the selection all the same.
  LONG result = 1;
  bxCIterator walk;
  qxObject* member = nullptr;
  for (LONG status = FindFirstMember(originals, &walk, &member); status == qxOK && member != nullptr;
       status = qxGetNext(&walk, &member)) {
    qxObject* copy = nullptr;
    if (qxDuplicateObject(page, member, &copy, nullptr) != qxOK || copy == nullptr ||
        qxInsertObject(copies, copy, nullptr) != qxOK) {
      result = 0;
      break;
    }
  }
  if (HasNoMembers(copies)) qxSelect(m_pViewPort, page, nullptr, 3);
  else if (qxSelect(m_pViewPort, page, copies, 0) != qxOK) result = 0;
  // An incomplete set of copies is not moved; it stays where the engine put it.
  if (result == 1 && dx != nullptr && dy != nullptr) {
    // Each copy moves by the offset from where its original lay.
    bxCIterator moving;
    qxObject* copy = nullptr;
    for (LONG status = FindFirstMember(copies, &moving, &copy); status == qxOK && copy != nullptr;
         status = qxGetNext(&moving, &copy)) {
      qxGeometryAttrs geometry{};
      geometry.all = 1;
      // A copy whose geometry cannot be read stays in place, and the rest are still moved.
      if (qxGetObjectGeometry(copy, &geometry) != qxOK) continue;
      qxGeometryAttrs moved{};
      moved.announce = m_pViewPort;
      for (int axis = 0; axis < 2; ++axis) {
        const qxMeasure* by = axis == 0 ? dx : dy;
        moved.frameStates[axis] = moved.boundsStates[axis] = qxStateValid;
        // Frame and bounds move by the same measure, so their relation is kept. The engine does
        // the adding because the offset may be in another unit than the position.
        qxAddMeasure(&geometry.frame[axis], by, &moved.frame[axis]);
        qxAddMeasure(&geometry.bounds[axis], by, &moved.bounds[axis]);
      }
      qxSetObjectGeometry(copy, &moved);
    }
  }
  RestoreTool();
  qxDisposeObject(copies);
  qxDisposeObject(originals);
  return result;
}

void bxCSlideEditView::OnEditDuplicate() {
  // In 16.16 inches 0x4000 is 0x4000 / 0x10000, a quarter of an inch, so the copies land to the
  // right of and below their originals.
  const qxMeasure quarter{qxUnitInches, 0x4000};
  DuplicateSelection(&quarter, &quarter);
}

void bxCSlideEditView::OnUpdateEditDuplicate(CCmdUI* ui) {
  ui->Enable(!IsTextMode() && m_pItemSelection != nullptr && !HasNoMembers(m_pItemSelection));
}

// Select All.

void bxCSlideEditView::OnEditSelectAll() {
  if (IsTextMode()) {
    // Selects within the edited object only; the item selection on the page is not touched.
    qxTextSelection range{1, 0, kWholeTextStart, kWholeTextEnd};
    qxSetTextSelection(m_pToolHost->GetEditedObject(), &range);
    return;
  }
  qxObject* page = GetCurrentPage();
  if (page == nullptr) return;
  RedrawBatch batch(this);
  qxSelect(m_pViewPort, page, nullptr, 5);
  RestoreTool();
}

void bxCSlideEditView::OnUpdateEditSelectAll(CCmdUI* ui) {
  qxObject* page = GetCurrentPage();
  bxCIterator walk;
  qxObject* first = nullptr;
  // In text mode the command is always enabled. Otherwise the page must have at least one item
  // that the walk can find.
  ui->Enable(IsTextMode() || (page != nullptr && FindFirstMode1Object(page, &walk, &first) == qxOK && first != nullptr));
}
