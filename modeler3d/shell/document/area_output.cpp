#include "shell/document/area_output.h"

#include <platform/clipboard.h>
#include <platform/gdi.h>

#include "shell/app/resource_ids.h"
#include "shell/document/command_support.h"
#include "shell/document/main_frame.h"
#include "views/model_view.h"

void ProgramAreaOutput::SaveAreaToDisk(const CRect&) {
  if (CWnd* main = AfxGetMainWnd()) main->SendMessage(WM_COMMAND, ID_SAVE_IMAGE);
}

void ProgramAreaOutput::MakeMovieOfArea(const CRect&) {
  if (CWnd* main = AfxGetMainWnd()) main->SendMessage(WM_COMMAND, ID_MAKE_MOVIE);
}

void ProgramAreaOutput::CopyAreaToClipboard(const CRect& area) {
  ZTModelView* view = commands::ModelView();
  CWnd* main = AfxGetMainWnd();
  if (!view || !main || area.IsRectEmpty()) return;
  HDC window = ::GetDC(view->m_hWnd);
  HDC memory = CreateCompatibleDC(window);
  HBITMAP picture = CreateCompatibleBitmap(window, area.Width(), area.Height());
  const HGDIOBJ old = SelectObject(memory, picture);
  BitBlt(memory, 0, 0, area.Width(), area.Height(), window, area.left, area.top, SRCCOPY);
  SelectObject(memory, old);
  DeleteDC(memory);
  ::ReleaseDC(view->m_hWnd, window);
  // The clipboard owns the picture once it takes it.
  if (OpenClipboard(main->m_hWnd)) {
    EmptyClipboard();
    if (SetClipboardData(CF_BITMAP, picture) != 0) picture = 0;
    CloseClipboard();
  }
  if (picture) DeleteObject(picture);
}

void ProgramAreaOutput::ReturnToPreviousTool() {
  if (CMainFrame* frame = commands::MainFrame()) frame->PopTool();
}

ProgramAreaOutput& TheProgramAreaOutput() {
  static ProgramAreaOutput output;
  return output;
}
