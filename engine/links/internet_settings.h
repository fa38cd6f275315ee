// The engine's "Internet Settings" of the current user's key
// "Software\Quendar", with their defaults.
#pragma once

#include <platform/types.h>

#include <string>

struct expInternetSettings {
  LONG useSystem = 0;    // "UseIE": the system's configuration, no time-outs, no dial-up
  LONG connectType = 0;  // 0 local network, 1 an open dial-up connection, 2 dial the profile
  std::string profile;
  std::string userName;
  std::string password;  // "Password", kept scrambled as stored; only the dialler reads it
  LONG useProxy = 0;
  std::string proxyServer;
  std::string proxyOverrides;
  LONG retries = 2;
  LONG retryWait = 10;
};

// FALSE when the key does not exist (every value then keeps its default).
bool expReadInternetSettings(expInternetSettings& settings);
