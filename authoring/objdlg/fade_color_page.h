// The Fade transition's option page (template 647): the colour faded
// through, chosen with the program's colour button.
#pragma once

#include "controls/effect_pages.h"
#include "objdlg/color_button.h"

#include <memory>

class bxCEffectFadeColorPage : public bxCEffectOptionPage {
 public:
  static constexpr UINT kColorButton = 1537;

  explicit bxCEffectFadeColorPage(CWnd* owner) : bxCEffectOptionPage(owner, 647) {}
  BOOL OnInitDialog() override;
  bxCQndColorButton& GetButton() { return m_button; }

 protected:
  void ExchangeFields(CDataExchange* dx) override;

 private:
  bxCQndColorButton m_button;
};

// The page of an option template of the transition tables, the Fade page
// included; null for a template without a page.
std::unique_ptr<bxCEffectOptionPage> CreateTransitionPage(UINT pageTemplate, CWnd* owner);
