// The dialogs of other parts of the program that the Object and Animation
// menus open: the bevels, materials and motions galleries and the object
// properties, with the motions gallery's reading of a library's header.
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
  virtual void RunObjectProperties() = 0;
  // True for OK, with the chosen family (0 removes) and its choice.
  virtual bool RunMotionGallery(int& category, MotionChoice& choice) = 0;
  // The entry count of the motion library open at its start, from its
  // header, the file left after the header; -1 for a header without "C".
  virtual std::int32_t MotionIndexHeader(std::FILE* library) = 0;
  // Show Image's picture window, one at a time: made with the title when
  // there is none, else given the title.
  virtual void OpenPictureWindow(const char* title) = 0;
  // The file loaded into it: 0 shown, 12 stopped by the user, anything
  // else not loaded.
  virtual int LoadPictureWindow(const char* path) = 0;
  virtual void ClosePictureWindow() = 0;
};

// Notes the name of each dialog asked for ("Bevel Dialog", "Material Lite
// Dialog", "Object Properties", "Motion Lite Dialog") and answers Cancel;
// notes "Motion Index Header" and reads the header; its picture window
// loads nothing, as if the user had stopped it.
class RecordingGalleries : public DocumentGalleries {
 public:
  bool RunBevelGallery(BevelStyle& style) override;
  bool RunMaterialGallery(ObjectTextSettings& material) override;
  void RunObjectProperties() override;
  bool RunMotionGallery(int& category, MotionChoice& choice) override;
  std::int32_t MotionIndexHeader(std::FILE* library) override;
  // Notes "Picture Window <title>" when it makes the window, "Title
  // <title>" when one is there, "Load <path>" and "Close"; a load answers
  // `pictureResult`.
  void OpenPictureWindow(const char* title) override;
  int LoadPictureWindow(const char* path) override;
  void ClosePictureWindow() override;

  std::vector<std::string> opened;
  int pictureResult = 12;
  bool pictureWindow = false;
};

// Null puts the program's stand-ins back.
void InstallDocumentGalleries(DocumentGalleries* galleries);
DocumentGalleries& InstalledDocumentGalleries();
