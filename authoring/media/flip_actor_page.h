// bxCFlipActorPage (template 733, "Flip Actor"): the Transform Actor
// sheet's page of two toggle picture buttons, one for a horizontal and one
// for a vertical flip; a button's image index is its state, 1 for "flip".
#pragma once

#include <qndul50/displayctl.h>
#include <qndul50/pagedialog.h>

constexpr UINT kFlipActorTemplate = 733;
constexpr int kFlipHorizontalButton = 1104;
constexpr int kFlipVerticalButton = 1107;
constexpr UINT kFlipHorizontalBitmap = 284;
constexpr UINT kFlipVerticalBitmap = 289;

// A flip button shows the image of its state, the actor flipped while it is
// pressed, wherever the focus is.
class bxCFlipButton : public bxCImageButton {
 public:
  using bxCImageButton::bxCImageButton;

 protected:
  int ShownImage() const override;
};

class bxCFlipActorPage : public bxCTabPage {
 public:
  explicit bxCFlipActorPage(CWnd* sheet);

  BOOL OnInitDialog() override;
  // What the sheet reads after OK.
  BOOL FlipsHorizontally() const { return m_horizontal.GetState() == 1; }
  BOOL FlipsVertically() const { return m_vertical.GetState() == 1; }

  bxCFlipButton m_horizontal;
  bxCFlipButton m_vertical;
};
