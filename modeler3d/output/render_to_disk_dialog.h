// "Save Image": renders the active scene into a picture file of a chosen
// type, pixel format, options and size. The picture goes to a temporary
// file shown in the Render Output window, which keeps it under its final
// name or throws it away. The hand-off variant offers only the types the
// presentation program asked for and hands the kept file's path back.
#pragma once

#include <cstdint>
#include <string>

#include "output/image_output_dialog.h"
#include "output/output_host.h"

class ImageBase;
class ImageBuffer;
class PictureCodec;
class RenderOutputWindow;

// The dialog's record (settings 4015, nine 32-bit fields).
struct RenderToDiskSettings {
  static constexpr int kSize = 36;

  std::int32_t typePosition = 0;
  std::int32_t formatIndex = 0;
  std::int32_t spare3 = 0;
  float width = 0.0f;
  std::int32_t spare5 = 0;
  std::int32_t spare6 = 150;
  std::int32_t spare7 = 256;
  std::int32_t areaWidth = 0;
  std::int32_t areaHeight = 0;

  static RenderToDiskSettings Load(const SettingsStore* store);
  void Store(SettingsStore* store) const;
};

// How a picture is rendered: rows straight to the writer, the whole picture
// in memory then written, or kept for the output window.
enum RenderMode { kRenderDirect = 0, kRenderInMemory = 1, kRenderKept = 3 };

class RenderToDiskDialog : public ImageOutputDialog {
 public:
  RenderToDiskDialog(OutputHost& host, CWnd* parent);

  // Before the dialog runs: the picture is that part of the frame, at the
  // part's size.
  void SetOutputArea(const OutputArea& area) { area_ = area; }

  BOOL OnInitDialog() override;
  void OnOK() override;

  virtual void AddFileTypes();
  virtual void SelectTypePosition(int position);

  void GetOutputSize(int& width, int& height);
  void PrepareOutput();
  bool IsTransparentOutput();
  bool IsBlendedOutput();
  std::string MakeDefaultName();
  void CoupleSizes(int changedSpin);
  // The mode the chosen type and format render in.
  int ChooseRenderMode();
  // 0 on success.
  int Render(int mode, int type);

  int OutputWidth() const { return width_; }
  int OutputHeight() const { return height_; }
  int PixelCode() const { return pixelCode_; }
  int CompressionFlag() const { return compression_; }
  int LastResult() const { return lastResult_; }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  int RenderScene(ImageBase* target);
  int RenderDirect(PictureCodec& writer);
  int RenderInMemory(std::unique_ptr<PictureCodec> writer);
  int WriteImage(ImageBuffer& picture, std::unique_ptr<PictureCodec> writer);
  int RenderKept(std::unique_ptr<PictureCodec> writer, int type);
  void OnNameChanged();
  void OnSizeEdited(int editId);

  OutputArea area_;
  RenderOutputWindow* window_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  int pixelCode_ = 0;
  int compression_ = 0;
  bool handoff_ = false;
  int colours_ = 256;
  float ratio_ = 0.75f;
  int lastResult_ = 0;
};

class HandoffRenderToDiskDialog : public RenderToDiskDialog {
 public:
  explicit HandoffRenderToDiskDialog(OutputHost& host);

  void AddFileTypes() override;
  void SelectTypePosition(int position) override;
  void OnOK() override;
};
