// The Rotate Actor page (template 735) of the Transform Actor sheet: how an
// actor is turned (not at all, the whole actor, or cel by cel) and how many
// cels result; the sheet reads the members after OK.
#pragma once

#include "actors/actor_transform.h"

#include "objdlg/size_actor_page.h"

#include <qndul50/pagedialog.h>

// Which of the page's controls a rotate mode enables, and which it disables.
struct bxRotateActorEnables : bxActorPageEnables {
  static bxRotateActorEnables ForMode(int mode);
};

class bxCRotateActorPage : public bxCTabPage {
 public:
  static constexpr UINT kTemplate = 735;
  static constexpr UINT kModeNone = 2022, kModeActor = 2023, kModeCels = 2024;
  static constexpr UINT kAngleGroup = 701, kStartAngle = 2013, kEndAngle = 2014;
  static constexpr UINT kClockwise = 2142, kCounterClockwise = 2143;
  static constexpr UINT kCelGroup = 703, kCels = 2137, kGenerate = 1131, kCycle = 1132;
  static constexpr UINT kEndEarly = 2144;

  bxCRotateActorPage(float cels, CWnd* sheet);

  float m_fStartAngle = 0.0f;
  float m_fEndAngle = 0.0f;
  float m_fCels;
  int m_bEndEarly = FALSE;
  int m_bGenerate = TRUE;
  int m_nDirection = -1;
  int m_nMode = bxActorModeNone;

  bxActorRotationValues Values() const;

  BOOL OnInitDialog() override;
  void UpdateEnables();

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  afx_msg void OnModeClicked();
  DECLARE_MESSAGE_MAP()
};
