// The main window's text commands: Bold to Demote, the slide, zoom, text
// style, font and size combos, and the Text bar following the selection.
#include <platform/user.h>
#include <qnden50/editing.h>
#include <qnden50/text.h>
#include <qnden50/undo.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "controls/mixed_lists.h"
#include "notify/notifier.h"
#include "objects/text_formats.h"
#include "objects/walk_helpers.h"
#include "qndapp.h"
#include "qnddoc.h"
#include "shell/main_wnd.h"
#include "shell/notes_view.h"
#include "shell/qnd_view.h"

namespace {

constexpr LONG kUndoTextFormat = 63;
// Promote and Demote travel in the style field, in the place of a style number.
constexpr LONG kPromote = 20;
constexpr LONG kDemote = 21;
constexpr LONG kBodyStyle = 5;
// Both limits are themselves allowed: 6 and 570 are taken, 5 and 571 are refused.
constexpr WORD kMinPointSize = 6;
constexpr WORD kMaxPointSize = 570;
// The two answers of the reapply dialog that go ahead; any other answer leaves the text and the
// style alone.
constexpr INT_PTR kReapply = 98;
constexpr INT_PTR kModify = 99;
constexpr UINT kFreeTextTool = 41001;

// A mixed or inapplicable state counts as off, so a toggle over partly bold text first turns it on
// everywhere.
bool On(WORD state, LONG value) { return state == qxStateValid && value != 0; }

// The field a text command shows and where its value lies in the packed
// record (read and written byte-wise: it need not be aligned).
struct CommandField {
  // The index into the states and the byte offset must belong to the same field, since Give marks
  // the one and writes through the other.
  qxTextFormatField field;
  std::size_t offset;

  // The number means something only when the matching state is valid, so callers look at the state
  // as well.
  LONG Value(const qxTextFormat& f) const {
    LONG value = 0;
    // The offsets come from offsetof on qxTextFormatFields, so the object is converted to that
    // type before its bytes are counted.
    std::memcpy(&value, reinterpret_cast<const BYTE*>(static_cast<const qxTextFormatFields*>(&f)) + offset,
                sizeof value);
    return value;
  }
  // Marks just this field valid. A request that starts out empty therefore carries the fields it
  // was given and no others.
  void Give(qxTextFormat& f, LONG value) const {
    f.states[field] = qxStateValid;
    std::memcpy(reinterpret_cast<BYTE*>(static_cast<qxTextFormatFields*>(&f)) + offset, &value, sizeof value);
  }
};

// Maps a command or combo id to its format field. The four alignment commands, 42055 to 42058,
// arrive through the default, so a new id without a case of its own would read and write the
// alignment.
CommandField FieldOf(UINT id) {
  using F = qxTextFormatFields;
  switch (id) {
    case 42050: return {qxTfRunBit0, offsetof(F, runBit0)};
    case 42051: return {qxTfRunBit1, offsetof(F, runBit1)};
    case 42052: return {qxTfRunBit2, offsetof(F, runBit2)};
    case 42053: return {qxTfRunBit7, offsetof(F, runBit7)};
    case 42054: return {qxTfRunBit6, offsetof(F, runBit6)};
    case 42059: return {qxTfBulletOn, offsetof(F, bulletOn)};
    case 42060:
    case 42061: return {qxTfStyle, offsetof(F, style)};
    case 1013: return {qxTfFont, offsetof(F, font)};
    case 1014: return {qxTfSize, offsetof(F, size)};
    default: return {qxTfAlignment, offsetof(F, alignment)};
  }
}

void Give(qxTextFormat& request, UINT id, LONG value) { FieldOf(id).Give(request, value); }

// The kind of text whose styles the style list offers, by placeholder kind.
int StyleKindOf(LONG placeholder) {
  switch (placeholder) {
    case 2: return 1;
    case 4: return 2;
    case -1: return 4;
    default: return 3;
  }
}

}  // namespace

bxCNotesView* bxCMainWnd::GetNotesView() {
  bxCQndPopupView* pane = GetFloatingWindow(QND_PANE_NOTES);
  return pane != nullptr ? dynamic_cast<bxCNotesView*>(pane->GetView()) : nullptr;
}

