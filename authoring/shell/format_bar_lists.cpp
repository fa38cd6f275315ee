/*
 * Supplies the Text bar's lists: fixed tables for the styles and sizes, and a process-wide cache
 * that puts the font names in order through a list of indexes.
 */
#include "shell/format_bar_lists.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <numeric>

namespace {

constexpr LONG kTitleStyles[] = {2, 4};
constexpr LONG kSubtitleStyles[] = {3};
constexpr LONG kBodyStyles[] = {1, 5, 6, 7, 8, 9, 10};
constexpr int kPointSizes[] = {6, 8, 9, 10, 11, 12, 14, 18, 24, 30, 36, 48, 60, 72};

}  // namespace

bxStyleSet bxStyleSetOf(LONG kind) {
  switch (kind) {
    case 1: return {kTitleStyles, 2};
    case 2: return {kSubtitleStyles, 3};
    case 3: return {kBodyStyles, 5};
    default: return {{}, 0};
  }
}

BOOL bxCFontCache::Refresh(std::vector<std::string> names) {
  // The flag makes a first call with an empty table count as a rebuild, though the names compare
  // equal.
  if (m_bFilled && names == m_names) return FALSE;
  m_bFilled = TRUE;
  ++m_nGeneration;
  m_names = std::move(names);
  m_order.resize(m_names.size());
  std::iota(m_order.begin(), m_order.end(), 0);
  // Only the indexes are sorted, so the names stay in table order: for B, A, C the order is 1, 0,
  // 2. Equal names keep their table order.
  std::stable_sort(m_order.begin(), m_order.end(),
                   [&](int a, int b) { return lstrcmpA(m_names[a].c_str(), m_names[b].c_str()) < 0; });
  return TRUE;
}

bxCFontCache& bxCFontCache::Process() {
  static bxCFontCache cache;
  return cache;
}

std::span<const int> bxPointSizes() { return kPointSizes; }

std::string bxPointSizeText(LONG size) {
  std::array<char, 16> text{};
  const auto end = std::to_chars(text.data(), text.data() + text.size(), static_cast<long>(size)).ptr;
  return std::string(text.data(), end);
}
