// A presentation made through the engine's public entry points for the
// object-layer tests, disposed with everything detached it was given.
#pragma once

#include <gtest/gtest.h>
#include <platform/registry.h>
#include <qnden50/objects.h>
#include <qnden50/properties.h>
#include <qnden50/views.h>
#include <qndul50/settings.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// A file of the test's own in a folder of its own, and its name as the engine takes it.
inline std::filesystem::path scratch(const char* folder, const char* name) {
  const std::filesystem::path path = std::filesystem::path(std::getenv("QND_TEST_TMP")) / folder;
  std::filesystem::create_directories(path);
  return path / name;
}

inline std::string windowsPath(const std::filesystem::path& host) {
  std::string path = "C:" + host.string();
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

// An engine context as the program opens one, its settings under a key of
// the test's own: what starts with it (the show's windows among them) is
// there while it lives.
class EngineContext {
 public:
  explicit EngineContext(const std::string& settingsKey)
      : user_(HKEY_CURRENT_USER, ("Software\\Quendar\\" + settingsKey + "\\User").c_str()),
        machine_(HKEY_CURRENT_USER, ("Software\\Quendar\\" + settingsKey + "\\Machine").c_str()) {
    qxOpenContext(&setup_, &context_);
  }
  ~EngineContext() {
    if (context_ != nullptr) qxCloseContext(context_);
  }
  EngineContext(const EngineContext&) = delete;
  EngineContext& operator=(const EngineContext&) = delete;
  qxContext* Get() const { return context_; }

 private:
  bxCRegSettings user_;
  bxCRegSettings machine_;
  qxHostCallbacks callbacks_{};
  qxContextSetup setup_{&user_, &machine_, 0, &callbacks_, nullptr, 0};
  qxContext* context_ = nullptr;
};

class EngineFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(qxCreateObject(qxTypePresentation, &presentation, nullptr), qxOK);
    qxIterator walk{};
    walk.kind = qxWalkSlides;
    ASSERT_EQ(qxGetFirst(presentation, &walk, &slide), qxOK);
    ASSERT_NE(slide, nullptr);
  }
  void TearDown() override {
    for (auto it = detached.rbegin(); it != detached.rend(); ++it) qxDisposeObject(*it);
    EXPECT_EQ(qxDisposeObject(presentation), qxOK);
  }

  qxObject* addItem(qxItemKind kind, qxObject* page = nullptr) {
    qxObject* item = nullptr;
    EXPECT_EQ(qxAddNewObject(page ? page : slide, nullptr, qxItemType(kind), &item), qxOK);
    return item;
  }
  // A detached object list of the given members, disposed by the fixture.
  qxObject* listOf(std::initializer_list<qxObject*> members) {
    qxObject* list = nullptr;
    EXPECT_EQ(qxCreateObject(qxTypeObjectList, &list, nullptr), qxOK);
    const qxPlacement last{qxPlaceLast, nullptr, 0, 0, nullptr};
    for (qxObject* member : members) EXPECT_EQ(qxInsertObject(list, member, &last), qxOK);
    detached.push_back(list);
    return list;
  }
  static qxGeometryAttrs frameOf(qxObject* object) {
    qxGeometryAttrs geometry{};
    for (WORD& state : geometry.frameStates) state = qxStateValid;
    EXPECT_EQ(qxGetObjectGeometry(object, &geometry), qxOK);
    return geometry;
  }
  // Sets an object's frame in 16.16 inches.
  // A new item's frame and bounds both start off the page; the bounds are
  // what views hit test and repaint, so they are placed with the frame.
  static void setFrame(qxObject* object, LONG left, LONG top, LONG width, LONG height) {
    qxGeometryAttrs geometry{};
    const LONG values[4] = {left, top, width, height};
    for (int i = 0; i < 4; ++i) {
      geometry.frameStates[i] = geometry.boundsStates[i] = qxStateValid;
      geometry.frame[i] = geometry.bounds[i] = {qxUnitInches, values[i]};
    }
    ASSERT_EQ(qxSetObjectGeometry(object, &geometry), qxOK);
  }
  static std::string nameOf(qxObject* object) {
    qxNameAttrs name{};
    name.nameState = qxStateValid;
    EXPECT_EQ(qxGetObjectName(object, &name), qxOK);
    return static_cast<LPCSTR>(name.name);
  }
  static LONG inches(const qxMeasure& m) {
    qxMeasure out{};
    qxConvertMeasure(&m, qxUnitInches, 0, &out);
    return out.value;
  }

  qxObject* presentation = nullptr;
  qxObject* slide = nullptr;
  std::vector<qxObject*> detached;
};

constexpr LONG kInch = 0x10000;
