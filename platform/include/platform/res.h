// A module's accelerator tables: loaded from resources or made from
// entries, as handles. Loading pictures (bitmaps, icons, cursors) is the
// windowing layer's (platform/user/images.h), and so is translating keys
// with a table (TranslateAcceleratorA in platform/user/queue.h).
#pragma once

#include <platform/resources.h>

// Accelerator flags; an accelerator resource entry also carries 0x80 on
// the last entry.
#define FVIRTKEY 0x01
#define FNOINVERT 0x02
#define FSHIFT 0x04
#define FCONTROL 0x08
#define FALT 0x10

struct ACCEL {
  BYTE fVirt;
  WORD key;
  WORD cmd;
};
typedef ACCEL* LPACCEL;

extern "C" {

// An RT_ACCELERATOR resource as a table handle.
PLATFORM_API HACCEL LoadAcceleratorsA(HINSTANCE module, LPCSTR name);
PLATFORM_API HACCEL CreateAcceleratorTableA(LPACCEL entries, int count);
PLATFORM_API BOOL DestroyAcceleratorTable(HACCEL table);
// With a null `entries`, the number of entries; else the number copied.
PLATFORM_API int CopyAcceleratorTableA(HACCEL table, LPACCEL entries, int count);

}  // extern "C"

#define LoadAccelerators LoadAcceleratorsA
#define CreateAcceleratorTable CreateAcceleratorTableA
#define CopyAcceleratorTable CopyAcceleratorTableA
