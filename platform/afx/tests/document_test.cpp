/*
 * Checks that a document registers each view once, tells the views of updates except the sender,
 * and owns its items, while a view and its document drop their links when either is destroyed. The
 * view records what it hears and the item counts live instances in an int owned by the test, so
 * both can be read from outside.
 */
#include <platform/afx/document.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class CRecordingView : public CView {
 public:
  void OnUpdate(CView* sender, LPARAM hint, CObject*) override { updates.push_back({sender, hint}); }
  std::vector<std::pair<CView*, LPARAM>> updates;
};

class CCountedItem : public CDocItem {
 public:
  explicit CCountedItem(int* alive) : alive_(alive) { ++*alive_; }
  ~CCountedItem() override { --*alive_; }

 private:
  int* alive_;
};

}  // namespace

TEST(Document, UpdateAllViewsSkipsTheSender) {
  CDocument doc;
  CRecordingView a, b;
  doc.AddView(&a);
  doc.AddView(&b);
  // Adding a view that is already listed changes nothing, so the count stays at two.
  doc.AddView(&a);
  ASSERT_EQ(doc.GetViews().size(), 2u);
  doc.UpdateAllViews(&a, 4);
  EXPECT_TRUE(a.updates.empty());
  ASSERT_EQ(b.updates.size(), 1u);
  EXPECT_EQ(b.updates[0].second, 4);
  EXPECT_EQ(b.GetDocument(), &doc);
}

TEST(Document, ViewAndDocumentForgetEachOther) {
  auto doc = std::make_unique<CDocument>();
  CRecordingView kept;
  {
    CRecordingView gone;
    doc->AddView(&gone);
    doc->AddView(&kept);
  }
  ASSERT_EQ(doc->GetViews().size(), 1u);
  doc.reset();
  EXPECT_EQ(kept.GetDocument(), nullptr);
}

TEST(Document, CloseWithoutAutoDeleteKeepsTheDocument) {
  CDocument doc;
  // With auto-delete on, closing would delete the document, which is a local here.
  doc.m_bAutoDelete = FALSE;
  CRecordingView view;
  doc.AddView(&view);
  doc.OnCloseDocument();
  EXPECT_TRUE(doc.GetViews().empty());
  doc.SetTitle("Sales");
  EXPECT_STREQ(doc.GetTitle(), "Sales");
}

TEST(OleDocument, ItemsGoWithRemoveAndDeleteContents) {
  int alive = 0;
  COleDocument doc;
  CDocItem* first = doc.AddItem(std::make_unique<CCountedItem>(&alive));
  doc.AddItem(std::make_unique<CCountedItem>(&alive));
  EXPECT_EQ(first->GetDocument(), &doc);
  EXPECT_EQ(alive, 2);
  // The document owns the item, so first dangles after this call.
  doc.RemoveItem(first);
  EXPECT_EQ(alive, 1);
  doc.DeleteContents();
  EXPECT_EQ(alive, 0);
}
