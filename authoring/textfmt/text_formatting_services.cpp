/*
 * Runs the text dialogs on behalf of the rest of the program and carries values between the caller
 * and each dialog. Most methods follow one pattern: fill the dialog from the caller's value, run
 * it modally, and store the result only on IDOK, so that a cancelled dialog leaves the caller's
 * value alone. Find, Replace and Spelling instead start from the active document view, which they
 * reach through an adapter that serves both page and outline views. They answer IDCANCEL when
 * there is no document or presentation to work on.
 */
#include "textfmt/text_formatting_services.h"

#include "actors/actor_dialogs.h"

#include <algorithm>
#include <string>

#include "app/doc_views.h"
#include "app/qndapp.h"
#include "app/qnddoc.h"
#include "objects/walk_helpers.h"
#include "outline/outline_view.h"
#include "shell/main_wnd.h"
#include "objects/text_formats.h"
#include "textfmt/bullet_dlg.h"
#include "textfmt/document_spelling.h"
#include "textfmt/find_text_dlg.h"
#include "textfmt/font_dlg.h"
#include "textfmt/paragraph_dlg.h"
#include "textfmt/spelling_dlg.h"
#include "textfmt/switch_master_dlg.h"
#include "textfmt/text_formats_dlg.h"
#include "textfmt/toolbars_dlg.h"

namespace {

// The tabbed view's active child as the walks see it, asked anew at each
// call since the walks themselves change the page it shows.
class bxCActiveViewSearch : public bxCTextSearchView {
 public:
  // A null outline means the active view is not an outline. The hit methods use the pointer
  // without a test, so they may be called only while IsOutline() is TRUE.
  explicit bxCActiveViewSearch(bxCOutlineView* outline) : m_pOutline(outline) {}
  qxObject* CurrentPage() override { return qndGetDocViews().ActiveChild().currentPage; }
  qxObject* ViewPort() override { return qndGetDocViews().ActiveChild().port; }
  BOOL IsOutline() override { return m_pOutline != nullptr; }
  BOOL ShowOutlineHit(qxObject* page, qxObject* item, LONG position, LONG length) override {
    // The outline's paragraphs are the item's: the hit's line and place in it.
    const CString text = ItemPlainText(item);
    // A position equal to the length is the end of the text and is allowed. Beyond it, the string
    // built below would read past the text.
    if (position < 0 || position > text.GetLength()) return FALSE;
    const std::string before(static_cast<LPCSTR>(text), static_cast<size_t>(position));
    const size_t lastBreak = before.rfind('\n');
    const auto paragraph = static_cast<LONG>(std::count(before.begin(), before.end(), '\n'));
    // The offset counts from the character after the last line break. In "ab\ncdef", position 5
    // has "ab\ncd" before it: one break, at 2, so paragraph 1 and offset 5 - 2 - 1 = 2. Without a
    // break the position is itself the offset.
    const auto offset = static_cast<LONG>(lastBreak == std::string::npos ? position : position - lastBreak - 1);
    return m_pOutline->ShowTextHit(page, item, paragraph, offset, length);
  }
  void ReplaceOutlineHit(const CString& text) override { m_pOutline->ReplaceTextHit(std::string(text)); }
  void ClearOutlineHit(qxObject* page) override { m_pOutline->ClearTextHit(page); }
  void SetSelectionTracking(BOOL on) override {
    // Without a main window there is no selection to follow, and the request is dropped.
    if (bxCMainWnd* main = qndGetMainWnd()) main->SetFollowSelection(on);
  }

 private:
  // Borrowed from the active view, not owned; the adapter lives no longer than the dialog call
  // that made it.
  bxCOutlineView* m_pOutline;
};

// Gives null both for a missing view and for a document of another class, so callers need a single
// test.
bxCQndDoc* DocumentOf(CView* view) { return view != nullptr ? dynamic_cast<bxCQndDoc*>(view->GetDocument()) : nullptr; }

bxCSettings* Store() {
  bxCQndApp* app = qndGetApp();
  return app != nullptr ? app->GetUserStore() : nullptr;
}

}  // namespace

bxCTextFormattingServices::bxCTextFormattingServices() {
  // The callback is set on the outline class, not on one view, and captures nothing, so it does
  // not depend on this object staying alive.
  bxCOutlineView::SetSpellingCheck([](bxCOutlineView& view, int mode) {
    if (bxCQndDoc* doc = view.GetQndDoc()) doc->CheckSpelling(mode);
  });
}