// Hands out a copy of the document's current format and an emptied request. It fails only without
// a document; without a view the request goes on with a null port.
BOOL bxCMainWnd::PrepareTextRequest(qxTextFormat& current, qxTextFormat& request) {
  bxCQndDoc* doc = ActiveQndDoc();
  if (doc == nullptr) return FALSE;
  current = doc->GetCurrentTextFormat();
  request = qxTextFormat{};
  bxCQndView* view = ActiveQndView();
  request.notifyPort = view != nullptr ? view->GetPort() : nullptr;
  return TRUE;
}

// Sends a request to one of three places. With `apply` and a target it is written to the target
// and the result read back; with `apply` and no target it is merged into the document's current
// format; without `apply` it replaces that format, so it must then be complete. The bar is shown
// from the outcome in each case.
void bxCMainWnd::ApplyTextRequest(qxTextFormat& request, BOOL apply) {
  bxCQndDoc* doc = ActiveQndDoc();
  if (doc == nullptr) return;
  bxCNotesView* notes = GetNotesView();
  // Notes being typed win over the selected object, so a command given during a notes edit formats
  // the notes.
  const BOOL onNotes = notes != nullptr && notes->IsEditPending() && notes->GetEditedItem() != nullptr;
  qxObject* target = nullptr;
  if (onNotes) {
    target = notes->GetEditedItem();
  } else if (qxObject* selection = GetFocusObject(nullptr); selection != nullptr && HasFormatOverride(selection)) {
    target = selection;
  }
  if (apply && target != nullptr) {
    // The undo record is made before the write, while the target still has its old format.
    if (doc->GetPresentation() != nullptr) qxRecordUndo(doc->GetPresentation(), target, kUndoTextFormat, nullptr);
    // Over several items the engine refuses the write for a member that
    // already has the value, yet gives it to the others: what the text
    // holds afterwards is read back whatever the answer.
    const LONG status = ApplyTextFormat(target, request);
    doc->LoadCurrentTextFormat(target);
    // IsTextChanged reports that the notes editor lost the focus during the edit, for instance to
    // a combo, not that the text differs.
    if (status == qxOK && onNotes && notes->IsTextChanged()) SetFocusQuiet();
  } else if (apply) {
    doc->MergeCurrentTextFormat(request);
  } else {
    doc->SetCurrentTextFormat(request);
  }
  m_wndFormatBar.ShowFontControls(doc->GetCurrentTextFormat());
}

// Builds a request from the command and the current format, then applies it. Most commands flip
// one field; alignment, Promote and Demote write a fixed number instead.
void bxCMainWnd::OnTextCommand(UINT id) {
  qxTextFormat current, request;
  if (!PrepareTextRequest(current, request)) return;
  const CommandField field = FieldOf(id);
  const LONG value = field.Value(current);
  const WORD state = current.states[field.field];
  switch (id) {
    case 42053:
    case 42054: {
      const BOOL on = !On(state, value);
      field.Give(request, on);
      // Shadow and emboss exclude each other.
      const CommandField other = FieldOf(id == 42053 ? 42054 : 42053);
      const BOOL otherOff = current.states[other.field] == qxStateValid && other.Value(current) == 0;
      // The other effect is cleared unless it is known to be off, so a mixed state is cleared too.
      // Turning on 42053 while 42054 is mixed sends run bit 7 as 1 and run bit 6 as 0.
      if (on && !otherOff) other.Give(request, 0);
      break;
    }
    case 42055:
    case 42056:
    case 42057:
    case 42058:
      // The alignment is the distance from the first command: 42055 gives 0 and 42057 gives 2.
      field.Give(request, static_cast<LONG>(id - 42055));
      break;
    case 42060:
    case 42061:
      // Promote and Demote need a selected object with text. Unlike the other commands they are
      // not kept for later text, so the bar is merely shown again.
      if (!HasFormatOverride(GetFocusObject(nullptr))) {
        if (bxCQndDoc* doc = ActiveQndDoc()) m_wndFormatBar.ShowFontControls(doc->GetCurrentTextFormat());
        return;
      }
      field.Give(request, id == 42060 ? kPromote : kDemote);
      break;
    default:
      field.Give(request, !On(state, value));
      break;
  }
  ApplyTextRequest(request, TRUE);
  if (id == 42053 || id == 42054) {
    // Sent after the format is applied, so whoever handles the notice finds the new format in
    // place.
    if (bxCQndApp* app = qndGetApp())
      app->m_notifier.Notify(this, bxNotifyTextLayout, reinterpret_cast<DWORD_PTR>(GetFocusObject(nullptr)),
                             bxNotifyAtOnce);
  }
}

