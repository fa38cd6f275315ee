// The tabbed view on the real engine, headless: an application, a new
// presentation, a frame whose view is a tabbed view, the eight pane views
// made from their stand-in classes in hidden pane windows, and rulers of
// the test's own when a test asks for them.
#pragma once

#include <platform/afx/control_bars.h>
#include <platform/afx/frame_wnd.h>
#include <platform/modules.h>
#include <platform/user.h>
#include <qnden50/objects.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/qndapp.h"
#include "app/qnddoc.h"
#include "objects/walk_helpers.h"
#include "shell/qnd_tab_view.h"
#include "shell/qnd_view.h"
#include "shell/standin_views.h"
#include "shell_fixture.h"

namespace qndtest_tabview {

// A window class of plain windows for the tests' own children.
LPCSTR PlainClass();

class TestDoc : public bxCQndDoc {
 public:
  void SetTemplate(BOOL on) { m_bIsTemplate = on; }
};

// Records the ports it makes, in order; the port of `failAt` fails.
class TestTabView : public bxCQndTabView {
 public:
  std::vector<bxCQndView*> panes;
  std::vector<int> ports;
  int failAt = -1;

 protected:
  std::vector<bxCQndView*> FindPaneViews() override { return panes; }
  LONG EnsureViewPort(bxCQndView* view, int index) override {
    ports.push_back(index);
    if (index == failAt) return qxOutOfMemory;
    return bxCQndTabView::EnsureViewPort(view, index);
  }
};

// A ruler of fixed thickness that remembers what it is told.
class FakeRuler : public bxCTabRuler {
 public:
  FakeRuler(CWnd* parent, int orientation, int thickness) : m_thickness(thickness) {
    m_wnd.CreateEx(0, PlainClass(), orientation == 0 ? "ruler h" : "ruler v", WS_CHILD, RECT{0, 0, thickness, thickness},
                   parent, orientation == 0 ? BX_TABVIEW_HRULER_ID : BX_TABVIEW_VRULER_ID);
  }
  ~FakeRuler() override {
    if (m_wnd.m_hWnd) m_wnd.DestroyWindow();
  }
  CWnd* GetWnd() override { return &m_wnd; }
  int GetThickness() const override { return m_thickness; }
  void SetUnits(int units) override { this->units = units; }
  void RecalcOrigin() override { ++origins; }
  BOOL IsAttached() const override { return attached; }
  void SetZoom(int perMille) override { zoom = perMille; }
  void SetScrollPos(int position) override { scroll = position; }
  void TrackCursor() override {}

  int units = 0;
  int origins = 0;
  int zoom = 0;
  int scroll = 0;
  BOOL attached = FALSE;

 private:
  CWnd m_wnd;
  int m_thickness;
};

class TabViewTest : public qndtest_shell::ShellTest<bxCQndApp, TestDoc> {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Makes the tabbed view over the whole frame, with the pane views (the
  // assistant only when asked), and runs its initial update.
  void MakeTabView(bool withAssistant = true, bool initialUpdate = true);
  // With the test's rulers, 16 pixels thick.
  void UseRulers();
  qxObject* Page(LONG kind, int index);
  // Sends notification code 4 with the data, as a view does.
  void NotifyReplaced(DWORD_PTR data);
  // (mode, layer) now shown, and whether the shown view is the cell's.
  std::pair<int, int> Shown() const { return {tab->GetViewMode(), tab->GetLayer()}; }
  // The views whose ports follow a selection made in the port of `index`.
  std::set<int> FollowersOf(int index);
  CRect RectOf(CWnd* wnd) const;

  CWnd paneHost;
  std::vector<std::unique_ptr<bxCQndView>> paneViews;
  std::unique_ptr<TestTabView> tab;
  std::vector<FakeRuler*> rulers;
  // One slide per selection made by FollowersOf.
  std::vector<qxObject*> marks;
};

}  // namespace qndtest_tabview
