// Visibility of the engine's flat exports.
#pragma once

#if defined(__GNUC__)
#define QNDEN_API __attribute__((visibility("default")))
#else
#define QNDEN_API
#endif