void bxCMainWnd::OnUpdateTextCommand(CCmdUI* ui) {
  bxCQndDoc* doc = ActiveQndDoc();
  if (doc == nullptr) return;
  const qxTextFormat& current = doc->GetCurrentTextFormat();
  const CommandField field = FieldOf(ui->m_nID);
  const WORD state = current.states[field.field];
  // Promote and Demote have no checked look; they are only enabled or greyed. The commands below
  // them get a check state.
  if (ui->m_nID >= 42060) {
    ui->Enable(state != qxStateNotApplicable);
    return;
  }
  LONG value = field.Value(current);
  // Four commands share the alignment field, so the number becomes a yes or no for this one. With
  // alignment 2, command 42057 gets 1 and the other three get 0.
  if (field.field == qxTfAlignment) value = value == static_cast<LONG>(ui->m_nID - 42055) ? 1 : 0;
  SetCmdUIState(ui, state, value);
}

// The toolbar combos ---------------------------------------------------------

void bxCMainWnd::OnSlideChosen() {
  CComboBox& slides = m_wndSlideBar.GetSlideList();
  const int chosen = slides.GetCurSel();
  bxCQndView* view = ActiveQndView();
  bxCQndDoc* doc = ActiveQndDoc();
  if (chosen < 0 || view == nullptr || doc == nullptr || doc->GetPresentation() == nullptr) return;
  // The item data is cast straight back to an object, so each entry of the list must hold a slide
  // that still exists.
  qxSelect(view->GetPort(), doc->GetPresentation(), reinterpret_cast<qxObject*>(slides.GetItemData(chosen)), 0);
}

void bxCMainWnd::OnZoomChosen() {
  CComboBox& zoom = m_wndSlideBar.GetZoomList();
  const int chosen = zoom.GetCurSel();
  bxCQndView* view = ActiveQndView();
  if (chosen < 0 || view == nullptr) return;
  // The entries keep their zoom in per mille; "Fit" keeps 0.
  view->SetZoom(static_cast<WORD>(zoom.GetItemData(chosen)));
}

void bxCMainWnd::OnZoomTyped() {
  bxCQndView* view = ActiveQndView();
  if (view == nullptr) return;
  // The text is cut at the first percent sign and its leading number read: "75%" becomes 75 and
  // then 750. Text without a leading number reads as 0.
  CString text;
  m_wndSlideBar.GetZoomList().GetWindowText(text);
  const int percent = text.Find('%');
  if (percent >= 0) text = text.Left(percent);
  // Per cent to per mille in 16 bits; 0 fits the page as "Fit" does.
  view->SetZoom(static_cast<WORD>(std::strtol(text, nullptr, 10) * 10));
}

void bxCMainWnd::OnZoomLeft() { ShowViewZoom(m_wndSlideBar, ActiveQndView()); }

