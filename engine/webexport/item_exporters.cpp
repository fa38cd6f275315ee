#include "webexport/item_exporters.h"

#include "webexport/animation_files.h"
#include "webexport/export_files.h"
#include "webexport/export_pictures.h"
#include "webexport/page_names.h"
#include "webexport/player_components.h"
#include "webexport/player_text.h"
#include "webexport/timeline_script.h"

#include "model/page_sound.h"
#include "model/records.h"
#include "render/item_tree.h"
#include "render/outline.h"
#include "render/picture_paint.h"

#include <qnden50/properties.h>

#include <platform/files.h>
#include <platform/rect.h>
#include <qndul50/memory.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

constexpr BYTE kCodeBits = 0x3F;
constexpr BYTE kActionFlag = 0x40;     // of the action word and of the go-to byte
constexpr BYTE kGoToAddress = 9;       // action word: go to a web address
constexpr DWORD kPathPolyline = 0x200;  // of the entry record's flags
constexpr DWORD kPathCurve = 0x400;
constexpr LONG kWholePath = 0x640000;  // 100 percent as 16.16
constexpr WORD kStreamedSound = 0x1050;
constexpr BYTE kComponentKind = 69;
constexpr int kParkOffset = 10000;

std::string Printf(const char* format, auto... values) {
  std::array<char, 1024> buffer{};
  std::snprintf(buffer.data(), buffer.size(), format, values...);
  return buffer.data();
}

BYTE Kind(const qxItem* item) { return static_cast<BYTE>(item->type & 0xFF); }

std::string Trimmed(const CHAR* text) {
  if (text == nullptr) return {};
  std::string_view view(text);
  const size_t first = view.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return std::string(view.substr(first, view.find_last_not_of(" \t\r\n") - first + 1));
}

// A name or address inside a script argument of an attribute.
std::string ScriptArgument(std::string_view text) { return expEscapeText(expHtmlEscape(text), true, true); }

// The movie file of an item that a browser plays, with its timeline type; 0 for others.
int MovieType(const qxItem* item, std::string* file) {
  if (Kind(item) != item_kind::kMovie || item->movie == nullptr) return 0;
  const auto* movie = reinterpret_cast<const qxMovie*>(item->movie);
  const LONG kind = movie->playerKind;
  if ((kind != 2 && kind != 4 && kind != 5 && kind != 6 && kind != 8) || movie->path[0] == '\0') return 0;
  if (file != nullptr) *file = std::string(movie->path, strnlen(movie->path, sizeof movie->path));
  return kind == 5 ? expTypeStreamedMovie : kind == 6 ? expTypeQuickTimeMovie : expTypeMovie;
}

// The address a picture item shows its picture from, when it is an http or ftp address.
std::string PictureAddress(const qxItem* item) {
  if (Kind(item) != item_kind::kPicture || item->style == nullptr || item->style->picture == nullptr) return {};
  const auto* picture = reinterpret_cast<const qxPicture*>(item->style->picture);
  std::string address = Trimmed(picture->linkAddress);
  if (address.empty()) address = Trimmed(std::string(picture->path, strnlen(picture->path, sizeof picture->path)).c_str());
  const int kind = expClassifyAddress(address);
  return kind == 1 || kind == 2 ? address : std::string();
}

// How the other items of the slide refer to `item`: sound plays and actions.
struct References {
  bool any = false;
  bool actions = false;
  int mode = 0;  // 0 none, 1 a plain action decides, 2 only sound plays or waiting actions
};

// The interactions of an item and of the members of a group item.
std::vector<const qxInteraction*> InteractionsOf(const qxItem* item) {
  std::vector<const qxInteraction*> found;
  if (item->interaction != nullptr) found.push_back(item->interaction);
  for (const qxItem* member = objNextItemInGroup(item, item); member != nullptr;
       member = objNextItemInGroup(member, item))
    if (member->interaction != nullptr) found.push_back(member->interaction);
  return found;
}

References ReferencesTo(const qxItem* item, std::span<qxItem* const> items) {
  References found;
  enum { kUndecided, kWaiting, kPlain } decision = kUndecided;
  std::vector<const qxInteraction*> interactions;
  for (const qxItem* other : items)
    if (other != item) {
      const auto more = InteractionsOf(other);
      interactions.insert(interactions.end(), more.begin(), more.end());
    }
  for (const qxInteraction* it : interactions) {
    if (it->soundItem == item) found.any = true;
    if (it->itemTargets[0] != item && it->itemTargets[1] != item) continue;
    found.any = found.actions = true;
    if (decision == kPlain) continue;
    const int group = it->controlCommand & 0x0F;
    const bool waiting = (it->secondFlags & kActionFlag) != 0 && (group == 0 || group == 2);
    decision = waiting ? kWaiting : kPlain;
  }
  found.mode = !found.any ? 0 : decision == kPlain ? 1 : 2;
  return found;
}

