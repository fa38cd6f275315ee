/*
 * Answers the output dialogs and the movie pass from whatever application, scene context and model
 * view exist at the moment of each call, with null, empty or default results where one is absent.
 * The model view is looked up through the document each time and not stored. Opening an output
 * window wraps its frame in an adapter that the host owns, while the window itself lives and
 * closes independently. BeginPass and EndPass form a pair around a movie pass: the busy state
 * raised by the first is dropped by the second.
 */
#include "shell/document/program_output_host.h"

#include <platform/paths.h>

#include "geometry/selection_manager.h"
#include "images/scene_context.h"
#include "output/render_output_window.h"
#include "output/scene_pass.h"
#include "shell/app/modeler_app.h"
#include "shell/context/modeler_context.h"
#include "shell/services/program_services.h"
#include "shell/document/mv_doc.h"
#include "shell/handoff/handoff_file.h"
#include "geometry/camera_view.h"
#include "images/image_buffer.h"
#include "images/sequence_writers.h"
#include "views/model_view.h"
#include "views/render_frame.h"
#include "views/render_view.h"

namespace {

// Null both when no scene context is set and when the current one is not a ModelerContext, so
// callers test the result.
ModelerContext* Context() { return dynamic_cast<ModelerContext*>(g_sceneContext); }

}  // namespace

// The animated GIF writer as the window's rewriter.
class GifRewriter : public MovieRewriter {
 public:
  // Takes over the writer, which therefore lives exactly as long as the rewriter the movie window
  // holds.
  explicit GifRewriter(std::unique_ptr<GifMovieWriter> writer) : writer_(std::move(writer)) {}
  int Rewrite(ImageBase* target, int colours) override { return writer_->Rewrite(target, colours); }

 private:
  std::unique_ptr<GifMovieWriter> writer_;
};

// The output dialogs' view of the Render Output window. The window is the
// user's to close at any time, so it is found again by its handle on every
// call; once it is gone every call does nothing.
class RenderFrameOutput : public MovieOutputWindow {
 public:
  // Keeps the handle alone. A stored frame pointer would dangle once the user closed the window,
  // as the frame object goes with it.
  explicit RenderFrameOutput(ZTRenderFrame& frame) : window_(frame.m_hWnd) {}

  void SetFileNames(const char* temporary, const char* final) override {
    if (ZTRenderFrame* frame = Frame()) frame->SetFileNames(temporary, final);
  }
  ImageBase* Surface() override {
    ZTRenderFrame* frame = Frame();
    return frame ? frame->GetRenderView() : nullptr;
  }
  void StartTiming() override {
    if (ZTRenderView* view = View()) view->StartTiming();
  }
  void EndTiming() override {
    if (ZTRenderView* view = View()) view->EndTiming();
  }
  void SetOutputFormat(int type, int pixelCode, int transparent) override {
    // Output format and output image apply to still frames; with a movie frame the cast gives null
    // and the call has no effect.
    if (auto* still = dynamic_cast<ZTRenderStillFrame*>(Frame())) still->SetOutputFormat(type, pixelCode, transparent);
  }
  void SetOutputImage(std::unique_ptr<ImageBuffer> picture) override {
    // The frame receives the raw pointer and with it the ownership. If no still frame is there,
    // release is not reached and the picture is freed with the parameter.
    if (auto* still = dynamic_cast<ZTRenderStillFrame*>(Frame())) still->SetOutputImage(picture.release());
  }
  void SetKeepListener(std::function<void(const std::string& finalPath)> listener) override {
    if (ZTRenderFrame* frame = Frame()) frame->SetKeepListener(std::move(listener));
  }
  void ShowResult() override {
    if (ZTRenderFrame* frame = Frame()) frame->ShowResult();
  }
  void Close() override {
    // SendMessage returns after the close has been handled, so the next call through this adapter
    // already sees whether the window is gone.
    if (ZTRenderFrame* frame = Frame()) frame->SendMessage(WM_CLOSE);
  }
  void SetFrameCountFromTiming(float sceneLength, int framesPerSecond, int bothWays) override {
    if (ZTRenderMovieFrame* movie = Movie())
      movie->SetFrameCountFromTiming(sceneLength, static_cast<unsigned>(framesPerSecond), bothWays);
  }
  void PrepareFrameCacheFromTiming(float rangeStart, float rangeEnd, int framesPerSecond, float firstHold,
                                   float lastHold, int bothWays) override {
    if (ZTRenderMovieFrame* movie = Movie())
      movie->PrepareFrameCacheFromTiming(rangeStart, rangeEnd, static_cast<unsigned>(framesPerSecond), firstHold,
                                         lastHold, bothWays);
  }
  void PlayMovieFile(const char* path) override {
    if (ZTRenderMovieFrame* movie = Movie()) movie->PlayMovieFile(path);
  }
  void PlayCachedFrames() override {
    if (ZTRenderMovieFrame* movie = Movie()) movie->PlayCachedFrames();
  }
  void SetMovieRewriter(std::unique_ptr<FrameFileSequence> writer) override {
    ZTRenderMovieFrame* movie = Movie();
    // The type is tested before the writer is released: a writer that is not a GIF writer, or one
    // that arrives after the window closed, stays in its unique_ptr and is freed on return. Past
    // this test the static_cast below is known to hold.
    if (!movie || !dynamic_cast<GifMovieWriter*>(writer.get())) return;
    movie->SetMovieRewriter(
        std::make_unique<GifRewriter>(std::unique_ptr<GifMovieWriter>(static_cast<GifMovieWriter*>(writer.release()))));
  }
  void ThawModelView() override {
    if (ZTRenderFrame* frame = Frame()) frame->ThawModelView();
  }

