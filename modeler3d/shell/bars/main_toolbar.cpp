#include "shell/bars/main_toolbar.h"

#include <platform/user.h>

#include <cmath>
#include <iterator>

#include "images/scene_context.h"
#include "shell/bars/bar_resource_ids.h"

namespace {

constexpr UINT kSetBackground = 40030;
constexpr UINT kAssignColor = 102;
constexpr UINT kPreviewAnimation = 40054;

// Items 8, 9 and 16 hold the owner-drawn buttons, 19 to 26 the zoom box.
constexpr UINT kButtons[] = {57600, 57601, 57603, ID_SEPARATOR, 57643, 32773, 32774, ID_SEPARATOR,
                             ID_SEPARATOR, ID_SEPARATOR, 32828, 32862, ID_SEPARATOR, 32837,
                             ID_SEPARATOR, 32857, ID_SEPARATOR, 32859, ID_SEPARATOR, ID_SEPARATOR,
                             ID_SEPARATOR, ID_SEPARATOR, ID_SEPARATOR, ID_SEPARATOR, ID_SEPARATOR,
                             ID_SEPARATOR, ID_SEPARATOR, 57669};
static_assert(std::size(kButtons) == 28);
constexpr int kZoomItem = 19;

}  // namespace

MainToolBar::MainToolBar()
    : background_(IDB_BACKGROUND_BUTTON, IDB_BACKGROUND_BUTTON_OFF),
      color_(IDB_COLOR_BUTTON, IDB_COLOR_BUTTON_OFF),
      preview_(IDB_PREVIEW_UP, IDB_PREVIEW_DOWN, IDB_PREVIEW_OFF) {}

int MainToolBar::Create(CWnd* parent) {
  if (!CToolBar::Create(parent, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM | CBRS_FLYBY |
                                    CBRS_TOOLTIPS,
                        kMainToolBarId) ||
      !LoadBitmap(IDB_STANDARD_TOOLBAR) || !SetButtons(kButtons, static_cast<int>(std::size(kButtons))))
    return -1;
  CRect item;
  GetItemRect(0, &item);
  const int width = item.Width();
  const struct {
    int index;
    OwnerDrawButton& button;
    UINT id;
  } held[] = {{8, background_, kSetBackground}, {9, color_, kAssignColor}, {16, preview_, kPreviewAnimation}};
  for (const auto& h : held) {
    GetItemRect(h.index, &item);
    item.right = item.left + width;
    if (!h.button.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, item, this, h.id)) return 0;
    SetButtonInfo(h.index, h.id, TBBS_SEPARATOR, width);
  }
  GetItemRect(kZoomItem, &item);
  item.right = item.left + static_cast<int>(std::trunc(2.5 * width));
  item.bottom = item.top + 7 * width;
  if (!zoom_.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL | CBS_HASSTRINGS, item, this,
                    kZoomBoxId))
    return 0;
  zoom_.Initialize();
  return 1;
}

void MainToolBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) {
  CToolBar::OnUpdateCmdUI(target, disableIfNoHandler);
  const bool busy = g_sceneContext && g_sceneContext->rendererFlag != 0;
  if (zoom_.GetSafeHwnd() && zoom_.IsWindowEnabled() == busy) zoom_.EnableWindow(!busy);
}