bool IsStreamed(const qxSound* sound) { return sound != nullptr && sound->deviceKind == kStreamedSound; }

// A file-name title: the part after the last separator, without its extension.
std::string FileTitle(const std::string& name) {
  const size_t cut = name.find_last_of(":\\/");
  std::string title = cut == std::string::npos ? name : name.substr(cut + 1);
  const size_t dot = title.find_last_of('.');
  return dot == std::string::npos ? title : title.substr(0, dot);
}

// Whether a written GIF marks a colour transparent: its bytes as the channel
// wrote them, else the file's.
bool GifHasTransparency(const expWebChannel& channel, const std::string& name) {
  std::string read;
  const std::string* bytes = channel.PictureBytes(name);
  if (bytes == nullptr) {
    HANDLE file = CreateFileA((channel.outputDirectory() + name).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, 0, 0);
    if (file == INVALID_HANDLE_VALUE) return false;
    std::array<char, 4096> block{};
    DWORD got = 0;
    while (ReadFile(file, block.data(), static_cast<DWORD>(block.size()), &got, nullptr) && got > 0)
      read.append(block.data(), got);
    CloseHandle(file);
    bytes = &read;
  }
  for (size_t at = bytes->find("\x21\xF9\x04"); at != std::string::npos && at + 3 < bytes->size();
       at = bytes->find("\x21\xF9\x04", at + 1))
    if ((static_cast<BYTE>((*bytes)[at + 3]) & 1) != 0) return true;
  return false;
}

class PictureExporter : public expItemExporter {
 public:
  PictureExporter(expWebChannel& channel, qxItem* item, const expExporterSlide& slide, int type, std::string movie)
      : expItemExporter(channel, item, slide, type), movie_(std::move(movie)) {}
  LONG Write() override;
  LONG WriteAnimation() override;

 private:
  LONG WriteMedia();
  LONG WriteClicks(const std::string& picture, std::string* mapName, expHtmlTag* anchor, bool* linked);
  LONG Failed() const { return expChannelFailure(channel_, expWriteFailed); }

  std::string movie_;
};

class expTextExporter : public expItemExporter {
 public:
  expTextExporter(expWebChannel& channel, qxItem* item, const expExporterSlide& slide)
      : expItemExporter(channel, item, slide, expTypeText) {}
  LONG Write() override { return expWriteTextItem(*this, false); }
  LONG WriteAnimation() override { return expWriteTextItem(*this, true); }
};

class expComponentExporter : public expItemExporter {
 public:
  expComponentExporter(expWebChannel& channel, qxItem* item, const expExporterSlide& slide)
      : expItemExporter(channel, item, slide, expTypeComponent), component_(expComponentOf(item)) {}
  LONG Write() override { return expWriteComponentItem(*this, component_ ? &*component_ : nullptr); }
  LONG WriteAnimation() override { return expWriteComponentAnimation(channel_); }

 private:
  std::optional<expComponent> component_;
};

class SoundExporter : public expItemExporter {
 public:
  SoundExporter(expWebChannel& channel, qxItem* item, const expExporterSlide& slide)
      : expItemExporter(channel, item, slide,
                        IsStreamed(reinterpret_cast<const qxSound*>(item->sound)) ? expTypeStreamedSound
                                                                                   : expTypeSound),
        sound_(reinterpret_cast<qxSound*>(item->sound)),
        loop_(objItemLoop(item)) {}
  LONG Write() override;
  LONG WriteAnimation() override {
    return channel_.expWriteComment("Sound Item Skipped ... ", true) ? 0 : expWriteFailed;
  }

 private:
  qxSound* sound_;
  int loop_;
};

LONG SoundExporter::Write() {
  if (sound_ == nullptr) return 0;
  if (const LONG status = WriteTimelineEntry(); status != 0) return status;
  std::string file;
  if (!BeginDiv()) return expWriteFailed;
  if (!channel_.ExportSound(sound_, &file, type_ == expTypeStreamedSound))
    return channel_.errorCode() != 0 ? channel_.errorCode() : expResourceFailed;
  const std::string call = Printf(type_ == expTypeStreamedSound ? "RPObj('%s','%s',%d)" : "AMObj('%s','%s',%d)",
                                  expEscapeText(name_, true, true).c_str(), expEscapeText(file, true, true).c_str(),
                                  loop_);
  if (!channel_.WriteLine(call, true, false, false) || !EndDiv()) return expWriteFailed;
  return 0;
}

