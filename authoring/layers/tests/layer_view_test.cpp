// The layers pane's view in its floating frame beside the slide editor, on
// the real document: it answers the frame's minimum size and position key,
// fills from the editor's page when a page notice comes, and a check
// change hides the set in the document's table for the page.
#include "layers/layer_view.h"

#include "editor_fixture.h"

#include "editor/slide_edit_view.h"
#include "panes/popup_view.h"

#include <qndul50/checklist.h>

#include <gtest/gtest.h>

#include <qndtest/framework_windows.h>

namespace {

class LayerViewTest : public qndtest_editor::EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NE(bxCCheckListBox::RegisterClass(), nullptr);
    MakeTabView();
    CCreateContext context{};
    context.m_pCurrentDoc = doc.get();
    pane = std::make_unique<bxCQndPopupView>(RUNTIME_CLASS(qndCLayerView));
    ASSERT_TRUE(pane->Create("Sets", RECT{10, 40, 250, 400}, &frame, &context, WS_POPUP | WS_CAPTION | WS_SYSMENU));
    view = dynamic_cast<qndCLayerView*>(pane->GetView());
    ASSERT_NE(view, nullptr);
    pane->Show(TRUE);
    qndtest::PumpMessages();
  }
  void TearDown() override {
    if (pane && pane->m_hWnd) pane->DestroyWindow();
    pane.reset();
    EditorTest::TearDown();
  }
  std::unique_ptr<bxCQndPopupView> pane;
  qndCLayerView* view = nullptr;
};

TEST_F(LayerViewTest, TheFrameLearnsTheSmallestSizeAndThePositionKey) {
  LONG size[2] = {0, 0};
  EXPECT_EQ(view->SendMessage(qndCLayerView::kMinimumSizeQuery, 0, reinterpret_cast<LPARAM>(size)), 1);
  RECT dialog{};
  view->GetDialog()->GetClientRect(&dialog);
  EXPECT_GE(size[0], dialog.right);
  EXPECT_GT(size[1], dialog.bottom);
  EXPECT_EQ(view->SendMessage(qndCLayerView::kMinimumSizeQuery, 0, 0), 1);
  LPCSTR key = nullptr;
  ASSERT_TRUE(view->GetFloatPosKey(nullptr, &key));
  EXPECT_STREQ(key, "Layers");
}

TEST_F(LayerViewTest, APageNoticeFillsThePaneAndACheckHidesTheSetForThePage) {
  ASSERT_GT(bxCQndDoc::AddSetName(slide1, "Front"), 0);
  bxCSlideEditView* editor = Editor(BX_VIEW_SLIDE);
  ASSERT_NE(editor, nullptr);
  ASSERT_EQ(editor->GetCurrentPage(), slide1);
  view->OnUpdate(nullptr, bxNotifyPageSelectionChanged, nullptr);
  bxCCheckListBox* sets = view->GetDialog()->GetSetList();
  ASSERT_NE(sets, nullptr);
  ASSERT_EQ(sets->GetCount(), 2);
  EXPECT_EQ(sets->GetCheck(1), 1);
  BYTE* visibility = editor->GetPageRecord(slide1);
  ASSERT_NE(visibility, nullptr);
  sets->SetCurSel(1);
  sets->SetCheck(1, 0);
  view->GetDialog()->OnCheckChanged();
  EXPECT_EQ(visibility[1], 1);
  EXPECT_EQ(visibility[0], 0);
}

}  // namespace
