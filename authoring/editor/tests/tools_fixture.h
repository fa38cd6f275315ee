// The editing tools driven as a person drives them: the slide editor in the
// tabbed view on the headless display, with mouse and keys injected through
// the windowing layer and the queue pumped after each step.
#pragma once

#include <platform/clock.h>
#include <platform/display.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "editor/select_tool.h"
#include "editor/text_tool.h"
#include "editor/tool_host.h"
#include "editor_fixture.h"
#include "objects/walk_helpers.h"

namespace qndtest_editor {

class ToolsTest : public EditorTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Client points of the view.
  void MoveTo(POINT p);
  void Press(POINT p, platform::display::Button button = platform::display::Button::Left);
  void ReleaseAt(POINT p, platform::display::Button button = platform::display::Button::Left);
  void Click(POINT p);
  void DoubleClick(POINT p);
  void Drag(POINT from, POINT to);
  void Key(UINT key);
  void KeyDown(UINT key);
  void KeyUp(UINT key);
  // Scroll Lock toggled on or off through the layer's keyboard.
  void SetScrollLock(bool on);

  // The client pixel of a page point given in inches (16.16).
  POINT ClientAt(LONG x, LONG y);
  // The view's colour at a client pixel, once its pending paint is done.
  COLORREF ColourAt(POINT p);
  // The item's left and top in client pixels at the view's zoom.
  POINT TopLeft(qxObject* item);
  // Left, top, width, height in inches.
  std::array<LONG, 4> Frame(qxObject* item);
  std::vector<qxObject*> Selected();
  // The page's top-level items in stacking order.
  std::vector<qxObject*> TopItems(qxObject* page);
  void Select(qxObject* item);
  // Locks the item's place, size and text.
  void Lock(qxObject* item);
  // A picture resource of a 48 by 48 pixel bitmap written to the file.
  qxObject* MakePictureResource(const char* fileName);
  // A picture item of a 48 by 48 pixel bitmap (half an inch each way), framed in inches.
  qxObject* AddPicture(qxObject* page, LONG left, LONG top, LONG width, LONG height);
  // A medium that the command `make` writes to the file (given its path),
  // loaded into the presentation as the pickers load a file; null when
  // either fails.
  qxObject* LoadMadeMedium(const char* fileName, const std::string& make, WORD mediaFlag);
  // The volume in percent that an item or resource plays at; -1 for none.
  static LONG VolumeOf(qxObject* object);

  std::shared_ptr<platform::VirtualClock> clock;
  qxObject* m_pPictureResource = nullptr;
  bxCSlideEditView* view = nullptr;
  bxCToolHost* host = nullptr;
};

}  // namespace qndtest_editor