LONG PictureExporter::WriteMedia() {
  if (const LONG status = WriteTimelineEntry(); status != 0) return status;
  if (!BeginDiv()) return Failed();
  std::string file;
  const bool streamed = type_ == expTypeStreamedMovie;
  if (!channel_.CopyToOutput(movie_, {}, &file, streamed ? ".ram" : "", streamed ? ".rpm" : ""))
    return channel_.errorCode() != 0 ? channel_.errorCode() : expOpenFailed;
  if (const LONG status = expWriteLinkedInteractions(*this); status != 0) return status;
  const std::string call = Printf(streamed ? "RPObj('%s','%s', 0)" : "AMObj('%s','%s', 0)",
                                  expEscapeText(name_, true, true).c_str(), expEscapeText(file, true, true).c_str());
  if (!channel_.WriteLine(call, true, false, false) || !EndDiv()) return Failed();
  return 0;
}

LONG PictureExporter::WriteClicks(const std::string& picture, std::string* mapName, expHtmlTag* anchor,
                                  bool* linked) {
  qxRegionEntry* regions = nullptr;
  const LONG count = objCollectItemRegions(item_, &regions, TRUE);
  struct Free {
    qxRegionEntry* block;
    ~Free() { bxDisposPtr(block); }
  } owner{regions};
  if (count <= 0 || regions == nullptr) return 0;
  const bool js = channel_.javascriptPlayer;
  std::vector<expInteraction> records(static_cast<size_t>(count));
  bool acts = false;
  for (LONG i = 0; i < count; ++i) {
    if (regions[i].interaction == nullptr) continue;
    if (const LONG status = ReadInteraction(regions[i].interaction, records[static_cast<size_t>(i)]); status != 0)
      return status;
    const expInteraction& record = records[static_cast<size_t>(i)];
    acts = acts || record.kind != 0 || record.hasSound;
  }
  if (count == 1) {
    const expInteraction& record = records[0];
    if (regions[0].interaction == nullptr) return 0;
    if (!expWriteInteraction(channel_, name_, 0, record)) return Failed();
    if (!acts) return 0;
    if (!js) {
      anchor->AddAttribute("HREF", Printf("javascript:ZORB(%d,'%s',%d);", 0, ScriptArgument(name_).c_str(), 0));
      *linked = true;
      return 0;
    }
    const expLinkScript link = expMakeLinkScript(record);
    if (link.href.empty()) return 0;
    anchor->AddAttribute("HREF", link.href);
    if (!link.target.empty()) anchor->AddAttribute("TARGET", link.target);
    if (!link.onClick.empty()) anchor->AddAttribute("OnClick", link.onClick);
    *linked = true;
    return 0;
  }
  if (!acts) return 0;
  *mapName = FileTitle(picture) + "MAP";
  expHtmlTag map(channel_, expTagMAP);
  map.AddAttribute("NAME", *mapName);
  if (!map.WriteOpen()) return Failed();
  const RECT& own = item_->bounds.unscaled;
  const POINT shift{own.left - bounds_.left, own.top - bounds_.top};
  for (LONG i = 0; i < count; ++i) {
    const qxRegionEntry& region = regions[i];
    const expInteraction& record = records[static_cast<size_t>(i)];
    if (region.interaction != nullptr && !expWriteInteraction(channel_, name_, static_cast<int>(i), record))
      return Failed();
    RECT r = region.rect;
    OffsetRect(&r, shift.x, shift.y);
    std::vector<POINT> points;
    int shape = 0;
    if (region.shape == 1) {
      if (region.outline == nullptr || region.outline->count == 0 || region.outline->points == nullptr) {
        channel_.SetError(expOutOfMemory, {});
        return expOutOfMemory;
      }
      shape = 2;
      for (WORD p = 0; p < region.outline->count; ++p)
        points.push_back({region.outline->points[p].x - bounds_.left, region.outline->points[p].y - bounds_.top});
    } else if (region.shape == 2) {
      shape = 1;
      points = {{(r.left + r.right) / 2, (r.top + r.bottom) / 2}, {(r.right - r.left) / 2, 0}};
    } else {
      points = {{r.left, r.top}, {r.right, r.bottom}};
    }
    std::string href, target, onClick;
    if (js) {
      const expLinkScript link = expMakeLinkScript(record);
      href = link.href;
      target = link.target;
      onClick = link.onClick;
      if (href.empty() && onClick.empty()) continue;
    } else {
      href = Printf("javascript:ZORB(%d,'%s',%d);", 0, ScriptArgument(name_).c_str(), static_cast<int>(i));
    }
    expHtmlTag area = expHtmlTag::Area(channel_, shape, points.data(), static_cast<int>(points.size()), href);
    if (!target.empty()) area.AddAttribute("TARGET", target);
    if (!onClick.empty()) area.AddAttribute("OnClick", onClick);
    if (!area.WriteOpen()) return Failed();
  }
  if (!map.WriteClose()) return Failed();
  return 0;
}

