/*
 * Shows and edits the notes text of the current page, keeping at most one engine editor open.
 * Refresh follows the links from page to notes to text and has BeginEdit open the editor, whose
 * notices come back through WindowProc to OnEditorNotice. Opening the editor is not yet an edit:
 * that begins when the editor gains the focus, in OnFocusGained, and lasts until CommitText. The
 * two must stay paired, because the first saves and switches off the global g_qndPreTranslate and
 * the second restores it.
 */
#include "shell/notes_view.h"

#include <platform/afx/runtime_class.h>
#include <platform/user.h>
#include <qnden50/editing.h>
#include <qnden50/text.h>
#include <qnden50/undo.h>

#include "notify/notifier.h"
#include "objects/walk_helpers.h"
#include "qndapp.h"
#include "qnddoc.h"
#include "shell/main_wnd.h"
#include "shell/qnd_tab_view.h"

namespace {

constexpr UINT kHelpHitTest = 0x0366;
constexpr LRESULT kHelpContext = 0x120001;

constexpr WORD kEditPending = 0x1;
// Set only while kEditPending is set, and cleared when the focus returns or the edit is committed.
constexpr WORD kFocusLeft = 0x2;

// The two links Refresh follows in turn: from the page to its notes page, and from there to the
// text item.
constexpr DWORD kRelationNotesPage = qxTypeNotes;
constexpr DWORD kRelationNotesText = 0x0108;

constexpr LONG kUndoClear = 1;
constexpr LONG kUndoNotesText = 61;
constexpr UINT kSelectTool = 41000;
constexpr UINT kFontDialog = 40500;

}  // namespace

IMPLEMENT_DYNCREATE(bxCNotesView, bxCQndView)

bxCNotesView::bxCNotesView() = default;

bxCNotesView::~bxCNotesView() = default;

BOOL bxCNotesView::IsEditPending() {
  CWnd* parent = GetParent();
  // The flag alone is not enough: an edit in a hidden pane does not count as pending for callers.
  return (m_wFlags & kEditPending) != 0 && parent != nullptr && parent->IsWindowVisible();
}

BOOL bxCNotesView::IsTextChanged() {
  CWnd* parent = GetParent();
  return (m_wFlags & kFocusLeft) != 0 && parent != nullptr && parent->IsWindowVisible();
}

// Undoes what OnFocusGained set up. With no edit pending it only closes the editor, and that only
// if `end` is set.
void bxCNotesView::CommitText(BOOL end) {
  if ((m_wFlags & kEditPending) != 0) {
    g_qndPreTranslate = m_bSavedPreTranslate;
    // The flags are cleared before the notice goes out, so a handler that calls CommitText again,
    // as FollowSelection does, finds nothing pending.
    m_wFlags &= static_cast<WORD>(~(kEditPending | kFocusLeft));
    bxCQndDoc* doc = GetQndDoc();
    if (doc != nullptr && doc->GetPresentation() != nullptr)
      qxRecordUndo(doc->GetPresentation(), nullptr, kUndoClear, nullptr);
    if (bxCNotifier* notifier = qndGetNotifier())
      notifier->Notify(this, bxNotifyItemSelection, reinterpret_cast<DWORD_PTR>(GetItemSelection()), bxNotifyAtOnce);
  }
  if (end) EndEdit();
}

void bxCNotesView::Release() {
  CommitText(TRUE);
  m_pPage = nullptr;
}

BOOL bxCNotesView::GetFloatPosKey(int* restoreSize, LPCSTR* key) {
  *restoreSize = 1;
  *key = "NotesPos";
  return TRUE;
}

BOOL bxCNotesView::IsFreeOfInPlaceItem(int viewMode, int layer) {
  return layer == 0 && bxCQndView::IsFreeOfInPlaceItem(viewMode, layer);
}

LRESULT bxCNotesView::OnPageChanged(qxSelectionNotice* notice) {
  // Only a change of the presentation's own selection, that is of the page, matters here;
  // selections inside a page are ignored.
  if (notice != nullptr && ClassOfType(TypeCodeOf(notice->container)) == qxTypePresentation) Refresh(0, FALSE);
  return 0;
}

void bxCNotesView::OnInitialUpdate() {
  bxCQndView::OnInitialUpdate();
  Refresh(0, FALSE);
}

