// The internet session that every link check of the process shares, and the
// dial-up connection that every process using the engine shares: a named
// mutex guards both, a named semaphore counts the processes that use the
// connection, and the last one hangs up once the session has been idle for
// 30 seconds. QND_DIALUP_NAMESPACE, when set, is appended to the two names
// so that concurrent test runs do not meet.
#pragma once

#include <platform/inet.h>
#include <platform/types.h>

#include <memory>
#include <string>

#include "links/internet_settings.h"

// The three dial-up operations the guard needs.
class expDialup {
 public:
  virtual ~expDialup() = default;
  // 0 with the entry name of the first active connection; non-zero when
  // none is up or dial-up is not available.
  virtual LONG ActiveConnection(std::string& entryName) = 0;
  // Dials the settings' profile ("Retry0" attempts "RetryWait0" seconds
  // apart, with the user name and password when given); 0 when connected.
  virtual LONG Dial(const expInternetSettings& settings) = 0;
  virtual void HangUp() = 0;
};

// The system's dial-up library, "RASAPI32.DLL": every operation answers 635
// when it cannot be loaded, as on this platform.
std::unique_ptr<expDialup> expSystemDialup();
// Replaces what later dial-up connections are made with; null restores the
// system's. Answers nothing: a connection already made keeps its object.
void expSetDialupFactory(std::unique_ptr<expDialup> (*factory)());

// The shared session, opened when there is none (dialling first when the
// settings ask): null, with the reason in *error when one is known.
// Settings null: a direct session without time-outs.
HINTERNET expOpenInternetSession(const expInternetSettings* settings, DWORD connectTimeout, DWORD dataTimeout,
                                 LONG* error);
// One user less; the last one notes the time (the tick clock).
void expReleaseInternetSession();
// Closes the session and hangs up when nobody uses it: not forced, only
// after 30 idle seconds and only when a dial-up connection is involved.
void expHangUpIfIdle(bool forced);
// At engine unload: the session goes and the forced hang-up runs.
void expShutdownDialupGuard();
