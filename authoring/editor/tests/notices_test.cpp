// The engine's change notices in the editor: a changed item repaints its
// own area only, a changed page the whole window.
#include <qnden50/views.h>

#include "editor_fixture.h"

namespace qndtest_editor {
namespace {

CRect UpdateRectOf(CWnd* wnd) {
  RECT r{};
  ::GetUpdateRect(wnd->m_hWnd, &r, FALSE);
  return CRect(r);
}

TEST_F(EditorTest, AChangedItemRepaintsItsAreaAndAChangedPageTheWindow) {
  qxObject* box = AddRectangle(slide1, kInch, kInch, kInch, kInch, RGB(200, 0, 0));
  MakeTabView();
  bxCSlideEditView* view = Editor(BX_VIEW_SLIDE);
  ASSERT_EQ(view->SetZoom(500), 1);
  view->UpdateWindow();
  ASSERT_TRUE(UpdateRectOf(view).IsRectEmpty());
  // The notice comes at once; a pump would paint what it invalidated.
  ASSERT_EQ(qxNotifyObjectChanged(nullptr, box), qxOK);
  // Well inside the window; at 50 % the inch square is 48 pixels.
  RECT page{};
  view->GetPageRect(&page);
  const CRect item(page.left + 48, page.top + 48, page.left + 96, page.top + 96);
  CRect client;
  view->GetClientRect(&client);
  CRect repainted = UpdateRectOf(view);
  EXPECT_FALSE(repainted.IsRectEmpty());
  EXPECT_LT(repainted.Width(), client.Width() / 2);
  CRect both;
  both.UnionRect(&repainted, &item);
  EXPECT_EQ(both, repainted) << "the item's area is repainted";

  view->UpdateWindow();
  ASSERT_EQ(qxNotifyObjectChanged(nullptr, slide1), qxOK);
  EXPECT_EQ(UpdateRectOf(view), client);
}

}  // namespace
}  // namespace qndtest_editor
