// Visibility of the utility library's flat exports.
#pragma once

#if defined(__GNUC__)
#define QNDUL_API __attribute__((visibility("default")))
#else
#define QNDUL_API
#endif
