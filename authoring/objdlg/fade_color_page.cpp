#include "objdlg/fade_color_page.h"

#include "controls/mixed_state.h"

BOOL bxCEffectFadeColorPage::OnInitDialog() {
  if (m_button.SubclassDlgItem(kColorButton, this)) m_button.SetDrawCallback(&DrawColorButtonSwatch);
  return bxCEffectOptionPage::OnInitDialog();
}

void bxCEffectFadeColorPage::ExchangeFields(CDataExchange* dx) {
  if (!m_pBlock) {
    if (!dx->m_bSaveAndValidate) SetColorButtonValue(&m_button, bxStateMixed, 0);
    return;
  }
  WORD& state = StateOf(*m_pBlock, bxTransition::kFadeColor);
  DWORD color = static_cast<DWORD>(ValueOf(*m_pBlock, bxTransition::kFadeColor));
  DDX_ColorButton(dx, kColorButton, &state, &color);
  SetValue(*m_pBlock, bxTransition::kFadeColor, static_cast<LONG>(color));
}

std::unique_ptr<bxCEffectOptionPage> CreateTransitionPage(UINT pageTemplate, CWnd* owner) {
  if (pageTemplate == 647) return std::make_unique<bxCEffectFadeColorPage>(owner);
  return CreateEffectPage(pageTemplate, owner);
}
