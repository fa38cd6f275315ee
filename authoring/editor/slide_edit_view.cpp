// The slide editor view: construction and the window's life, the initial
// update and the page-setup notification, activation and focus, the
// engine's notices, and the framework's printing and drop answers.
#include "editor/slide_edit_view.h"

#include <platform/afx/controls.h>
#include <platform/afx/msg_map.h>
#include <qnden50/text.h>
#include <qndul50/toolbar.h>

#include "app/print_job.h"
#include "app/qndapp.h"
#include "app/qnddoc.h"
#include "editor/text3d_tool.h"
#include "editor/editor_ids.h"
#include "editor/drop_data.h"
#include "editor/tool_host.h"
#include "notify/notifier.h"
#include "objects/walk_helpers.h"
#include "resources/quendar_ids.h"
#include "shell/main_wnd.h"
#include "shell/qnd_tab_view.h"

namespace {

// The ShowRulers preference.
constexpr int kPrefShowRulers = 5;
// Control bars by their mask bit: Tools and Standard.
constexpr int kToolsBar = 2;
constexpr int kStandardBar = 64;

// Sends a notice through the application's notifier, and does nothing when there is no application
// object.
void Notify(CWnd* sender, LONG code, DWORD_PTR data, UINT flags) {
  if (bxCQndApp* app = qndGetApp()) app->m_notifier.Notify(sender, code, data, flags);
}

// Invalidates a range of buttons on one bar. A missing main window, or a bar that is absent or of
// another class, is passed over, so callers need not check.
void RepaintBarButtons(int bit, UINT first, UINT last) {
  bxCMainWnd* main = qndGetMainWnd();
  if (auto* bar = main != nullptr ? dynamic_cast<bxCToolBar*>(main->GetControlBar(bit)) : nullptr)
    bar->InvalidateButtons(first, last);
}

}  // namespace

// Creation by class uses the constructor without arguments, which makes a view that edits slides;
// other page kinds need the constructor that takes one.
IMPLEMENT_DYNCREATE(bxCSlideEditView, bxCQndView)

