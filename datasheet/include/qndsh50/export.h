// Visibility of the datasheet library's flat exports.
#pragma once

#if defined(__GNUC__)
#define QNDSH_API __attribute__((visibility("default")))
#else
#define QNDSH_API
#endif
