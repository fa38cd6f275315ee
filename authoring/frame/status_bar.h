// bxCStatusBar: the main window's status bar, which can show the progress
// of a long operation in its first pane, as a progress control after a
// text or drawn into the pane as a filled bar with the text over it. Its
// bxCStatusProgressSink is what the program hands to long engine
// operations so that they report here.
#pragma once

#include <platform/afx/status_bar.h>
#include <qnden50/progress.h>

#include <memory>

// Style bits of BeginProgress.
#define BX_PROGRESS_PERCENT 0x0001  // "%d" shows a percentage of the range
#define BX_PROGRESS_PANE 0x0004     // drawn into pane 0 instead of a control
#define BX_PROGRESS_CTRL_ID 999

class bxCStatusBar;

// The engine's view of a status bar. A cancellable sink watches Escape:
// pressed during a phase, it ends the display and answers 1 to the engine.
class bxCStatusProgressSink : public qxProgressSink {
 public:
  explicit bxCStatusProgressSink(bxCStatusBar* bar) : m_pBar(bar) {}
  virtual ~bxCStatusProgressSink() = default;

  void begin(const CHAR* text, LONG total) override;
  LONG update(const CHAR* text, LONG value) override;
  void end() override;

  void SetCancellable(BOOL cancellable) { m_bCancellable = cancellable; }
  BOOL IsCancellable() const { return m_bCancellable; }
  // Escape ended the current (or last) phase.
  BOOL IsCancelled() const { return m_bCancelled; }

 private:
  bxCStatusBar* m_pBar;
  BOOL m_bCancellable = FALSE;
  BOOL m_bCancelled = FALSE;
};

class bxCStatusBar : public CStatusBar {
  DECLARE_DYNAMIC(bxCStatusBar)
 public:
  bxCStatusBar();
  ~bxCStatusBar() override;

  // 1, or 0 when a progress is already running (pane 0 then shows the text
  // all the same) or the display cannot start.
  virtual BOOL BeginProgress(LONG minimum, LONG maximum, DWORD style, LPCSTR text, int width);
  virtual BOOL EndProgress();
  virtual LONG SetProgressPos(LONG value);
  virtual LONG OffsetProgressPos(LONG delta);
  virtual LONG SetProgressStep(LONG step);
  virtual LONG StepProgress();

  // Null when the sink could not be made.
  bxCStatusProgressSink* GetProgressSink() const { return m_pSink.get(); }
  // Pane 0 with a text replaces only the progress text template.
  BOOL SetPaneTextTemplate(int pane, LPCSTR text, BOOL update = TRUE);

  BOOL IsRunning() const { return m_bRunning; }
  LONG GetProgressMin() const { return m_nMin; }
  LONG GetProgressMax() const { return m_nMax; }
  LONG GetScaleDivisor() const { return m_nDivisor; }
  // Pane mode: the right edge of the last drawn fill, less 10.
  int GetFillEdge() const { return m_nFillEdge; }
  const CString& GetTextTemplate() const { return m_strTemplate; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  BOOL PaneMode() const { return (m_nStyle & BX_PROGRESS_PANE) != 0; }
  // Pane 0 shows the template with the value in place of "%d".
  void ShowProgressText(LONG value);
  void ResetPane();
  void RedrawPaneAt(LONG value);
  void PaintPaneProgress();
  void RestoreText();

  BOOL m_bRunning = FALSE;
  LONG m_nPos = 0;
  LONG m_nMin = 0;
  LONG m_nMax = 0;
  int m_nFillEdge = 0;
  HWND m_hProgress = 0;
  CString m_strTemplate;
  CString m_strSaved;
  LONG m_nStep = 1;
  int m_nWidth = 0;
  LONG m_nDivisor = 1;
  DWORD m_nStyle = 0;
  std::unique_ptr<bxCStatusProgressSink> m_pSink;
};