BEGIN_MESSAGE_MAP(bxCSlideEditView, bxCQndView)
  ON_MESSAGE(BX_WM_3DTEXT_RETURNED, On3DTextReturned)
  ON_WM_CONTEXTMENU()
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_SIZE()
  ON_WM_HSCROLL()
  ON_WM_VSCROLL()
  ON_WM_LBUTTONDOWN()
  ON_WM_RBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_RBUTTONDBLCLK()
  ON_WM_LBUTTONUP()
  ON_WM_RBUTTONUP()
  ON_WM_MOUSEMOVE()
  ON_WM_KEYDOWN()
  ON_WM_SETCURSOR()
  ON_WM_TIMER()
  ON_WM_SETFOCUS()
  ON_MESSAGE(txNoticeMessage, OnTextEditorMessage)
  ON_MESSAGE(BX_WM_TEXT_TOOL_DONE, OnTextToolDone)
  ON_MESSAGE(WM_HELPHITTEST, OnHelpHitTest)
  ON_COMMAND_RANGE(BX_ID_TOOL_FIRST, BX_ID_TOOL_FIRST + 15, OnToolCommand)
  ON_UPDATE_COMMAND_UI_RANGE(BX_ID_TOOL_FIRST, BX_ID_TOOL_FIRST + 15, OnUpdateToolCommand)
  ON_COMMAND_RANGE(ID_PLACEHOLDER_FIRST, ID_PLACEHOLDER_LAST, OnPlaceholder)
  ON_UPDATE_COMMAND_UI_RANGE(ID_PLACEHOLDER_FIRST, ID_PLACEHOLDER_LAST, OnUpdatePlaceholder)
  ON_COMMAND(ID_UNLINK_MASTER, OnUnlinkMaster)
  ON_UPDATE_COMMAND_UI(ID_UNLINK_MASTER, OnUpdateUnlinkMaster)
  ON_COMMAND(ID_SLIDE_PLAY_NEXT, OnSlidePlayNext)
  ON_UPDATE_COMMAND_UI(ID_SLIDE_PLAY_NEXT, OnUpdateSlidePlayNext)
  ON_COMMAND(ID_SOUND_ACROSS_SLIDES, OnSoundAcrossSlides)
  ON_COMMAND(ID_PLAY_THIS_SLIDE, OnPlayThisSlide)
  ON_COMMAND(ID_SLIDE_DUPLICATE, OnSlideDuplicate)
  ON_COMMAND(ID_SLIDE_DELETE, OnSlideDelete)
  ON_UPDATE_COMMAND_UI(ID_SLIDE_DELETE, OnUpdateSlideDelete)
  ON_COMMAND(ID_CHART_PROPERTIES, OnChartProperties)
  ON_COMMAND(ID_CHART_GALLERY, OnChartGallery)
  ON_COMMAND(ID_CHART_NEW, OnChartNew)
  ON_COMMAND(ID_CHART_DATASHEET, OnChartDatasheet)
  ON_COMMAND(ID_CREATE_PICTOGRAPH, OnCreatePictograph)
  ON_UPDATE_COMMAND_UI(ID_CREATE_PICTOGRAPH, OnUpdateCreatePictograph)
  ON_COMMAND(ID_EDIT_PICTOGRAPH, OnEditPictograph)
  ON_UPDATE_COMMAND_UI(ID_EDIT_PICTOGRAPH, OnUpdateEditPictograph)
  ON_UPDATE_COMMAND_UI(ID_CHART_PROPERTIES, OnUpdateChartEdit)
  ON_UPDATE_COMMAND_UI(ID_CHART_GALLERY, OnUpdateChartEdit)
  ON_UPDATE_COMMAND_UI(ID_CHART_NEW, OnUpdateChartNew)
  ON_COMMAND(ID_OBJECT_PROPERTIES, OnObjectProperties)
  ON_COMMAND(ID_OBJECT_TRANSITION, OnObjectTransition)
  ON_COMMAND(ID_OBJECT_INTERACTION, OnObjectInteraction)
  ON_UPDATE_COMMAND_UI(ID_OBJECT_PROPERTIES, OnUpdateObjectProperties)
  ON_UPDATE_COMMAND_UI(ID_OBJECT_TRANSITION, OnUpdateObjectTransition)
  ON_UPDATE_COMMAND_UI(ID_OBJECT_INTERACTION, OnUpdateObjectInteraction)
  ON_COMMAND_RANGE(ID_TEXT_FONT, ID_TEXT_BULLET, OnTextFormatDialog)
  ON_COMMAND_RANGE(ID_TEXT_ANCHOR_FIRST, ID_TEXT_ANCHOR_LAST, OnTextAnchor)
  ON_UPDATE_COMMAND_UI_RANGE(ID_TEXT_ANCHOR_FIRST, ID_TEXT_ANCHOR_LAST, OnUpdateTextAnchor)
  ON_COMMAND(ID_TEXT_FORMATS, OnTextFormats)
  ON_COMMAND(ID_REMOVE_FORMAT_OVERRIDES, OnRemoveFormatOverrides)
  ON_UPDATE_COMMAND_UI(ID_REMOVE_FORMAT_OVERRIDES, OnUpdateRemoveFormatOverrides)
  ON_COMMAND(ID_COMPONENT_GALLERY, OnComponentGallery)
  ON_COMMAND(ID_ADD_INTERNET_COMPONENT, OnAddInternetComponent)
  ON_UPDATE_COMMAND_UI(ID_ADD_INTERNET_COMPONENT, OnUpdateAddInternetComponent)
  ON_COMMAND(ID_CREATE_IMAGE_MAP, OnCreateImageMap)
  ON_UPDATE_COMMAND_UI(ID_CREATE_IMAGE_MAP, OnUpdateCreateImageMap)
  ON_COMMAND(ID_APPLY_STYLES, OnApplyStyles)
  ON_UPDATE_COMMAND_UI(ID_APPLY_STYLES, OnUpdateApplyStyles)
  ON_COMMAND_RANGE(ID_PICKUP_CUSTOM, ID_PICKUP_GENERAL, OnPickUpStyles)
  ON_UPDATE_COMMAND_UI_RANGE(ID_PICKUP_CUSTOM, ID_PICKUP_GENERAL, OnUpdatePickUpStyles)
  ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
  ON_COMMAND(ID_EDIT_CUT, OnEditCut)
  ON_COMMAND(ID_EDIT_CLEAR, OnEditClear)
  ON_COMMAND(ID_EDIT_PASTE, OnEditPaste)
  ON_COMMAND(ID_EDIT_PASTE_SPECIAL, OnEditPasteSpecial)
  ON_COMMAND(ID_EDIT_DUPLICATE, OnEditDuplicate)
  ON_COMMAND(ID_EDIT_SELECT_ALL, OnEditSelectAll)
  ON_COMMAND(ID_OLE_INSERT_NEW, OnInsertObject)
  ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateEditCopy)
  ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, OnUpdateEditCut)
  ON_UPDATE_COMMAND_UI(ID_EDIT_CLEAR, OnUpdateEditClear)
  ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, OnUpdateEditPaste)
  ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE_SPECIAL, OnUpdateEditPasteSpecial)
  ON_UPDATE_COMMAND_UI(ID_EDIT_DUPLICATE, OnUpdateEditDuplicate)
  ON_UPDATE_COMMAND_UI(ID_EDIT_SELECT_ALL, OnUpdateEditSelectAll)
  ON_COMMAND_RANGE(BX_ID_ALIGN_LEFT, BX_ID_ALIGN_BOTH_AXES, OnAlign)
  ON_UPDATE_COMMAND_UI_RANGE(BX_ID_ALIGN_LEFT, BX_ID_ALIGN_BOTH_AXES, OnUpdateAlign)
  ON_COMMAND_RANGE(BX_ID_CENTER_ALL, BX_ID_CENTER_HORIZONTALLY, OnCenterOnSlide)
  ON_UPDATE_COMMAND_UI_RANGE(BX_ID_CENTER_ALL, BX_ID_CENTER_HORIZONTALLY, OnUpdateCenterOnSlide)
  ON_COMMAND_RANGE(BX_ID_BRING_TO_FRONT, BX_ID_DOWN_ONE_LAYER, OnStackingOrder)
  ON_UPDATE_COMMAND_UI_RANGE(BX_ID_BRING_TO_FRONT, BX_ID_DOWN_ONE_LAYER, OnUpdateStackingOrder)
  ON_COMMAND(BX_ID_GROUP, OnGroup)
  ON_UPDATE_COMMAND_UI(BX_ID_GROUP, OnUpdateGroup)
  ON_COMMAND(BX_ID_UNGROUP, OnUngroup)
  ON_UPDATE_COMMAND_UI(BX_ID_UNGROUP, OnUpdateUngroup)
  ON_COMMAND_RANGE(BX_ID_ROTATE_CLOCKWISE, BX_ID_ROTATE_COUNTER_CLOCKWISE, OnRotate)
  ON_UPDATE_COMMAND_UI_RANGE(BX_ID_ROTATE_CLOCKWISE, BX_ID_ROTATE_COUNTER_CLOCKWISE, OnUpdateRotate)
  ON_COMMAND_RANGE(BX_ID_FLIP_HORIZONTAL, BX_ID_FLIP_VERTICAL, OnFlip)
  ON_UPDATE_COMMAND_UI_RANGE(BX_ID_FLIP_HORIZONTAL, BX_ID_FLIP_VERTICAL, OnUpdateFlip)
  ON_COMMAND_RANGE(BX_ID_HIDE_SELECTED, BX_ID_SHOW_ALL, OnHideInEditor)
  ON_UPDATE_COMMAND_UI_RANGE(BX_ID_HIDE_SELECTED, BX_ID_SHOW_ALL, OnUpdateHideInEditor)
  ON_COMMAND(BX_ID_MATTE, OnMatte)
  ON_UPDATE_COMMAND_UI(BX_ID_MATTE, OnUpdateMatte)
  ON_COMMAND(BX_ID_CONVERT_TO_IMAGE, OnConvertToImage)
  ON_UPDATE_COMMAND_UI(BX_ID_CONVERT_TO_IMAGE, OnUpdateConvertToImage)
  ON_COMMAND(BX_ID_SHAPE_OPTIONS, OnShapeOptions)
  ON_COMMAND_RANGE(BX_ID_DUPLICATE_NODE, BX_ID_REMOVE_NODE, OnNodeCommand)
  ON_UPDATE_COMMAND_UI_RANGE(BX_ID_DUPLICATE_NODE, BX_ID_REMOVE_NODE, OnUpdateNodeCommand)
  ON_COMMAND_RANGE(BX_ID_COMPONENT_FIRST, BX_ID_COMPONENT_LAST, OnComponentTool)
  ON_COMMAND(BX_ID_ESCAPE, OnEscape)
  ON_COMMAND(BX_ID_IMAGE_PROCESSING, OnImageProcessing)
  ON_UPDATE_COMMAND_UI(BX_ID_IMAGE_PROCESSING, OnUpdateImageProcessing)
