// The main window: the frame that reopens where it was left, with the
// program's menu and keys, its control bars (standard toolbar, tool
// palette, text ribbon, justification bar, object catalog and the status
// bar whose first pane shows progress) laid out and remembered under
// "Toolbar Settings", and the tool switch that every tool command goes
// through. Its view is the model view (`views/model_view.h`).
#pragma once

#include <platform/afx.h>
#include <platform/afx/control_bars.h>
#include <platform/afx/status_bar.h>

#include "shell/bars/column_toolbar.h"
#include "shell/bars/main_toolbar.h"
#include "shell/bars/text_ribbon_bar.h"
#include "shell/catalog/catalog_bar.h"
#include "shell/catalog/catalog_target.h"
#include "shell/frame/tool_switch.h"
#include "shell/palettes/palette_links.h"
#include "shell/placement/persistent_frame.h"

// The bars' window ids.
inline constexpr UINT kToolPaletteId = 43;
inline constexpr UINT kJustificationBarId = 42;
inline constexpr UINT kTextRibbonId = 40013;
inline constexpr UINT kCatalogBarId = 4120;
// The registry section of the bars' layout.
inline constexpr const char* kToolbarSettings = "Toolbar Settings";
// Where the catalog bar floats on the first run (screen).
inline constexpr POINT kFirstCatalogPoint = {167, 284};

class CMainFrame : public CPersistentFrame, private ToolSwitchHost, private PaletteFrame, private CatalogTarget {
  DECLARE_DYNCREATE(CMainFrame)
 public:
  CStatusBar& GetStatusBar() { return statusBar_; }
  MainToolBar& GetMainToolBar() { return mainToolBar_; }
  ColumnToolBar& GetToolPalette() { return toolPalette_; }
  TextRibbonBar& GetTextRibbon() { return textRibbon_; }
  CToolBar& GetJustificationBar() { return justificationBar_; }
  CatalogBar& GetCatalogBar() { return catalogBar_; }

  // The tool commands' handler, also called by palettes, views and dialogs.
  BOOL SelectTool(UINT id) override { return tools_.SelectTool(id); }
  void PushTool(UINT id) { tools_.PushTool(id); }
  void PopTool() { tools_.PopTool(); }
  UINT CurrentToolId() const { return tools_.CurrentId(); }
  // The active view when it is a model view, else null.
  ZTModelView* GetActiveModelView();
  // Closes the Render Output window, which has no owner, through its own
  // close: a movie playing there stops and the file is kept as closing keeps
  // it. False when the window stays open because its file could not be kept.
  // While a render runs nothing closes: the render closes its window when it
  // stops.
  bool CloseRenderOutput();
  static int GetToolButtonIndex(UINT id) { return ::GetToolButtonIndex(id); }
  // The tool palette's item rectangle of the tool's button index in screen
  // coordinates (empty, at the palette's client origin, for a button the
  // palette lacks).
  CRect GetToolButtonScreenRect(UINT id);

  // Docks `bar` in the row of `other`, just after it, on other's side.
  void DockControlBarLeftOf(CControlBar* bar, CControlBar* other);

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  // Whether the catalog bar holds catalogs; without, the bar is hidden.
  virtual bool CatalogHasEntries();
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnClose();
  afx_msg void OnTimer(UINT_PTR id);
  // Activated: the model view realises its palette again and the Text
  // tool's caret shows; deactivated: the caret hides.
  afx_msg void OnActivate(UINT state, CWnd* other, BOOL minimized);
  // The model view hears of the change too (posted).
  afx_msg void OnPaletteChanged(CWnd* changer);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
  afx_msg BOOL OnToolCommand(UINT id);
  afx_msg void OnUpdateToolCommand(CCmdUI* ui);
  afx_msg void OnUpdateObjectCommand(CCmdUI* ui);
  afx_msg BOOL OnBarToggle(UINT id);
  afx_msg void OnUpdateBarToggle(CCmdUI* ui);
  afx_msg void OnUpdateToolPane(CCmdUI* ui);
  // The text ribbon's Bold (6038) and Italic (6039), main_frame_text.cpp.
  afx_msg void OnTextStyle(UINT id);
  afx_msg void OnUpdateTextStyle(CCmdUI* ui);
  DECLARE_MESSAGE_MAP()

 private:
  // ToolSwitchHost
  ZTModelView* ActiveModelView() override { return GetActiveModelView(); }
  bool ModelViewHoldsRenderObject() override;
  bool Busy() override;
  int CountSelected(ObjectFilter filter) override;
  // PaletteFrame
  CRect ToolButtonScreenRect(UINT id) override { return GetToolButtonScreenRect(id); }
  UINT CurrentToolCommand() override { return CurrentToolId(); }
  // CatalogTarget
  bool ModelViewScreenRect(RECT* out) override;
  int InsertGroupFromStream(ByteStream& stream, const POINT* point) override;
  void ShowEmptyCatalogObject() override;
  void ShowNotAGroupFile(const char* name) override;
  HCURSOR DropCursor() override;
  void FocusMainWindow() override;
  bool GetBinarySetting(int id, void* buffer, int size) override;
  bool SetBinarySetting(int id, const void* data, int size) override;

  bool CreateBars();
  void LayOutBars();
  CControlBar* BarOfToggle(UINT id);

  int rememberedWidth_ = 0;
  int rememberedHeight_ = 0;
  CatalogBar catalogBar_{*this};
  MainToolBar mainToolBar_;
  CStatusBar statusBar_;
  TextRibbonBar textRibbon_;
  ColumnToolBar toolPalette_;
  CToolBar justificationBar_;
  ToolSwitch tools_{*this};
};

// The status bar's message pane while a long operation runs; the text is
// put back to the idle message when it ends.
class StatusProgress {
 public:
  explicit StatusProgress(UINT stringId);
  ~StatusProgress();
  StatusProgress(const StatusProgress&) = delete;
  StatusProgress& operator=(const StatusProgress&) = delete;
};
