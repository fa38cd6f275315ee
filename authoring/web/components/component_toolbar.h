// bxCComponentToolBar: the main window's Component bar (bit 32, id 40295):
// one button per gallery component the user put there and one per generic
// component the installation registered, kept as "Button %d" values of
// "Internet Components" and "Internet Components\Generic Components" in the
// user store. A button arms the slide editor's component tool (commands 100
// to 200, the button's index + 100).
#pragma once

#include <platform/afx/controls.h>

#include <memory>
#include <vector>

#include "shell/toolbars.h"

class bxCComponentGallery;
struct bxComponentEntry;

class bxCComponentButton {
 public:
  virtual ~bxCComponentButton();
  // FALSE for a key or value the definition cannot hold.
  virtual BOOL SetKeyValue(LPCSTR key, LPCSTR value);
  // The CFG and IMG pair, as a "Button %d" value holds it.
  virtual void AppendDefinition(CString& text) const;

  BOOL generic = FALSE;
  CString cfg;
  CString img;
  CBitmap mainBitmap;
  CBitmap newBitmap;
  CString tooltip;
  bxComponentEntry* entry = nullptr;
  BOOL entryLooked = FALSE;

  // The bitmap the bar and the gallery show.
  CBitmap& Shown() { return newBitmap.GetSafeHandle() != 0 ? newBitmap : mainBitmap; }
};

// Parses a definition ("CFG=a IMG=\"b c\"", keys without case, values
// quoted or up to the next blank) into the button; FALSE for a pair without
// "=", an empty key, "=" at the end or an unclosed quote.
BOOL ParseButtonDefinition(LPCSTR text, bxCComponentButton& button);

class bxCComponentToolBar : public bxCComponentBar {
  DECLARE_DYNAMIC(bxCComponentToolBar)
 public:
  bxCComponentToolBar();
  ~bxCComponentToolBar() override;

  BOOL Create(CWnd* frame) override;
  // The bar docks and shows once the user put a component there; until
  // then its generic buttons wait, and the main window keeps its layout.
  BOOL HasComponents() const override { return m_nUserCount > 0; }

  bxCComponentButton* FindButton(const bxComponentEntry* entry);
  BOOL AddComponent(bxComponentEntry* entry);
  BOOL RemoveComponent(bxComponentEntry* entry);
  BOOL SetImage(bxComponentEntry* entry, LPCSTR path);
  // The record of command id - 100, its entry looked up once; null.
  bxComponentEntry* GetEntry(int index);
  int GetButtonRecordCount() const { return static_cast<int>(m_buttons.size()); }
  bxCComponentButton& GetButtonRecord(int index) { return *m_buttons[static_cast<size_t>(index)]; }
  int GetUserCount() const { return m_nUserCount; }
  // Reads both sections; TRUE when a generic button was read.
  BOOL LoadDefinitions();
  void SaveDefinitions();

 protected:
  // The records in bar order, -1 for the separator.
  std::vector<int> Layout() const;
  BOOL Rebuild();
  void BuildBitmap(bxCComponentButton& button);
  CString ImagePath(const bxCComponentButton& button) const;
  CString TooltipOf(int index);
  afx_msg void OnDestroy();
  afx_msg BOOL OnToolTipText(UINT id, NMHDR* header, LRESULT* result);
  DECLARE_MESSAGE_MAP()

  std::vector<std::unique_ptr<bxCComponentButton>> m_buttons;
  int m_nBarCount = 0;
  int m_nUserCount = 0;
  BOOL m_bLoaded = FALSE;
  BOOL m_bChanged = FALSE;
};

// The Component bar of the main window when it is ours; null.
bxCComponentToolBar* bxGetComponentToolBar();
// Writes the generic buttons of every generic gallery entry when the user
// store has none yet (a first start).
void SeedGenericButtons(bxCComponentGallery& gallery);