LONG PictureExporter::Write() {
  if (!movie_.empty()) return WriteMedia();
  if (const LONG status = WriteTimelineEntry(); status != 0) return status;
  std::string picture = PictureAddress(item_), over, down;
  if (!picture.empty()) {
    channel_.AddWrittenFile(picture, true);
  } else {
    if (const LONG status = WritePicture(&picture, false, expPictureNormalState); status != 0) return status;
    if (item_->interaction != nullptr) {
      if (const LONG status = WritePicture(&over, false, expPictureOverState); status != 0) return status;
      if (const LONG status = WritePicture(&down, false, expPictureDownState); status != 0) return status;
      if (over == picture) over.clear();
      if (down == picture) down.clear();
    }
  }
  if (!BeginDiv()) return Failed();
  expHtmlTag anchor = expHtmlTag::Anchor(channel_, {});
  std::string mapName;
  bool linked = false;
  const bool looks = !over.empty() || !down.empty();
  if (const LONG status = WriteClicks(picture, &mapName, &anchor, &linked); status != 0) return status;
  if (const LONG status = expWriteLinkedInteractions(*this); status != 0) return status;
  if (looks && !linked && mapName.empty()) {
    anchor.AddAttribute("HREF", "#");
    linked = true;
  }
  if (linked) {
    auto swap = [&](const char* event, const std::string& to) {
      anchor.AddAttribute(event, Printf("setIm(document,'%sIm','%s')", ScriptArgument(name_).c_str(),
                                        ScriptArgument(to).c_str()));
    };
    if (!over.empty()) swap("onMouseOver", over);
    if (!down.empty()) swap("onMouseDown", down);
    if (looks) swap("onMouseOut", picture);
  }
  const int w = width(), h = height();
  const bool wrapped = h < 16;
  if (wrapped && !channel_.WriteLine(Printf("<TABLE BORDER=0 CELLSPACING=0 CELLPADDING=0><TR><TD WIDTH=%d HEIGHT=%d>", w, h),
                                     true, false, true))
    return Failed();
  if (linked && !anchor.WriteOpen()) return Failed();
  const CHAR* description = item_->interaction != nullptr ? item_->interaction->texts[2] : nullptr;
  const std::string call =
      Printf("ImObj('%s','%s',%d,%d,'%s','%s')", expEscapeText(name_ + "Im", true, true).c_str(),
             expEscapeText(picture, true, true).c_str(), w, h,
             expEscapeText(description != nullptr ? description : "", true, true).c_str(),
             expEscapeText(mapName, true, true).c_str());
  if (!channel_.WriteLine(call, true, false, false)) return Failed();
  if (linked && !anchor.WriteClose()) return Failed();
  if (wrapped && !channel_.WriteLine("</TD></TR></TABLE>", true, false, true)) return Failed();
  if (!over.empty()) channel_.AddPreloadPicture(over);
  if (!down.empty()) channel_.AddPreloadPicture(down);
  return EndDiv() ? 0 : Failed();
}

LONG PictureExporter::WriteAnimation() {
  if (!PictureAddress(item_).empty())
    return channel_.expWriteComment("URL Image Item Skipped ... ", true) ? 0 : expWriteFailed;
  std::string picture;
  if (const LONG status = WritePicture(&picture, false, expPictureNormalState); status != 0) return status;
  if (picture.empty()) return 0;
  const bool gif = picture.size() > 4 && picture.ends_with(".gif");
  const bool mask = gif && GifHasTransparency(channel_, picture);
  expHtmlTag actor(channel_, expTagACTOR);
  actor.AddAttribute("Type", "Picture.File", false);
  actor.AddAttribute("Offset", picture);
  actor.AddAttribute("Mask", mask ? "TRUE" : "FALSE", false);
  actor.AddIntAttribute("Width", width());
  actor.AddIntAttribute("Height", height());
  if (!actor.WriteOpen()) return Failed();
  expInteraction link;
  const bool one = item_->interaction != nullptr;
  if (one) {
    if (const LONG status = ReadInteraction(item_->interaction, link); status != 0) return status;
  }
  if (!WriteAnimationMarks(one ? &link : nullptr) || !actor.WriteClose()) return Failed();
  return 0;
}

}  // namespace

namespace {

// Whether the interaction plays `item` or any of the items it acts on is `item`.
bool ActsOn(const qxPage* page, const qxInteraction* interaction, const qxItem* item) {
  if (interaction->soundItem == item || interaction->itemTargets[1] == item) return true;
  LONG counter = 0;
  for (const qxItem* target = objIterateItems(page, interaction, &counter); target != nullptr;
       target = objIterateItems(page, interaction, &counter))
    if (target == item) return true;
  return false;
}

}  // namespace

