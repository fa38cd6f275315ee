/*
 * Runs the page on which a turn mode, angles and cel options are chosen. OnInitDialog sets the
 * default buttons, and a click on a mode button leads through UpdateEnables to ForMode, which
 * sorts the controls into enabled and disabled. DoDataExchange moves the values between controls
 * and members and checks them; Values packs the members into one record.
 */
#include "actors/rotate_actor_page.h"

#include <platform/afx/data_exchange.h>
#include <platform/afx/msg_map.h>

bxRotateActorEnables bxRotateActorEnables::ForMode(int mode) {
  using P = bxCRotateActorPage;
  const UINT starting[] = {P::kAngleGroup, P::kStartAngle};
  const UINT cels[] = {P::kEndAngle, P::kCelGroup, P::kCels, P::kGenerate, P::kCycle, P::kEndEarly};
  bxRotateActorEnables result;
  // The whole-actor mode enables just the angle group and the start angle and disables the other
  // six; the cel mode enables all eight.
  const bool start = mode == bxActorModeWhole || mode == bxActorModeCels;
  for (UINT id : starting) (start ? result.enabled : result.disabled).push_back(id);
  for (UINT id : cels) (mode == bxActorModeCels ? result.enabled : result.disabled).push_back(id);
  return result;
}

BEGIN_MESSAGE_MAP(bxCRotateActorPage, bxCTabPage)
  ON_BN_CLICKED(bxCRotateActorPage::kModeNone, OnModeClicked)
  ON_BN_CLICKED(bxCRotateActorPage::kModeActor, OnModeClicked)
  ON_BN_CLICKED(bxCRotateActorPage::kModeCels, OnModeClicked)
END_MESSAGE_MAP()

bxCRotateActorPage::bxCRotateActorPage(float cels, CWnd* sheet) : bxCTabPage(kTemplate, sheet), m_fCels(cels) {}

bxActorRotationValues bxCRotateActorPage::Values() const {
  bxActorRotationValues values;
  values.mode = m_nMode;
  values.startAngle = m_fStartAngle;
  values.endAngle = m_fEndAngle;
  values.cels = m_fCels;
  values.direction = m_nDirection;
  values.generate = m_bGenerate;
  values.endEarly = m_bEndEarly;
  return values;
}

void bxCRotateActorPage::DoDataExchange(CDataExchange* dx) {
  bxCTabPage::DoDataExchange(dx);
  DDX_Text(dx, kStartAngle, m_fStartAngle);
  // Each range check follows the transfer of its own control, as a failed one puts the focus on
  // the control exchanged last.
  DDV_MinMaxFloat(dx, m_fStartAngle, 0.0f, 360.0f);
  DDX_Text(dx, kEndAngle, m_fEndAngle);
  DDV_MinMaxFloat(dx, m_fEndAngle, 0.0f, 360.0f);
  DDX_Text(dx, kCels, m_fCels);
  DDV_MinMaxFloat(dx, m_fCels, 1.0f, 999.0f);
  DDX_Check(dx, kEndEarly, m_bEndEarly);
  DDX_Check(dx, kGenerate, m_bGenerate);
  DDX_Radio(dx, kClockwise, m_nDirection);
  DDX_Radio(dx, kModeNone, m_nMode);
  // An index outside the two turning modes, such as -1 for no button checked, counts as no
  // rotation.
  if (m_nMode != bxActorModeWhole && m_nMode != bxActorModeCels) m_nMode = bxActorModeNone;
}

BOOL bxCRotateActorPage::OnInitDialog() {
  const BOOL result = bxCTabPage::OnInitDialog();
  // Set after the base call, so these choices win over any state it left; m_nDirection starts at
  // -1, which checks neither direction. UpdateEnables comes last because it reads the buttons.
  CheckRadioButton(kModeNone, kModeCels, kModeNone);
  CheckRadioButton(kClockwise, kCounterClockwise, kClockwise);
  CheckRadioButton(kGenerate, kCycle, kGenerate);
  UpdateEnables();
  return result;
}

void bxCRotateActorPage::OnModeClicked() { UpdateEnables(); }

void bxCRotateActorPage::UpdateEnables() {
  const int mode = IsDlgButtonChecked(kModeCels)    ? bxActorModeCels
                   : IsDlgButtonChecked(kModeActor) ? bxActorModeWhole
                                                    : bxActorModeNone;
  bxRotateActorEnables::ForMode(mode).ApplyTo(*this, {kStartAngle, kEndAngle, kCels});
}