END_MESSAGE_MAP()

bxCSlideEditView::bxCSlideEditView() : bxCSlideEditView(BX_EDIT_SLIDES) {}

// The view owns the tool host for its whole life, so the other methods use m_pToolHost without a
// null test. The host gets its pointer back to the view here, before a window exists; what needs
// the window waits for OnCreate and OnInitialUpdate.
bxCSlideEditView::bxCSlideEditView(int pageKind) : m_nPageKind(pageKind), m_pToolHost(new bxCToolHost) {
  m_pToolHost->Attach(this);
}

bxCSlideEditView::~bxCSlideEditView() = default;

// Deleting needs the complete class, which this file has from tool_host.h. With the deleter
// defined here, code that only holds the pointer can do with a forward declaration.
void bxToolHostDeleter::operator()(bxCToolHost* host) const { delete host; }

// Returning -1 makes the window's creation fail, so a view that cannot become a drop target does
// not open. The notifier comes last, when nothing else can fail, and is asked for the page-setup
// notice that OnUpdate answers by fitting the page again.
int bxCSlideEditView::OnCreate(LPCREATESTRUCT cs) {
  if (bxCQndView::OnCreate(cs) == -1) return -1;
  if (!m_dropTarget.Register(this)) return -1;
  if (bxCQndApp* app = qndGetApp()) app->m_notifier.Register(this, bxNotifyPageSetup);
  return 0;
}