qxItem* expIsInteractionTarget(qxPage* slide, const qxItem* item, const qxItem* previous,
                               const qxInteraction** interaction) {
  if (slide == nullptr || item == nullptr) return nullptr;
  bool searching = previous == nullptr;
  qxPage* master = slide->master != slide ? slide->master : nullptr;
  for (qxPage* page : {master, slide}) {
    if (page == nullptr) continue;
    qxItem* first = page->background != nullptr ? page->background : page->firstItem;
    for (qxItem* other = first; other != nullptr;
         other = other == page->background ? page->firstItem : objNextItemInTree(other)) {
      if (!searching) {
        searching = other == previous;
        continue;
      }
      if (other == item || other->interaction == nullptr || !ActsOn(slide, other->interaction, item)) continue;
      if (interaction != nullptr) *interaction = other->interaction;
      return other;
    }
  }
  return nullptr;
}

LONG expWriteLinkedInteractions(expItemExporter& exporter) {
  expWebChannel& channel = exporter.channel();
  if (channel.javascriptPlayer) return 0;
  int index = 0;
  const qxInteraction* interaction = nullptr;
  for (const qxItem* other = expIsInteractionTarget(exporter.slide().page, exporter.item(), nullptr, &interaction);
       other != nullptr; other = expIsInteractionTarget(exporter.slide().page, exporter.item(), other, &interaction)) {
    // An address action is no work on an item; reading it would copy its file.
    if ((interaction->secondFlags & kCodeBits) == kGoToAddress) continue;
    const std::string name = exporter.WebNameOf(other);
    if (name.empty()) continue;
    expInteraction record;
    if (const LONG status = exporter.ReadInteraction(interaction, record); status != 0) return status;
    if (record.kind != 3) continue;
    record.hasSound = false;
    record.targetItem = exporter.name();
    if (!expWriteInteraction(channel, name, index++, record)) return expChannelFailure(channel, expWriteFailed);
  }
  return 0;
}

expItemExporter::expItemExporter(expWebChannel& channel, qxItem* item, const expExporterSlide& slide, int type)
    : channel_(channel), item_(item), slide_(slide), type_(type) {
  objItemVisibleRect(item, &bounds_);
  name_ = WebNameOf(item);
  fileBase_ = channel.picturePrefix() + name_;
  const bool sound = type_ == expTypeSound || type_ == expTypeStreamedSound;
  const References references = ReferencesTo(item, slide.items);
  trigger_ = sound && references.any ? 2 : references.mode;
  divX_ = sound ? 1 - width() : bounds_.left;
  divY_ = sound ? 1 - height() : bounds_.top;
  parked_ = sound || trigger_ == 2 || item->entry.start > 0 || item->entry.pattern != nullptr || mediaValue_ > 1;
  if (parked_) {
    divX_ -= kParkOffset;
    return;
  }
  expPath path;
  if (GetPath(path) && path.points.GetSize() > 1) {
    const POINT first = path.points.GetPoint(0);
    divX_ = first.x;
    divY_ = first.y;
  }
}

expItemExporter::~expItemExporter() = default;

int expItemExporter::trigger() const { return channel_.javascriptPlayer ? 0 : trigger_; }

int expItemExporter::width() const { return std::max<int>(2, bounds_.right - bounds_.left); }
int expItemExporter::height() const { return std::max<int>(2, bounds_.bottom - bounds_.top); }

std::string expItemExporter::WebNameOf(const qxItem* item) const {
  for (size_t i = 0; i < slide_.items.size() && i < slide_.itemNames.size(); ++i)
    if (slide_.items[i] == item) return slide_.itemNames[i];
  return {};
}

std::string expItemExporter::GetSlidePageName(const qxPage* page) const {
  const auto& names = channel_.pageNames();
  for (size_t i = 0; i < slide_.slides.size() && i < names.size(); ++i)
    if (slide_.slides[i] == page) return names[i];
  return {};
}

bool expItemExporter::GetPath(expPath& path) const {
  const DWORD flags = item_->entry.flags;
  const auto* outline = static_cast<const qxShapeOutline*>(item_->entry.outlines[0]);
  if ((flags & (kPathPolyline | kPathCurve)) == 0 || outline == nullptr || outline->count == 0) return false;
  path.valid = 1;
  path.kind = (flags & kPathCurve) != 0 ? 2 : 1;
  const auto* extra = static_cast<const qxFillExtra*>(item_->entry.extra);
  const LONG split = extra != nullptr ? extra->pathEnd : kWholePath;
  path.perMille = static_cast<int>(static_cast<int64_t>(split) * 1000 / kWholePath);
  path.points.RemoveAll();
  const int halfW = width() / 2, halfH = height() / 2;
  for (WORD i = 0; i < outline->count; ++i)
    path.points.AddPoint(outline->points[i].x - halfW, outline->points[i].y - halfH);
  return true;
}

