#include "objdlg/interaction_edit.h"

#include <platform/afx/message_box.h>
#include <platform/crt_paths.h>
#include <platform/user/input.h>

#include <algorithm>
#include <array>

#include "objects/walk_helpers.h"

namespace {

using namespace bxInteractionIds;
using F = qxActionFields;

constexpr WORD kGiven = 1;
constexpr WORD kMixed = 2;
constexpr WORD kNotApplicable = 3;

BOOL IsRead(WORD state) { return state == kGiven || state == kMixed; }

// Flow kinds of the relative and other choices, by their string ids.
struct FlowChoice {
  UINT id;
  LONG kind;
};
constexpr std::array<FlowChoice, 6> kRelativeKinds = {{
    {kNextSlide, 1}, {kPreviousSlide, 2}, {kFirstSlide, 3}, {kLastSlide, 4}, {kNextPlayed, 27}, {kLastPlayed, 8}}};
constexpr std::array<FlowChoice, 4> kOtherKinds = {
    {{kFlowNone, 5}, {kRestartCurrentSlide, 7}, {kPlayRange, 25}, {kPauseCurrentSlide, 26}}};

template <size_t N>
UINT IdOfKind(const std::array<FlowChoice, N>& table, LONG kind) {
  for (const FlowChoice& c : table)
    if (c.kind == kind) return c.id;
  return 0;
}
template <size_t N>
LONG KindOfId(const std::array<FlowChoice, N>& table, UINT id, LONG otherwise) {
  for (const FlowChoice& c : table)
    if (c.id == id) return c.kind;
  return otherwise;
}

// The object-action strings of object actions 0, 1, 2 and 4.
constexpr std::array<UINT, 5> kTimelineActions = {kStartTimeline, kStopTimeline, kToggleTimeline, 0, kStartExit};

}  // namespace

DWORD bxInteractionEnvironment::TypeCodeOf(qxObject* object) { return ::TypeCodeOf(object); }