// Scrolling, the drag image and the hub registration are ended while the window still exists; the
// base class's part comes after them for that reason.
void bxCSlideEditView::OnDestroy() {
  SetAutoScroll(0);
  if (bxCEditTool* tool = m_pToolHost->GetCurrentTool()) tool->HideDragImage();
  m_pToolHost->UnregisterHub();
  bxCQndView::OnDestroy();
}

void bxCSlideEditView::OnInitialUpdate() {
  bxGetEditorFormats();
  // Paired with UnregisterHub in OnDestroy.
  m_pToolHost->RegisterHub();
  // Set before RestoreTool, which selects whatever this field names; 0 is the Select tool.
  m_nCurrentTool = 0;
  RestoreTool();
  Invalidate(FALSE);
  bxCQndView::OnInitialUpdate();
  // Runs the page-setup path directly, so that the first fit uses the same code as later changes
  // of the page size.
  OnUpdate(nullptr, bxNotifyPageSetup, nullptr);
  // A view whose tab is already in front is activated here, after the fit, because OnActivated
  // works with the scroll positions the fit has set.
  if (IsActiveTab()) OnActivated();
}

// A page-setup hint measures the page anew, then centres and fits it. Every hint, this one
// included, goes on to the base class.
void bxCSlideEditView::OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) {
  if (hint == bxNotifyPageSetup) {
    GetPageExtent(&m_nPageWidth, &m_nPageHeight, GetFitZoom(), FALSE);
    CenterPage();
    FitToWindow();
    // Set after FitToWindow, so that the page counts as freshly fitted whatever the fit did to the
    // flag; OnSize then fits again at each new size.
    m_bFitUntouched = TRUE;
  }
  bxCQndView::OnUpdate(sender, hint, hintObject);
}