void expItemExporter::GetPathOrPosition(expPath& path) const {
  if (GetPath(path)) return;
  path.valid = 1;
  path.kind = 1;
  path.perMille = 1000;
  path.points.RemoveAll();
  path.points.AddPoint(bounds_.left, bounds_.top);
  path.points.AddPoint(bounds_.left, bounds_.top);
}

bool expItemExporter::GetTransition(expTransition& transition, bool exit) const {
  return expGetTransition(reinterpret_cast<qxObject*>(item_), transition, exit, false);
}

bool expItemExporter::BeginDiv() {
  division_ = std::make_unique<expDivObject>(channel_, name_, parked_ ? 0 : 1, divX_, divY_, width(), height(), 0,
                                             0, 0);
  return division_->WriteStart();
}

bool expItemExporter::EndDiv() {
  if (division_ == nullptr) return true;
  const bool ended = division_->WriteEnd();
  division_.reset();
  return ended;
}

LONG expItemExporter::WriteTimelineEntry(int type) {
  const bool sound = type == expTypeSound || type == expTypeStreamedSound;
  expPath path;
  expTransition entry, exit;
  const bool hasEntry = GetTransition(entry, false), hasExit = GetTransition(exit, true);
  expTimelineItem call;
  call.x = sound ? 1 - width() : bounds_.left;
  call.y = sound ? 1 - height() : bounds_.top;
  call.width = width();
  call.height = height();
  call.entryStart = item_->entry.start;
  call.entryEnd = item_->entry.end;
  call.exitStart = item_->exit.start;
  call.exitEnd = item_->exit.end;
  call.path = GetPath(path) ? &path : nullptr;
  call.entry = hasEntry ? &entry : nullptr;
  call.exit = hasExit ? &exit : nullptr;
  call.name = name_;
  call.trigger = trigger();
  call.type = type;
  call.mediaValue = mediaValue_;
  const LONG status = expWriteTimelineItem(channel_, call);
  if (status != 0 && channel_.errorCode() == 0) channel_.SetError(status, channel_.pageFileName());
  return status;
}

LONG expItemExporter::WritePicture(std::string* name, bool background, int state) {
  if (background) state = expPictureNormalState;
  if (const std::string* written = channel_.FindPictureName(item_, state)) {
    *name = *written;
    return 0;
  }
  static constexpr const char* kStates[3] = {"NML", "DWN", "OVR"};
  static constexpr const char* kSuffixes[3] = {"", "DWN", "OVR"};
  std::string file;
  if (channel_.animationMode)
    file = Printf("tl%8.8lx%s", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(item_) & 0xFFFFFFFFu),
                  kStates[state]);
  else if (background)
    file = channel_.baseName() + "BG";
  else
    file = std::to_string(slide_.number) + fileBase_ + kSuffixes[state];
  file += background ? ".jpg" : ".gif";
  DWORD format = expPictureFormatWord(slide_.jpegQuality);
  if (channel_.animationMode) format |= expWantKeyColour;
  std::string path = channel_.outputDirectory() + file;
  std::string bytes;
  const LONG status = background ? expSaveBackgroundPicture(item_, path, format, &bytes)
                                  : expSaveItemPicture(item_, path, format, state, nullptr, &bytes);
  if (status == expNothingToDraw) return 0;
  if (status != 0) {
    DeleteFileA(path.c_str());
    channel_.SetError(expResourceFailed, path);
    return expResourceFailed;
  }
  channel_.AddWrittenFile(path, false);
  const size_t cut = path.find_last_of("\\/");
  *name = cut == std::string::npos ? path : path.substr(cut + 1);
  channel_.KeepPictureBytes(*name, std::move(bytes));
  channel_.writtenPictures().push_back({item_, state, *name});
  return 0;
}