INT_PTR bxCTextFormattingServices::RunTextFormatDialog(int dialog, CWnd* parent, qxObject* presentation,
                                                      qxTextFormat* format, BOOL* layoutChanged) {
  // 0 is the font dialog, 1 the paragraph dialog and 2 the bullet dialog. Other numbers, and a
  // null format, go to the base class.
  if (dialog < 0 || dialog > 2 || format == nullptr)
    return qndTextFormattingServices::RunTextFormatDialog(dialog, parent, presentation, format, layoutChanged);
  // The dialogs work on a copy, so the caller's format is still the old one after a cancel and can
  // be compared with the new one after OK.
  qxTextFormat edited = *format;
  INT_PTR result = IDCANCEL;
  if (dialog == 0) {
    bxCFontDlg font(presentation, parent);
    font.Format() = edited;
    result = font.DoModal();
    edited = font.Format();
  } else if (dialog == 1) {
    bxCParagraphDlg paragraph(parent);
    paragraph.Format() = edited;
    result = paragraph.DoModal();
    edited = paragraph.Format();
  } else {
    bxCBulletDlg bullet(presentation, parent);
    bullet.Format() = edited;
    result = bullet.DoModal();
    edited = bullet.Format();
  }
  if (result != IDOK) return result;
  qxTextFormat changes{};
  // The comparison has to come before *format is overwritten, or it would find no difference. Only
  // its answer is kept; the collected changes are dropped.
  if (layoutChanged != nullptr) *layoutChanged = TextFormatChanges(*format, edited, changes);
  *format = edited;
  return IDOK;
}

INT_PTR bxCTextFormattingServices::RunTextFormatsDialog(CWnd* parent, qxObject* presentation, LONG style,
                                                       LONG* applyStatus) {
  bxCTextFormatsDlg formats(presentation, style, parent);
  const INT_PTR result = formats.DoModal();
  // DoModal has destroyed the window by now, but the chosen styles and the working format are
  // members of the dialog object, so they can still be written. After a cancel *applyStatus is
  // left as it was.
  if (result == IDOK && applyStatus != nullptr) *applyStatus = formats.ApplyStyles();
  return result;
}

INT_PTR bxCTextFormattingServices::RunRemoveOverridesDialog(CWnd* parent, LONG* overrides) {
  return bxRunRemoveOverridesDialog(parent, overrides);
}

INT_PTR bxCTextFormattingServices::RunFindDialog(BOOL replace, CWnd* parent) {
  const qndCommandView active = qndGetDocViews().ActiveChild();
  bxCQndDoc* doc = DocumentOf(active.view);
  if (doc == nullptr || doc->GetPresentation() == nullptr) return IDCANCEL;
  auto* outline = dynamic_cast<bxCOutlineView*>(active.view);
  bxCActiveViewSearch view(outline);
  // The starting scope follows the view: all slides in an outline, the current slide when no items
  // are selected, and otherwise the selection.
  const LONG scope = outline != nullptr             ? kScopeAllSlides
                     : HasNoMembers(active.itemSelection) ? kScopeCurrentSlide
                                                          : kScopeSelection;
  // Both dialogs refer to the same adapter and start with the same scope. This one is built even
  // for a plain Find, since the user may switch from there to Replace.
  bxCReplaceTextDlg replacing(view, doc->GetPresentation(), active.walkKind, Store(), parent);
  replacing.Search().m_nScope = scope;
  if (!replace) {
    bxCFindTextDlg finding(view, doc->GetPresentation(), active.walkKind, Store(), parent);
    finding.Search().m_nScope = scope;
    const INT_PTR result = finding.DoModal();
    // Only a switch to Replace goes on from here; otherwise the Find dialog's own result is the
    // answer. The options and text copied below let the user carry on with the same search.
    if (!finding.SwitchesToReplace()) return result;
    const bxCTextSearch& found = finding.Search();
    replacing.Search().m_bMatchCase = found.m_bMatchCase;
    replacing.Search().m_bWholeWords = found.m_bWholeWords;
    replacing.Search().m_nScope = found.m_nScope;
    replacing.Search().SetLastFindText(found.LastFindText());
  }
  return replacing.DoModal();
}

INT_PTR bxCTextFormattingServices::RunSpellingDialog(LONG scope, CWnd* parent) {
  const qndCommandView active = qndGetDocViews().ActiveChild();
  bxCQndDoc* doc = DocumentOf(active.view);
  // A document without a speller cannot be checked, and the caller sees the same answer as for a
  // cancelled dialog.
  if (doc == nullptr || doc->GetPresentation() == nullptr || doc->GetSpeller() == nullptr) return IDCANCEL;
  bxCActiveViewSearch view(dynamic_cast<bxCOutlineView*>(active.view));
  // The dialog is given the adapter and this host as well as the scope; both are locals declared
  // before it, so they outlive it.
  bxCDocumentSpelling host(*doc);
  bxCSpellingDlg dialog(view, host, active.walkKind, scope, parent);
  return dialog.DoModal();
}

INT_PTR bxCTextFormattingServices::RunSwitchMasterDialog(CWnd* parent, qxObject* presentation, qxObject** master) {
  bxCSwitchMasterDlg dialog(presentation, parent);
  // master must point to a valid variable, as it is read before the dialog runs. Its value is the
  // starting choice, and only OK replaces it, with the dialog's LinkTarget().
  dialog.m_pMaster = *master;
  const INT_PTR result = dialog.DoModal();
  if (result == IDOK) *master = dialog.LinkTarget();
  return result;
}

INT_PTR bxCTextFormattingServices::RunToolbarsDialog(CWnd* parent, DWORD* toolbars) {
  bxCToolbarsDlg dialog(parent);
  // The preference goes in and comes back as one DWORD, so toolbars must not be null; any answer
  // but OK leaves it unchanged.
  dialog.m_dwToolbars = *toolbars;
  const INT_PTR result = dialog.DoModal();
  if (result == IDOK) *toolbars = dialog.m_dwToolbars;
  return result;
}
