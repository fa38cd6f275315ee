// The Tunepad's fourth tab, "Misc." (template 617): the name, the Locked,
// Scrollable, Border, Don't Play and Don't Print switches and the set of
// the selected items, written at once; a Resize menu of scale factors and
// "Advanced..." for the Object Properties sheet.
#pragma once

#include "objdlg/object_properties_panel.h"
#include "tunepad/tunepad_page.h"

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class bxCTunepadGeneralPage : public bxCTunepadPage {
 public:
  static constexpr UINT kTemplate = 617;
  static constexpr UINT kName = 1730;
  static constexpr UINT kScrollable = 1731;
  static constexpr UINT kDontPlay = 1732;
  static constexpr UINT kDontPrint = 1733;
  static constexpr UINT kLocked = 1734;
  static constexpr UINT kBorder = 1740;
  static constexpr UINT kSet = 2768;
  static constexpr UINT kResize = 2516;
  static constexpr UINT kAdvanced = 1008;
  // The Resize menu's Best Size: the natural size.
  static constexpr UINT kBestSize = 0xFFFF;

  bxCTunepadGeneralPage(bxCTunepadHost* view, bxCPagedDialog* parent);

  void OnRefresh() override;
  // A set chosen in the list: one undo step, then the set alone is written.
  void OnSetChosen();
  // A switch clicked: its entry is written with one undo step.
  void OnSwitch(UINT id);
  // A Resize command: a per-mille factor, or kBestSize.
  void Resize(UINT command);

 protected:
  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void RefillSets(qxObject* page);
  void ShowName();
  void ShowSwitches();
  void ShowSet();
  void RunResizeMenu();
  void WriteStyle();

  // What the controls were last given, so that a refresh sets a control only
  // when its value changed (each setting repaints it); emptied whenever the
  // user or a data exchange may have changed a control.
  struct bxShown {
    std::optional<CString> name;
    std::array<std::optional<std::pair<WORD, LONG>>, 5> switches;
    std::optional<bool> borderEnabled;
    std::optional<std::pair<WORD, DWORD>> set;
    std::optional<bool> resizeEnabled;
  };

  // Reads the selection's records; the page shows and writes them itself.
  bxCObjectPropertiesPanel m_panel{nullptr, 0, TRUE};
  bxObjectPropertiesEdit& m_edit = m_panel.GetEdit();
  BOOL m_bShowing = FALSE;
  // The set names the list was last filled with.
  std::vector<std::string> m_setNames;
  bxShown m_shown;
};
