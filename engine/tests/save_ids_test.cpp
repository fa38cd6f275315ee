// Save ids: clearing the load marks and numbering for saving in one walk
// leaves every record as the two steps one after the other do.
#include <gtest/gtest.h>

#include <vector>

#include "model/model.h"
#include "spfile/save_index.h"
#include "spfile/spfile.h"
#include "tests/fakes.h"

namespace {

class SaveIdsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    p_ = objNewPresentation();
    for (DWORD type : {type_code::kSlide, type_code::kSlide, type_code::kMaster, type_code::kPrintMaster}) {
      qxPage* page = objNewSlide();
      page->type = type;
      objLinkPage(p_, page, kInsertLast, nullptr);
      AddItem(page, item_kind::kRectangle);
      AddItem(page, item_kind::kSound);
    }
    qxPage* slide = p_->firstSlide;
    objAddMarker(slide, objNewMarker());
    objAddMarker(p_->firstMaster, objNewMarker());
    // A group holding a picture, a sound and an MCI item, and a notes page.
    qxItem* group = AddItem(slide, item_kind::kGroup);
    group->groupContents = objNewSlide();
    group->groupContents->presentation = p_;
    for (BYTE kind : {item_kind::kPicture, item_kind::kSound, item_kind::kMCI}) {
      qxItem* member = AddItem(group->groupContents, kind);
      member->parent = group;
      member->page = slide;
    }
    slide->notes = objNewSlide();
    slide->notes->presentation = p_;
    AddItem(slide->notes, item_kind::kText);
    for (int i = 0; i < 2; ++i) objAddResource(p_, objNewResource(type_code::kPicture));
    objAddResource(p_, objNewResource(type_code::kSound));
  }
  void TearDown() override {
    objFreePresentation(p_);
    EngineTest::TearDown();
  }

  qxItem* AddItem(qxPage* page, BYTE kind) {
    qxItem* item = objNewItem(page);
    item->type = type_code::kItemClass | kind;
    objLinkItem(page, item, kInsertLast, nullptr);
    return item;
  }

  // Every save id and load mark, in one order, each as it is or set to the next junk value.
  template <class Field>
  void Walk(Field field) {
    auto item = [&](auto& self, qxItem* at) -> void {
      qxItemFile& f = at->file;
      for (LONG* v : {&f.saveId, &f.itemRefIds[0], &f.itemRefIds[1], &f.movieId, &f.actorId, &f.mciScriptId,
                      &f.soundId, &f.chartId, &at->style->dataLinkId, &at->style->pictureId})
        field(*v);
      if (at->groupContents == nullptr) return;
      for (qxItem* member = at->groupContents->firstItem; member != nullptr; member = member->next) self(self, member);
    };
    auto page = [&](auto& self, qxPage* at) -> void {
      if (at == nullptr) return;
      for (LONG* v : {&at->file.saveId, &at->file.masterId, &at->file.continuationId, &at->file.mark}) field(*v);
      for (qxMarker* m = at->firstMarker; m != nullptr; m = m->next) field(m->saveId);
      for (qxItem* i = at->firstItem; i != nullptr; i = i->next) item(item, i);
      self(self, at->notes);
    };
    for (qxPage* list : {p_->firstSlide, p_->firstMaster, p_->firstPrintMaster}) {
      for (qxPage* at = list; at != nullptr; at = at->next) page(page, at);
    }
  }
  void Scramble() {
    LONG junk = 0x77;
    Walk([&](LONG& v) { v = ++junk; });
    LONG id = 40;
    for (qxMediaResource* r : {p_->firstPicture, p_->firstPicture->next, p_->firstSound}) spSetResourceSaveId(r, ++id);
  }
  std::vector<LONG> Ids() {
    std::vector<LONG> ids;
    Walk([&](LONG& v) { ids.push_back(v); });
    for (qxMediaResource* r : {p_->firstPicture, p_->firstPicture->next, p_->firstSound}) ids.push_back(spResourceSaveId(r));
    return ids;
  }

  qxPresentation* p_ = nullptr;
};

TEST_F(SaveIdsTest, OneWalkLeavesWhatClearingAndNumberingLeave) {
  for (BOOL onDemand : {TRUE, FALSE}) {
    p_->file.pagesOnDemand = onDemand;
    Scramble();
    spClearLoadMarks(p_);
    spAssignSaveIds(p_);
    const std::vector<LONG> twoSteps = Ids();
    Scramble();
    spClearAndAssignSaveIds(p_);
    EXPECT_EQ(Ids(), twoSteps) << onDemand;
  }
  // The numbering itself: sounds and MCI items count apart, marked by kind;
  // the group's members follow the group.
  const qxItem* group = p_->firstSlide->lastItem;
  EXPECT_EQ(group->groupContents->firstItem->file.saveId, group->file.saveId + 1);
  EXPECT_EQ(group->groupContents->lastItem->file.saveId & 0x2000000, 0x2000000);
  EXPECT_EQ(p_->firstSlide->firstItem->next->file.saveId, 0x1000001);
  EXPECT_EQ(p_->firstSlide->notes->firstItem->file.saveId, 0);
  EXPECT_EQ(p_->firstPrintMaster->firstItem->file.saveId, 0);
}

}  // namespace
