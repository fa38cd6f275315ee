// bxC3DTextTool: the 3D text tool. Selected, it starts the 3D program on a
// worker thread for a new 3D text; for an existing 3D text item it hands the
// item's project and picture to the 3D program. When the program has ended
// the view passes the worker's command back: the tool reads what was saved,
// makes or updates the item and its 3D text record, and places a new item
// where the user clicks or drags.
#pragma once

#include "editor/edit_tool.h"
#include "editor/text3d_link.h"

#include <memory>

// Sent by the worker to the view when the 3D program has ended (wParam TRUE
// when it ran): the main window takes input again.
#define BX_WM_3DTEXT_RETURNED 0x0D01

class bxC3DTextTool : public bxCEditTool {
 public:
  explicit bxC3DTextTool(bxCSlideEditView* view);
  ~bxC3DTextTool() override;

  // A new 3D text: the INI entries are cleared and the 3D program starts.
  void StartNew();
  // Hands the item's 3D text to the 3D program; FALSE when the 3D program
  // could not be started for it.
  BOOL BeginEdit(qxObject** object, LONG kind) override;
  void OnButtonDown(bxCToolHost* host, UINT flags, LONG x, LONG y) override;
  void OnMouseMove(bxCToolHost* host, UINT flags, LONG x, LONG y) override;
  void OnButtonUp(bxCToolHost* host, UINT flags, LONG x, LONG y) override;
  BOOL OnSetCursor(bxCToolHost* host, LONG x, LONG y) override;

  // Command 4024: FALSE when nothing is to be placed.
  BOOL OnNew3DText();
  // Command 4025: 1 when the item was updated.
  LONG OnEdited3DText();

  BOOL IsBusy() const { return m_bBusy; }
  qxObject* GetItem() const { return m_pItem; }
  const bxC3DTextLink* GetLink() const { return m_pLink.get(); }

 private:
  // Starts the 3D program on a worker for the mode (1 new, 2 edit); FALSE
  // when the command line cannot be made.
  BOOL StartWorker(LONG mode);
  // The item's own size as the tool's default size, written as its size and inner size.
  void TakeOwnSize(qxObject* item);

  std::unique_ptr<bxC3DTextLink> m_pLink;
  BOOL m_bBusy = FALSE;
  qxObject* m_pItem = nullptr;
  qxMeasure m_defaultWidth{qxUnitInches, 65536};
  qxMeasure m_defaultHeight{qxUnitInches, 65536};
  bxCRubberBand m_band;
  POINT m_ptDown{kNoPoint, kNoPoint};
};
