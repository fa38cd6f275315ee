// The stand-in fixed and pane views: their classes, position keys and the
// modes and layers in which their panes may show.
#include "shell/standin_views.h"

#include "shell/notes_view.h"
#include "shell/qnd_tab_view.h"

#include <array>

// Supplies the classes that fill the tabbed view's fixed places and its panes, and two tables that
// let other classes take those places. A getter looks in its table first and turns to its own
// switch of built-in classes when the slot is null or the index lies outside the table. The tables
// are shared by the whole program, so a setter affects the lookups that come after it, not views
// already made. Pane views also name the key of their saved position, and those with a mode rule
// combine it with the answer of bxCQndView.
IMPLEMENT_DYNCREATE(bxCSlideEditStandIn, bxCQndView)
IMPLEMENT_DYNCREATE(bxCMasterEditStandIn, bxCSlideEditStandIn)
IMPLEMENT_DYNCREATE(bxCPrintMasterEditStandIn, bxCSlideEditStandIn)
IMPLEMENT_DYNCREATE(bxCOutlineStandIn, bxCQndView)
IMPLEMENT_DYNCREATE(bxCSorterStandIn, bxCQndView)

namespace {

// The cast gives null for a missing parent as well as for one of another class, so a view hosted
// elsewhere simply skips the rulers.
void HideRulers(CWnd* view) {
  if (auto* tabs = dynamic_cast<bxCQndTabView*>(view->GetParent())) tabs->ShowRulers(3, FALSE);
}

}  // namespace

void bxCOutlineStandIn::OnActivated() {
  HideRulers(this);
  bxCQndView::OnActivated();
}

void bxCSorterStandIn::OnActivated() {
  HideRulers(this);
  bxCQndView::OnActivated();
}
IMPLEMENT_DYNCREATE(bxCResourcesStandIn, bxCQndView)
IMPLEMENT_DYNCREATE(bxCTimelineStandIn, bxCQndView)
IMPLEMENT_DYNCREATE(bxCTunepadStandIn, bxCQndView)
IMPLEMENT_DYNCREATE(bxCAssistantStandIn, bxCQndView)
IMPLEMENT_DYNCREATE(bxCPreviewStandIn, bxCQndView)
IMPLEMENT_DYNCREATE(bxCSlideLinksStandIn, bxCQndView)
IMPLEMENT_DYNCREATE(bxCSetsStandIn, bxCQndView)

namespace {

constexpr int kSlideMode = 0;
constexpr int kOutlineMode = 1;
constexpr int kPrintMastersLayer = 2;

// The fixed views' classes set in place of the stand-ins.
std::array<const CRuntimeClass*, 5>& FixedViewClasses() {
  // Built on first use, so a setter may run from another file's static initialiser. Every slot
  // starts null, which the getter reads as nothing set.
  static std::array<const CRuntimeClass*, 5> classes{};
  return classes;
}

// The pane views' classes set in place of the stand-ins.
std::array<const CRuntimeClass*, 8>& PaneViewClasses() {
  static std::array<const CRuntimeClass*, 8> classes{};
  return classes;
}

// Either pointer may be null when the caller wants just the other value. The key is handed out as
// a pointer, not a copy, so pass a string literal or something else that lives as long.
BOOL Key(int* restoreSize, LPCSTR* key, int restore, LPCSTR name) {
  if (restoreSize) *restoreSize = restore;
  if (key) *key = name;
  return TRUE;
}

}  // namespace

BOOL bxCResourcesStandIn::GetFloatPosKey(int* restoreSize, LPCSTR* key) {
  return Key(restoreSize, key, 1, "ResourcesPos");
}
BOOL bxCResourcesStandIn::IsFreeOfInPlaceItem(int viewMode, int layer) {
  // The mode is tested first, so outside the slide mode the answer is FALSE without asking the
  // base class.
  return viewMode == kSlideMode && bxCQndView::IsFreeOfInPlaceItem(viewMode, layer);
}

BOOL bxCTimelineStandIn::GetFloatPosKey(int* restoreSize, LPCSTR* key) {
  return Key(restoreSize, key, 1, "TimelinePos");
}
BOOL bxCTimelineStandIn::IsFreeOfInPlaceItem(int viewMode, int layer) {
  // Mode 0 with layer 2 gives FALSE here, while the other slide-mode panes leave that layer to the
  // base class.
  return viewMode == kSlideMode && layer != kPrintMastersLayer && bxCQndView::IsFreeOfInPlaceItem(viewMode, layer);
}

