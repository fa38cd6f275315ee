// The program's side of the area tools: Save To Disk and the movie of an
// area run Save Image and Make Movie for the part of the frame the area
// covers, Save To Clipboard copies the area as the view shows it, and the
// tool current before the area tool comes back.
#pragma once

#include <optional>

#include "output/output_host.h"
#include "tools/area_tools.h"

// The part of the frame under an area of the model view's client pixels
// (the frame is the working area's rectangle in the view); none when the
// area misses the working area.
std::optional<OutputArea> FramePartOfView(const CRect& area);

class ProgramAreaOutput : public AreaOutputHost {
 public:
  void SaveAreaToDisk(const CRect& area) override;
  void CopyAreaToClipboard(const CRect& area) override;
  void MakeMovieOfArea(const CRect& area) override;
  void ReturnToPreviousTool() override;
};

ProgramAreaOutput& TheProgramAreaOutput();
