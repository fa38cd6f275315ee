#include "shell/document/area_output.h"

#include <platform/clipboard.h>
#include <platform/gdi.h>

#include "output/output_host.h"
#include "render/offscreen_buffer.h"
#include "shell/document/command_support.h"
#include "shell/document/main_frame.h"
#include "shell/document/mv_doc.h"
#include "views/model_view.h"

namespace {

CMVDoc* Document() {
  ZTModelView* view = commands::ModelView();
  return view ? dynamic_cast<CMVDoc*>(view->GetDocument()) : nullptr;
}

}  // namespace

std::optional<OutputArea> FramePartOfView(const CRect& area) {
  // The view shows the frame in the working area's rectangle.
  Rect shown;
  ComputeOutputRect(&shown);
  Rect part{area.left, area.top, area.right, area.bottom};
  part.IntersectWith(shown);
  if (part.IsEmpty()) return std::nullopt;
  OutputArea out;
  out.frameWidth = shown.right - shown.left;
  out.frameHeight = shown.bottom - shown.top;
  out.part = Rect{part.left - shown.left, part.top - shown.top, part.right - shown.left, part.bottom - shown.top};
  return out;
}

void ProgramAreaOutput::SaveAreaToDisk(const CRect& area) {
  CMVDoc* document = Document();
  if (const std::optional<OutputArea> part = FramePartOfView(area); part && document) document->SaveImage(*part);
}

void ProgramAreaOutput::MakeMovieOfArea(const CRect& area) {
  CMVDoc* document = Document();
  if (const std::optional<OutputArea> part = FramePartOfView(area); part && document) document->MakeMovie(*part);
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
