// The compressor-choice dialog: the built-in compressors that take the
// input frames, with the quality, key-frame and data-rate fields that each
// one supports.
#include <platform/modules.h>
#include <platform/user.h>
#include <platform/vfw.h>

#include <algorithm>
#include <string>
#include <vector>

#include "vfw/compressor_dialog_ids.h"
#include "vfw/frame_codecs.h"

using platform::vfw::UpperFourcc;

namespace {

constexpr int kQualitySteps = 100;
constexpr int kQualityScale = ICQUALITY_HIGH / kQualitySteps;
constexpr UINT kDefaultDataRate = 300;

struct Choice {
  DWORD handler = 0;
  std::string description;
  DWORD flags = 0;
  DWORD defaultQuality = ICQUALITY_HIGH;
  DWORD defaultKeyFrames = 0;
};

struct ChooseState {
  UINT flags = 0;
  PCOMPVARS pc = nullptr;
  LPCSTR title = nullptr;
  std::vector<Choice> choices;
};

HMODULE OwnModule() { return platform::ModuleForAddress(reinterpret_cast<const void*>(&ICCompressorChoose)); }

// 0 names full frames as "DIB " does.
bool SameHandler(DWORD a, DWORD b) {
  const DWORD dib = mmioFOURCC('D', 'I', 'B', ' ');
  return UpperFourcc(a ? a : dib) == UpperFourcc(b ? b : dib);
}

std::string Narrow(const WCHAR* text, std::size_t capacity) {
  std::string out;
  for (std::size_t i = 0; i < capacity && text[i] != 0; ++i) out += text[i] < 0x100 ? static_cast<char>(text[i]) : '?';
  return out;
}

DWORD Ask(HIC hic, UINT message) {
  DWORD value = 0;
  ICSendMessage(hic, message, reinterpret_cast<DWORD_PTR>(&value), sizeof value);
  return value;
}

// The compressors of the list that take the input (every one without it).
std::vector<Choice> Choices(DWORD type, UINT flags, const void* input) {
  std::vector<Choice> out;
  ICINFO info{};
  for (DWORD i = 0; ICInfo(type, i, &info); ++i) {
    const HIC hic = ICOpen(type, info.fccHandler, ICMODE_COMPRESS);
    if (!hic) continue;
    const bool takes = !input || (flags & ICMF_CHOOSE_ALLCOMPRESSORS) ||
                       ICSendMessage(hic, ICM_COMPRESS_QUERY, reinterpret_cast<DWORD_PTR>(input), 0) == ICERROR_OK;
    if (takes) {
      out.push_back({info.fccHandler, Narrow(info.szDescription, std::size(info.szDescription)), info.dwFlags,
                     Ask(hic, ICM_GETDEFAULTQUALITY), Ask(hic, ICM_GETDEFAULTKEYFRAMERATE)});
    }
    ICClose(hic);
  }
  return out;
}

ChooseState* StateOf(HWND dialog) { return reinterpret_cast<ChooseState*>(GetWindowLongPtrA(dialog, DWLP_USER)); }

const Choice* Selected(HWND dialog, const ChooseState& state) {
  const LRESULT at = SendDlgItemMessageA(dialog, IDC_VFW_COMPRESSOR, CB_GETCURSEL, 0, 0);
  if (at < 0 || static_cast<std::size_t>(at) >= state.choices.size()) return nullptr;
  return &state.choices[static_cast<std::size_t>(at)];
}

int QualityPosition(HWND dialog) {
  return static_cast<int>(SendDlgItemMessageA(dialog, IDC_VFW_QUALITY, SBM_GETPOS, 0, 0));
}

void ShowQuality(HWND dialog, int position) {
  position = std::clamp(position, 0, kQualitySteps);
  SendDlgItemMessageA(dialog, IDC_VFW_QUALITY, SBM_SETPOS, static_cast<WPARAM>(position), TRUE);
  SetDlgItemInt(dialog, IDC_VFW_QUALITY_VALUE, static_cast<UINT>(position), FALSE);
}

// Each field is usable only when the chosen compressor supports it.
void UpdateFields(HWND dialog, const ChooseState& state) {
  const Choice* c = Selected(dialog, state);
  const DWORD flags = c ? c->flags : 0;
  const bool quality = flags & VIDCF_QUALITY;
  const bool keys = flags & VIDCF_TEMPORAL;
  const bool rate = flags & VIDCF_CRUNCH;
  for (const int id : {IDC_VFW_QUALITY_LABEL, IDC_VFW_QUALITY, IDC_VFW_QUALITY_VALUE})
    EnableWindow(GetDlgItem(dialog, id), quality);
  for (const int id : {IDC_VFW_KEY_CHECK, IDC_VFW_KEY_EDIT, IDC_VFW_KEY_UNITS})
    EnableWindow(GetDlgItem(dialog, id), keys);
  for (const int id : {IDC_VFW_RATE_CHECK, IDC_VFW_RATE_EDIT, IDC_VFW_RATE_UNITS})
    EnableWindow(GetDlgItem(dialog, id), rate);
}

void Initialise(HWND dialog, ChooseState& state) {
  SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(&state));
  if (state.title) SetWindowTextA(dialog, state.title);
  const COMPVARS& pc = *state.pc;
  const bool valid = pc.dwFlags & ICMF_COMPVARS_VALID;
  std::size_t current = 0;
  for (std::size_t i = 0; i < state.choices.size(); ++i) {
    SendDlgItemMessageA(dialog, IDC_VFW_COMPRESSOR, CB_ADDSTRING, 0,
                        reinterpret_cast<LPARAM>(state.choices[i].description.c_str()));
    if (valid && SameHandler(state.choices[i].handler, pc.fccHandler)) current = i;
  }
  SendDlgItemMessageA(dialog, IDC_VFW_COMPRESSOR, CB_SETCURSEL, current, 0);
  const Choice& c = state.choices[current];

