// The recorder: a sound recorded in the format of a narration key, with a
// small modeless "Recording" window whose meter shows the input level.
#include <platform/core.h>
#include <platform/gdi.h>
#include <platform/user.h>

#include <algorithm>

#include "errors/message_box.h"
#include "sndport/sndport.h"

namespace {

constexpr WORD kRecorderDialog = 5003;
constexpr int kLevelControl = 104;
constexpr UINT_PTR kMeterTimer = 600;
constexpr UINT kStopRecording = 1034;
constexpr LONG kMaxLevel = 128;

struct KeyFormat {
  LONG key;
  DWORD rate;
  WORD channels;
  WORD bits;
};

constexpr KeyFormat kFormats[] = {
    {0x001, 11025, 1, 8},  {0x004, 11025, 1, 16}, {0x002, 11025, 2, 8},  {0x008, 11025, 2, 16},
    {0x010, 22050, 1, 8},  {0x040, 22050, 1, 16}, {0x020, 22050, 2, 8},  {0x080, 22050, 2, 16},
    {0x100, 44100, 1, 8},  {0x400, 44100, 1, 16}, {0x200, 44100, 2, 8},  {0x800, 44100, 2, 16},
};

sndTemplate* g_recorder = nullptr;  // the recorder whose window is open
WNDPROC g_meterProc = nullptr;

bool IsMultimediaMessage(UINT message) {
  return message == MM_MCINOTIFY || (message >= MM_WOM_OPEN && message <= MM_WIM_DATA) || message == 8236;
}

LRESULT CALLBACK MeterProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_PAINT || g_recorder == nullptr || g_recorder->recorded == nullptr) {
    return CallWindowProcA(g_meterProc, control, message, wParam, lParam);
  }
  LONG level = 0;
  sndPortCall(g_recorder->recorded, nullptr, nullptr, nullptr, &level);
  level = std::min(level, kMaxLevel);
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(control, &paint);
  RECT r;
  GetClientRect(control, &r);
  RECT bar = r;
  // Taller than wide: the bar rises from the bottom; else it grows from the left.
  if (r.bottom - r.top > r.right - r.left) bar.top = r.bottom - MulDiv(r.bottom - r.top, level, kMaxLevel);
  else bar.right = r.left + MulDiv(r.right - r.left, level, kMaxLevel);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  FillRect(dc, &bar, red);
  DeleteObject(red);
  EndPaint(control, &paint);
  return 0;
}

void Finish(HWND dialog) {
  sndTemplate* t = g_recorder;
  if (t == nullptr) return;
  t->recording = FALSE;
  if (t->recorded != nullptr) {
    sndClosePort(t->recorded);
    sndReleaseSound(t->recorded);
    t->recorded = nullptr;
  }
  DestroyWindow(dialog);
}

INT_PTR CALLBACK RecorderProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  sndTemplate* t = g_recorder;
  if (t == nullptr) return FALSE;
  switch (message) {
    case WM_INITDIALOG: {
      t->statusWindow = dialog;
      t->recorded->notify = dialog;
      if (HWND meter = GetDlgItem(dialog, kLevelControl)) {
        g_meterProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(meter, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MeterProc)));
      }
      if (!sndRecord(t->recorded, -1, -1)) {
        Finish(dialog);
        return TRUE;
      }
      SetTimer(dialog, kMeterTimer, 1, nullptr);
      return TRUE;
    }
    case WM_TIMER:
      if (wParam == kMeterTimer) InvalidateRect(GetDlgItem(dialog, kLevelControl), nullptr, FALSE);
      return TRUE;
    case kStopRecording: {
      KillTimer(dialog, kMeterTimer);
      sndStop(t->recorded);
      MSG msg;
      while (t->recording && PeekMessageA(&msg, dialog, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
      t->recording = FALSE;
      t->statusWindow = 0;
      DestroyWindow(dialog);
      return TRUE;
    }
    default:
      if (!IsMultimediaMessage(message) || t->recorded == nullptr) return FALSE;
      sndNotify(t->recorded, dialog, message, wParam, lParam);
      if (message == MM_WIM_CLOSE ||
          (message == MM_MCINOTIFY && (wParam == MCI_NOTIFY_SUCCESSFUL || wParam == MCI_NOTIFY_ABORTED))) {
        t->recording = FALSE;
      }
      return TRUE;
  }
}

}  // namespace

BOOL sndStartRecording(sndTemplate* recorder, HWND window, LONG formatKey, WORD port) {
  if (recorder == nullptr || recorder->recording) return FALSE;
  sndObject* o = sndNewSound(recorder);
  if (o == nullptr) return FALSE;
  for (const KeyFormat& f : kFormats) {
    if (f.key != formatKey) continue;
    const WORD align = static_cast<WORD>(f.bits / 8 * f.channels);
    o->format = {0, f.rate, f.rate * align, kSndWaveform, f.channels, align, f.bits};
  }
  o->flags = kSndNewSound;
  o->fileName[0] = 0;
  if (!sndOpenPort(1, o) || !sndPrepare(o) || !sndCanRecord(o)) {
    sndErrorBox(port, window, -1, kSndCannotRecord);
    sndClosePort(o);
    sndReleaseSound(o);
    return FALSE;
  }
  recorder->recording = TRUE;
  recorder->recorded = o;
  g_recorder = recorder;
  HWND dialog = CreateDialogParamA(engInstance(), MAKEINTRESOURCEA(kRecorderDialog), window, RecorderProc, 0);
  if (dialog == 0 || !recorder->recording) {
    if (dialog == 0) {
      sndClosePort(o);
      sndReleaseSound(o);
      recorder->recording = FALSE;
      recorder->recorded = nullptr;
    }
    g_recorder = nullptr;
    return FALSE;
  }
  if (window != 0) SetFocus(window);
  return TRUE;
}

sndObject* sndStopRecording(sndTemplate* recorder) {
  if (recorder == nullptr) return nullptr;
  if (recorder->recording && recorder->statusWindow != 0) SendMessageA(recorder->statusWindow, kStopRecording, 0, 0);
  sndObject* o = recorder->recorded;
  recorder->recorded = nullptr;
  recorder->recording = FALSE;
  g_recorder = nullptr;
  if (o != nullptr) sndClosePort(o);
  return o;
}