// Choosing another style applies it. Choosing the current style again, when the format departs
// from it, asks whether to reapply the style or to redefine it from the current format. Without
// selected text only the document's current format changes.
void bxCMainWnd::OnTextStyleChosen() {
  CComboBox& list = m_wndFormatBar.GetFormatCombo();
  const int chosen = list.GetCurSel();
  bxCQndDoc* doc = ActiveQndDoc();
  qxTextFormat current, request;
  if (chosen < 0 || doc == nullptr || !PrepareTextRequest(current, request)) return;
  const LONG number = static_cast<LONG>(list.GetItemData(chosen));
  qxObject* selection = GetFocusObject(nullptr);
  const BOOL hasText = HasFormatOverride(selection);
  BOOL applied = FALSE;
  // One mixed or inapplicable field is enough to skip the question, because the current format
  // then cannot be compared as a whole or serve as a definition.
  BOOL allGiven = TRUE;
  for (const WORD state : current.states) allGiven = allGiven && state == qxStateValid;
  if (current.states[qxTfStyle] == qxStateValid && current.style == number && allGiven) {
    qxTextStyleAttrs style{};
    style.all = 1;
    style.number = number;
    if (doc->GetPresentation() == nullptr || qxGetTextStyle(doc->GetPresentation(), &style) != qxOK) return;
    qxTextFormat differences;
    // Selected text carries its own overrides field. Without text the current format is compared
    // with the definition, and only the yes or no of that comparison is used.
    const BOOL overridden =
        hasText ? current.overrides != 0 : TextFormatChanges(style.format, current, differences);
    if (overridden) {
      bxCQndApp* app = qndGetApp();
      const INT_PTR answer = app != nullptr ? app->m_neighbours.pickers->RunReapplyDialog(this, hasText) : IDCANCEL;
      SetFocusQuiet();
      if (answer != kReapply && answer != kModify) return;
      if (answer == kModify) {
        // The definition takes the entries it holds that the current format
        // changes: the engine refuses a write that would change nothing.
        qxTextStyleAttrs modified{};
        modified.number = number;
        modified.formatState = qxStateValid;
        TextFormatChanges(style.format, current, modified.format);
        // Fields the style does not define are dropped from the differences, so redefining a style
        // never adds a field to it.
        for (int field = 0; field < qxTfFieldCount; ++field)
          if (style.format.states[field] != qxStateValid) modified.format.states[field] = 0;
        // The overrides field describes an item's departure from its style and is kept out of the
        // definition.
        modified.format.states[qxTfOverrides] = 0;
        qxSetTextStyle(doc->GetPresentation(), &modified);
      }
      if (hasText) {
        // Only the overrides field is sent, as 0; the format that results is then read back whole
        // into the request.
        qxTextFormat clear{};
        clear.states[qxTfOverrides] = qxStateValid;
        clear.overrides = 0;
        bxCQndView* view = ActiveQndView();
        clear.notifyPort = answer == kReapply && view != nullptr ? view->GetPort() : nullptr;
        qxSetTextFormat(selection, &clear);
        request = qxTextFormat{};
        request.all = 1;
        qxGetTextFormat(selection, &request);
        // The item already has its final format, so ApplyTextRequest below is called without
        // `apply` and just loads what was read.
        applied = TRUE;
      }
    }
  }
  if (hasText) {
    // Id 42060 serves here only to name the style field; the number written is the chosen style,
    // not Promote.
    if (!applied) Give(request, 42060, number);
    ApplyTextRequest(request, !applied);
    return;
  }
  // Reached after a redefinition too, so the current format is loaded from the changed style.
  doc->LoadTextStyle(number);
  m_wndFormatBar.ShowFontControls(doc->GetCurrentTextFormat());
}

void bxCMainWnd::OnFontChosen() {
  bxCSectionComboBox& fonts = m_wndFormatBar.GetFontCombo();
  short item = -1, section = -1;
  qxTextFormat current, request;
  // The first call only tests for a choice; the second one fetches the item and section that
  // GetItemValue needs.
  if (fonts.GetCurSel() == static_cast<DWORD>(-1) || !PrepareTextRequest(current, request)) return;
  fonts.GetCurSel(&item, &section);
  Give(request, 1013, static_cast<LONG>(fonts.GetItemValue(item, section)));
  ApplyTextRequest(request, TRUE);
}

void bxCMainWnd::OnFontDropDown() {
  bxCQndDoc* doc = ActiveQndDoc();
  if (doc == nullptr) {
    m_wndFormatBar.FillFonts(nullptr, nullptr);
    return;
  }
  m_wndFormatBar.FillFonts(doc->GetPresentation(), nullptr);
  m_wndFormatBar.ShowFontControls(doc->GetCurrentTextFormat());
}

