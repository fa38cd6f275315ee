// The outline view's life: the engine it edits, the notices it follows and
// its idle step.
#include "outline/outline_view.h"

#include <platform/user.h>
#include <qnden50/objects.h>
#include <qnden50/views.h>

#include "app/qnddoc.h"
#include "app/qndapp.h"
#include "preferences/app_settings.h"
#include "shell/qnd_tab_view.h"
#include "shell/standin_views.h"

// Needed by RUNTIME_CLASS at the end, through which the view is created from its class.
IMPLEMENT_DYNCREATE(bxCOutlineView, bxCQndView)

namespace {

constexpr UINT kTitlePlaceholderString = 46000;
constexpr DWORD kPagesClass = 0x0300;
constexpr DWORD kItemsClass = 0x0100;
constexpr DWORD kPresentationClass = 0x0200;
constexpr int kOutlineTab = 1;
constexpr UINT kMarkerStrip = 201;
constexpr UINT kIconStrip = 280;

std::string LoadText(UINT id) {
  // The zeroed buffer makes a missing string come back empty; text beyond 255 characters is cut.
  char text[256] = {};
  ::LoadStringA(AfxGetResourceHandle(), id, text, sizeof text);
  return text;
}

}  // namespace

bxCOutlineView::bxCOutlineView()
    : m_model(std::make_unique<bxOutlineModel>(LoadText(kTitlePlaceholderString))) {
  // The editor is built on references to the model and the engine, so both must exist first. This
  // engine has no presentation and serves until Engine() finds a document.
  m_ownEngine = std::make_unique<bxPresentationOutlineEngine>(nullptr);
  m_editor = std::make_unique<bxOutlineEditor>(*m_model, *m_ownEngine);
  HDC screen = ::GetDC(0);
  m_lineDC = ::CreateCompatibleDC(screen);
  // Made from the screen's context, because a new memory context would give a monochrome bitmap.
  m_lineBitmap = ::CreateCompatibleBitmap(screen, 2048, 128);
  m_markers = ::LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kMarkerStrip));
  m_icons = ::LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kIconStrip));
  // Each strip stays selected in its own context for the view's life; the bitmap it displaced is
  // kept so it can be put back before deletion.
  if (m_markers != 0 && (m_markerDC = ::CreateCompatibleDC(screen)) != 0) m_oldMarker = ::SelectObject(m_markerDC, m_markers);
  if (m_icons != 0 && (m_iconDC = ::CreateCompatibleDC(screen)) != 0) m_oldIcon = ::SelectObject(m_iconDC, m_icons);
  ::ReleaseDC(0, screen);
  if (m_lineDC != 0 && m_lineBitmap != 0) {
    m_oldLineBitmap = static_cast<HBITMAP>(::SelectObject(m_lineDC, m_lineBitmap));
    m_bDrawingReady = ApplyAppearance(bxGetOutlineAppearance(-1), FALSE);
  }
}

bxCOutlineView::~bxCOutlineView() { FreeDrawingObjects(); }

// Bitmaps are deselected before they are deleted, as GDI does not delete an object that a context
// still holds. Handles are zeroed afterwards, so a second call finds nothing to free.
void bxCOutlineView::FreeDrawingObjects() {
  for (auto [dc, old] : {std::pair{m_markerDC, m_oldMarker}, std::pair{m_iconDC, m_oldIcon}}) {
    if (dc == 0) continue;
    if (old != 0) ::SelectObject(dc, old);
    ::DeleteDC(dc);
  }
  m_markerDC = m_iconDC = 0;
  if (m_lineDC != 0) {
    if (m_oldLineBitmap != 0) ::SelectObject(m_lineDC, m_oldLineBitmap);
    ::DeleteDC(m_lineDC);
  }
  for (HGDIOBJ object : {static_cast<HGDIOBJ>(m_lineBitmap), static_cast<HGDIOBJ>(m_markers),
                         static_cast<HGDIOBJ>(m_icons), static_cast<HGDIOBJ>(m_normalFont),
                         static_cast<HGDIOBJ>(m_boldFont), static_cast<HGDIOBJ>(m_background),
                         static_cast<HGDIOBJ>(m_rulePen), static_cast<HGDIOBJ>(m_marginPen)})
    if (object != 0) ::DeleteObject(object);
  m_lineDC = 0;
  m_lineBitmap = 0;
  m_markers = m_icons = 0;
  m_normalFont = m_boldFont = 0;
  m_background = 0;
  m_rulePen = m_marginPen = 0;
}

