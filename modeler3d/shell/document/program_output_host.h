// The program's answers to the picture and movie output dialogs: the
// application's settings and working area, the document's title, the
// hand-off file, the model view's render output window, the software
// renderer, the drive's free space and the movie pass; and what the movie
// pass asks of it: the frame loop's services, the model view around the
// pass and the movie kinds of the window.
#pragma once

#include <memory>

#include "output/make_movie_dialog.h"
#include "output/make_movie_pass.h"

class CMVDoc;
class ZTModelView;
class RenderFrameOutput;

class ProgramOutputHost : public MovieOutputHost, public MoviePassHost {
 public:
  explicit ProgramOutputHost(CMVDoc& document);
  ~ProgramOutputHost() override;

  SettingsStore* Settings() override;
  void WorkingArea(int size[2]) override;
  std::string DocumentTitle() override;
  std::vector<int> OfferedStills() override;
  KeptFileHandOff HandOffWhenKept() override;
  RenderOutputWindow* OpenRenderOutput(int width, int height, int kind) override;
  int RenderScene(const ScenePass& pass) override;
  void SetBusy(bool busy) override;
  void RedrawView() override;
  std::vector<int> OfferedMovies() override;
  bool FreeDiskBytes(const std::string& path, std::uint64_t* freeBytes) override;
  int RenderMovie(MovieJob& job) override;

  MovieServices* Movies() override;
  void BeginPass() override;
  void EndPass() override;
  void SetDisplayMode(int mode) override;
  MovieOutputWindow* OpenMovieOutput(int width, int height, int kind) override;

 private:
  ZTModelView* View() const;

  CMVDoc& document_;
  // The model view's Render Output window as the last render opened it.
  std::unique_ptr<RenderFrameOutput> output_;
};
