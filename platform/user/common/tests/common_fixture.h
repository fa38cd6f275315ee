// The list controls' fixture (recording parent, injected input, virtual
// clock) with what the common controls' tests read back: pixels and the
// WM_NOTIFY codes the parent got.
#pragma once

#include "lists_fixture.h"

#include <platform/core.h>
#include <platform/gdi.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace commontest {

using liststest::Entry;
using liststest::Log;

class CommonTest : public liststest::ControlTest {
 protected:
  static COLORREF Pixel(HWND hwnd, int x, int y) {
    const HDC hdc = GetDC(hwnd);
    const COLORREF color = GetPixel(hdc, x, y);
    ReleaseDC(hwnd, hdc);
    return color;
  }

  static std::string Text(HWND hwnd) {
    char buffer[256] = {};
    GetWindowTextA(hwnd, buffer, sizeof buffer);
    return buffer;
  }

  void SetUp() override {
    ControlTest::SetUp();
    usertest::Handlers()[parent_] = [this](HWND, UINT message, WPARAM, LPARAM lParam, LRESULT* result) {
      if (message != WM_NOTIFY) return false;
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      notes_.push_back(header->code);
      if (inspect_) inspect_(header);
      const auto it = answers_.find(header->code);
      *result = it == answers_.end() ? 0 : it->second;
      return true;
    };
  }

  // WM_NOTIFY codes the parent got since the last Clear(), in order.
  const std::vector<UINT>& Notes() const { return notes_; }
  void Clear() {
    Log().clear();
    notes_.clear();
  }
  // The parent answers WM_NOTIFY `code` with `answer`.
  void Answer(UINT code, LRESULT answer) { answers_[code] = answer; }

  std::vector<UINT> notes_;
  std::map<UINT, LRESULT> answers_;
  // Sees each notification record while it is alive.
  std::function<void(const NMHDR*)> inspect_;
};

}  // namespace commontest