// A page fitted when it was shown is fitted again while the window takes
// its size, until the user zooms or scrolls: the first fit may come before
// the frame has its final (maximised) size.
void bxCSlideEditView::OnSize(UINT, int cx, int cy) {
  Default();
  // A minimised window reports a size of zero, and fitting to that would spoil the zoom. When the
  // page is not fitted again, it is centred at its present zoom and the scroll bars follow.
  if (m_bFitUntouched && cx > 0 && cy > 0 && FitToWindow()) return;
  CenterPage();
  if (IsActiveTab() && cx > 0 && cy > 0) UpdateScrollBars(TRUE);
}

// Activation.

BOOL bxCSlideEditView::OnActivateInFrame() {
  // Closing the in-place item takes its menus and bars away, so the frame's command states are
  // refreshed at once.
  if (CloseInPlaceItem()) {
    if (bxCQndApp* app = qndGetApp()) app->RefreshFrameCommandUI(dynamic_cast<CFrameWnd*>(AfxGetMainWnd()));
  }
  // A text edit still open is finished before the base class activates the view.
  if (m_pToolHost->GetEditedObject() != nullptr) m_pToolHost->SetState(bxStateFinish, nullptr, kStateKindPlain);
  return bxCQndView::OnActivateInFrame();
}

// The caller owns the job returned: release() gives up the smart pointer's hold on it. The result
// is null when there is no application object.
qndPrintJob* bxCSlideEditView::GetEditTools() {
  bxCQndApp* app = qndGetApp();
  return app != nullptr ? app->m_neighbours.web->CreatePrintJob(0).release() : nullptr;
}

// Brings the shared surroundings in line with this view: scroll bars, rulers, listeners and tool
// buttons. The scroll ranges are updated before the positions are set, since a position only makes
// sense within its range.
void bxCSlideEditView::OnActivated() {
  if (auto* tabs = dynamic_cast<bxCQndTabView*>(GetParent())) {
    for (int bar : {SB_HORZ, SB_VERT}) {
      if (CScrollBar* control = GetScrollBarCtrl(bar)) control->EnableWindow(TRUE);
    }
    UpdateScrollBars(FALSE);
    bxCQndApp* app = qndGetApp();
    // The rulers follow the user's preference and stay hidden when there is no application object
    // to ask.
    tabs->ShowRulers(3, app != nullptr && app->GetPreference(kPrefShowRulers) != 0);
    UpdateRulers();
  } else {
    UpdateScrollBars(FALSE);
  }
  // The stored positions are set once more through the setters, so that the scroll bars, which may
  // have served another tab meanwhile, show those of this view.
  SetScrollX(m_nScrollX);
  SetScrollY(m_nScrollY);
  // The notice without a sender goes out before the page selection, so listeners learn of the
  // change of view before they get its selection. Both carry the at-once flag.
  Notify(nullptr, bxNotifyActiveView, 0, bxNotifyAtOnce);
  Notify(this, bxNotifyPageSelection, reinterpret_cast<DWORD_PTR>(m_pPageSelection), bxNotifyAtOnce);
  RepaintBarButtons(kToolsBar, 0, 0);
  bxCQndView::OnActivated();
  if (bxCMainWnd* main = qndGetMainWnd()) main->UpdateToolButtonsForView(this);
}

void bxCSlideEditView::OnSetFocus(CWnd* oldWnd) {
  // While text is edited the keyboard belongs to the edit window, so focus that comes to the view
  // is passed on to it. SetFocusQuietly sets the flag when a tool operation needs the focus to
  // stay here. The window is tested because its handle may outlive it.
  if (!m_bSettingFocus && m_pToolHost->GetEditedObject() != nullptr) {
    if (HWND edit = m_pToolHost->GetEditWindow(); edit != 0 && ::IsWindow(edit)) {
      ::SetFocus(edit);
      return;
    }
  }
  bxCQndView::OnSetFocus(oldWnd);
}