// Finds the notes text of the current page and opens it unless it is open already. A page without
// notes leaves the pane with no editor until a click creates them.
void bxCNotesView::Refresh(LONG arg, BOOL force) {
  qxObject* page = GetCurrentPage();
  // The old editor is closed before the links are followed, so it does not linger when the new
  // page has no notes.
  if (page != m_pPage) {
    EndEdit();
    m_pPage = page;
  }
  if (page == nullptr) return;
  qxObject* notes = nullptr;
  if (qxGetLinkedObject(page, kRelationNotesPage, &notes) != qxOK || notes == nullptr) return;
  qxObject* text = nullptr;
  if (qxGetLinkedObject(notes, kRelationNotesText, &text) != qxOK || text == nullptr) return;
  // An editor already open on this text is kept, and with it the caret, unless `force` is set.
  if (text != m_pEditedItem || force) BeginEdit(text, arg);
}

void bxCNotesView::BeginEdit(qxObject* item, LONG arg) {
  EndEdit();
  RECT client{};
  GetClientRect(&client);
  qxTextEditRec edit{};
  // Only fields whose state is valid are meant for the engine, so each value set below has its
  // state marked here.
  edit.states[qxTeParentWindow] = edit.states[qxTeViewRect] = edit.states[qxTeZoom] = qxStateValid;
  edit.states[qxTeOption] = edit.states[qxTeCaret] = qxStateValid;
  edit.parentWindow = static_cast<DWORD>(GetSafeHwnd());
  edit.viewRect[0] = client.left;
  edit.viewRect[1] = client.top;
  edit.viewRect[2] = client.right;
  edit.viewRect[3] = client.bottom;
  edit.editorOption = 2;
  edit.zoom = 1000;
  edit.caretPlacement = arg;
  // Set before the editor opens, because notices that arrive during the call already use it; a
  // failed call clears it again.
  m_pEditedItem = item;
  // The engine's editor takes the keyboard as it opens; only a click in the
  // pane means to type there, a new page shown leaves the keys where they were.
  const HWND before = ::GetFocus();
  // While this is set, the editor gaining the focus does not count as the user starting an edit.
  m_bOpening = arg == 0;
  if (qxBeginTextEdit(item, &edit) != qxOK) m_pEditedItem = nullptr;
  m_bOpening = FALSE;
  // The focus goes back only if it really moved and the earlier window still exists.
  if (arg == 0 && before != 0 && ::IsWindow(before) && ::GetFocus() != before) ::SetFocus(before);
}

void bxCNotesView::EndEdit() {
  if (m_pEditedItem == nullptr) return;
  qxEndTextEditRec end{};
  end.notifyPort = GetPort();
  // The pointer is dropped after this call, so notices sent while the editor closes still find
  // their item.
  qxEndTextEdit(m_pEditedItem, &end);
  m_pEditedItem = nullptr;
}

HWND bxCNotesView::EditorWindow() {
  if (m_pEditedItem == nullptr) return 0;
  qxTextEditRec info{};
  info.states[qxTeEditorWindow] = qxStateValid;
  if (qxGetTextEditInfo(m_pEditedItem, &info) != qxOK) return 0;
  return static_cast<HWND>(info.editorWindow);
}

// Starts the pending edit: deselects items, saves the key handling, picks the selection tool in
// the slide view and loads the notes' format.
void bxCNotesView::OnFocusGained() {
  m_wFlags &= static_cast<WORD>(~kFocusLeft);
  // Focus returning within the same edit stops here. Going on would save g_qndPreTranslate a
  // second time, now FALSE, and CommitText could no longer restore the real value.
  if ((m_wFlags & kEditPending) != 0) return;
  bxCQndDoc* doc = GetQndDoc();
  qxObject* presentation = doc != nullptr ? doc->GetPresentation() : nullptr;
  LONG selected = 0;
  qxIterator walk{};
  walk.kind = qxWalkList;
  if (GetItemSelection() != nullptr && qxCountObjects(GetItemSelection(), &walk, &selected) == qxOK && selected > 0 &&
      m_pPage != nullptr)
    qxSelect(GetPort(), m_pPage, nullptr, 3);
  // Raised only after the items are deselected, since FollowSelection commits an edit that is
  // already pending.
  m_wFlags |= kEditPending;
  m_bSavedPreTranslate = g_qndPreTranslate;
  g_qndPreTranslate = FALSE;
  if (bxCMainWnd* frame = qndGetMainWnd()) {
    auto* tabs = dynamic_cast<bxCQndTabView*>(frame->GetActiveView());
    CView* child = tabs != nullptr ? tabs->GetCurrentView() : nullptr;
    if (child != nullptr && tabs->GetViewMode() == 0 && child->m_hWnd != 0) child->SendMessage(WM_COMMAND, kSelectTool);
  }
  if (presentation != nullptr) qxRecordUndo(presentation, nullptr, kUndoClear, nullptr);
  OnEditorNotice(txNoticeFormatChanged);
}

