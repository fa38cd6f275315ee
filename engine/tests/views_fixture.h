// Views of a presentation for the tests of contexts, ports and notices: each
// port's client window is a framework window on the headless display that
// records the notices it receives.
#pragma once

#include <gtest/gtest.h>
#include <platform/afx/wnd.h>
#include <platform/user.h>
#include <qnden50/views.h>

#include <memory>
#include <vector>

#include "model/model.h"
#include "views/view_ports.h"

// Of the three records, the one that belongs to the message is filled and the other two stay
// zeroed, so a test must look at the member that goes with the message it asked for.
struct ReceivedNotice {
  HWND window;
  UINT message;
  qxChangeNotice change;
  qxSelectionNotice selection;
  qxUpdateNotice update;
  DWORD targetType;  // the record is valid only while the message is handled
};

// The local static of an inline function is one vector for the whole program, so notices outlive a
// test until somebody clears them.
inline std::vector<ReceivedNotice>& Received() {
  static std::vector<ReceivedNotice> received;
  return received;
}

inline LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message >= kMsgObjectsChanged && message <= kMsgObjectUpdated) {
    ReceivedNotice notice{window, message, {}, {}, {}, 0};
    if (message == kMsgObjectsChanged) {
      // The record is copied by value because lParam points at the sender's own. The target's type
      // is read here too, since a list handed out as target may be gone once the message returns.
      notice.change = *reinterpret_cast<const qxChangeNotice*>(lParam);
      notice.targetType = notice.change.target != nullptr ? notice.change.target->type & 0xFFFF : 0;
    }
    if (message == kMsgSelectionChanged) notice.selection = *reinterpret_cast<const qxSelectionNotice*>(lParam);
    if (message == kMsgObjectUpdated) notice.update = *reinterpret_cast<const qxUpdateNotice*>(lParam);
    Received().push_back(notice);
    // The sender sees this 1 as the result of the message; the test of the send modes expects it
    // back from vwSendToPort.
    return 1;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

class ViewsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = RecordingProc;
    windowClass.lpszClassName = "ViewsTestWindow";
    RegisterClassA(&windowClass);
    Received().clear();
    ASSERT_EQ(qxCreateObject(type_code::kPresentation, &presentation, nullptr), qxOK);
    slide = reinterpret_cast<qxObject*>(reinterpret_cast<qxPresentation*>(presentation)->firstSlide);
  }
  // Ports go before the presentation, and the windows last, because a port's client data points at
  // its CWnd.
  void TearDown() override {
    for (qxObject* port : ports) {
      qxRemoveObject(nullptr, port);
      EXPECT_EQ(qxDisposeObject(port), qxOK);
    }
    EXPECT_EQ(qxDisposeObject(presentation), qxOK);
    windows.clear();
  }
  qxObject* Add(qxObject* container, DWORD type) {
    qxObject* object = nullptr;
    EXPECT_EQ(qxAddNewObject(container, nullptr, type, &object), qxOK);
    return object;
  }
  // A port of the type in the presentation, with a recording window unless told otherwise.
  qxObject* Port(DWORD type, bool window = true) {
    qxObject* port = nullptr;
    EXPECT_EQ(qxCreateObject(type, &port, nullptr), qxOK);
    EXPECT_EQ(qxInsertObject(presentation, port, nullptr), qxOK);
    ports.push_back(port);
    if (window) {
      auto wnd = std::make_unique<CWnd>();
      HWND hwnd = CreateWindowExA(0, "ViewsTestWindow", "view", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, 0, 0, 0, nullptr);
      EXPECT_NE(hwnd, 0);
      wnd->Attach(hwnd);
      // The call takes the address of the pointer, not the pointer itself, so the value needs a
      // variable of its own.
      void* const value = wnd.get();
      EXPECT_EQ(qxSetClientData(port, &value), qxOK);
      windowOf.push_back({port, hwnd});
      windows.push_back(std::move(wnd));
    }
    return port;
  }
  // Gives 0 for a port made without a window; no recorded notice carries that handle, so NoticesOf
  // then returns an empty vector.
  HWND WindowOf(qxObject* port) const {
    for (const auto& [p, w] : windowOf) {
      if (p == port) return w;
    }
    return 0;
  }
  // The notices of one message that the port's window received.
  std::vector<ReceivedNotice> NoticesOf(qxObject* port, UINT message) const {
    std::vector<ReceivedNotice> out;
    for (const ReceivedNotice& n : Received()) {
      if (n.window == WindowOf(port) && n.message == message) out.push_back(n);
    }
    return out;
  }
  qxObject* presentation = nullptr;
  qxObject* slide = nullptr;
  std::vector<qxObject*> ports;
  std::vector<std::pair<qxObject*, HWND>> windowOf;
  std::vector<std::unique_ptr<CWnd>> windows;
};
