/*
 * Shows image 1 of a flip button while it is pressed and image 0 otherwise; the page attaches both
 * buttons to their controls before setting them unpressed.
 */
#include "flip_actor_page.h"

namespace {

constexpr int kImageSize = 64;

}  // namespace

// With fewer than two images, image 0 serves both states.
int bxCFlipButton::ShownImage() const { return m_nState == 1 && m_images.GetImageCount() >= 2 ? 1 : 0; }

bxCFlipActorPage::bxCFlipActorPage(CWnd* sheet)
    : bxCTabPage(kFlipActorTemplate, sheet),
      m_horizontal(kFlipHorizontalBitmap, kImageSize),
      m_vertical(kFlipVerticalBitmap, kImageSize) {}

BOOL bxCFlipActorPage::OnInitDialog() {
  bxCDialog::OnInitDialog();
  m_horizontal.SubclassDlgItem(kFlipHorizontalButton, this);
  m_vertical.SubclassDlgItem(kFlipVerticalButton, this);
  m_horizontal.SetState(0);
  m_vertical.SetState(0);
  return TRUE;
}