LRESULT bxCNotesView::OnEditorNotice(WPARAM event) {
  switch (event) {
    case txNoticeFormatChanged: {
      if (bxCQndDoc* doc = GetQndDoc()) doc->LoadCurrentTextFormat(m_pEditedItem);
      bxCNotifier* notifier = qndGetNotifier();
      // One queued notice is enough; further format changes do not pile up more.
      if (notifier != nullptr && notifier->FindQueued(bxNotifyTextChanged) < 0)
        notifier->Notify(this, bxNotifyTextChanged, 0, 0);
      break;
    }
    case txNoticeAboutToChange:
      if (bxCQndDoc* doc = GetQndDoc(); doc != nullptr && doc->GetPresentation() != nullptr)
        qxRecordUndo(doc->GetPresentation(), m_pEditedItem, kUndoNotesText, nullptr);
      break;
    case txNoticeLostFocus:
      // Posted rather than handled at once, so the flag is set after the focus change itself has
      // finished.
      PostMessage(QND_WM_NOTES_FOCUS_LEFT);
      break;
    case txNoticeGotFocus:
      if (!m_bOpening) OnFocusGained();
      break;
    case txNoticeFontDialog:
      if (CWnd* frame = AfxGetMainWnd()) frame->SendMessage(WM_COMMAND, kFontDialog);
      break;
    default:
      break;
  }
  return 1;
}

LRESULT bxCNotesView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case txNoticeMessage:
      return OnEditorNotice(wParam);
    case QND_WM_NOTES_FOCUS_LEFT:
      // A message that arrives after the commit is ignored.
      if ((m_wFlags & kEditPending) != 0) m_wFlags |= kFocusLeft;
      return 0;
    case WM_LBUTTONDOWN:
      if (m_pPage != nullptr || GetCurrentPage() != nullptr) {
        qxObject* notes = nullptr;
        qxAddNewObject(GetCurrentPage(), nullptr, qxTypeNotes, &notes);
        // The argument 1 marks a click, so the editor keeps the focus it takes.
        Refresh(1, FALSE);
      }
      return 0;
    case WM_SIZE:
      // A width of 0 is skipped, so a collapsed pane does not shrink the editor's view to nothing.
      if (LOWORD(lParam) > 0 && m_pEditedItem != nullptr) {
        qxTextEditRec view{};
        view.states[qxTeViewRect] = view.states[qxTeZoom] = qxStateValid;
        view.viewRect[2] = LOWORD(lParam);
        view.viewRect[3] = HIWORD(lParam);
        view.zoom = 1000;
        qxSetTextEditView(m_pEditedItem, &view);
      }
      break;
    case WM_SETCURSOR:
      if (LOWORD(lParam) == HTCLIENT) {
        ::SetCursor(::LoadCursorA(0, IDC_IBEAM));
        return TRUE;
      }
      ::SetCursor(::LoadCursorA(0, IDC_ARROW));
      return TRUE;
    case WM_SETFOCUS:
      // The pane passes the focus on to the editor window, where the typing takes place.
      if (HWND editor = EditorWindow()) {
        ::SetFocus(editor);
        return 0;
      }
      break;
    case WM_SHOWWINDOW:
      // Hiding the pane ends the edit but leaves the editor open for the next showing.
      if (wParam == 0) CommitText(FALSE);
      break;
    case kHelpHitTest:
      return kHelpContext;
    case QND_WM_PRESENTATION_CLOSING:
      Release();
      break;
    default:
      break;
  }
  return bxCQndView::WindowProc(message, wParam, lParam);
}