 private:
  ZTRenderMovieFrame* Movie() const { return dynamic_cast<ZTRenderMovieFrame*>(Frame()); }
  ZTRenderFrame* Frame() const {
    // IsWindow rejects a destroyed handle. FromHandlePermanent finds just windows that already
    // have a lasting CWnd object and makes no temporary one, and the cast turns away a handle that
    // now belongs to another class of window.
    return window_ && ::IsWindow(window_) ? dynamic_cast<ZTRenderFrame*>(CWnd::FromHandlePermanent(window_)) : nullptr;
  }
  ZTRenderView* View() const {
    ZTRenderFrame* frame = Frame();
    return frame ? frame->GetRenderView() : nullptr;
  }

  HWND window_;
};

ProgramOutputHost::ProgramOutputHost(CMVDoc& document) : document_(document) {}

ProgramOutputHost::~ProgramOutputHost() = default;

// Picks the first model view of the document that has a window; a view object not yet created or
// already destroyed is passed over. The result may be null.
ZTModelView* ProgramOutputHost::View() const {
  for (CView* shown : document_.GetViews())
    if (auto* view = dynamic_cast<ZTModelView*>(shown); view && view->m_hWnd) return view;
  return nullptr;
}

SettingsStore* ProgramOutputHost::Settings() {
  ModelerApp* app = TheModelerApp();
  return app ? app->Profile() : nullptr;
}

void ProgramOutputHost::WorkingArea(int size[2]) {
  // The default is written first so that the caller's array is filled even without an application.
  size[0] = 640, size[1] = 480;
  if (ModelerApp* app = TheModelerApp()) app->WorkingArea(size);
}

std::string ProgramOutputHost::DocumentTitle() { return static_cast<LPCSTR>(document_.GetTitle()); }

std::vector<int> ProgramOutputHost::OfferedStills() {
  const ModelerContext* context = Context();
  return context ? handoff::OfferedFormats(*context, handoff::OutputKind::Stills) : std::vector<int>{};
}

std::vector<int> ProgramOutputHost::OfferedMovies() {
  const ModelerContext* context = Context();
  return context ? handoff::OfferedFormats(*context, handoff::OutputKind::Movies) : std::vector<int>{};
}

bool ProgramOutputHost::FreeDiskBytes(const std::string& path, std::uint64_t* freeBytes) {
  // The folder part of the path (up to its last backslash) names the drive.
  const std::string folder = path.substr(0, path.find_last_of('\\') + 1);
  ULARGE_INTEGER available{}, total{}, free{};
  // For "C:\Movies\a.avi" the folder is "C:\Movies\". A bare "a.avi" has no backslash, so the
  // search gives npos, adding 1 wraps to 0 and the folder is empty: the answer is false and
  // freeBytes is left unwritten.
  if (folder.empty() || !GetDiskFreeSpaceExA(folder.c_str(), &available, &total, &free)) return false;
  *freeBytes = free.QuadPart;
  return true;
}

