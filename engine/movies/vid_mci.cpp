// The MCI movie families: window devices (AVI, MPEG, QuickTime through MCI
// and other digital-video devices), overlays behind a key colour, the one
// "DigitalVideo" device with its hidden parent, and the placeholder for
// streamed video. Commands go as strings, or as command structures where the
// device takes one; every one waits for its device.
#include <platform/core.h>
#include <platform/files.h>
#include <platform/gdi.h>
#include <platform/mm.h>
#include <platform/profile.h>
#include <platform/user.h>
#include <qndul50/dcutil.h>
#include <qndul50/dib.h>
#include <qndul50/imagefiles.h>
#include <qndul50/streams.h>
#include <qndul50/tempfiles.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "movies/vid_player.h"

namespace movies {

// Carries out the movie operations over MCI, with `MciOperation` as the entry and the alias as the
// device's address in every command. An open picks its path by `deviceKind` and fills in the
// record's window, size, key colour and `opened`, which placing, playing and drawing then rely on.
// Posters are made on demand and owned by the record until this method frees them together with
// the palette. The "DigitalVideo" path shares one device in `g_digitalDevice`; a stop closes it
// and the next play opens it again.
void FreePoster(vidPlayer* p) {
  if (p->poster != nullptr) GlobalFree(GlobalHandle(p->poster));
  p->poster = nullptr;
  if (p->palette != 0) DeleteObject(p->palette);
  p->palette = 0;
}

namespace {

constexpr MCIERROR kVolumeUnsupported = 282;

// The one open "DigitalVideo" device of the module (0 none).
MCIDEVICEID g_digitalDevice = 0;

MCIERROR Send(const std::string& command, std::string* reply = nullptr) {
  char buffer[256] = "";
  const MCIERROR e = mciSendStringA(command.c_str(), buffer, sizeof buffer, 0);
  // The reply is filled in on failure too, so callers must look at the error before they use it.
  // Replies are cut at 255 characters.
  if (reply != nullptr) *reply = buffer;
  return e;
}

LONG Status(const std::string& alias, const char* item, bool* ok = nullptr) {
  std::string reply;
  const MCIERROR e = Send("status " + alias + " " + item, &reply);
  if (ok != nullptr) *ok = e == 0;
  if (e != 0) return 0;
  // The word "true" becomes 1, and other text is read as a decimal number: "1500" gives 1500 and
  // "false" gives 0. A failure also gives 0, so a caller that must tell the two apart passes `ok`.
  if (reply == "true") return 1;
  return static_cast<LONG>(std::strtoul(reply.c_str(), nullptr, 10));
}

// A command as a command structure to the device open by the alias; every one waits.
MCIERROR Command(const std::string& alias, UINT message, DWORD flags = 0, void* parms = nullptr) {
  return mciSendCommandA(mciGetDeviceIDA(alias.c_str()), message, flags | MCI_WAIT, reinterpret_cast<DWORD_PTR>(parms));
}

LONG Mode(const std::string& alias) {
  MCI_STATUS_PARMS status{};
  status.dwItem = MCI_STATUS_MODE;
  if (Command(alias, MCI_STATUS, MCI_STATUS_ITEM, &status) != 0) return kVidModeNotReady;
  return static_cast<LONG>(status.dwReturn);
}

// The natural size from "where source": third number minus first, fourth minus second.
void NaturalSize(vidPlayer* p, const std::string& alias) {
  std::string reply;
  long v[4] = {0, 0, 0, 0};
  if (Send("where " + alias + " source", &reply) != 0 ||
      std::sscanf(reply.c_str(), "%ld %ld %ld %ld", &v[0], &v[1], &v[2], &v[3]) != 4) {
    // A zero size means unknown: `GetPoster` then makes no off-screen bitmap, and
    // `OpenQuickTimeKind` gives up the device.
    p->naturalWidth = p->naturalHeight = 0;
    return;
  }
  p->naturalWidth = static_cast<LONG>(v[2] - v[0]);
  p->naturalHeight = static_cast<LONG>(v[3] - v[1]);
}

HWND DeviceWindow(const std::string& alias) {
  bool ok = false;
  const HWND window = static_cast<HWND>(Status(alias, "window handle", &ok));
  return ok && IsWindow(window) ? window : 0;
}

LONG DeviceType(const std::string& alias) {
  std::string reply;
  if (Send("capability " + alias + " device type", &reply) != 0) return 0;
  if (lstrcmpiA(reply.c_str(), "overlay") == 0) return MCI_DEVTYPE_OVERLAY;
  if (lstrcmpiA(reply.c_str(), "digitalvideo") == 0) return MCI_DEVTYPE_DIGITAL_VIDEO;
  return 0;
}

bool Capability(const std::string& alias, const char* item) {
  std::string reply;
  return Send("capability " + alias + " " + item, &reply) == 0 && (reply == "true" || reply == "1");
}

// The test goes through `vidMediaKind`, so it also covers MPEG devices (kind 8) and QuickTime
// movies opened through MCI.
bool IsWindowDevice(const vidPlayer* p) {
  const LONG kind = vidMediaKind(p);
  return kind == 2 || kind == 4;
}

void KeyColour(vidPlayer* p, const std::string& alias) {
  p->keyMode = 0;
  p->keyColor = RGB(255, 0, 255);
  // Each way of setting the key colour is tried on the device itself. Mode 3 means it knows "key
  // color", mode 2 that it accepts a "setvideo" colour, mode 1 an overlay that takes neither, and
  // 0 that there is no key. `vidPlaceOverlay` sends the colour by the same mode.
  if (Send("status " + alias + " key color") != 0) {
    char command[128];
    std::snprintf(command, sizeof command, "setvideo %s color to 0X%8.8lX", alias.c_str(), 0ul);
    if (Send(command) == 0) p->keyMode = 2;
    else if (p->deviceKind == 3) p->keyMode = 1;
  } else {
    p->keyColor = RGB(128, 0, 128);
    p->keyMode = 3;
  }
}

// The checks after a window, overlay or type-only open.
LONG CheckOpened(vidPlayer* p, const std::string& alias, MCIDEVICEID id, bool windowDevice, bool typeOnly,
                 LONG* error) {
  const LONG type = DeviceType(alias);
  if (type != MCI_DEVTYPE_OVERLAY && type != MCI_DEVTYPE_DIGITAL_VIDEO) {
    Send("close " + alias);
    return 0;
  }
  p->mciDeviceType = type;
  if (windowDevice) {
    // Zero stands for a volume not read yet; `Play` asks the device for it at the first start.
    p->volume = 0;
    NaturalSize(p, alias);
    const HWND window = DeviceWindow(alias);
    if (window == 0) {
      if (error != nullptr) *error = kVidErrorNoWindow;
      Send("close " + alias);
      return 0;
    }
    // The device's window stays parked off the screen, disabled and hidden until it is placed, so
    // it does not show at the device's own default position.
    SetWindowPos(window, 0, -10000, -10000, 100, 100, SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowTextA(window, "");
    EnableWindow(window, FALSE);
    ShowWindow(window, SW_HIDE);
    p->window = window;
    if (p->hasLength) {
      // The time format must be set before the length is asked for, since the device answers in
      // its current format.
      Send("set " + alias + " time format milliseconds");
      bool ok = false;
      const LONG length = Status(alias, "length", &ok);
      p->length = ok ? length : -1;
    }
  }
  // Kind 11 only said that some device was named. Its reported type now settles it as an overlay
  // (3) or as a stretchable or fixed window device (8), and later calls go by that kind.
  if (typeOnly) {
    if (type == MCI_DEVTYPE_OVERLAY) {
      p->deviceKind = 3;
      p->stretch = 1;
    } else {
      p->deviceKind = 8;
      p->stretch = Capability(alias, "can stretch") ? 1 : 0;
    }
    p->hasLength = Capability(alias, "uses files") ? 1 : 0;
    p->length = -1;
    p->window = DeviceWindow(alias);
  }
  KeyColour(p, alias);
  // The device id doubles as the open flag. Callers have already refused an id of 0, so a
  // successful open always leaves this nonzero.
  p->opened = static_cast<LONG>(id);
  return 1;
}

LONG OpenDigital(vidPlayer* p, const std::string& alias, LONG* error) {
  const HWND parent = vidDigitalParent(TRUE);
  // Only one such device may be open in the module, so a second player is refused until the first
  // one stops or closes.
  if (g_digitalDevice != 0 || parent == 0 || p->file[0] == 0) return 0;
  char command[600];
  std::snprintf(command, sizeof command, "open \"%s\" alias %s parent %lu style child wait", p->file, alias.c_str(),
                static_cast<unsigned long>(parent));
  std::string reply;
  if (const MCIERROR e = Send(command, &reply); e != 0) {
    *error = static_cast<LONG>(e);
    return 0;
  }
  const HWND window = DeviceWindow(alias);
  if (window == 0) {
    Send("close " + alias);
    return 0;
  }
  p->window = window;
  NaturalSize(p, alias);
  p->mciDeviceType = MCI_DEVTYPE_DIGITAL_VIDEO;
  // The id is noted only after the window was found, so a failed open leaves the single place free
  // for the next player.
  g_digitalDevice = mciGetDeviceIDA(alias.c_str());
  p->opened = static_cast<LONG>(g_digitalDevice);
  return 1;
}

void CloseDigital(const std::string& alias) {
  Send("close " + alias);
  g_digitalDevice = 0;
}

LONG Open(vidPlayer* p, const std::string& alias, LONG* error, bool* locked) {
  switch (p->deviceKind) {
    case 7: return OpenDigital(p, alias, error);
    case 3:
    case 11: {
      // These kinds are opened by device name alone, without a file. Kind 3 is already known to be
      // an overlay, while for 11 the type-only checks find out what it is.
      const std::string command = p->deviceKind == 3 ? "open \"" + std::string(p->deviceName) + "\" alias " + alias + " style 0 wait"
                                                     : "open " + std::string(p->deviceName) + " alias " + alias + " wait";
      if (const MCIERROR e = Send(command); e != 0) {
        *error = static_cast<LONG>(e);
        return 0;
      }
      const MCIDEVICEID id = mciGetDeviceIDA(alias.c_str());
      if (id == 0) return 0;
      return CheckOpened(p, alias, id, false, p->deviceKind == 11, error);
    }
    default: return MciOpenWindowDevice(p, alias, p->deviceName, error, locked);
  }
}

// Window devices: the device window becomes the parent's child at the window rectangle.
LONG vidPlaceMciWindow(vidPlayer* p, const std::string& alias) {
  RECT movie{};
  RECT window{};
  vidWindowRects(p, &movie, &window);
  if (p->window != 0 && IsWindow(p->window)) {
    // The style becomes that of a child before `SetParent`, as Windows requires when a top-level
    // window is moved under another one.
    const LONG style = GetWindowLongA(p->window, GWL_STYLE);
    SetWindowLongA(p->window, GWL_STYLE, (style & ~static_cast<LONG>(WS_POPUP | WS_CAPTION)) | static_cast<LONG>(WS_CHILD));
    SetParent(p->window, p->parent);
    SetWindowPos(p->window, HWND_TOP, window.left, window.top, window.right - window.left, window.bottom - window.top,
                 SWP_NOACTIVATE);
    ValidateRect(p->window, nullptr);
  } else if (p->parent != 0) {
    Send("window " + alias + " handle " + std::to_string(p->parent));
  } else {
    Send("window " + alias + " handle default state hide");
  }
  char command[160];
  // MCI takes a position and a size, not two corners: a movie rectangle of (10, 20, 330, 260) is
  // sent as "10 20 320 240".
  std::snprintf(command, sizeof command, "put %s destination at %ld %ld %ld %ld", alias.c_str(),
                static_cast<long>(movie.left), static_cast<long>(movie.top), static_cast<long>(movie.right - movie.left),
                static_cast<long>(movie.bottom - movie.top));
  return Send(command) == 0 ? 1 : 0;
}

// Overlays: a disabled top-level window at the bottom of the z-order, its
// client area exactly over the window rectangle.
LONG vidPlaceOverlay(vidPlayer* p, const std::string& alias) {
  if (p->parent == 0 || p->window == 0 || !IsWindow(p->window)) return 0;
  // Showing and reordering the overlay window can move the focus, so it is remembered here and
  // given back at the end.
  const HWND focus = GetFocus();
  RECT movie{};
  RECT window{};
  const bool stretch = vidWindowRects(p, &movie, &window) != FALSE;
  SetWindowLongA(p->window, GWL_STYLE, static_cast<LONG>(WS_DISABLED));
  if (!IsWindowVisible(p->window)) {
    Send("put " + alias + " destination at 0 0 0 0");
    const bool fixed = Send("window " + alias + " " + (stretch ? "stretch" : "fixed")) == 0;
    if (p->keyMode == 2) Send("setvideo " + alias + " color to " + std::to_string(p->keyColor));
    if (p->keyMode == 3) Send("set " + alias + " key color " + std::to_string(p->keyColor));
    if (!stretch && fixed) Send("put " + alias + " video");
    const int w = static_cast<int>(window.right - window.left);
    const int h = static_cast<int>(window.bottom - window.top);
    // A stretching device shows its whole source in the window. A fixed one takes only as much of
    // the source as fits, so one source pixel covers one screen pixel.
    if (stretch || !fixed) Send("put " + alias + " source");
    else Send("put " + alias + " source at 0 0 " + std::to_string(w) + " " + std::to_string(h));
    Send("put " + alias + " destination at 0 0 " + std::to_string(w) + " " + std::to_string(h));
    // The still hidden window first goes to the bottom of the z-order and is shown by the second
    // call, so it does not appear above other windows for a moment.
    SetWindowPos(p->window, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetWindowPos(p->window, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    Send("window " + alias + " state no action");
  }
  POINT corner{window.left, window.top};
  // The window is top-level, so the rectangle's corner in the parent must be turned into screen
  // coordinates.
  ClientToScreen(p->parent, &corner);
  const int w = static_cast<int>(window.right - window.left);
  const int h = static_cast<int>(window.bottom - window.top);
  SetWindowPos(p->window, HWND_BOTTOM, corner.x, corner.y, w, h, SWP_NOACTIVATE);
  EnableWindow(p->window, FALSE);
  RECT client{};
  GetClientRect(p->window, &client);
  if (client.right != w || client.bottom != h) {
    // Grown by its border so that the client area is exactly the rectangle.
    RECT outer{};
    GetWindowRect(p->window, &outer);
    // What the border takes is added back. If a window of 320 by 240 has a client area of 312 by
    // 205, `dx` is 8 and `dy` 35, and it grows to 328 by 275. The corner moves up and left by the
    // border's offset, so the client area starts exactly at the wanted point.
    const int dx = static_cast<int>((outer.right - outer.left) - client.right);
    const int dy = static_cast<int>((outer.bottom - outer.top) - client.bottom);
    POINT origin{0, 0};
    ClientToScreen(p->window, &origin);
    SetWindowPos(p->window, HWND_BOTTOM, corner.x - (origin.x - outer.left), corner.y - (origin.y - outer.top), w + dx,
                 h + dy, SWP_NOACTIVATE);
  }
  if (focus != 0) SetFocus(focus);
  return 1;
}

LONG vidPlaceDigital(vidPlayer* p, const std::string& alias) {
  if (p->window == 0 || !IsWindow(p->window)) return 0;
  if (p->parent != 0) {
    RECT movie{};
    RECT window{};
    vidWindowRects(p, &movie, &window);
    if (!IsWindowVisible(p->window)) {
      SetWindowTextA(p->window, "");
      SetWindowLongA(p->window, GWL_STYLE, static_cast<LONG>(WS_CHILD));
      Send("window " + alias + " state show");
    }
    SetWindowPos(p->window, 0, window.left, window.top, window.right - window.left, window.bottom - window.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    SetParent(p->window, p->parent);
    return 1;
  }
  // Parking under the hidden parent.
  const HWND hidden = vidDigitalParent(TRUE);
  // No parent means parking. The window is moved off the screen before it changes parents, and
  // nothing is done when it already sits under the hidden one.
  if (GetParent(p->window) != hidden) {
    SetWindowPos(p->window, 0, -10000, -10000, 10, 10, SWP_NOZORDER | SWP_NOACTIVATE);
    SetParent(p->window, hidden);
  }
  return 1;
}

void RealizeParentPalette(vidPlayer* p) {
  if (p->parent == 0 || p->window == 0 || !IsWindow(p->window)) return;
  HDC parentDc = GetDC(p->parent);
  // The movie window realizes the palette selected in the parent's DC, so both share one set of
  // colours. The palette belongs to the parent and is only selected and put back, not deleted.
  const auto palette = static_cast<HPALETTE>(GetCurrentObject(parentDc, OBJ_PAL));
  HDC dc = GetDC(p->window);
  const HPALETTE old = SelectPalette(dc, palette, FALSE);
  RealizePalette(dc);
  SelectPalette(dc, old, FALSE);
  ReleaseDC(p->window, dc);
  ReleaseDC(p->parent, parentDc);
}

LONG GetPoster(vidPlayer* p, const std::string& alias);

LONG Play(vidPlayer* p, const std::string& alias) {
  const bool mute = p->args[0] != 0;
  const bool realise = p->args[1] != 0;
  p->loop = p->args[2] != 0 ? 1 : 0;
  // The poster is fetched here for its palette, which is realized on the top-level window before
  // the movie starts. This has to come before the `FreePoster` below, which deletes that palette.
  if (realise && GetPoster(p, alias) && p->palette != 0 && p->parent != 0) {
    const HWND top = GetAncestor(p->parent, GA_ROOT);
    HDC dc = GetDC(top);
    const HPALETTE old = SelectPalette(dc, p->palette, FALSE);
    RealizePalette(dc);
    SelectPalette(dc, old, TRUE);
    ReleaseDC(top, dc);
  }
  if (p->deviceKind == 7) {
    // A paused device simply goes on from where it is. In any other mode it is opened again if a
    // stop had closed it, placed in the parent and rewound.
    if (Mode(alias) != kVidModePaused) {
      LONG error = 0;
      if (g_digitalDevice == 0 && !OpenDigital(p, alias, &error)) return 0;
      vidPlaceDigital(p, alias);
      Command(alias, MCI_SEEK, MCI_SEEK_TO_START);
    }
    Send("set " + alias + " audio all " + (mute ? "off" : "on"));
    if (Send("play " + alias + (p->loop ? " repeat" : "")) != 0) {
      CloseDigital(alias);
      return 0;
    }
    return 1;
  }
  // Overlays and other devices without a movie window have nothing to start, so the play counts as
  // done.
  if (!IsWindowDevice(p)) return 1;
  FreePoster(p);
  Send("realize " + alias + " background");
  RealizeParentPalette(p);
  if (p->volume == 0) {
    bool ok = false;
    const LONG volume = Status(alias, "volume", &ok);
    if (ok) {
      p->volume = volume;
      // Writing the volume back unchanged tests whether the device can set it. If it cannot,
      // `volume` returns to 0 and both the scaling below and the restore in `Stop` are skipped.
      if (Send("setaudio " + alias + " volume to " + std::to_string(volume)) == kVolumeUnsupported) p->volume = 0;
    }
  }
  if (p->volume != 0) {
    // The level is the device's own volume scaled: 800 with a scale of 0x4000 gives 400.
    // `p->volume` keeps the unscaled value, which `Stop` needs to put the device back.
    const LONG level = mute ? 0 : MulDiv(p->volume, p->volumeScale, 0x8000);
    Send("setaudio " + alias + " volume to " + std::to_string(level));
  }
  return Send("play " + alias + (p->loop ? " repeat" : "")) == 0 ? 1 : 0;
}

LONG Stop(vidPlayer* p, const std::string& alias) {
  if (p->deviceKind == 7) {
    const HWND parent = p->parent;
    // Clearing the parent for a moment makes `vidPlaceDigital` park the window under the hidden
    // parent before the device closes. The real parent is restored so that the next play can place
    // the window there again.
    p->parent = 0;
    vidPlaceDigital(p, alias);
    p->parent = parent;
    Command(alias, MCI_STOP);
    CloseDigital(alias);
    return 1;
  }
  if (IsWindowDevice(p)) {
    if (p->volume != 0) {
      Send("setaudio " + alias + " volume to " + std::to_string(p->volume));
      // The device has its own volume back, and 0 makes the next play read it afresh instead of
      // scaling an old value.
      p->volume = 0;
    }
    if (p->window != 0 && IsWindow(p->window)) ShowWindow(p->window, SW_HIDE);
  }
  return Command(alias, MCI_STOP) == 0 ? 1 : 0;
}

LONG vidMciControl(vidPlayer* p, const std::string& alias) {
  const LONG command = p->args[0];
  const LONG option = p->args[1];
  const LONG mode = Mode(alias);
  LONG playing = mode == kVidModePlaying ? 1 : 0;
  LONG paused = mode == kVidModePaused ? 1 : 0;
  LONG forward = 1;
  LONG speed = 0;
  if (playing) {
    forward = Status(alias, "forward") == 1 ? 1 : 0;
    speed = Status(alias, "speed");
  }
  // Command 2 is a toggle: it becomes 0 (pause) while the movie plays and 1 (resume) otherwise.
  // Resuming changes nothing unless the device is paused, so a stopped movie stays stopped.
  switch (command == 2 ? (playing ? 0 : 1) : command) {
    case 0:
      if (playing) paused = 1, playing = 0;
      break;
    case 1:
      if (paused) playing = 1, paused = 0;
      break;
    case 3:
      // The option bits describe the play: 0x2000 sets up without playing, 0x1000 plays in
      // reverse, and the low two bits choose the speed. Option 0x1001 thus plays in reverse at
      // speed 2000, and low bits of 0 keep the current speed.
      playing = (option & 0x2000) == 0 ? 1 : 0;
      paused = 0;
      if (option & 0x1000) forward = 0;
      switch (option & 3) {
        case 1: speed = 2000; break;
        case 2: speed = 500; break;
        case 3: speed = 1000; break;
        default: break;
      }
      break;
    case 4: Send("step " + alias); break;
    case 5: Send("step " + alias + " reverse"); break;
    case 6: Command(alias, MCI_SEEK, MCI_SEEK_TO_START); break;
    case 7: Command(alias, MCI_SEEK, MCI_SEEK_TO_END); break;
    default: break;
  }
  // The mode is read again because a step or seek above may have changed it; the pause below is
  // sent only if the device is not paused by now.
  const LONG now = Mode(alias);
  // The speed goes out before the play command so that it applies from the start. Zero means none
  // is known or chosen, and the device keeps its own.
  if (speed != 0) Send("set " + alias + " speed " + std::to_string(speed));
  if (playing) {
    Send("play " + alias + (p->loop ? " repeat" : "") + (forward ? "" : " reverse"));
    if (p->window != 0 && IsWindow(p->window)) {
      SetWindowPos(p->window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    }
  }
  if (now != kVidModePaused && paused) Command(alias, MCI_PAUSE);
  p->playing = playing;
  p->paused = paused;
  p->forward = forward;
  p->speed = speed;
  return 1;
}

// The key colour over the rectangle: through the palette's static entry when the DC has a palette.
void vidFillKeyColor(vidPlayer* p, HDC dc, const RECT& r) {
  HBRUSH brush = CreateSolidBrush(p->keyColor);
  if (GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE) {
    PALETTEENTRY system[256] = {};
    const UINT count = GetSystemPaletteEntries(dc, 0, 256, system);
    // The static colours lie half at each end of the system palette. With 20 reserved of 256,
    // entries 0 to 9 and 246 to 255 are searched and the rest skipped.
    const UINT reserved = static_cast<UINT>(GetDeviceCaps(dc, NUMRESERVED)) / 2;
    for (UINT i = 0; i < count; ++i) {
      if (i >= reserved && i < count - reserved) continue;
      if (RGB(system[i].peRed, system[i].peGreen, system[i].peBlue) != p->keyColor) continue;
      DeleteObject(brush);
      brush = CreateSolidBrush(PALETTEINDEX(0));
      // An explicit entry names a slot of the hardware palette instead of a colour. The brush at
      // index 0 therefore paints with exactly system entry `i`, where a plain colour brush might
      // be dithered or matched to a near colour.
      LOGPALETTE one{0x300, 1, {{static_cast<BYTE>(i), 0, 0, PC_EXPLICIT}}};
      HPALETTE palette = CreatePalette(&one);
      const HPALETTE old = SelectPalette(dc, palette, FALSE);
      RealizePalette(dc);
      FillRect(dc, &r, brush);
      SelectPalette(dc, old, FALSE);
      DeleteObject(palette);
      DeleteObject(brush);
      return;
    }
  }
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

LONG DrawPoster(vidPlayer* p, const std::string& alias) {
  const HDC dc = static_cast<HDC>(p->args[0]);
  const RECT r{p->args[1], p->args[2], p->args[3], p->args[4]};
  const bool stretch = p->args[6] != 0;
  const LONG scale = p->args[7];
  if (!RectVisible(dc, &r)) return 1;
  if (p->deviceKind == 7) {
    // While the "DigitalVideo" window is parked, the area is first filled with the key colour, and
    // a poster, if there is one, is drawn over it.
    if (p->parent == 0) vidFillKeyColor(p, dc, r);
  } else if (p->mciDeviceType == MCI_DEVTYPE_OVERLAY) {
    if (p->shown) vidFillKeyColor(p, dc, r);
    return 1;
  }
  bxBltParams blt{};
  blt.dc = dc;
  blt.x = r.left;
  blt.y = r.top;
  if (IsWindowDevice(p)) {
    if (p->poster == nullptr) GetPoster(p, alias);
    // A missing poster is not an error: nothing is drawn and the call still succeeds.
    if (p->poster == nullptr) return 1;
    blt.flags = 1056;
    blt.dib = p->poster;
    if (stretch) {
      blt.width = r.right - r.left;
      blt.height = r.bottom - r.top;
      blt.source = {0, 0, p->naturalWidth, p->naturalHeight};
    } else {
      // Without stretching the picture is clipped, not shrunk: a movie of 320 by 240 in an area of
      // 400 by 200 shows its first 320 by 200 pixels.
      blt.width = std::min(r.right - r.left, p->naturalWidth);
      blt.height = std::min(r.bottom - r.top, p->naturalHeight);
      blt.source = {0, 0, blt.width, blt.height};
    }
    bxBltDIB(&blt);
    return 1;
  }
  if (p->poster == nullptr) return 1;
  BITMAPINFOHEADER info{};
  bxDibInfo(p->poster, &info);
  blt.flags = 1056;
  blt.dib = p->poster;
  if (stretch) {
    blt.width = r.right - r.left;
    blt.height = r.bottom - r.top;
    // A bitmap stored top-down has a negative height, so the absolute value is used.
    blt.source = {0, 0, info.biWidth, std::abs(info.biHeight)};
  } else {
    const LONG w = MulDiv(info.biWidth, scale, 0x10000);
    const LONG h = MulDiv(std::abs(info.biHeight), scale, 0x10000);
    blt.width = std::min(r.right - r.left, w);
    blt.height = std::min(r.bottom - r.top, h);
    // The clipped size is turned back into source pixels. A poster of 640 by 480 at scale 0x8000
    // measures 320 by 240; in an area 200 wide it is drawn 200 by 240 from a source of 400 by 480.
    // The lower bound of 1 keeps the division from having a zero divisor.
    blt.source = {0, 0, MulDiv(blt.width, 0x10000, std::max<LONG>(scale, 1)), MulDiv(blt.height, 0x10000, std::max<LONG>(scale, 1))};
  }
  bxBltDIB(&blt);
  return 1;
}

bool OverlayDriverInstalled() {
  char value[64] = "";
  return GetPrivateProfileStringA("mci", "overlay", "", value, sizeof value, "system.ini") > 0;
}

// The device captures its current frame into a temporary bitmap file, which
// becomes the poster after a pass through an off-screen bitmap.
void CapturePoster(vidPlayer* p, const std::string& alias) {
  if (Send("capture " + alias + " test") != MCIERR_UNSUPPORTED_FUNCTION) Send("cue " + alias + " output");
  char name[MAX_PATH] = "";
  if (bxGetTempFile(nullptr, name, "poster.bmp", 0, BXT_SYSTEM_TEMP | BXT_TEMPLATE_EXT) != 0) return;
  if (Send("capture " + alias + " as \"" + std::string(name) + "\"") == 0) {
    const LONG stream = bxOpenEx(name, BXF_READ | BXF_DENYNONE);
    bxPackedDib captured = stream != -1 ? bxReadDIBEx(stream, FALSE) : nullptr;
    if (stream != -1) bxClose(stream, nullptr);
    BITMAPINFOHEADER info{};
    if (captured != nullptr && bxDibInfo(captured, &info)) {
      // The captured file's bitmap is redrawn into a DIB section, and the bitmap made from that
      // becomes the poster. The captured one is freed below whether or not the drawing worked.
      uiBitmapDCRecord bitmap{};
      bitmap.width = info.biWidth;
      bitmap.height = std::abs(info.biHeight);
      if (uiBitmapDC(0, UIBDC_SETUP | UIBDC_DIBSECTION, &bitmap)) {
        bxBltParams blt{};
        blt.flags = BXBLT_SOURCE;
        blt.dc = bitmap.dc;
        blt.dib = captured;
        blt.width = bitmap.width;
        blt.height = bitmap.height;
        blt.source = {0, 0, bitmap.width, bitmap.height};
        const bool drawn = bxBltDIB(&blt) != 0;
        // The off-screen bitmap is released in either case, but a packed bitmap is made from it
        // only after a successful draw. From then on the record owns that memory and `FreePoster`
        // frees it.
        uiBitmapDC(0, UIBDC_RELEASE | (drawn ? UIBDC_MAKEDIB : 0), &bitmap);
        if (drawn) p->poster = bitmap.dib;
      }
    }
    if (captured != nullptr) GlobalFree(GlobalHandle(captured));
  }
  DeleteFileA(name);
}

// The poster: captured by the device, or drawn by it into an off-screen bitmap.
LONG GetPoster(vidPlayer* p, const std::string& alias) {
  if (!IsWindowDevice(p)) return p->poster != nullptr ? 1 : 0;
  if (p->palette == 0) {
    bool ok = false;
    const auto palette = static_cast<HPALETTE>(Status(alias, "palette handle", &ok));
    // The handle belongs to the device, so the record keeps a copy that `FreePoster` may delete.
    if (ok && palette != 0) p->palette = bxCopyPalette(palette);
  }
  if (p->poster == nullptr && p->deviceKind != 2 && p->deviceKind != 6) CapturePoster(p, alias);
  // With an overlay driver set in system.ini, AVI devices are not asked to draw into an off-screen
  // bitmap; the answer is whatever poster already exists.
  if (vidMediaKind(p) == 2 && p->deviceKind == 2 && OverlayDriverInstalled()) return p->poster != nullptr ? 1 : 0;
  if (p->poster == nullptr && p->naturalWidth > 0 && p->naturalHeight > 0) {
    uiBitmapDCRecord bitmap{};
    bitmap.width = p->naturalWidth;
    bitmap.height = p->naturalHeight;
    if (uiBitmapDC(0, UIBDC_SETUP | UIBDC_DIBSECTION, &bitmap)) {
      const std::string size = std::to_string(p->naturalWidth) + " " + std::to_string(p->naturalHeight);
      Send("put " + alias + " destination at 0 0 " + size);
      const std::string update = "update " + alias + " hdc " + std::to_string(bitmap.dc) + " at 0 0 " + size;
      // Some devices answer the update only with "paint" added, so the second form is tried when
      // the first fails. If both fail there is no poster and the method returns 0.
      const bool drawn = Send(update) == 0 || Send(update + " paint") == 0;
      uiBitmapDC(0, UIBDC_RELEASE | (drawn ? UIBDC_MAKEDIB : 0), &bitmap);
      if (drawn) p->poster = bitmap.dib;
    }
  }
  return p->poster != nullptr ? 1 : 0;
}

LONG Close(vidPlayer* p, const std::string& alias) {
  FreePoster(p);
  const MCIERROR e = Send("close " + alias);
  // Giving up the single place lets another player open its "DigitalVideo" device.
  if (p->deviceKind == 7) g_digitalDevice = 0;
  if (p->window != 0 && vidIsPlayerWindow(p->window)) {
    SetWindowPos(p->window, 0, -10000, -10000, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    DestroyWindow(p->window);
  }
  p->window = 0;
  return e == 0 ? 1 : 0;
}

}  // namespace

LONG MciOpenWindowDevice(vidPlayer* p, const std::string& alias, const std::string& device, LONG* error, bool* locked) {
  if (p->file[0] == 0) return 0;
  // The movie is opened as a child of the parent only in open mode 2 and while that window exists;
  // otherwise the device creates its window by its own default.
  const bool withParent = p->openMode == 2 && p->parent != 0 && IsWindow(p->parent);
  MCIERROR e = 0;
  MCIDEVICEID id = 0;
  if (withParent) {
    // Repainting of the parent is held back while the device puts its window there. The lock
    // outlives this method: `vidMovieDispatch` or `OpenQuickTimeKind` releases it through
    // `locked`.
    LockWindowUpdate(p->parent);
    *locked = true;
    char command[600];
    std::snprintf(command, sizeof command, "open \"%s\" type %s parent %lu style child alias %s", p->file,
                  device.c_str(), static_cast<unsigned long>(p->parent), alias.c_str());
    std::string reply;
    e = Send(command, &reply);
    // An open command answers with the new device's id, which is taken from the reply here and
    // looked up by the alias in the other branch.
    if (e == 0) id = static_cast<MCIDEVICEID>(std::strtoul(reply.c_str(), nullptr, 10));
  } else {
    e = Send("open \"" + std::string(p->file) + "\" type " + device + " alias " + alias);
    if (e == 0) id = mciGetDeviceIDA(alias.c_str());
  }
  if (id == 0) {
    if (error != nullptr) {
      *error = static_cast<LONG>(e);
      if (vidDeviceKind(device.c_str()) == 2 && Send("status " + alias + " palette handle") != 0) *error = kVidErrorPalette;
    }
    return 0;
  }
  return CheckOpened(p, alias, id, true, false, error);
}

// For an open that succeeded but is not wanted: clearing `opened` as well lets the caller try
// another device on the same record.
void MciCloseDevice(vidPlayer* p, const std::string& alias) {
  Close(p, alias);
  p->opened = 0;
}

// An open needs a valid `error` and `locked`; the other operations use neither, so their callers
// may pass null for the error.
LONG MciOperation(LONG operation, vidPlayer* p, const std::string& alias, LONG* error, bool* locked) {
  switch (operation) {
    case kVidOpen: return Open(p, alias, error, locked);
    case kVidClose: return Close(p, alias);
    case kVidPlay: return Play(p, alias);
    case kVidPause: return Command(alias, MCI_PAUSE) == 0 ? 1 : 0;
    case kVidStop: return Stop(p, alias);
    case kVidRewind: return Command(alias, MCI_SEEK, MCI_SEEK_TO_START) == 0 ? 1 : 0;
    case kVidPlace:
      if (p->deviceKind == 7) return vidPlaceDigital(p, alias);
      if (p->deviceKind == 3) return vidPlaceOverlay(p, alias);
      return IsWindowDevice(p) ? vidPlaceMciWindow(p, alias) : 0;
    case kVidMode: {
      if (p->deviceKind == 7) {
        // A stop closes the device while the player stays open, so no device means stopped and not
        // an unready player.
        if (g_digitalDevice == 0) return kVidModeStopped;
        const LONG mode = Mode(alias);
        // A paused device counts as stopped unless the movie loops.
        return mode == kVidModePaused && !p->loop ? kVidModeStopped : mode;
      }
      return Mode(alias);
    }
    case kVidDrawPoster: return DrawPoster(p, alias);
    case kVidControl: return vidMciControl(p, alias);
    case kVidGetPoster: return GetPoster(p, alias);
    default: return 0;
  }
}

// No device is opened for this kind: an open fills in a fixed length and size. It sets `opened` so
// that later operations get past the check in `Run`, but apart from a close they answer 0 here.
LONG vidRealPlaceholder(LONG operation, vidPlayer* p) {
  switch (operation) {
    case kVidOpen:
      p->args[1] = 0;
      p->length = 15000;
      p->naturalWidth = 200;
      p->naturalHeight = 180;
      p->opened = 1;
      return 1;
    case kVidClose:
    case kVidCloseRelease: return 1;
    default: return 0;
  }
}

}  // namespace movies