  SendDlgItemMessageA(dialog, IDC_VFW_QUALITY, SBM_SETRANGE, 0, kQualitySteps);
  const LONG quality = valid && pc.lQ >= 0 && pc.lQ <= ICQUALITY_HIGH ? pc.lQ : static_cast<LONG>(c.defaultQuality);
  ShowQuality(dialog, quality / kQualityScale);

  const bool keys = valid && pc.lKey > 0;
  CheckDlgButton(dialog, IDC_VFW_KEY_CHECK, keys ? BST_CHECKED : BST_UNCHECKED);
  SetDlgItemInt(dialog, IDC_VFW_KEY_EDIT, keys ? static_cast<UINT>(pc.lKey) : std::max<DWORD>(c.defaultKeyFrames, 1),
                FALSE);
  const bool rate = valid && pc.lDataRate > 0;
  CheckDlgButton(dialog, IDC_VFW_RATE_CHECK, rate ? BST_CHECKED : BST_UNCHECKED);
  SetDlgItemInt(dialog, IDC_VFW_RATE_EDIT, rate ? static_cast<UINT>(pc.lDataRate) : kDefaultDataRate, FALSE);

  if (!(state.flags & ICMF_CHOOSE_KEYFRAME)) {
    for (const int id : {IDC_VFW_KEY_CHECK, IDC_VFW_KEY_EDIT, IDC_VFW_KEY_UNITS})
      ShowWindow(GetDlgItem(dialog, id), SW_HIDE);
  }
  if (!(state.flags & ICMF_CHOOSE_DATARATE)) {
    for (const int id : {IDC_VFW_RATE_CHECK, IDC_VFW_RATE_EDIT, IDC_VFW_RATE_UNITS})
      ShowWindow(GetDlgItem(dialog, id), SW_HIDE);
  }
  UpdateFields(dialog, state);
}