// Notices.

LRESULT bxCSlideEditView::OnObjectChanged(qxChangeNotice* notice) {
  // Returns 0 when the change is dealt with, and 1 when it is of another class or the engine call
  // failed. The class comes from the target's type code, but a list has to be asked for the class
  // of its members.
  DWORD objectClass = ClassOfType(TypeCodeOf(notice->target));
  if (TypeCodeOf(notice->target) == qxTypeObjectList) {
    if (qxGetObjectClass(notice->target, &objectClass) != qxOK) return 1;
    // A cleared selection's list names no kind: its members tell it, so
    // that the handles of the items that were selected go from the screen.
    if (objectClass == 0) {
      bxCIterator walk;
      qxObject* first = nullptr;
      if (FindFirstMember(notice->target, &walk, &first) == qxOK && first != nullptr)
        objectClass = ClassOfType(TypeCodeOf(first));
    }
  }
  // A change to the slide itself repaints the whole view, and this is tested before the active
  // tab, so a hidden view is marked for painting as well.
  if (objectClass == qxTypeSlide) {
    Invalidate(TRUE);
    return 0;
  }
  if (objectClass != qxClassItem) return 1;
  if (!IsActiveTab()) return 0;
  // Within a batch changes are only remembered, and EndRedrawBatch then repaints once instead of
  // once for each object.
  if (m_nRedrawBatch > 0) {
    m_bBatchChanged = TRUE;
    return 0;
  }
  // The notice's first argument decides whether the invalidated area is also marked for erasing.
  return RedrawObject(notice->target, notice->argument1 != 0) != qxOK ? 1 : 0;
}

void bxCSlideEditView::EndRedrawBatch() {
  // Batches nest, and only the outermost end repaints: from a count of 2 the first call goes to 1
  // and returns, the second reaches 0. With no change noted there is no repaint. Each call must
  // match one earlier increase of the count, or later batches would end too early.
  if (--m_nRedrawBatch > 0 || !m_bBatchChanged) return;
  m_bBatchChanged = FALSE;
  Invalidate(TRUE);
}

LRESULT bxCSlideEditView::OnPageChanged(qxSelectionNotice* notice) {
  if (!IsActiveTab() || notice->container == nullptr) return 0;
  // A change in the presentation means another page may be shown, so a text edit on the old page
  // is finished first.
  if (ClassOfType(TypeCodeOf(notice->container)) == qxTypePresentation && m_pToolHost->GetEditedObject() != nullptr)
    m_pToolHost->SetState(bxStateFinish, nullptr, kStateKindPlain);
  // When the change came through another view port, the host goes back to tool 0, the Select tool,
  // so that no half-used tool is carried over to the new page.
  if (notice->sourcePort != m_pViewPort) m_pToolHost->SelectTool(0, FALSE);
  // Whether the image map command can be used may depend on the page, so its one button is
  // repainted; first and last are the same id.
  RepaintBarButtons(kStandardBar, ID_CREATE_IMAGE_MAP, ID_CREATE_IMAGE_MAP);
  return 0;
}

// The base's insert, always at the point.

LONG bxCSlideEditView::InsertObject(qxLoadRequest* request, bxFileProperties* properties, BOOL, const POINT* point) {
  // The caller's flag is ignored and TRUE is passed in its place, so the point given is used
  // whatever the caller asked for.
  return bxCQndView::InsertObject(request, properties, TRUE, point);
}

bxCHubClient* bxCSlideEditView::GetHubClient() { return m_pToolHost->GetHubClient(); }

void bxCSlideEditView::OnHubDragNotify(qxObject* objectOrList, BOOL flag) {
  m_pToolHost->GetHubClient()->SendSelection(static_cast<WORD>(reinterpret_cast<ULONG_PTR>(objectOrList)), flag);
}

// Answers the framework's help request with the view's help context; the position under the cursor
// plays no part.
LRESULT bxCSlideEditView::OnHelpHitTest(WPARAM, LPARAM) { return static_cast<LRESULT>(GetHelpContext()); }
