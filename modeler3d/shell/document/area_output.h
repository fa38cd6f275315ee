// The program's side of the area tools: Save To Disk and the movie of an
// area run the Save Image and Make Movie commands (which put out the whole
// working area), Save To Clipboard copies the area as the view shows it,
// and the tool current before the area tool comes back.
#pragma once

#include "tools/area_tools.h"

class ProgramAreaOutput : public AreaOutputHost {
 public:
  void SaveAreaToDisk(const CRect& area) override;
  void CopyAreaToClipboard(const CRect& area) override;
  void MakeMovieOfArea(const CRect& area) override;
  void ReturnToPreviousTool() override;
};

ProgramAreaOutput& TheProgramAreaOutput();