// Gives the engine for the document's current presentation, switching engines and rebuilding the
// outline when the presentation has changed. Any call may therefore replace the records, and a
// reference kept from an earlier call may be dead. A test engine bypasses all of this.
bxOutlineEngine& bxCOutlineView::Engine() {
  if (m_testEngine != nullptr) return *m_testEngine;
  // The document's presentation of the moment: a file opened replaces it.
  bxCQndDoc* doc = m_hWnd != 0 ? GetQndDoc() : nullptr;
  qxObject* presentation = doc != nullptr ? doc->GetPresentation() : nullptr;
  if (m_ownEngine->Presentation() != presentation) {
    // The assignment destroys the old engine while the editor still refers to it, so the editor
    // must be given the new one before anything else uses it.
    m_ownEngine = std::make_unique<bxPresentationOutlineEngine>(presentation);
    m_editor->SetEngine(*m_ownEngine);
    // The records of the presentation that went mean nothing now.
    m_model->RebuildOutline(*m_ownEngine);
    m_model->UpdateChildFlags();
    // The caret, selection, scroll position and undo state all refer to the old paragraphs, so
    // they go too. A caret paragraph of -1 means the outline is empty.
    m_caret = {m_model->ParaCount() > 0 ? 0 : -1, 0, 0};
    m_anchor = {};
    m_firstPara = 0;
    m_firstLine = 0;
    m_firstShownLine = 0;
    m_undoItem = nullptr;
    m_undoFlags.clear();
  }
  return *m_ownEngine;
}

// Passing null returns to the view's own engine. The member is set first because Engine() reads
// it.
void bxCOutlineView::UseEngine(bxOutlineEngine* engine) {
  m_testEngine = engine;
  m_editor->SetEngine(Engine());
}

void bxCOutlineView::OnInitialUpdate() {
  bxCQndView::OnInitialUpdate();
  m_editor->SetEngine(Engine());
  m_editor->SetViewPort(GetPort());
  if (bxCQndApp* app = qndGetApp()) {
    // The preference comes back as a number that holds a string pointer; a null or empty string
    // leaves the editor's master name alone.
    const auto master = reinterpret_cast<LPCSTR>(app->GetPreference(bxCQndAppSettings::kDefaultOLMaster));
    if (master != nullptr && *master != '\0') m_editor->SetMasterName(master);
  }
  m_model->RebuildOutline(Engine());
  m_model->UpdateChildFlags();
  m_firstPara = 0;
  m_firstLine = 0;
  m_firstShownLine = 0;
  m_totalLines = -1;
  m_anchor = {};
  m_caret = {m_model->ParaCount() > 0 ? 0 : -1, 0, 0};
  // A caret position is worked out only when there is a paragraph to put it in.
  if (m_caret.para >= 0) m_caret = NormalPos(0, 0);
  ::GetClientRect(m_hWnd, &m_textArea);
  Refresh();
}

// Call after any change to the model. Flags are recomputed first, then positions past the end are
// pulled in, before the scroll bar and caret use them: with 5 paragraphs left, a caret at 7 goes
// to paragraph 4, and a first shown paragraph past the end returns to 0.
void bxCOutlineView::Refresh() {
  m_model->UpdateChildFlags();
  if (m_caret.para >= static_cast<long>(m_model->ParaCount())) m_caret = NormalPos(static_cast<long>(m_model->ParaCount()) - 1, 0);
  if (m_firstPara >= static_cast<long>(m_model->ParaCount())) {
    m_firstPara = 0;
    m_firstLine = 0;
  }
  m_toolFirst = -1;
  UpdateScrollBar(TRUE);
  if (m_hWnd != 0) ::InvalidateRect(m_hWnd, nullptr, FALSE);
  PlaceCaret(false);
}

// A nonzero answer from the base class counts as failure and leaves the view marked as not shown.
BOOL bxCOutlineView::OnActivateInFrame() {
  const BOOL failed = bxCQndView::OnActivateInFrame();
  m_bShown = failed ? FALSE : TRUE;
  // The bar is the tabbed view's, shared with the other views.
  m_scrollShown = {};
  return failed;
}

