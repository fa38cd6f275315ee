// The items of a player page: each reaches the page through an exporter that
// writes its timeline entry, its division and its content (a picture, a
// movie or sound object, live text, a component), its clicks, and its actors
// in an animation file.
#pragma once

#include "webexport/item_pictures.h"
#include "webexport/timeline_script.h"
#include "webexport/web_channel.h"

#include <platform/types.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

struct qxInteraction;
struct qxItem;
struct qxObject;
struct qxPage;

// What an exporter needs of the slide it writes an item of.
struct expExporterSlide {
  qxPage* page = nullptr;
  int number = 0;                          // first slide 1
  std::span<qxItem* const> items;          // the slide's items in list order
  std::span<const std::string> itemNames;  // their web names, in the same order
  std::span<qxPage* const> slides;         // the exported slides; the channel's page names follow them
  LONG jpegQuality = 2;
  bool textAsPictures = false;
  std::string playerFiles;  // where the installation keeps the player files
};

// Item types of the timeline.
enum expItemType : int {
  expTypeComponent = 0,
  expTypeText = 1,
  expTypePicture = 2,
  expTypeSound = 3,
  expTypeMovie = 4,
  expTypeStreamedSound = 5,
  expTypeStreamedMovie = 6,
  expTypeSlide = 7,
  expTypeQuickTimeMovie = 11,
};

class expItemExporter {
 public:
  expItemExporter(expWebChannel& channel, qxItem* item, const expExporterSlide& slide, int type);
  virtual ~expItemExporter();
  expItemExporter(const expItemExporter&) = delete;
  expItemExporter& operator=(const expItemExporter&) = delete;

  // The item's call of the timeline, as its own type or as `type`; 0 or the channel's code.
  LONG WriteTimelineEntry() { return WriteTimelineEntry(type_); }
  LONG WriteTimelineEntry(int type);
  // The item's content in the page and in an animation file; 0 or a code.
  virtual LONG Write() = 0;
  virtual LONG WriteAnimation() = 0;

  // The motion path as the positions of the item's top left corner; false without one.
  bool GetPath(expPath& path) const;
  // The motion path, or two equal points at the item's top left.
  void GetPathOrPosition(expPath& path) const;
  // The item's entry or exit transition; false when it has none the pages can play.
  bool GetTransition(expTransition& transition, bool exit) const;
  bool BeginDiv();
  bool EndDiv();
  // Draws the item in `state` (a background always normal) and writes it
  // once: `name` gets the file's name, or stays as it was when there is
  // nothing to draw. 0, or 2101 with the channel's error set.
  LONG WritePicture(std::string* name, bool background, int state);
  // One click of the engine as the pages write it; 0 or the channel's code.
  LONG ReadInteraction(const qxInteraction* interaction, expInteraction& out);

  int width() const;
  int height() const;
  expWebChannel& channel() const { return channel_; }
  qxItem* item() const { return item_; }
  const std::string& name() const { return name_; }
  // The rectangle the item's content covers.
  const RECT& bounds() const { return bounds_; }
  // Where the division starts, and whether it waits out of sight for its entry.
  int divisionX() const { return divX_; }
  int divisionY() const { return divY_; }
  bool parked() const { return parked_; }
  // The trigger mode as the pages write it (always 0 for the JavaScript player).
  int trigger() const;
  const std::string& playerFiles() const { return slide_.playerFiles; }
  const expExporterSlide& slide() const { return slide_; }
  // The web name of an item of the slide, empty when it is not on it.
  std::string WebNameOf(const qxItem* item) const;

 protected:
  // The page file of an exported slide, empty for others.
  std::string GetSlidePageName(const qxPage* page) const;
  // The marks of the item's actor in an animation file.
  bool WriteAnimationMarks(const expInteraction* link);

  expWebChannel& channel_;
  qxItem* item_;
  const expExporterSlide& slide_;
  RECT bounds_{};
  std::string name_, fileBase_;
  std::unique_ptr<expDivObject> division_;
  int type_;
  int mediaValue_ = 0;
  int trigger_ = 0;
  int divX_ = 0, divY_ = 0;
  bool parked_ = false;
};

// The channel's error code after a failure, else `fallback`.
inline LONG expChannelFailure(const expWebChannel& channel, LONG fallback) {
  return channel.errorCode() != 0 ? channel.errorCode() : fallback;
}

// The entry or exit transition of an item or page in the player's terms,
// from the object's effect (a page whose effect is its master's asks the
// master); false when it has none. A plain appearance counts only with
// `countPlain`.
bool expGetTransition(qxObject* object, expTransition& transition, bool exit, bool countPlain);

// What follows `page`: its play-next setting, else the following slide (the
// first after the last), with the page name of the exported slide.
expNextSlide expNextSlideOf(const qxPage* page, std::span<qxPage* const> slides,
                            const std::vector<std::string>& pageNames);

// The next item after `previous` (from the first without one) of the
// slide's master and then the slide, background first, then depth first,
// whose interaction plays or acts on `item`; `interaction` gets that
// interaction. Null when there is no further one.
qxItem* expIsInteractionTarget(qxPage* slide, const qxItem* item, const qxItem* previous,
                               const qxInteraction** interaction);

// The applet player's clicks of the other items of the slide that work on
// the exporter's item, written again after the item itself so that the
// player finds their target: each names the other item, is numbered from 0
// in the order found and targets the item. 0, or the channel's code.
LONG expWriteLinkedInteractions(expItemExporter& exporter);

// The exporter of `item`, or none when the item has no exporter.
std::unique_ptr<expItemExporter> expCreateItemExporter(expWebChannel& channel, qxItem* item,
                                                       const expExporterSlide& slide);

// Writes `item` into the current page: 0, or the channel's code; an item
// kind without an exporter writes nothing.
LONG expExportPlayerItem(expWebChannel& channel, qxItem* item, const expExporterSlide& slide);
// The same into the current animation file.
LONG expExportAnimationItem(expWebChannel& channel, qxItem* item, const expExporterSlide& slide);
