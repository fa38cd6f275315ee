// The dialogs of other parts of the program that the Object menu opens: the
// bevels and materials galleries and the object properties. Until they come,
// the program runs stand-ins that note each opening and answer Cancel;
// tests install their own answers.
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
  virtual void RunObjectProperties() = 0;
  // True for OK, with the chosen family (0 removes) and its choice.
  virtual bool RunMotionGallery(int& category, MotionChoice& choice) = 0;
};

// Notes the name of each dialog asked for ("Bevel Dialog", "Material Lite
// Dialog", "Object Properties", "Motion Lite Dialog") and answers Cancel.
class RecordingGalleries : public DocumentGalleries {
 public:
  bool RunBevelGallery(BevelStyle& style) override;
  bool RunMaterialGallery(ObjectTextSettings& material) override;
  void RunObjectProperties() override;
  bool RunMotionGallery(int& category, MotionChoice& choice) override;

  std::vector<std::string> opened;
};

// Null puts the program's stand-ins back.
void InstallDocumentGalleries(DocumentGalleries* galleries);
DocumentGalleries& InstalledDocumentGalleries();
