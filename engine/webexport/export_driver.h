// The static export's driver behind engine #363: slides flattened into
// export items, the picture phase that writes their pictures, the links of
// their interactions, and one page per slide with its bookkeeping.
#pragma once

#include "webexport/export_slides.h"
#include "webexport/page_writer.h"

#include <qndul50/dib.h>

#include <array>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// One run of the static export over the flattened slides.
class expStaticExport {
 public:
  expStaticExport(expExportSettings& settings, expOutputFiles& files, std::vector<expExportSlide> slides);

  // The picture phase: a placed record for every export item of every slide.
  LONG expSaveSlidePictures();
  // Copies the spacer and navigation pictures from the player files directory.
  LONG copyPlayerPictures();
  // Writes page `page` (from 1).
  LONG expWriteSlidePage(int page);
  int pageCount() const { return static_cast<int>(slides_.size()); }
  const std::vector<expPlacedItem>& placed() const { return placed_; }
  // The page file name of the exported slide, empty when it is not exported.
  std::string expSlidePageName(const qxPage* slide) const;

  // HREF attribute text of an interaction on page `page`, empty for none.
  std::string itemLink(const qxInteraction* interaction, int page);
  // The name under which the page refers to a sound item's sound, empty for none.
  std::string soundLink(qxItem* soundItem);

 private:
  int pageOf(const qxPage* slide) const;
  int advanceTarget(int page, bool* none) const;
  void placeItem(size_t slide, const expExportItem& item, int number);
  void placeBackground(size_t slide);
  bool writePicture(expPlacedItem& record, bxPackedDib dib, const std::string& file, bool background);
  bool keepPicture(expPlacedItem& record, const std::string& name, LONG size);
  uint64_t digestOf(const std::string& path);
  bool copyOwnPicture(expPlacedItem& record, qxItem* item, const RECT& visible, const std::string& file);
  bool writeAnimation(expPlacedItem& record, qxItem* item, const std::string& file);
  std::string embeddedSoundName(qxSound* sound);
  void copyOwnMovie(const qxItem* item, expPlacedItem& record);
  bool usePlayerPicture(expPlacedItem& record, qxItem* item, const RECT& visible);

  expExportSettings& settings_;
  expOutputFiles& files_;
  std::vector<expExportSlide> slides_;
  std::vector<std::string> pageFiles_;
  std::vector<std::string> baseNames_;  // without suffix, for the player pages and the start address
  std::vector<expPlacedItem> placed_;
  std::vector<std::vector<size_t>> pagePlaced_;
  std::vector<long> backgroundPlaced_;
  std::string spacer_;
  std::array<std::string, 4> navigation_;
  DWORD format_ = 0;
  std::vector<std::pair<qxSound*, std::string>> embeddedSounds_;  // written beside the pages, by name
  std::unordered_map<std::string, uint64_t> digests_;             // of files compared for equal pictures
  std::vector<unsigned char> digestBlock_;                        // read into for every digest, kept between pictures
};

// The page base names of the presentation's slides, without suffix.
std::vector<std::string> expPresentationBaseNames(const qxPresentation* presentation);
