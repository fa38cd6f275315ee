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

struct FakeShow {
  LONG request[25];
  qxPage* start;
  LONG steps = 0;
  LONG stepsToEnd = 1000;
  LONG rate = 0x10000;
  LONG level = 0;
  bool stopRequested = false;
  bool ended = false;
  std::vector<qxPage*> chain;
  LONG current = 0;
  std::vector<std::string> calls;
};

class FakePlayback : public engine::PlaybackService {
 public:
  std::vector<std::unique_ptr<FakeShow>> shows;
  LONG failStart = 0;
  FakeShow* last() { return shows.empty() ? nullptr : shows.back().get(); }
  LONG shwStartShow(qxPage* start, const LONG request[25]) override;
  LONG shwService(void* show) override;
  void shwEndShow(void* show) override { static_cast<FakeShow*>(show)->ended = true; }
  void shwQuit(void* show) override { static_cast<FakeShow*>(show)->stopRequested = true; }
  void shwSetSpeed(void* show, LONG rate) override { static_cast<FakeShow*>(show)->rate = rate; }
  void shwSetLevel(void* show, LONG level) override { static_cast<FakeShow*>(show)->level = level; }
  void shwRefreshSlide(void* show) override { static_cast<FakeShow*>(show)->calls.push_back("refresh"); }
  void shwPrevSlide(void* show) override { static_cast<FakeShow*>(show)->calls.push_back("previous"); }
  void shwNextSlide(void* show) override { static_cast<FakeShow*>(show)->calls.push_back("next"); }
  qxPage* shwSlideByNumber(void* show, LONG n) override {
    auto* s = static_cast<FakeShow*>(show);
    return n >= 0 && n < static_cast<LONG>(s->chain.size()) ? s->chain[n] : nullptr;
  }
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
    engine::InstallPlayback(&playback);
    engine::InstallHost(&host);
  }
  void TearDown() override {
    engine::InstallNotices(nullptr);
    engine::InstallPlayback(nullptr);
    engine::InstallHost(nullptr);
  }
  FakeViews views;
  FakePlayback playback;
  FakeHost host;
};
