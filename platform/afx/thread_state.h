// The framework's thread object of the calling thread, set by a thread that
// AfxBeginThread runs for the time it runs.
#pragma once

class CWinThread;

namespace platform::afx {

void SetCurrentThread(CWinThread* thread);
// The thread object set for the calling thread, null when none is.
CWinThread* CurrentThread();

}  // namespace platform::afx