LONG expItemExporter::ReadInteraction(const qxInteraction* interaction, expInteraction& out) {
  out = {};
  if (interaction == nullptr) return 0;
  const BYTE action = interaction->secondFlags & kCodeBits;
  const BYTE goTo = interaction->targetFlags & kCodeBits;
  const bool goToFlag = (interaction->targetFlags & kActionFlag) != 0;
  const auto& slides = slide_.slides;
  const size_t count = slides.size();
  size_t current = 0;
  while (current < count && slides[current] != slide_.page) ++current;
  auto toSlide = [&](const qxPage* page, int time) {
    const std::string name = GetSlidePageName(page);
    if (name.empty()) return;
    out.kind = 2;
    out.target = name;
    out.time = time;
    out.actionBit = goToFlag;
    out.thisSlide = page == slide_.page;
  };
  const qxItem* other = interaction->itemTargets[0];
  if (action == kGoToAddress) {
    const std::string address = Trimmed(static_cast<const CHAR*>(interaction->media.data));
    const int kind = address.empty() ? 0 : expClassifyAddress(address);
    if (kind != 0) {
      std::string target;
      if (kind == 4 && !channel_.preview) {
        std::string local = address.substr(8);
        std::replace(local.begin(), local.end(), '/', '\\');
        if (channel_.CopyToOutput(local, {}, &target)) target = expHtmlEscape(target);
        else target.clear();
      } else {
        target = expHtmlEscape(address);
      }
      if (!target.empty()) {
        out.kind = 1;
        out.target = target;
        out.realAddress = true;
        out.actionBit = goToFlag;
        const std::string frame = Trimmed(interaction->texts[0]);
        out.frame = frame.empty() ? "_self" : frame;
      }
    }
  } else if (other != nullptr && !WebNameOf(other).empty()) {
    out.kind = 3;
    out.targetItem = WebNameOf(other);
    out.objectAction = interaction->controlCommand & 0x0F;
    out.actionBit = (interaction->secondFlags & kActionFlag) != 0;
  } else if (count > 0 && current < count) {
    switch (goTo) {
      case 1: toSlide(slides[current + 1 < count ? current + 1 : 0], 0); break;
      case 2: toSlide(slides[current > 0 ? current - 1 : count - 1], 0); break;
      case 3: toSlide(slides.front(), 0); break;
      case 4: toSlide(slides.back(), 0); break;
      case 6: toSlide(interaction->pageTargets[0], 0); break;
      case 7:
        out.kind = 4;
        out.value = 0;
        out.actionBit = goToFlag;
        break;
      case 8:
        out.kind = 6;
        out.value = 1;
        out.target = GetSlidePageName(slides[current > 0 ? current - 1 : count - 1]);
        out.actionBit = goToFlag;
        break;
      case 9: {
        const auto* marker = static_cast<const qxMarker*>(interaction->markerTarget);
        if (marker == nullptr) break;
        const qxPage* page = marker->page == slide_.page->master ? slide_.page : marker->page;
        toSlide(page, marker->position == kMarkerNotPlaced ? 0 : static_cast<int>(marker->position));
        break;
      }
      case 25:
        out.kind = 4;
        out.value = 1;
        out.firstPage = GetSlidePageName(interaction->pageTargets[0]);
        out.secondPage = GetSlidePageName(interaction->pageTargets[1]);
        out.actionBit = goToFlag;
        break;
      case 26:
        out.kind = 1;
        out.target = "javascript:pauseSlide();";
        out.realAddress = false;
        out.frame = "_self";
        break;
      case 27: {
        const expNextSlide next = expNextSlideOf(slide_.page, slides, channel_.pageNames());
        if (channel_.javascriptPlayer) {
          if (next.pageName.empty()) break;
          out.kind = 2;
          out.target = next.pageName;
          out.time = next.markerTime;
          out.thisSlide = next.thisSlide;
          out.actionBit = goToFlag;
        } else {
          out.kind = 6;
          out.value = 2;
          out.target = next.pageName;
          out.actionBit = goToFlag;
        }
        break;
      }
      default: break;
    }
  }
  qxItem* soundItem = interaction->soundItem;
  if (soundItem != nullptr && soundItem->sound != nullptr) {
    auto* sound = reinterpret_cast<qxSound*>(soundItem->sound);
    std::string file;
    if (channel_.ExportSound(sound, &file, IsStreamed(sound))) {
      out.hasSound = true;
      out.soundItem = WebNameOf(soundItem);
      out.volume = static_cast<int>(objItemVolume(soundItem));
      out.streamed = IsStreamed(sound);
    }
  }
  return 0;
}

bool expItemExporter::WriteAnimationMarks(const expInteraction* link) {
  expPath path;
  GetPathOrPosition(path);
  expTransition entry, exit;
  const bool hasEntry = GetTransition(entry, false), hasExit = GetTransition(exit, true);
  std::string address;
  if (link != nullptr)
    address = GetAnimationLink(link->kind, link->value, link->target,
                                  link->kind == 4 ? link->firstPage : link->target);
  return expWriteAnimationMarks(channel_, item_->entry.start, item_->entry.end, item_->exit.start, item_->exit.end,
                                path, hasEntry ? &entry : nullptr, hasExit ? &exit : nullptr, address);
}

