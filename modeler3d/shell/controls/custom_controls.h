// The program's own window classes, created by name from dialog templates
// and code: "ZTI_Frame", "ZTI_Background" and "ZTI_Spinner". Each window's
// object is made by its class's first window procedure on the first
// message and deletes itself after the last.
#pragma once

#include <platform/types.h>

inline constexpr const char* kFrameClass = "ZTI_Frame";
inline constexpr const char* kBackgroundClass = "ZTI_Background";
inline constexpr const char* kSpinnerClass = "ZTI_Spinner";

// The three in this order, stopping at the first that fails.
BOOL RegisterCustomControls();
BOOL RegisterFrameClass();
BOOL RegisterBackgroundClass();
BOOL RegisterSpinnerClass();