int ProgramOutputHost::RenderMovie(MovieJob& job) { return RenderMoviePass(*this, job); }

OutputHost::KeptFileHandOff ProgramOutputHost::HandOffWhenKept() {
  // The program's context outlives every window that keeps a file.
  ModelerContext* context = Context();
  // The listener captures the context and not this host, so a window can still call it after the
  // host is destroyed. The file is written before the pending mark is cleared.
  return [context](const std::string& path) {
    if (!context) return;
    handoff::Write(handoff::HandOffFilePath(*context).c_str(), "Output", path.c_str());
    context->SetOutputPending(0);
  };
}

RenderOutputWindow* ProgramOutputHost::OpenRenderOutput(int width, int height, int kind) {
  // Drops the adapter of the previous window, not the window. A pointer returned by an earlier
  // open call is invalid from here on, even if this open fails; the new one lasts until the next
  // open or the end of the host.
  output_.reset();
  ZTModelView* view = View();
  auto* frame = view ? dynamic_cast<ZTRenderFrame*>(view->OpenRenderOutputWindow(width, height, kind)) : nullptr;
  if (!frame) return nullptr;
  output_ = std::make_unique<RenderFrameOutput>(*frame);
  return output_.get();
}

int ProgramOutputHost::RenderScene(const ScenePass& pass) {
  ZTModelView* view = View();
  // Without a view the pass supplies its own width and height as the client size.
  const SIZE client = view ? view->BitmapSize() : SIZE{pass.width, pass.height};
  const int result = RenderScenePass(pass, client.cx, client.cy);
  if (view) {
    // After the pass the selection rectangle and the layout are set to the view's bitmap size,
    // which can differ from the size of the picture rendered.
    TheSelectionManager().SetViewRect(WindowRect{0, 0, client.cx, client.cy});
    view->Relayout(1, client);
  }
  return result;
}

void ProgramOutputHost::SetBusy(bool busy) {
  // The view is looked up separately for the true and the false call, so the two reach the same
  // view just while the document's first live view stays the same.
  if (ZTModelView* view = View()) busy ? view->BeginBusy() : view->EndBusy();
}

void ProgramOutputHost::RedrawView() {
  if (ZTModelView* view = View()) view->InvalidateScene();
  document_.UpdateAllViews(nullptr);
}

MovieServices* ProgramOutputHost::Movies() {
  ModelerContext* context = Context();
  return context ? &context->Services().movies : nullptr;
}

// The selection manager is reset and the handles hidden before the pass draws. EndPass must
// follow, or the view stays busy.
void ProgramOutputHost::BeginPass() {
  TheSelectionManager().Reset();
  if (ZTModelView* view = View()) {
    view->HideHandles();
    view->BeginBusy();
  }
}

void ProgramOutputHost::EndPass() {
  ZTModelView* view = View();
  // A zero size stands for no view and skips the viewport step; the redraw and the reset below
  // still run.
  const SIZE client = view ? view->BitmapSize() : SIZE{0, 0};
  if (client.cx > 0 && client.cy > 0) {
    // SetViewport takes the last pixel, the rectangle takes the edge: a bitmap of 800 by 600 gives
    // 799 and 599 here, but 800 and 600 in the view rectangle.
    SetViewport(0, 0, client.cx - 1, client.cy - 1);
    TheSelectionManager().SetViewRect(WindowRect{0, 0, client.cx, client.cy});
  }
  RedrawView();
  if (g_sceneContext) g_sceneContext->PollUserAbort(0);
  TheSelectionManager().Reset();
  if (view) {
    view->HideHandles();
    view->EndBusy();
  }
}

void ProgramOutputHost::SetDisplayMode(int mode) { DisplayMode = mode; }

MovieOutputWindow* ProgramOutputHost::OpenMovieOutput(int width, int height, int kind) {
  output_.reset();
  ZTModelView* view = View();
  // The movie frame type is required here, where OpenRenderOutput accepts any ZTRenderFrame. Any
  // other result counts as a failure and returns null.
  auto* frame = view ? dynamic_cast<ZTRenderMovieFrame*>(view->OpenRenderOutputWindow(width, height, kind)) : nullptr;
  if (!frame) return nullptr;
  output_ = std::make_unique<RenderFrameOutput>(*frame);
  return output_.get();
}