// A field's value when the compressor supports it and the user ticked it.
LONG TickedValue(HWND dialog, bool supported, int check, int edit) {
  if (!supported || IsDlgButtonChecked(dialog, check) != BST_CHECKED) return 0;
  BOOL ok = FALSE;
  const UINT value = GetDlgItemInt(dialog, edit, &ok, FALSE);
  return ok ? static_cast<LONG>(std::min<UINT>(value, 0x7FFFFFFF)) : 0;
}

// Fills the caller's record with the choice; false when the compressor
// cannot be opened.
bool Accept(HWND dialog, ChooseState& state) {
  const Choice* c = Selected(dialog, state);
  if (!c) return false;
  const HIC hic = ICOpen(ICTYPE_VIDEO, c->handler, ICMODE_COMPRESS);
  if (!hic) return false;
  COMPVARS& pc = *state.pc;
  if (pc.hic) ICClose(pc.hic);
  pc.hic = hic;
  pc.dwFlags |= ICMF_COMPVARS_VALID;
  pc.fccType = ICTYPE_VIDEO;
  pc.fccHandler = c->handler;
  pc.lQ = (c->flags & VIDCF_QUALITY) ? QualityPosition(dialog) * kQualityScale : static_cast<LONG>(c->defaultQuality);
  pc.lKey = TickedValue(dialog, c->flags & VIDCF_TEMPORAL, IDC_VFW_KEY_CHECK, IDC_VFW_KEY_EDIT);
  pc.lDataRate = TickedValue(dialog, c->flags & VIDCF_CRUNCH, IDC_VFW_RATE_CHECK, IDC_VFW_RATE_EDIT);
  pc.cbState = static_cast<LONG>(ICSendMessage(hic, ICM_GETSTATE, 0, 0));
  return true;
}

void Scroll(HWND dialog, int request, int thumb) {
  int position = QualityPosition(dialog);
  switch (request) {
    case SB_LINELEFT: --position; break;
    case SB_LINERIGHT: ++position; break;
    case SB_PAGELEFT: position -= 10; break;
    case SB_PAGERIGHT: position += 10; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: position = thumb; break;
    case SB_LEFT: position = 0; break;
    case SB_RIGHT: position = kQualitySteps; break;
    default: return;
  }
  ShowQuality(dialog, position);
}

INT_PTR CALLBACK ChooseProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      Initialise(dialog, *reinterpret_cast<ChooseState*>(lParam));
      return TRUE;
    case WM_HSCROLL:
      if (static_cast<HWND>(lParam) == GetDlgItem(dialog, IDC_VFW_QUALITY))
        Scroll(dialog, LOWORD(wParam), static_cast<short>(HIWORD(wParam)));
      return TRUE;
    case WM_COMMAND: {
      ChooseState* state = StateOf(dialog);
      if (!state) return FALSE;
      switch (LOWORD(wParam)) {
        case IDC_VFW_COMPRESSOR:
          if (HIWORD(wParam) == CBN_SELCHANGE) UpdateFields(dialog, *state);
          return TRUE;
        case IDOK:
          if (Accept(dialog, *state)) EndDialog(dialog, IDOK);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, IDCANCEL);
          return TRUE;
        default:
          return FALSE;
      }
    }
    default:
      return FALSE;
  }
}

}  // namespace

extern "C" BOOL ICCompressorChoose(HWND parent, UINT flags, LPVOID input, LPVOID, PCOMPVARS pc, LPSTR title) {
  if (!pc || pc->cbSize != static_cast<LONG>(sizeof(COMPVARS))) return FALSE;
  ChooseState state;
  state.flags = flags;
  state.pc = pc;
  state.title = title;
  state.choices = Choices(ICTYPE_VIDEO, flags, input);
  if (state.choices.empty()) return FALSE;
  const INT_PTR result = DialogBoxParamA(OwnModule(), "VFW_COMPRESSOR_CHOOSE", parent, &ChooseProc,
                                         reinterpret_cast<LPARAM>(&state));
  return result == IDOK;
}

extern "C" void ICCompressorFree(PCOMPVARS pc) {
  if (!pc || !pc->hic) return;
  ICClose(pc->hic);
  pc->hic = 0;
}
