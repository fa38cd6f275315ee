// Recording stand-ins for the subsystems the object model calls.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "services/services.h"
#include "views/notice_sink.h"

struct Notice {
  qxObject* container;
  qxObject* object;
  LONG kind;
};

// Like the views it stands for, it reads the records that notices name, so a
// stale one shows under AddressSanitizer.
class FakeViews : public engine::NoticeSink {
 public:
  std::vector<Notice> notices;
  std::vector<const qxObject*> updates;
  void vwUpdateNotice(qxObject*, qxObject* object, LONG) override { updates.push_back(object); }
  void vwChangeNotice(qxObject*, qxObject* container, qxObject* object, LONG kind) override;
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
    engine::InstallNotices(&views);
    engine::InstallHost(&host);
  }
  void TearDown() override {
    engine::InstallNotices(nullptr);
    engine::InstallHost(nullptr);
  }
  FakeViews views;
  FakeHost host;
};
