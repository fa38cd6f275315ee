/*
 * Chooses the page class for a selector's slot. Most kinds are settled by the kind alone, but
 * pattern, picture and texture pages also need one particular template number. When that does not
 * match, the slot gets a bxCTunepadStandInPage that carries the kind values from ValuesOf.
 */
#include "tunepad/style_subpages.h"

#include "tunepad/arrow_page.h"
#include "tunepad/fill_none_page.h"
#include "tunepad/gradient_page.h"
#include "tunepad/line_page.h"
#include "tunepad/pattern_page.h"
#include "tunepad/picture_page.h"
#include "tunepad/texture_page.h"
#include "tunepad/shadow_page.h"
#include "tunepad/color_page.h"
#include "tunepad/style_models.h"

namespace {

// The kind values the pages of each kind stand for.
struct KindValues {
  LONG fill;
  LONG line;
  LONG shadow;
  // FALSE for a page that stands for no kind of its own, as with arrows.
  BOOL appliesKind;
};

KindValues ValuesOf(bxStyleSubPageKind what) {
  switch (what) {
    // The one row with line and shadow values as well, since the Border and Shadow tabs offer
    // patterns too.
    case bxSubPagePattern: return {bxFillPattern, 2, 2, TRUE};
    case bxSubPageGradient: return {bxFillGradient, 0, 0, TRUE};
    case bxSubPageTexture: return {bxFillTexture, 0, 0, TRUE};
    case bxSubPagePicture: return {bxFillPicture, 0, 0, TRUE};
    case bxSubPageArrow: return {0, 0, 0, FALSE};
    default: return {0, 0, 0, TRUE};
  }
}

// The texture page's template of the item fills; the background fills'
// (713, 833) are still stand-ins.
constexpr UINT kItemTexturePage = 603;
// The pattern and picture pages' templates of the Tunepad's tabs; the
// background fills' (711, 714, 831, 834) are still stand-ins.
constexpr UINT kTunepadPatternPage = 601;
constexpr UINT kTunepadPicturePage = 604;

}  // namespace

std::unique_ptr<bxCTunepadStylePage> CreateStyleSubPage(bxStyleSubPageKind what, WORD kind, int index,
                                                        bxCTunepadHost* view, UINT templateId,
                                                        bxCTunepadStyleSelector* selector) {
  if (what == bxSubPageSolid) return std::make_unique<bxCTunepadColorPage>(kind, index, view, templateId, selector);
  if (what == bxSubPageNone) return std::make_unique<bxCFillNonePage>(kind, index, view, templateId, selector);
  if (what == bxSubPageOffset) return std::make_unique<bxCShadowPage>(kind, index, view, templateId, selector);
  if (what == bxSubPagePattern && templateId == kTunepadPatternPage)
    return std::make_unique<bxCTunepadPatternPage>(kind, index, view, templateId, selector);
  if (what == bxSubPagePicture && templateId == kTunepadPicturePage)
    return std::make_unique<bxCTunepadPicturePage>(kind, index, view, templateId, selector);
  if (what == bxSubPageArrow) return std::make_unique<bxCTunepadArrowPage>(kind, index, view, templateId, selector);
  if (what == bxSubPageLineWeight) return std::make_unique<bxCTunepadLinePage>(kind, index, view, templateId, selector);
  if (what == bxSubPageGradient) return std::make_unique<bxCGradientPage>(kind, index, view, templateId, selector);
  if (what == bxSubPageTexture && templateId == kItemTexturePage)
    return std::make_unique<bxCTexturePage>(kind, index, view, templateId, selector);
  auto page = std::make_unique<bxCTunepadStandInPage>(kind, index, view, templateId, selector);
  const KindValues values = ValuesOf(what);
  page->m_nFillKind = values.fill;
  page->m_nLineKind = values.line;
  page->m_nShadowKind = values.shadow;
  page->m_bAppliesKind = values.appliesKind;
  return page;
}
