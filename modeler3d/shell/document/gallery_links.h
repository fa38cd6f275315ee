// The program's galleries: the Bevel, Apply Material and Assign Motion
// dialogs run for the document's commands, and the program's answers to
// what the galleries ask (its settings, the document's motion assignment,
// the model view's display flags). Installed while the application runs.
#pragma once

#include "galleries/gallery_host.h"
#include "shell/document/document_galleries.h"

class ProgramGalleries final : public RecordingGalleries, public GalleryHost {
 public:
  bool RunBevelGallery(BevelStyle& style) override;
  bool RunMaterialGallery(ObjectTextSettings& material) override;
  bool RunMotionGallery(int& category, MotionChoice& choice) override;

  bool GetBinarySetting(int id, void* buffer, int size) override;
  void SetBinarySetting(int id, const void* data, int size) override;
  int ApplyMotionPreset(int kind, const MotionOptions& options, int redraw, int undo) override;
  int DisplayFlags() override;
  int ExchangeDisplayMode(int mode) override;
};
