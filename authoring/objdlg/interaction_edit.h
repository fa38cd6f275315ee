// The editing state of an item's interaction and its rules, apart from any
// window: how a `qxActionProps` record loads into the state, which controls
// are enabled, which record fields a touched control marks, and how the
// state is written back. The Object Interaction dialog's control map
// exchanges this state with its controls.
#pragma once

#include <platform/afx/string.h>
#include <qnden50/objects.h>
#include <qnden50/properties.h>

#include <initializer_list>
#include <vector>

// String ids that serve as choice values (and the texts of the entries).
namespace bxInteractionIds {
inline constexpr UINT kLeftClick = 49589;  // .. 49592: left double, right single, right double
inline constexpr UINT kRightDoubleClick = 49592;
inline constexpr UINT kStartTimeline = 49580;
inline constexpr UINT kStopTimeline = 49581;
inline constexpr UINT kToggleTimeline = 49582;
inline constexpr UINT kStartExit = 49583;
inline constexpr UINT kFirstMovieOperation = 49596;  // .. 49607: movie operations 1..12
inline constexpr UINT kLastMovieOperation = 49607;
inline constexpr UINT kNextSlide = 49060;  // .. 49065: the relative choices
inline constexpr UINT kPreviousSlide = 49061;
inline constexpr UINT kFirstSlide = 49062;
inline constexpr UINT kLastSlide = 49063;
inline constexpr UINT kNextPlayed = 49064;
inline constexpr UINT kLastPlayed = 49065;
inline constexpr UINT kPauseCurrentSlide = 49050;
inline constexpr UINT kRestartCurrentSlide = 49066;
inline constexpr UINT kFlowNone = 49067;
inline constexpr UINT kPlayRange = 49051;
inline constexpr UINT kFirstLook = 52400;  // "Normal" .. "Alternate Image"
// The editor's two messages.
inline constexpr UINT kAskNoTrigger = 49608;
inline constexpr UINT kMovieOnly = 49609;
}  // namespace bxInteractionIds

// Type codes the editor tells targets by.
namespace bxInteractionTypes {
inline constexpr DWORD kPicture = 0x0109;
inline constexpr DWORD kMovie = 0x010E;
inline constexpr DWORD kActor = 0x010F;
inline constexpr DWORD kOleObject = 0x013D;
inline constexpr DWORD kChart = 0x0122;
inline constexpr DWORD kSound = 0x0140;
inline constexpr DWORD kMasterSlide = 0x0301;
}  // namespace bxInteractionTypes

// What the editor asks of the world around it.
class bxInteractionEnvironment {
 public:
  virtual ~bxInteractionEnvironment() = default;
  virtual DWORD TypeCodeOf(qxObject* object);
  // "You did not specify a trigger ..."; TRUE for Yes.
  virtual BOOL AskApplyWithoutTrigger();
  // "Movie control actions can only be applied to movie objects!"
  virtual void ShowMovieOnly();
  virtual UINT ScanCodeOf(UINT virtualKey);
};

// What a handler asks of the controls afterwards.
struct bxInteractionEffect {
  BOOL handled = FALSE;
  BOOL refresh = FALSE;   // show the state in every control again
  BOOL reenable = TRUE;   // recompute every control's enabling
};

class bxInteractionEdit {
 public:
  using Field = WORD qxActionFields::*;
  // `record` and `environment` outlive the edit.
  bxInteractionEdit(qxActionProps* record, bxInteractionEnvironment* environment);

  // Resets the state and loads it from the record; a new interaction also
  // marks the trigger and looks it starts with.
  void Load();
  // Writes the state into the record; FALSE keeps the dialog open.
  BOOL Apply();

  // Enabling of a control: 1 or 0, -1 for a control without a rule here.
  int Enabled(UINT id) const;

  // The user's events, after the controls were read into the state.
  bxInteractionEffect Clicked(UINT id);
  bxInteractionEffect SelChanged(UINT id);
  bxInteractionEffect TextChanged(UINT id);
  // A file, address or picture the windows chose for 1212, 2156, 2125, 2529.
  void PresentationChosen(const CString& path);
  void ApplicationChosen(const CString& path);
  void AddressChosen(const CString& url);
  void AlternateImageChosen(qxObject* picture);
  // A change of target (2152): an action the target cannot take becomes
  // "Start Timeline".
  void TargetChosen(qxObject* target);

  // The object-action strings offered for the target, in list order.
  std::vector<UINT> ObjectActionChoices(qxObject* target) const;
  // The entries of the Other list (2132).
  std::vector<UINT> OtherChoices(BOOL onMasterSlide) const;

  void Mark(std::initializer_list<Field> fields);
  qxActionProps& Record() { return *m_pRecord; }

  // The state, exchanged with the controls (check boxes 0, 1, 2 mixed;
  // radios -1 mixed; string-id choices 0 for none).
  int m_nPauseCheck = 0;
  int m_nPauseMode = -1;
  int m_nMouseCheck = 1;
  UINT m_nMouseTrigger = 0;
  int m_nKeyCheck = 0;
  WORD m_nHotKey = 0;
  BYTE m_nHotKeyModifiers = 0;
  int m_nPointingCheck = 0;
  CString m_strTooltip;
  int m_nShowObject = -1;
  qxObject* m_pAlternateImage = nullptr;
  int m_nSoundRadio = 0;
  // A sound resource, -2 the system beep, 0 none, -1 mixed (the sound
  // panel's values).
  qxObject* m_pSound = nullptr;
  LONG m_nVolume = 16384;
  BOOL m_bSoundChanged = FALSE;
  int m_nActionRadio = 0;
  UINT m_nObjectAction = 0;
  qxObject* m_pTarget = nullptr;
  int m_nHideCheck = 1;
  CString m_strPresentation;
  int m_nExitCurrentCheck = 1;
  CString m_strCommandLine;
  CString m_strDirectory;
  CString m_strUrl;
  int m_nFlowRadio = 0;
  int m_nFinishCheck = 0;
  UINT m_nRelative = 0;
  qxObject* m_pSpecificSlide = nullptr;
  qxObject* m_pMarker = nullptr;
  UINT m_nOther = 0;
  qxObject* m_pRangeStart = nullptr;
  qxObject* m_pRangeEnd = nullptr;
  int m_nVisualResponse = 0;

  static qxObject* SystemBeep() { return reinterpret_cast<qxObject*>(static_cast<LONG_PTR>(-2)); }
  static qxObject* MixedSound() { return reinterpret_cast<qxObject*>(static_cast<LONG_PTR>(-1)); }

 private:
  void Reset();
  void LoadAction();
  void LoadFlow();
  BOOL ApplyAction();
  void ApplyFlow();
  BOOL IsMovieOperation() const {
    return m_nObjectAction >= bxInteractionIds::kFirstMovieOperation &&
           m_nObjectAction <= bxInteractionIds::kLastMovieOperation;
  }

  qxActionProps* m_pRecord;
  bxInteractionEnvironment* m_pEnvironment;
};

// The trigger string of mouse bits 1, 2, 4, 8; 0 for anything else.
UINT MouseTriggerId(LONG trigger);
// "Run Application"'s command line split at its first blank outside double
// quotes: the program (quotes kept) and the arguments after the blank.
void SplitCommandLine(const CString& line, CString* program, CString* arguments);
// The drive and folder of a program path (its quotes dropped).
CString ProgramFolder(const CString& program);
// A chosen path as an edit shows it: in double quotes when it has a blank.
CString QuotedWhenBlank(const CString& path);
