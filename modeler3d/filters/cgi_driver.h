// The program's CGI device driver: the entry an import filter plays its
// file to, one function at a time, with the device state it keeps between
// calls and the table that maps function codes to callbacks.
#pragma once

#include <cstdint>

extern "C" int32_t CgiDriverEntry(void* context, int16_t request, void* block);

// The failure code shared with the raster callbacks: 18176 once a raster
// could not be had, after which every function answers -1. Every filter run
// starts with it cleared.
int32_t CgiFailureCode();
void SetCgiFailureCode(int32_t code);
void ClearCgiFailureCode();

// The device state value (-1 without a device) and the reply buffer, for
// callers that look at what an inquiry answered.
int32_t CgiDeviceStateValue();
const uint8_t* CgiReplyBuffer();