// Shared by the picked and the typed size. Only the leading number counts, so "12 pt" gives 12,
// while text without a number gives 0 and is refused. A refusal beeps and puts the current size
// back in the bar.
void bxCMainWnd::ApplyPointSize(LPCSTR text) {
  qxTextFormat current, request;
  if (!PrepareTextRequest(current, request)) return;
  const long size = std::strtol(text, nullptr, 10);
  if (size < kMinPointSize || size > kMaxPointSize) {
    ::MessageBeep(0xFFFFFFFF);
    m_wndFormatBar.ShowFontControls(current);
    return;
  }
  Give(request, 1014, static_cast<LONG>(size));
  ApplyTextRequest(request, TRUE);
}

void bxCMainWnd::OnSizeChosen() {
  bxCNumberCombo& sizes = m_wndFormatBar.GetSizeCombo();
  const int chosen = sizes.GetCurSel();
  if (chosen < 0) return;
  CString text;
  // The list entry is read rather than the edit field, which need not show the new choice yet.
  sizes.GetLBText(chosen, text);
  ApplyPointSize(text);
}

void bxCMainWnd::OnSizeTyped() {
  CString text;
  m_wndFormatBar.GetSizeCombo().GetWindowText(text);
  ApplyPointSize(text);
}

// A size typed but not confirmed is dropped: the combo shows the current one.
void bxCMainWnd::OnSizeLeft() {
  if (bxCQndDoc* doc = ActiveQndDoc()) m_wndFormatBar.ShowSize(doc->GetCurrentTextFormat());
}

// Following the selection -----------------------------------------------------

void bxCMainWnd::FollowSelection(qxObject* data) {
  bxCQndDoc* doc = ActiveQndDoc();
  if (doc == nullptr) return;
  doc->GetPickedStyles().PickUp(data);
  // A pending notes edit ends here, but its editor stays open.
  if (bxCNotesView* notes = GetNotesView()) notes->CommitText(FALSE);
  qxTextFormat current = doc->GetCurrentTextFormat();
  if (!m_bFollowSelection) {
    m_wndFormatBar.FillStyles(doc->GetPresentation(), 4, FALSE);
    // When the bar does not follow the selection, every field is marked inapplicable, so nothing
    // of the last format remains valid.
    for (WORD& state : current.states) state = qxStateNotApplicable;
    doc->SetCurrentTextFormat(current);
  } else if (data != nullptr && HasFormatOverride(data)) {
    doc->LoadCurrentTextFormat(data);
    // If the query leaves this at 0, the style list falls back to kind 3.
    LONG placeholder = 0;
    qxGetPlaceholderKind(data, &placeholder);
    m_wndFormatBar.FillStyles(doc->GetPresentation(), StyleKindOf(placeholder), FALSE);
    if (placeholder == -1) {
      current = doc->GetCurrentTextFormat();
      // Text of kind -1 keeps its other fields, but no style is shown as its current one.
      current.states[qxTfStyle] = qxStateNotApplicable;
      doc->SetCurrentTextFormat(current);
    }
  } else {
    // Without text selected, new text is body text.
    m_wndFormatBar.FillStyles(doc->GetPresentation(), 3, TRUE);
    doc->LoadTextStyle(kBodyStyle);
  }
  m_wndFormatBar.ShowFontControls(doc->GetCurrentTextFormat());
  m_wndToolsBar.InvalidateButtons(kFreeTextTool);
}

// Refreshes the format and the bar for one object without refilling the style list or committing
// the notes. An object without text changes nothing.
void bxCMainWnd::ShowTextFormatOf(qxObject* object) {
  bxCQndDoc* doc = ActiveQndDoc();
  if (doc == nullptr || object == nullptr || !HasFormatOverride(object)) return;
  doc->LoadCurrentTextFormat(object);
  m_wndFormatBar.ShowFontControls(doc->GetCurrentTextFormat());
}
