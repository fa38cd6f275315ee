// The interface of the Type 1 font manager library "ATMLIB": whether the
// font selected into a device context is one it renders, and a character's
// outline delivered as move, line, cubic curve and close calls in 16.16.
#pragma once

#include <cstdint>

#include <platform/types.h>

struct ATMFixedMatrix {
  std::int32_t a, b, c, d, tx, ty;
};
struct ATMFixedPoint {
  std::int32_t x, y;
};

using ATMMoveToProc = int (*)(const ATMFixedPoint* point, void* user);
using ATMLineToProc = int (*)(const ATMFixedPoint* point, void* user);
using ATMCurveToProc = int (*)(const ATMFixedPoint* p1, const ATMFixedPoint* p2, const ATMFixedPoint* p3, void* user);
using ATMClosePathProc = int (*)(void* user);

// Error codes of ATMGetOutlineA.
inline constexpr int kATMNoErr = 0;
inline constexpr int kATMNotSelected = 1;
inline constexpr int kATMNoChar = 2;
inline constexpr int kATMBadParameter = 3;
inline constexpr int kATMCancelled = 4;

extern "C" {
int ATMProperlyLoaded();
void ATMFinish();
int ATMFontSelected(HDC dc);
int ATMGetOutlineA(HDC dc, int character, const ATMFixedMatrix* matrix, ATMMoveToProc moveTo, ATMLineToProc lineTo,
                   ATMCurveToProc curveTo, ATMClosePathProc closePath, void* user);
}
