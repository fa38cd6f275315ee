// The Tunepad's style pages on the real engine, headless: a presentation
// with items on its first slide, a host that holds the selection and the
// document's default style, a pass-through of the pages' engine calls that
// logs them, and a window in which a selector shows.
#pragma once

#include "objdlg/style_attrs.h"
#include "tunepad/style_selectors.h"
#include "tunepad/tunepad_engine.h"

#include <platform/afx/wnd.h>
#include <qnden50/objects.h>
#include <qnden50/properties.h>

#include <gtest/gtest.h>

#include <qndul50/pagedialog.h>

#include <memory>
#include <string>
#include <vector>

namespace qndtest_tunepad {

// One engine call of the pages: its entry point, its object, the undo kind
// of #362, and the style record of #86 and #87 as it was handed over.
struct EngineCall {
  int entry;
  qxObject* object;
  LONG kind;
  qxStyleAttrs attrs;
};

// The names of the entries a record gives (state 1), in record order.
std::vector<std::string> GivenEntries(const qxStyleAttrs& attrs);

class TestHost : public bxCTunepadHost {
 public:
  qxObject* presentation = nullptr;
  qxObject* selection = nullptr;
  qxObject* page = nullptr;
  qxObject* textEdit = nullptr;
  bxCStyleAttrs defaults;
  std::vector<qxObject*> notices;  // the selections of code 5
  int focusBacks = 0;

  qxObject* GetPresentation() override { return presentation; }
  qxObject* GetSelectionList() override { return selection; }
  qxObject* GetCurrentPage() override { return page; }
  qxObject* GetViewPort() override { return nullptr; }
  qxObject* GetTextEditObject() override { return textEdit; }
  qxStyleAttrs* GetDefaultStyle() override { return &defaults; }
  void NotifyStyleChanged(qxObject* list) override { notices.push_back(list); }
  void ReturnFocusToSlide() override { ++focusBacks; }
};

class TunepadTest : public ::testing::Test {
 protected:
  static constexpr LONG kInch = 0x10000;

  void SetUp() override;
  void TearDown() override;

  // A rectangle on the slide placed in inches (16.16).
  qxObject* AddRectangle(LONG left, LONG top, LONG width, LONG height);
  qxObject* AddText(LONG left, LONG top, LONG width, LONG height);
  qxObject* AddLine(LONG left, LONG top, LONG width, LONG height);
  qxObject* AddItem(qxItemKind kind, LONG left, LONG top, LONG width, LONG height);
  void SetFill(qxObject* item, LONG kind, DWORD color, void* data = nullptr);
  // A gradient object from a base colour; the caller gives it away or disposes it.
  qxObject* NewGradient(DWORD baseColor);
  DWORD GradientBase(qxObject* gradient);
  // The host's selection becomes these items (none: nothing selected).
  void Select(std::initializer_list<qxObject*> items);
  // Reads one item's style entries.
  bxCStyleAttrs ReadStyle(qxObject* item, std::initializer_list<WORD qxStyleAttrs::*> entries);
  // The selector shown in the host window at (0, 0) of the screen.
  void Show(bxCTunepadStyleSelector* selector);
  // The selector shown on its first sub-page of the kind; null when it has none.
  bxCTunepadStylePage* ShowSubPage(bxCTunepadStyleSelector* selector, bxStyleSubPageKind kind);
  // A tab page shown alone in a Tunepad tab dialog (616) of the host window, refreshed.
  void ShowInTabs(bxCTabPage* page);
  // The calls logged so far, emptied.
  std::vector<EngineCall> TakeCalls();
  // Clicks the left button at a point of a window's client area.
  void Click(CWnd* window, POINT client);
  // Saves the window as a picture and compares it with its golden one.
  std::string Golden(CWnd* window, const std::string& name);

  TestHost host;
  qxObject* slide = nullptr;
  CWnd frame;
  std::unique_ptr<bxScopedTunepadEngine> recording;
  std::unique_ptr<bxCTabDialog> tabs;
};

}  // namespace qndtest_tunepad
