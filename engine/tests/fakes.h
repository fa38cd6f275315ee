// Recording stand-ins for the subsystems the object model calls.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "services/services.h"

struct Notice {
  qxObject* container;
  qxObject* object;
  LONG kind;
};

struct Rescale {
  const qxItem* item;
  qxScaleRecord from;
  qxScaleRecord to;
};

// Like the views and copy routines it stands for, it reads the records that
// notices and links name, so a stale one shows under AddressSanitizer.
class FakeRendering : public engine::RenderingService {
 public:
  std::vector<Notice> notices;
  std::vector<Rescale> rescales;
  std::set<const qxItem*> hidden;
  std::vector<const qxObject*> updates;
  void vwUpdateNotice(qxObject*, qxObject* object, LONG) override { updates.push_back(object); }
  void vwChangeNotice(qxObject*, qxObject* container, qxObject* object, LONG kind) override;
  BOOL objIsItemVisible(const qxItem* item) override { return hidden.count(item) == 0; }
  qxItem* objCopyItemTo(const qxItem* item) override;
  qxPage* objCopySlide(const qxPage* page) override;
  void objRescaleItemTo(qxItem* item, const qxScaleRecord* from, const qxScaleRecord* to) override {
    rescales.push_back({item, *from, *to});
  }
  // Records the mode and shows a new picture of the presentation in the item;
  // for several items, in the frontmost, with the items kept in order.
  std::vector<LONG> conversions;
  std::vector<std::vector<qxItem*>> converted;
  LONG objConvertItem(qxItem* item, LONG mode, LONG value) override;
  LONG objConvertItems(qxItem* const* items, LONG count, LONG mode, LONG value) override;
};

class FakeHost : public engine::HostService {
 public:
  std::vector<LONG> messages;
  LONG modified = 0;
  void setModifiedFlag(void*, BOOL flag) override { modified += flag ? 1 : 0; }
  void engMessageBoxOk(LONG id) override { messages.push_back(id); }
};

// Installs the fakes for one test and removes them after.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::InstallRendering(&rendering);
    engine::InstallHost(&host);
  }
  void TearDown() override {
    engine::InstallRendering(nullptr);
    engine::InstallHost(nullptr);
  }
  FakeRendering rendering;
  FakeHost host;
};