bool expGetTransition(qxObject* object, expTransition& transition, bool exit, bool countPlain) {
  transition = {};
  if (object == nullptr) return false;
  qxTransitionAttrs effect{};
  effect.all = 1;
  effect.exit = exit ? 1 : 0;
  if (qxGetTransition(object, &effect) != 0) return false;
  auto parameters = [&](std::initializer_list<LONG> values) {
    for (LONG value : values) transition.parameters[transition.count++] = static_cast<int>(value);
  };
  switch (effect.code) {
    case 1: return countPlain;
    case 4:
      transition.kind = 3;
      transition.style = effect.code4Switch1 != 0   ? 1
                         : effect.code4Switch2 != 0 ? 2
                         : effect.code4Amount != 0  ? static_cast<int>(effect.code4Amount) + 2
                                                    : 0;
      parameters({transition.style <= 2 ? effect.direction : effect.code4Mode});
      break;
    case 5:
      transition.kind = 2;
      transition.style = static_cast<int>(effect.code5Value);
      break;
    case 6: {
      const LONG sub = effect.code6Value0;
      transition.kind = 1;
      transition.style = static_cast<int>(sub);
      if (sub == 11) {
        transition.kind = 4;
        transition.style = 0;
      } else if (sub == 6) {
        parameters({effect.code6Value2, effect.code6Value3, effect.direction});
      } else if (sub == 15) {
        parameters({effect.code6Value2});
      } else if (sub != 10 && sub != 12) {
        parameters({effect.code6Value2, effect.code6Value3});
      }
      break;
    }
    case 10:
      transition.kind = 5;
      parameters({effect.direction, effect.code10Flags});
      break;
    case 11: transition.kind = 7; break;
    case 12:
      transition.kind = 6;
      parameters({effect.direction});
      break;
    case 14: {
      const DWORD type = TypeOf(object);
      if (!IsPageType(type)) return false;
      auto* master = reinterpret_cast<qxPage*>(object)->master;
      return master != nullptr && expGetTransition(reinterpret_cast<qxObject*>(master), transition, exit, countPlain);
    }
    default: return false;
  }
  transition.valid = 1;
  return true;
}

expNextSlide expNextSlideOf(const qxPage* page, std::span<qxPage* const> slides,
                            const std::vector<std::string>& pageNames) {
  expNextSlide next;
  const qxPage* target = nullptr;
  if (page->target != nullptr && page->target != reinterpret_cast<void*>(static_cast<intptr_t>(-1))) {
    if (page->targetIsMarker) {
      const auto* marker = static_cast<const qxMarker*>(page->target);
      target = marker->page;
      next.marker = true;
      next.markerTime = marker->position == kMarkerNotPlaced ? 0 : static_cast<int>(marker->position);
      next.thisSlide = target == page;
    } else {
      target = static_cast<const qxPage*>(page->target);
    }
  }
  if (target == nullptr && !slides.empty()) {
    size_t index = 0;
    while (index < slides.size() && slides[index] != page) ++index;
    target = slides[index + 1 < slides.size() ? index + 1 : 0];
  }
  for (size_t i = 0; i < slides.size() && i < pageNames.size(); ++i)
    if (slides[i] == target) next.pageName = pageNames[i];
  return next;
}

std::unique_ptr<expItemExporter> expCreateItemExporter(expWebChannel& channel, qxItem* item,
                                                       const expExporterSlide& slide) {
  switch (Kind(item)) {
    case item_kind::kText:
      if (item->text == nullptr || item->text->instance == nullptr) return nullptr;
      if (expWritesAsText(item, slide.textAsPictures)) return std::make_unique<expTextExporter>(channel, item, slide);
      break;
    case item_kind::kSound: {
      const References references = ReferencesTo(item, slide.items);
      if (item->sound == nullptr || references.actions) return nullptr;
      return std::make_unique<SoundExporter>(channel, item, slide);
    }
    case item_kind::kMCI:
      return nullptr;
    case kComponentKind:
      return std::make_unique<expComponentExporter>(channel, item, slide);
    default:
      break;
  }
  std::string movie;
  const int type = MovieType(item, &movie);
  return std::make_unique<PictureExporter>(channel, item, slide, type != 0 ? type : expTypePicture, movie);
}

LONG expExportPlayerItem(expWebChannel& channel, qxItem* item, const expExporterSlide& slide) {
  std::unique_ptr<expItemExporter> exporter = expCreateItemExporter(channel, item, slide);
  return exporter != nullptr ? exporter->Write() : 0;
}

LONG expExportAnimationItem(expWebChannel& channel, qxItem* item, const expExporterSlide& slide) {
  std::unique_ptr<expItemExporter> exporter = expCreateItemExporter(channel, item, slide);
  return exporter != nullptr ? exporter->WriteAnimation() : 0;
}
