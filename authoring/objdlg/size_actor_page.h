// The Size Actor page (template 734) of the Transform Actor sheet: how an
// actor's size changes over its cels (not at all, the whole actor, or cel
// by cel with new cels generated between), read by the sheet after OK.
#pragma once

#include <qndul50/pagedialog.h>

#include <vector>

// Size modes of the page's radio group.
enum bxSizeActorMode : int { bxSizeActorNone = 0, bxSizeActorWhole = 1, bxSizeActorCels = 2 };

// Which of an actor page's controls a mode enables, and which it disables;
// the Transform Actor sheet's pages share it.
struct bxActorPageEnables {
  std::vector<UINT> enabled;
  std::vector<UINT> disabled;
  // Enables and disables the page's controls, with the label just before
  // each of `labelled`.
  void ApplyTo(bxCDialog& page, const std::vector<UINT>& labelled) const;
};

struct bxSizeActorEnables : bxActorPageEnables {
  static bxSizeActorEnables ForMode(int mode);
};

class bxCSizeActorPage : public bxCTabPage {
 public:
  static constexpr UINT kTemplate = 734;
  static constexpr UINT kStartGroup = 701, kEndGroup = 702, kCelGroup = 703;
  static constexpr UINT kStartHorizontal = 2138, kEndHorizontal = 2141;
  static constexpr UINT kStartVertical = 2139, kEndVertical = 2140;
  static constexpr UINT kCels = 2137;
  static constexpr UINT kGenerate = 1131, kCycle = 1132;
  static constexpr UINT kModeNone = 2022, kModeActor = 2023, kModeCels = 2024;
  static constexpr UINT kStartPercentH = 901, kStartPercentV = 902;
  static constexpr UINT kEndPercentH = 903, kEndPercentV = 904;
  static constexpr float kMinValue = 1.0f, kMaxValue = 999.0f;

  bxCSizeActorPage(float cels, CWnd* owner);

  float m_fStartWidth = 100.0f;
  float m_fEndWidth = 100.0f;
  float m_fCels;
  float m_fStartHeight = 100.0f;
  float m_fEndHeight = 100.0f;
  int m_bGenerate = TRUE;
  int m_nMode = bxSizeActorNone;

  BOOL OnInitDialog() override;
  // Enables the controls of the checked size mode.
  void UpdateEnables();

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  afx_msg void OnModeClicked();
  DECLARE_MESSAGE_MAP()
};
