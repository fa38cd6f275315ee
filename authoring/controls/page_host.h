// The panel under a transition list that shows the option page of the
// chosen transition. The dialog that carries the list supplies the four
// host operations and keeps its pages in the host's slots.
#pragma once

#include "controls/effect_pages.h"

#include <array>
#include <map>
#include <memory>

class bxCPageHost {
 public:
  static constexpr int kPageSlots = 60;

  bxCPageHost() = default;
  virtual ~bxCPageHost() = default;
  bxCPageHost(const bxCPageHost&) = delete;
  bxCPageHost& operator=(const bxCPageHost&) = delete;

  virtual void SelectEntry(LONG index) = 0;
  virtual BOOL CreatePages() = 0;
  virtual void DestroyPages() = 0;
  virtual void UpdateDirection(LONG index) = 0;

  // Tells the page its index and shows it for that index from now on.
  void AddPage(LONG index, bxCEffectOptionPage* page);
  bxCEffectOptionPage* FindPage(LONG index) const;
  // Creates the page's window when needed and shows it over the host
  // rectangle in place of the current one; FALSE leaves the current shown.
  BOOL ShowPage(LONG index);
  bxCEffectOptionPage* GetCurrentPage() const { return m_pCurrent; }
  // Every child of the dialog but its list, speed, direction and timeline
  // controls; the previous switch.
  BOOL EnableAll(CWnd* dialog, BOOL enable);

  std::array<std::unique_ptr<bxCEffectOptionPage>, kPageSlots> m_pages;
  RECT m_rcHost{};
  BOOL m_bEnabled = TRUE;

 private:
  std::map<WORD, bxCEffectOptionPage*> m_pageMap;
  bxCEffectOptionPage* m_pCurrent = nullptr;
};
