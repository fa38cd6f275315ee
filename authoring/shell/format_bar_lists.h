// What the Text bar's three lists hold, without a window: the style sets of
// the style list, the font cache behind the font list, the point sizes.
#pragma once

#include <platform/core.h>

#include <span>
#include <string>
#include <vector>

// The named text styles the style list offers for a kind of text: 1 titles,
// 2 subtitle, 3 body text, 4 no text (none); `defaultStyle` 0 for none.
struct bxStyleSet {
  std::span<const LONG> styles;
  LONG defaultStyle;
};
bxStyleSet bxStyleSetOf(LONG kind);

// The font names last read from a presentation's font table, in table
// order, and the order of their names. One cache serves the process: text
// after text of the same presentation keeps it, so the names are sorted
// once per distinct font table.
class bxCFontCache {
 public:
  // Keeps the cache when `names` is the cached table (same count, same
  // names in the same order) and answers FALSE; otherwise `names` becomes
  // the cache, sorted by the system's string comparison, and TRUE.
  BOOL Refresh(std::vector<std::string> names);
  const std::vector<std::string>& GetNames() const { return m_names; }
  // Indexes into GetNames in name order.
  const std::vector<int>& GetOrder() const { return m_order; }
  // Counts the rebuilds: a list filled from the cache knows by it whether
  // it still shows the cached table.
  unsigned GetGeneration() const { return m_nGeneration; }

  static bxCFontCache& Process();

 private:
  BOOL m_bFilled = FALSE;
  unsigned m_nGeneration = 0;
  std::vector<std::string> m_names;
  std::vector<int> m_order;
};

// The size list: its point sizes and the text each is shown with.
std::span<const int> bxPointSizes();
std::string bxPointSizeText(LONG size);
