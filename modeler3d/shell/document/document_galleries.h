// The dialogs of other parts of the program that the Object and Animation
// menus open: the bevels, materials and motions galleries, with the motions
// gallery's reading of a library's header.
// The program installs its galleries (gallery_links.h); without them the
// stand-ins note each opening and answer Cancel; tests install their own.
#pragma once

#include <string>
#include <vector>

#include "geometry/object_settings.h"
#include "shell/document/motion_library.h"
#include "solids/apply_bevel.h"

class DocumentGalleries {
 public:
  virtual ~DocumentGalleries() = default;
  // True for OK, with the chosen style.
  virtual bool RunBevelGallery(BevelStyle& style) = 0;
  // True for OK, with the chosen material (its what-changed mask set).
  virtual bool RunMaterialGallery(ObjectTextSettings& material) = 0;
  // True for OK, with the chosen family (0 removes) and its choice.
  virtual bool RunMotionGallery(int& category, MotionChoice& choice) = 0;
  // The entry count of the motion library open at its start, from its
  // header, the file left after the header; -1 for a header without "C".
  virtual std::int32_t MotionIndexHeader(std::FILE* library) = 0;
};

// Notes the name of each dialog asked for ("Bevel Dialog", "Material Lite
// Dialog", "Motion Lite Dialog") and answers Cancel;
// notes "Motion Index Header" and reads the header.
class RecordingGalleries : public DocumentGalleries {
 public:
  bool RunBevelGallery(BevelStyle& style) override;
  bool RunMaterialGallery(ObjectTextSettings& material) override;
  bool RunMotionGallery(int& category, MotionChoice& choice) override;
  std::int32_t MotionIndexHeader(std::FILE* library) override;

  std::vector<std::string> opened;
};

// Null puts the program's stand-ins back.
void InstallDocumentGalleries(DocumentGalleries* galleries);
DocumentGalleries& InstalledDocumentGalleries();
