// The publishing's own progress window: the stage under way, how far the
// engine is in it (the window is the engine's progress object meanwhile)
// and Cancel, which the job hears before its next file. Its owner is
// disabled while it is open, as under a modal dialog.
#pragma once

#include <platform/afx/dialog.h>
#include <qnden50/progress.h>

class qndCPublishProgressDlg : public CDialog, public qxProgressSink {
 public:
  qndCPublishProgressDlg();
  ~qndCPublishProgressDlg() override;
  qndCPublishProgressDlg(const qndCPublishProgressDlg&) = delete;
  qndCPublishProgressDlg& operator=(const qndCPublishProgressDlg&) = delete;

  // Shows the window over `owner` (null: the main window).
  BOOL Open(CWnd* owner);
  void Close();
  // A stage's text; the bar starts again.
  void SetStage(LPCSTR text);
  // Lets the window draw and hear its Cancel.
  void HearWaitingMessages();
  BOOL IsCancelled() const { return m_bCancelled; }

  void begin(const CHAR* text, LONG total) override;
  LONG update(const CHAR* text, LONG value) override;
  void end() override;

 protected:
  void OnCancel() override;

 private:
  HWND m_hDisabledOwner = 0;
  DWORD m_dwLastHeard = 0;
  BOOL m_bCancelled = FALSE;
};