BOOL bxCTunepadStandIn::GetFloatPosKey(int* restoreSize, LPCSTR* key) {
  return Key(restoreSize, key, 0, "TunepadPos");
}
BOOL bxCTunepadStandIn::IsFreeOfInPlaceItem(int viewMode, int layer) {
  return viewMode == kSlideMode && bxCQndView::IsFreeOfInPlaceItem(viewMode, layer);
}

BOOL bxCAssistantStandIn::GetFloatPosKey(int* restoreSize, LPCSTR* key) {
  return Key(restoreSize, key, 0, "AssistantPos");
}

BOOL bxCPreviewStandIn::GetFloatPosKey(int* restoreSize, LPCSTR* key) {
  return Key(restoreSize, key, 1, "PreviewPos");
}
BOOL bxCPreviewStandIn::IsFreeOfInPlaceItem(int viewMode, int layer) {
  // Unlike the other panes with a mode rule, this one needs mode 1, so mode 0 gives FALSE.
  return viewMode == kOutlineMode && bxCQndView::IsFreeOfInPlaceItem(viewMode, layer);
}

BOOL bxCSlideLinksStandIn::GetFloatPosKey(int* restoreSize, LPCSTR* key) {
  return Key(restoreSize, key, 1, "PageLinkPos");
}
BOOL bxCSlideLinksStandIn::IsFreeOfInPlaceItem(int viewMode, int layer) {
  return viewMode == kSlideMode && bxCQndView::IsFreeOfInPlaceItem(viewMode, layer);
}

// The key differs from the class name; a change to it would change the name the pane's position
// goes by.
BOOL bxCSetsStandIn::GetFloatPosKey(int* restoreSize, LPCSTR* key) { return Key(restoreSize, key, 1, "Layers"); }
BOOL bxCSetsStandIn::IsFreeOfInPlaceItem(int viewMode, int layer) {
  return viewMode == kSlideMode && bxCQndView::IsFreeOfInPlaceItem(viewMode, layer);
}

// An index outside 0 to 4 is ignored without notice. The pointer is stored as it is, so the class
// must stay loaded while it is set.
void bxSetFixedViewClass(int index, const CRuntimeClass* viewClass) {
  if (index >= 0 && index < static_cast<int>(FixedViewClasses().size())) FixedViewClasses()[index] = viewClass;
}

const CRuntimeClass* bxGetFixedViewClass(int index) {
  if (index >= 0 && index < static_cast<int>(FixedViewClasses().size()) && FixedViewClasses()[index] != nullptr)
    return FixedViewClasses()[index];
  switch (index) {
    case 0: return RUNTIME_CLASS(bxCSlideEditStandIn);
    case 1: return RUNTIME_CLASS(bxCOutlineStandIn);
    case 2: return RUNTIME_CLASS(bxCSorterStandIn);
    case 3: return RUNTIME_CLASS(bxCMasterEditStandIn);
    case 4: return RUNTIME_CLASS(bxCPrintMasterEditStandIn);
    default: return nullptr;
  }
}

void bxSetPaneViewClass(int index, const CRuntimeClass* viewClass) {
  if (index >= 0 && index < static_cast<int>(PaneViewClasses().size())) PaneViewClasses()[index] = viewClass;
}

const CRuntimeClass* bxGetPaneViewClass(int index) {
  if (index >= 0 && index < static_cast<int>(PaneViewClasses().size()) && PaneViewClasses()[index] != nullptr)
    return PaneViewClasses()[index];
  switch (index) {
    case 0: return RUNTIME_CLASS(bxCResourcesStandIn);
    case 1: return RUNTIME_CLASS(bxCTimelineStandIn);
    case 2: return RUNTIME_CLASS(bxCTunepadStandIn);
    case 3: return RUNTIME_CLASS(bxCNotesView);
    case 4: return RUNTIME_CLASS(bxCAssistantStandIn);
    case 5: return RUNTIME_CLASS(bxCPreviewStandIn);
    case 6: return RUNTIME_CLASS(bxCSlideLinksStandIn);
    case 7: return RUNTIME_CLASS(bxCSetsStandIn);
    default: return nullptr;
  }
}