void bxCOutlineView::OnActivated() {
  if (auto* tabs = dynamic_cast<bxCQndTabView*>(GetParent())) tabs->ShowRulers(3, FALSE);
  if (CScrollBar* bar = GetScrollBarCtrl(SB_HORZ)) bar->EnableWindow(FALSE);
  if (CScrollBar* bar = GetScrollBarCtrl(SB_VERT)) bar->EnableWindow(TRUE);
  m_editor->SetViewPort(GetPort());
  m_editor->RefreshPlaceholderStyles();
  m_editor->ExpandCollapseAll(0);
  m_bShown = TRUE;
  m_scrollShown = {};
  // Comes after the style and collapse steps above, so that flags, scroll bar and caret are worked
  // out from the paragraphs as those steps leave them.
  Refresh();
  bxCQndView::OnActivated();
}

// Brings the outline in line with changes made elsewhere. A change to the set of slides adds or
// removes only those that differ, while a change to a slide's items rebuilds that slide alone.
// Nothing is done while the editor is busy.
LRESULT bxCOutlineView::OnObjectChanged(qxChangeNotice* notice) {
  const LRESULT answer = bxCQndView::OnObjectChanged(notice);
  // Notices of the view's own edit lists name its port as their origin,
  // however late they come.
  if (notice == nullptr || notice->target == nullptr || m_editor->Busy() ||
      (notice->sourcePort != nullptr && notice->sourcePort == GetPort()))
    return answer;
  DWORD objectClass = 0;
  if (qxGetObjectClass(notice->target, &objectClass) != qxOK) return answer;
  if (objectClass == kPagesClass) {
    if (notice->added != 0) {
      m_model->SyncAddedSlides(Engine());
    } else if (notice->removed != 0) {
      m_model->SyncRemovedSlides(Engine());
    } else {
      // With neither count set, the notice does not say what changed, so the whole outline is read
      // again.
      m_model->RebuildOutline(Engine());
    }
    Refresh();
  } else if (objectClass == kItemsClass) {
    qxObject* page = notice->container;
    DWORD containerClass = 0;
    // The container is used only if it is a page; otherwise the changed object's parent is asked
    // for.
    if (page == nullptr || qxGetObjectClass(page, &containerClass) != qxOK || containerClass != kPagesClass)
      qxGetParent(notice->target, &page);
    // False for a slide that is not in the outline, where there is nothing to redraw.
    if (page != nullptr && m_model->RebuildSlide(Engine(), page)) Refresh();
  }
  return answer;
}

// Makes the caret follow the current slide when it is changed from outside the outline.
LRESULT bxCOutlineView::OnPageChanged(qxSelectionNotice* notice) {
  const LRESULT answer = bxCQndView::OnPageChanged(notice);
  if (notice == nullptr || m_editor->Busy() || m_bOwnPortSelection ||
      (notice->sourcePort != nullptr && notice->sourcePort == GetPort()))
    return answer;
  DWORD objectClass = 0;
  // The class sits in the high byte of the type: 0x0301 passes the mask test as pages, 0x0101 does
  // not.
  if (notice->container == nullptr || qxGetObjectClass(notice->container, &objectClass) != qxOK ||
      objectClass != kPresentationClass || (notice->type & 0xFF00) != kPagesClass)
    return answer;
  qxObject* current = GetCurrentPage();
  // A notice of the view's own selection may come after it: the caret is
  // on that slide already.
  if (const bxOutlinePara* at = m_model->Para(m_caret.para); at != nullptr && m_model->Resolve(at->item->slide->slide) == current)
    return answer;
  // The record's slide may still be a pending handle, so it is resolved before comparing. The
  // first title paragraph found is taken, and the selection is dropped with the move.
  for (long i = 0; const bxOutlinePara* para = m_model->Para(i); ++i)
    if (m_model->IsInTitleItem(para) && m_model->Resolve(para->item->slide->slide) == current) {
      m_caret = NormalPos(i, 0);
      m_anchor = {};
      ScrollCaretIntoView();
      PlaceCaret(true);
      break;
    }
  return answer;
}

void bxCOutlineView::OnIdleUpdate() { UpdateToolbarState(); }

void bxUseOutlineView() { bxSetFixedViewClass(kOutlineTab, RUNTIME_CLASS(bxCOutlineView)); }
