// The program's answers to the model view's commands: its dialogs over the
// active document, the main toolbar's Set Background swatch and Preview
// Animation button, the document's Render for Copy Screen and the files
// dropped on the view.
#include "shell/document/view_links.h"

#include "dialogs/preview_options_dialog.h"
#include "dialogs/set_background_dialog.h"
#include "dialogs/working_area_dialog.h"
#include "dialogs/zoom_dialog.h"
#include "geometry/camera_view.h"
#include "shell/app/modeler_app.h"
#include "shell/document/main_frame.h"
#include "shell/document/mv_doc.h"
#include "shell/document/program_output_host.h"
#include "views/model_view.h"

namespace {

// The cast also covers a null main window, as at startup or shutdown, by giving null again.
CMainFrame* Frame() { return dynamic_cast<CMainFrame*>(AfxGetMainWnd()); }

ZTModelView* View() {
  CMainFrame* frame = Frame();
  return frame ? frame->GetActiveModelView() : nullptr;
}

CMVDoc* Document() {
  CMainFrame* frame = Frame();
  return frame ? dynamic_cast<CMVDoc*>(frame->GetActiveDocument()) : nullptr;
}

// Lets the zoom dialog read the current state: the factor comes from the global camera view, the
// fit mode from the view itself. It holds a reference, so the view must outlive it.
class ModelViewZoom final : public ZoomedView {
 public:
  explicit ModelViewZoom(ZTModelView& view) : view_(view) {}
  double ZoomFactor() override { return GetViewZoom(); }
  bool FitsToWindow() override { return view_.FitsToWindow() != 0; }

 private:
  ZTModelView& view_;
};

}  // namespace

void ProgramViewRequests::RunWorkingAreaDialog() {
  ZTModelView* view = View();
  CMVDoc* document = Document();
  if (!view || !document) return;
  // A host made for this one dialog. It is declared before the dialog and so destroyed after it,
  // which keeps the dialog's reference to it valid.
  ProgramOutputHost host(*document);
  // The captured view pointer is not checked again; it relies on the view staying alive until the
  // modal dialog returns.
  WorkingAreaDialog dialog(host, AfxGetMainWnd(), [view](int w, int h) { view->SetWorkingArea(w, h); });
  dialog.DoModal();
}

void ProgramViewRequests::RunSetBackgroundDialog() {
  ZTModelView* view = View();
  CMVDoc* document = Document();
  if (!view || !document) return;
  ProgramOutputHost host(*document);
  BackgroundViewLinks links;
  links.setWorkingArea = [view](int w, int h) { view->SetWorkingArea(w, h); };
  // The viewport is set from the client size before the scene is invalidated, so that the redraw
  // uses it. The bounds are the last pixels: a client of 800 by 600 gives 799 and 599.
  links.redraw = [view] {
    CRect client;
    view->GetClientRect(&client);
    SetViewport(0, 0, client.Width() - 1, client.Height() - 1);
    view->InvalidateScene();
  };
  SetBackgroundDialog dialog(host, AfxGetMainWnd(), links);
  dialog.DoModal();
}

void ProgramViewRequests::RunZoomDialog() {
  ZTModelView* view = View();
  if (!view) return;
  ModelViewZoom zoom(*view);
  ZTZoomDlg dialog(view, zoom);
  dialog.DoModal();
}

bool ProgramViewRequests::EditPreviewOptions(PreviewOptions& options) {
  PreviewOptionsDialog dialog(AfxGetMainWnd(), options);
  // The caller's options change on OK alone; after a cancel they are as they were and the result
  // is false.
  if (dialog.DoModal() != IDOK) return false;
  options = dialog.options;
  return true;
}

void ProgramViewRequests::ShowBackgroundSwatch(COLORREF colour, bool picture) {
  CMainFrame* frame = Frame();
  if (!frame) return;
  ColorBarButton& swatch = frame->GetMainToolBar().GetBackgroundButton();
  // The toolbar object exists as part of the frame even when the button has no window yet, so the
  // handle is tested before the button is touched.
  if (!swatch.GetSafeHwnd()) return;
  swatch.SetColor(colour);
  swatch.SetMixed(picture);
}

void ProgramViewRequests::ShowPreviewButton(bool pressed) {
  CMainFrame* frame = Frame();
  if (!frame) return;
  StateBitmapButton& button = frame->GetMainToolBar().GetPreviewButton();
  if (!button.GetSafeHwnd()) return;
  if (pressed)
    button.SetDown();
  else
    button.SetUp();
  // Paints the button at once, so that the new state shows even if the caller goes on to keep the
  // message loop busy.
  button.UpdateWindow();
}

bool ProgramViewRequests::RenderCaptured(std::vector<std::uint8_t>& pixels, int& width, int& height) {
  CMVDoc* document = Document();
  // The document renders again first, since the result read below is whatever its last render
  // left. On a failed or empty render the three outputs are untouched, so callers must look at
  // them after true alone.
  if (!document || !document->RenderAgain(true)) return false;
  const LastRender& render = document->GetLastRender();
  if (render.Empty()) return false;
  pixels = render.Pixels();
  width = render.Width();
  height = render.Height();
  return true;
}

void ProgramViewRequests::OpenDroppedFile(DroppedFile kind, const char* path) {
  CMVDoc* document = Document();
  FilePath file;
  // The open document is needed for all kinds, even for DroppedFile::Document, which goes through
  // the application. A path that FilePath does not accept ends the drop without a message here.
  if (!document || !file.Set(path)) return;
  switch (kind) {
    case DroppedFile::Document:
      if (ModelerApp* app = TheModelerApp()) app->OpenByKind(file, TRUE);
      break;
    case DroppedFile::Group:
      // Groups, artwork and pictures go into the document that was active at the drop, unlike the
      // case above.
      document->LoadObjectFile(file);
      break;
    case DroppedFile::Artwork:
      document->ImportVectorFile(file);
      break;
    case DroppedFile::Picture:
      document->ShowImageFile(file);
      break;
  }
}
