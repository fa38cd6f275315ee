// A template picked in the template gallery: the project file its category
// and cell name in the templates folder, the movie type its category
// suggests and whether its lights keep their shadows. The choice previews
// the template in the scene or opens it as the new project.
#pragma once

#include <cstdint>

#include "images/file_path.h"

// The number in a template's file name of a gallery cell; a cell outside
// the twelve is its own number.
int TemplateNumber(int cell);

class TemplateChoice {
 public:
  static constexpr int kVideoTab = 1;

  // Tab 1 names "Video%02d.3dt" (preset movie type AVI), any other
  // "Web%02d.3dt" (animated GIF), in the templates folder. Returns 1.
  int SetTemplate(int category, int cell);
  void SetShadows(int flag) { shadows_ = flag; }

  // Reads the template into the scene as it is, keeping the display mode;
  // false when no template is set.
  bool LoadPreview();
  // Opens the template as the project (a file that cannot be read says so
  // and the rest still applies), selects its "$Preview" object, sets the
  // shadow switches and the next Make Movie's type; false when no template
  // is set.
  bool Apply();

  const FilePath& Path() const { return path_; }
  std::int32_t CategoryPreset() const { return preset_; }
  std::int32_t Shadows() const { return shadows_; }

 private:
  FilePath path_;
  std::int32_t preset_ = -1;
  std::int32_t shadows_ = 1;
};
