// The Object Transition dialog (template 623): the entry and exit
// transitions of an item or a selection with their options and direction
// (one tab each), how long each lasts within the item's time (a speed
// slider or a single-item time bar), the text effects of text items, and a
// preview. The caller writes the result with Apply after IDOK.
#pragma once

#include <qndul50/uidialog.h>
#include <qnden50/objects.h>
#include <qnden50/properties.h>

#include <memory>
#include <vector>

#include "controls/page_host.h"
#include "controls/preset_button.h"

// The single-object time bar the dialog shows in its timeline mode; the
// Timeline supplies it (its windows lie above this area).
class bxCTimeBarWindow {
 public:
  virtual ~bxCTimeBarWindow() = default;
  virtual CWnd* Window() = 0;
  virtual BOOL Create(CWnd* parent, const RECT& rect, UINT id) = 0;
  // Entry start, entry end, exit start, exit end in timeline units.
  virtual void SetUnits(const SHORT units[4]) = 0;
  virtual void GetUnits(SHORT units[4]) = 0;
};
using bxTimeBarFactory = std::unique_ptr<bxCTimeBarWindow> (*)(qxObject* item);
void bxSetTimeBarFactory(bxTimeBarFactory factory);

// Item kinds of the dialog's lists.
BOOL IsTextEffectItem(qxObject* item);
BOOL IsChartItem(qxObject* item);
BOOL AreDrawnShapes(qxObject* item);
// The row of the object-transition table holding the index, 0 when none.
int FindCatalogueRow(LONG index);

class bxCObjectTransitionDlg : public bxCDialog {
 public:
  bxCObjectTransitionDlg(qxObject* item, CWnd* parent);
  ~bxCObjectTransitionDlg() override;

  // With `undo` set, one undoable change of kind 8 over the item first;
  // then the entry and exit records and the timing. TRUE when all three
  // writes succeed.
  BOOL Apply(qxObject* presentation, BOOL undo);

  qxTransitionAttrs& EntryRecord() { return m_entry; }
  qxTransitionAttrs& ExitRecord() { return m_exit; }
  qxTimingAttrs& Timing() { return m_timing; }
  BOOL HasTextEffects() const { return m_bTextEffects; }
  int ActivePage() const { return m_nPage; }
  // Switches to the Entry (0) or Exit (1) tab as a click on it does.
  void ShowPage(int page);
  // Plays the item with the dialog's values; they are put back when the
  // play stops (EndPreview).
  BOOL Preview();
  void EndPreview();
  void SetTimelineMode(BOOL bar);
  // Set before the dialog is made: it opens in its timeline mode when it
  // has a time bar.
  void OpenInTimelineMode(BOOL bar) { m_bOpenInTimelineMode = bar; }
  // The chosen catalogue index of the shown page, 0 for none.
  LONG ChosenIndex() const;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  class Host : public bxCPageHost {
   public:
    explicit Host(bxCObjectTransitionDlg* dialog) : m_pDialog(dialog) {}
    void SelectEntry(LONG index) override;
    BOOL CreatePages() override;
    void DestroyPages() override;
    void UpdateDirection(LONG index) override;

   private:
    bxCObjectTransitionDlg* m_pDialog;
  };
  // What a preview put aside: each member's transitions and timing.
  struct Saved {
    qxObject* member;
    qxTransitionAttrs entry;
    qxTransitionAttrs exit;
    qxTimingAttrs timing;
  };

  qxTransitionAttrs& ActiveRecord() { return m_nPage == 0 ? m_entry : m_exit; }
  void ExchangePage(BOOL saving);
  void ExchangeTiming(BOOL saving);
  void ExchangeTextEffects(BOOL saving);
  void EnableTextEffects();
  void OnSpeedMoved();
  void RemoveTextEffectsGroup();
  void FillList();

  qxTransitionAttrs m_entry{};
  qxTransitionAttrs m_exit{};
  qxTimingAttrs m_timing{};
  BOOL m_bTimelineMode = FALSE;
  BOOL m_bOpenInTimelineMode = FALSE;
  qxObject* m_pItem;
  BOOL m_bTextEffects = FALSE;
  BOOL m_bExitShown = FALSE;
  int m_nPage = 0;
  Host m_host{this};
  bxCPresetMenuButton m_direction;
  std::unique_ptr<bxCTimeBarWindow> m_pBar;
  std::vector<Saved> m_saved;
};