BOOL bxInteractionEnvironment::AskApplyWithoutTrigger() {
  return AfxMessageBox(kAskNoTrigger, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void bxInteractionEnvironment::ShowMovieOnly() {
  AfxMessageBox(kMovieOnly, MB_OK | MB_ICONEXCLAMATION);
}

UINT bxInteractionEnvironment::ScanCodeOf(UINT virtualKey) { return MapVirtualKey(virtualKey, 0); }

UINT MouseTriggerId(LONG trigger) {
  switch (trigger) {
    case 1: return kLeftClick;
    case 2: return kLeftClick + 1;
    case 4: return kLeftClick + 2;
    case 8: return kRightDoubleClick;
    default: return 0;
  }
}

void SplitCommandLine(const CString& line, CString* program, CString* arguments) {
  BOOL quoted = FALSE;
  for (int i = 0; i < line.GetLength(); ++i) {
    if (line[i] == '"') quoted = !quoted;
    if (line[i] == ' ' && !quoted) {
      *program = line.Left(i);
      *arguments = line.Mid(i + 1);
      return;
    }
  }
  *program = line;
  arguments->Empty();
}

CString ProgramFolder(const CString& program) {
  CString path = program;
  path.Remove('"');
  char drive[_MAX_DRIVE] = {};
  char dir[_MAX_DIR] = {};
  _splitpath(path, drive, dir, nullptr, nullptr);
  return CString(drive) + dir;
}

CString QuotedWhenBlank(const CString& path) {
  return path.Find(' ') >= 0 ? CString("\"") + path + "\"" : path;
}

bxInteractionEdit::bxInteractionEdit(qxActionProps* record, bxInteractionEnvironment* environment)
    : m_pRecord(record), m_pEnvironment(environment) {}

void bxInteractionEdit::Reset() {
  m_nPauseCheck = 0;
  m_nPauseMode = -1;
  m_nMouseCheck = 1;
  m_nMouseTrigger = 0;
  m_nKeyCheck = 0;
  m_nHotKey = 0;
  m_nHotKeyModifiers = 0;
  m_nPointingCheck = 0;
  m_nSoundRadio = 0;
  m_pSound = nullptr;
  m_nVolume = 16384;
  m_bSoundChanged = FALSE;
  m_nActionRadio = 0;
  m_nObjectAction = 0;
  m_pTarget = nullptr;
  m_nHideCheck = 1;
  m_nExitCurrentCheck = 1;
  m_strTooltip.Empty();
  m_strPresentation.Empty();
  m_strCommandLine.Empty();
  m_strDirectory.Empty();
  m_strUrl.Empty();
  m_nShowObject = -1;
  m_nFlowRadio = 0;
  m_nFinishCheck = 0;
  m_nRelative = 0;
  m_pSpecificSlide = nullptr;
  m_pMarker = nullptr;
  m_nOther = 0;
  m_pRangeStart = nullptr;
  m_pRangeEnd = nullptr;
  m_nVisualResponse = 0;
  m_pAlternateImage = nullptr;
}

void bxInteractionEdit::Mark(std::initializer_list<Field> fields) {
  for (Field f : fields) m_pRecord->*f = kGiven;
  m_pRecord->noneState = kGiven;
}

void bxInteractionEdit::Load() {
  Reset();
  qxActionProps& r = *m_pRecord;
  if (r.noneState == kGiven && r.none != 0) {
    r.none = 0;
    r.triggerState = r.triggerLookState = r.rolloverLookState = kGiven;
    r.triggerLook = 0;
    m_nMouseTrigger = kLeftClick;
    m_nShowObject = 0;
    return;
  }
  r.noneState = 0;
  if (IsRead(r.pauseState)) {
    m_nPauseCheck = r.pauseState == kMixed ? 2 : (r.pauseMode != 0 ? 1 : 0);
    m_nPauseMode = r.pauseMode == 2 ? 1 : 0;
  }
  if (IsRead(r.keyState)) {
    m_nHotKey = static_cast<WORD>(r.keyCode);
    m_nHotKeyModifiers = static_cast<BYTE>(r.keyModifiers & 7);
  }
  if (IsRead(r.triggerState)) {
    m_nMouseTrigger = MouseTriggerId(r.trigger & ~0x10);
    if (r.triggerState == kMixed) {
      m_nMouseCheck = m_nKeyCheck = 2;
    } else {
      m_nMouseCheck = m_nMouseTrigger != 0 ? 1 : 0;
      m_nKeyCheck = (r.keyCode != 0 && (r.trigger & 0x10) != 0) ? 1 : 0;
    }
  } else if (r.triggerState == kNotApplicable) {
    m_nMouseTrigger = kLeftClick;
    m_nShowObject = 0;
  }
  if (m_nMouseCheck == 1) {
    m_nPointingCheck = r.fingerState == kGiven ? (r.pointingFinger != 0 ? 1 : 0) : (r.fingerState == kMixed ? 2 : 0);
    if (r.text6State == kGiven) m_strTooltip = r.text6;
  }
  if (IsRead(r.soundState)) {
    if (r.soundState == kMixed)
      m_pSound = MixedSound();
    else
      m_pSound = r.soundCode != 0 ? SystemBeep() : r.sound;
    m_nSoundRadio = r.soundState == kMixed ? -1 : (m_pSound != nullptr ? 1 : 0);
  }
  if (IsRead(r.volumeState)) m_nVolume = r.volume;
  LoadAction();
  LoadFlow();
  if (r.triggerLookState == kGiven)
    m_nVisualResponse = r.triggerLook;
  else if (r.triggerLookState == kNotApplicable)
    r.triggerLookState = kGiven;
  if (r.rolloverLookState == kGiven) m_nShowObject = r.rolloverLook;
  if (r.alternateState == kGiven) m_pAlternateImage = r.alternateImage;
}

void bxInteractionEdit::LoadAction() {
  const qxActionProps& r = *m_pRecord;
  if (r.actionState == kMixed) {
    m_nActionRadio = -1;
  } else if (r.actionState == kGiven) {
    if (r.action >= 2 && r.action <= 7) {
      if (r.commandState == kMixed) {
        m_nActionRadio = -1;
      } else if (r.command == 3) {
        if (r.movieCommandState == kMixed)
          m_nActionRadio = -1;
        else if (r.movieCommand >= 1 && r.movieCommand <= 12)
          m_nActionRadio = 1, m_nObjectAction = kFirstMovieOperation + r.movieCommand - 1;
        else
          m_nActionRadio = 0;
      } else {
        m_nActionRadio = 1;
        if (r.command >= 0 && r.command < static_cast<LONG>(kTimelineActions.size()))
          m_nObjectAction = kTimelineActions[r.command];
      }
    } else if (r.action == 8) {
      m_nActionRadio = r.text1State == kMixed ? -1 : 3;
    } else if (r.action == 9) {
      m_nActionRadio = r.webAddressState == kMixed ? -1 : 4;
    } else if (r.action == 10) {
      m_nActionRadio = r.text5State == kMixed ? -1 : 2;
    }
  }
  if (IsRead(r.controlledState)) m_pTarget = r.controlled;
  if (r.hideState == kGiven) m_nHideCheck = r.hideUntilTriggered != 0 ? 1 : 0;
  if (r.hideState == kMixed) m_nHideCheck = 2;
  if (r.text5State == kGiven) m_strPresentation = r.text5;
  if (r.optionState == kGiven) m_nExitCurrentCheck = r.option != 0 ? 1 : 0;
  if (r.text3State == kGiven) m_strDirectory = r.text3;
  if (r.webAddressState == kGiven) m_strUrl = r.webAddress;
  if (r.text1State == kGiven) {
    m_strCommandLine = r.text1;
    if (r.text2State == kGiven && !r.text2.IsEmpty()) m_strCommandLine += " " + r.text2;
  }
}

void bxInteractionEdit::LoadFlow() {
  const qxActionProps& r = *m_pRecord;
  if (r.flowState == kMixed) {
    m_nFlowRadio = -1;
  } else if (r.flowState == kGiven) {
    if (UINT relative = IdOfKind(kRelativeKinds, r.flow)) {
      m_nFlowRadio = 2, m_nRelative = relative;
    } else if (r.flow == 6) {
      m_nFlowRadio = 1;
    } else if (r.flow == 9) {
      m_nFlowRadio = 3;
    } else if (UINT other = IdOfKind(kOtherKinds, r.flow)) {
      m_nFlowRadio = 4, m_nOther = other;
    }
  }
  if (r.finishState == kMixed) m_nFinishCheck = 2;
  if (r.finishState == kGiven) m_nFinishCheck = r.finishSlide != 0 ? 1 : 0;
  if (r.markerState == kGiven) m_pMarker = r.marker;
  if (r.valueAState == kGiven) m_pSpecificSlide = m_pRangeStart = reinterpret_cast<qxObject*>(r.valueA);
  if (r.valueBState == kGiven) m_pRangeEnd = reinterpret_cast<qxObject*>(r.valueB);
}

int bxInteractionEdit::Enabled(UINT id) const {
  switch (id) {
    case 1888: case 2157: case 2158: case 2528: case 2537: case 2538:
      return m_nMouseCheck == 1;
    case 1890:
      return m_nKeyCheck == 1;
    case 1892: case 1893:
      return m_nPauseCheck == 1;
    case 2127:
      return m_nFlowRadio != 0 && m_nFlowRadio != -1;
    case 2131:
      return m_pMarker != nullptr;
    case 2133: case 2134: case 2135: case 2136:
      return m_nFlowRadio == 4 && m_nOther == kPlayRange;
    case 2153:
      return m_nObjectAction == kStartTimeline || m_nObjectAction == kToggleTimeline;
    case 2155:
      return !m_strCommandLine.IsEmpty();
    case 2529: case 2532: case 2539:
      return m_nMouseCheck == 1 && m_nShowObject == 4;
    default:
      return -1;
  }
}

bxInteractionEffect bxInteractionEdit::Clicked(UINT id) {
  bxInteractionEffect e{TRUE, FALSE, TRUE};
  switch (id) {
    case 1100:
      Mark({&F::soundState});
      e.reenable = FALSE;
      break;
    case 1101:
      Mark({&F::soundState});
      if (m_pSound == nullptr || m_pSound == MixedSound()) m_pSound = SystemBeep(), e.refresh = TRUE;
      e.reenable = FALSE;
      break;
    case 1200:
      Mark({&F::actionState});
      break;
    case 1201:
      Mark({&F::actionState, &F::commandState, &F::movieCommandState, &F::controlledState, &F::hideState});
      m_nHideCheck = 1;
      e.refresh = TRUE;
      break;
    case 1202:
      Mark({&F::actionState, &F::commandState, &F::movieCommandState, &F::text5State, &F::optionState});
      break;
    case 1203:
      Mark({&F::actionState, &F::commandState, &F::movieCommandState, &F::text1State, &F::text2State,
            &F::text3State});
      break;
    case 1204:
      Mark({&F::actionState, &F::webAddressState});
      break;
    case 1211:
      Mark({&F::optionState});
      e.reenable = FALSE;
      break;
    case 1300: case 1302:
      Mark({&F::flowState});
      break;
    // The slide the list shows goes with the choice, chosen in the list or not.
    case 1301:
      Mark({&F::flowState, &F::valueAState});
      break;
    case 1304:
      Mark({&F::flowState});
      if (m_nOther == kPlayRange) Mark({&F::valueAState, &F::valueBState});
      break;
    case 1303:
      Mark({&F::flowState, &F::markerState});
      break;
    case 1887:
      Mark({&F::triggerState});
      if (m_nMouseCheck == 1 && m_nMouseTrigger == 0) m_nMouseTrigger = kLeftClick, e.refresh = TRUE;
      if (m_nShowObject == -1) m_nShowObject = 0, e.refresh = TRUE;
      break;
    case 1889:
      Mark({&F::triggerState});
      break;
    case 1891:
      Mark({&F::pauseState});
      if (m_nPauseCheck == 1 && m_nPauseMode == -1) m_nPauseMode = 0, e.refresh = TRUE;
      break;
    case 1892: case 1893:
      Mark({&F::pauseState});
      e.reenable = FALSE;
      break;
    case 2127:
      Mark({&F::finishState});
      e.reenable = FALSE;
      break;
    case 2153:
      Mark({&F::hideState});
      e.reenable = FALSE;
      break;
    case 2157:
      Mark({&F::fingerState});
      e.reenable = FALSE;
      break;
    default:
      return {};
  }
  return e;
}

bxInteractionEffect bxInteractionEdit::SelChanged(UINT id) {
  bxInteractionEffect e{TRUE, FALSE, TRUE};
  switch (id) {
    case 1888:
      Mark({&F::triggerState});
      e.reenable = FALSE;
      break;
    case 2129: case 2134:
      Mark({&F::flowState, &F::valueAState});
      break;
    case 2130:
      Mark({&F::flowState});
      break;
    case 2131:
      Mark({&F::flowState, &F::markerState});
      break;
    case 2132:
      Mark({&F::flowState});
      if (m_nOther == kPlayRange) Mark({&F::valueAState, &F::valueBState});
      break;
    case 2133:
      Mark({&F::flowState, &F::valueBState});
      break;
    case 2151:
      Mark({&F::actionState, &F::commandState, &F::movieCommandState, &F::controlledState});
      break;
    case 2152:
      TargetChosen(m_pTarget);
      e.refresh = TRUE;
      break;
    case 2510:
      Mark({&F::triggerLookState});
      break;
    case 2528:
      Mark({&F::rolloverLookState});
      if (m_nShowObject != 4 && m_pAlternateImage != nullptr) {
        Mark({&F::alternateState});
        m_pAlternateImage = nullptr;
        e.refresh = TRUE;
      }
      break;
    default:
      return {};
  }
  return e;
}

bxInteractionEffect bxInteractionEdit::TextChanged(UINT id) {
  bxInteractionEffect e{TRUE, FALSE, FALSE};
  switch (id) {
    case 1890: Mark({&F::keyState}); break;
    case 2126: Mark({&F::webAddressState}); break;
    case 2154:
      Mark({&F::text1State, &F::text2State});
      e.reenable = TRUE;
      break;
    case 2155: Mark({&F::text3State}); break;
    case 2158: Mark({&F::text6State}); break;
    case 1210: Mark({&F::text5State}); break;
    default: return {};
  }
  return e;
}

void bxInteractionEdit::PresentationChosen(const CString& path) {
  Mark({&F::actionState, &F::commandState, &F::movieCommandState, &F::text5State});
  m_strPresentation = QuotedWhenBlank(path);
}

void bxInteractionEdit::ApplicationChosen(const CString& path) {
  Mark({&F::actionState, &F::commandState, &F::movieCommandState, &F::text1State, &F::text2State, &F::text3State});
  m_strCommandLine = QuotedWhenBlank(path);
}

void bxInteractionEdit::AddressChosen(const CString& url) {
  Mark({&F::webAddressState});
  m_strUrl = url;
}

void bxInteractionEdit::AlternateImageChosen(qxObject* picture) {
  Mark({&F::alternateState});
  m_pAlternateImage = picture;
}

void bxInteractionEdit::TargetChosen(qxObject* target) {
  Mark({&F::controlledState});
  m_pTarget = target;
  const std::vector<UINT> offered = ObjectActionChoices(target);
  if (m_nObjectAction != 0 && std::find(offered.begin(), offered.end(), m_nObjectAction) == offered.end())
    m_nObjectAction = kStartTimeline;
}

std::vector<UINT> bxInteractionEdit::ObjectActionChoices(qxObject* target) const {
  const DWORD type = target != nullptr ? m_pEnvironment->TypeCodeOf(target) : 0;
  std::vector<UINT> ids = {kStartTimeline, kStopTimeline, kToggleTimeline};
  if (type != bxInteractionTypes::kChart) ids.push_back(kStartExit);
  if (type == bxInteractionTypes::kMovie)
    for (UINT id = kFirstMovieOperation; id <= kLastMovieOperation; ++id) ids.push_back(id);
  return ids;
}

std::vector<UINT> bxInteractionEdit::OtherChoices(BOOL onMasterSlide) const {
  std::vector<UINT> ids = {kPauseCurrentSlide, kRestartCurrentSlide, kFlowNone};
  if (!onMasterSlide) ids.push_back(kPlayRange);
  return ids;
}

BOOL bxInteractionEdit::Apply() {
  qxActionProps& r = *m_pRecord;
  if (m_nMouseCheck == 0 && m_nKeyCheck == 0 && !m_pEnvironment->AskApplyWithoutTrigger()) return FALSE;
  r.none = 0;
  if (m_nPauseCheck == 1) r.pauseMode = m_nPauseMode == 1 ? 2 : 1;
  if (m_nPauseCheck == 0) r.pauseMode = 0;
  if (m_nMouseCheck == 1) {
    LONG bits = 1;
    if (m_nMouseTrigger == kLeftClick + 1) bits = 2;
    if (m_nMouseTrigger == kLeftClick + 2) bits = 4;
    if (m_nMouseTrigger == kRightDoubleClick) bits = 8;
    r.trigger = (r.trigger & 0x10) | bits;
    if (r.fingerState == kGiven) r.pointingFinger = m_nPointingCheck == 1 ? 1 : 0;
    if (r.text6State == kGiven && m_strTooltip != r.text6) r.text6 = m_strTooltip;
  } else if (m_nMouseCheck == 0) {
    r.trigger &= 0x10;
  }
  if (m_nKeyCheck == 1) {
    r.trigger |= 0x10;
    r.keyCode = m_nHotKey;
    r.keyModifiers = m_nHotKeyModifiers & 7;
    r.scanCode = static_cast<LONG>(m_pEnvironment->ScanCodeOf(m_nHotKey));
  } else if (m_nKeyCheck == 0) {
    r.trigger &= ~0x10;
  }
  if (m_bSoundChanged) Mark({&F::soundState});
  if (m_nSoundRadio == 0) {
    r.soundCode = 0;
    r.sound = nullptr;
  } else if (m_nSoundRadio == 1) {
    if (m_pSound == SystemBeep()) {
      r.soundCode = 1;
      r.sound = nullptr;
    } else {
      r.soundCode = 0;
      r.sound = m_pSound;
      Mark({&F::volumeState});
      r.volume = m_nVolume;
    }
  }
  if (!ApplyAction()) return FALSE;
  ApplyFlow();
  r.triggerLook = m_nVisualResponse;
  r.rolloverLook = m_nShowObject;
  r.alternateImage = m_pAlternateImage;
  if (m_nFinishCheck != 2) r.finishSlide = m_nFinishCheck;
  return TRUE;
}

BOOL bxInteractionEdit::ApplyAction() {
  qxActionProps& r = *m_pRecord;
  switch (m_nActionRadio) {
    case 1:
      if (m_pTarget != nullptr) {
        r.controlled = m_pTarget;
        switch (m_pEnvironment->TypeCodeOf(m_pTarget)) {
          case bxInteractionTypes::kPicture: r.action = 5; break;
          case bxInteractionTypes::kMovie: r.action = 2; break;
          case bxInteractionTypes::kActor: r.action = 4; break;
          case bxInteractionTypes::kOleObject: r.action = 3; break;
          default: r.action = 6; break;
        }
        r.command = 3;
        r.movieCommand = 0;
        if (IsMovieOperation()) {
          r.movieCommand = static_cast<LONG>(m_nObjectAction - kFirstMovieOperation + 1);
        } else {
          const auto found = std::find(kTimelineActions.begin(), kTimelineActions.end(), m_nObjectAction);
          if (m_nObjectAction != 0 && found != kTimelineActions.end())
            r.command = static_cast<LONG>(found - kTimelineActions.begin());
          else
            r.action = 0;
        }
        if (r.movieCommand != 0 && r.action != 2) {
          m_pEnvironment->ShowMovieOnly();
          return FALSE;
        }
        if (m_nHideCheck != 2) r.hideUntilTriggered = m_nHideCheck;
      } else {
        r.action = 0;
      }
      break;
    case 0:
      r.action = 0;
      break;
    case 2:
      if (!m_strPresentation.IsEmpty()) {
        r.action = 10;
        r.text5 = m_strPresentation;
        r.option = m_nExitCurrentCheck == 1 ? 1 : 0;
      } else {
        r.action = 0;
      }
      break;
    case 3:
      if (!m_strCommandLine.IsEmpty()) {
        r.action = 8;
        SplitCommandLine(m_strCommandLine, &r.text1, &r.text2);
        r.text3 = !m_strDirectory.IsEmpty() ? m_strDirectory : ProgramFolder(r.text1);
      } else {
        r.action = 0;
      }
      break;
    case 4:
      if (!m_strUrl.IsEmpty()) {
        r.action = 9;
        r.webAddress = m_strUrl;
      } else {
        r.action = 0;
      }
      break;
    default:
      break;
  }
  return TRUE;
}

void bxInteractionEdit::ApplyFlow() {
  qxActionProps& r = *m_pRecord;
  switch (m_nFlowRadio) {
    case 0:
      r.flow = 0;
      r.valueA = 0;
      break;
    case 1:
      r.flow = 6;
      r.valueA = reinterpret_cast<LONG_PTR>(m_pSpecificSlide);
      break;
    case 2:
      r.flow = KindOfId(kRelativeKinds, m_nRelative, 0);
      break;
    case 3:
      r.flow = 9;
      r.marker = m_pMarker;
      break;
    case 4:
      r.flow = KindOfId(kOtherKinds, m_nOther, 0);
      if (r.flow == 25) {
        r.valueA = reinterpret_cast<LONG_PTR>(m_pRangeStart);
        r.valueB = reinterpret_cast<LONG_PTR>(m_pRangeEnd);
      }
      break;
    default:
      break;
  }
}
