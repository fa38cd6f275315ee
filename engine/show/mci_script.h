// Running the command strings of an MCI script, with an optional log.
#pragma once

#include "model/records.h"

// Window message sent to the request's window after each command.
constexpr UINT kMciCommandSent = 2024;

struct qxMciRequest {
  HWND window;
  const qxStringNode* commands;
  CHAR returnString[128];  // 127 characters and a zero
  LONG lastResult;
  LONG log;
  CHAR logPath[MAX_PATH];
};

// Sends one command: empty commands and ";" comments give 0 unsent; after a
// failure the return string holds the error text.
LONG mciSendCommandString(const CHAR* command, CHAR* returnString, HWND window);
// Sends each command in order; returns the last result.
LONG mciRunScript(qxMciRequest* request, BOOL notify);
