/*
 * Runs a whole player-page export: expExportPlayerPages builds the channel, WritePages copies the
 * player's files, settles the page names and then has a PageWriter write one page per slide, and
 * WriteAnimationFiles follows when asked for. All of them share the run's channel, which gathers
 * pictures, scripts, timeline text and the error. While the run lives, the settings hold a pointer
 * to that channel for LookUpPicture, so the settings must outlive the run and expFreePlayerPages
 * must end it. Names have to be complete before the first page is written, because a page refers
 * to the one that follows it.
 */
#include "webexport/player_pages.h"

#include "webexport/animation_files.h"
#include "webexport/export_driver.h"
#include "webexport/export_files.h"
#include "webexport/item_exporters.h"
#include "webexport/page_encoding.h"
#include "webexport/page_names.h"
#include "webexport/timeline_script.h"

#include "model/records.h"
#include "progress/progress.h"
#include "render/item_collect.h"
#include "render/item_tree.h"
#include "render/paint.h"
#include "render/patterns.h"
#include "render/picture_paint.h"
#include "spfile/spfile.h"
#include "webexport/export_slides.h"

#include <platform/core.h>
#include <platform/files.h>
#include <platform/paths.h>

#include <qndul50/memory.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <vector>

namespace {

std::string Bounded(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

std::string Extension(const qxPage* page) {
  const auto* extension = static_cast<const CHAR*>(page->buffers[2]);
  return extension != nullptr ? extension : "";
}

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr SHORT kPlacementCentred = 1;
constexpr SHORT kPlacementTiled = 2;

COLORREF Ref(const qxColor& c) { return RGB(c.red, c.green, c.blue); }

// The names of a page's header and footer HTML files, empty for none.
std::string PageText(const qxPage* page, int index) {
  const auto* text = static_cast<const CHAR*>(page->buffers[index]);
  return text != nullptr ? text : "";
}

// How a page shows its background item: a picture (tiled or laid into the
// page), or a plain colour under a table.
struct Background {
  qxItem* item = nullptr;
  bool picture = false;
  bool tiled = false;
  bool table = true;
  std::string file;
  COLORREF colour = kWhite;
};

// The items the page shows: the slide's, its background and the master's
// that the slide does not hide; -1 without memory.
LONG CountItems(qxPage* page) {
  LONG count = 0;
  qxItem** items = objCollectSlideItems(page, &count, 6);
  if (items == nullptr) return -1;
  bxDisposPtr(items);
  // A count of 5 gives 4, and 0 stays 0, so that an empty list is not mistaken for the -1 of a
  // failure.
  return count > 0 ? count - 1 : 0;
}

struct Slide {
  qxPage* page;
  std::string base, file, staticFile;
  int number;
};

// The items a slide's page shows, in list order, with their web names.
struct SlideItems {
  std::vector<qxItem*> items;
  std::vector<std::string> names;
};

// The collected list ends with a null pointer and belongs to this function, which frees it once
// the item pointers are copied out. False means that there was no memory for the list, and write()
// turns it into expOutOfMemory.
bool ListItems(qxPage* page, SlideItems* out) {
  qxItem** items = objCollectSlideItems(page, nullptr, 6);
  if (items == nullptr) return false;
  std::vector<std::string> raw;
  for (LONG i = 0; items[i] != nullptr; ++i) {
    out->items.push_back(items[i]);
    const auto* name = static_cast<const CHAR*>(items[i]->buffer);
    raw.push_back(name != nullptr ? name : "");
  }
  bxDisposPtr(items);
  // The names come in a second pass because expItemBaseName takes the raw names of the whole
  // slide, together with the item's number from 1.
  for (size_t i = 0; i < raw.size(); ++i)
    out->names.push_back(expItemBaseName(raw[i], raw, static_cast<int>(i) + 1, ""));
  return true;
}

// What the item exporters of `slide` need; it refers to `listed` and `pages`.
expExporterSlide ExporterSlide(const Slide& slide, const SlideItems& listed, std::span<qxPage* const> pages,
                               const expExportSettings& settings) {
  expExporterSlide context;
  context.page = slide.page;
  context.number = slide.number;
  context.items = listed.items;
  context.itemNames = listed.names;
  context.slides = pages;
  context.jpegQuality = settings.jpegQuality;
  context.textAsPictures = settings.textAsPictures != 0;
  context.playerFiles = Bounded(settings.playerFilesDirectory, sizeof settings.playerFilesDirectory);
  return context;
}

// The background of a slide, with its picture written as "<base>BG.jpg"
// when it is a picture, a texture or a shading.
LONG ReadBackground(expWebChannel& channel, const expExporterSlide& context, Background* out) {
  out->item = objSlideBackgroundItem(context.page);
  if (out->item == nullptr) return 0;
  const qxDrawOptions options = gfxItemDrawOptions(out->item, nullptr);
  const auto* picture = reinterpret_cast<const qxPicture*>(options.picture);
  // A data fill or a blend of two colours counts as a picture too, since a table's BGCOLOR can
  // show only a single flat colour.
  out->picture = picture != nullptr || options.dataFill != nullptr || options.twoColours;
  if (!out->picture) {
    out->colour = options.solid ? options.solidColour : Ref(options.colour1);
    return 0;
  }
  const bool texture = picture != nullptr && picture->texture != nullptr;
  // Tiled pictures and textures become the BACKGROUND of the full-size table. A centred picture
  // keeps a plain table and is laid over it by head(), while other placements and shadings get the
  // picture without a table.
  out->tiled = texture || (picture != nullptr && options.placement == kPlacementTiled);
  out->table = out->tiled || (picture != nullptr && options.placement == kPlacementCentred);
  std::unique_ptr<expItemExporter> exporter = expCreateItemExporter(channel, out->item, context);
  if (exporter == nullptr) return 0;
  if (const LONG status = exporter->WritePicture(&out->file, true, expPictureNormalState); status != 0) return status;
  // Without a written file the slide falls back to a plain colour, and colour is still the white
  // default here.
  if (out->file.empty()) out->picture = out->tiled = false;
  return 0;
}

// Writes the slides' pages through the run's single channel. The run is held by reference and has
// to outlive the writer; pages_ keeps presentation order, whatever order the pages are written in.
class PageWriter {
 public:
  PageWriter(expPlayerExport& run, const std::vector<Slide>& slides) : run_(run), c_(*run.channel) {
    for (const Slide& slide : slides) pages_.push_back(slide.page);
  }

  LONG write(const Slide& slide);
  std::span<qxPage* const> pages() const { return pages_; }

 private:
  bool line(const std::string& text) { return c_.WriteLine(text, true, true, false); }
  bool block(const std::string& text) { return c_.WriteScriptBlock(expJavaScript, {}, text, false); }
  std::string fallbackPage(const Slide& slide) const;
  bool head(const Slide& slide, int width, int height, const Background& background);
  bool end(const Slide& slide, int height);
  LONG failure(LONG fallback) const { return c_.errorCode() != 0 ? c_.errorCode() : fallback; }

  expPlayerExport& run_;
  expWebChannel& c_;
  std::vector<qxPage*> pages_;
};

// Names the page for browsers that the check in head() turns away: the slide's static page when
// static pages are exported, else the one from the settings, else the qndndb.htm that WritePages
// copies.
std::string PageWriter::fallbackPage(const Slide& slide) const {
  const expExportSettings& settings = *run_.settings;
  if (settings.exportFlags & expStaticPages) return slide.staticFile;
  std::string page = Bounded(settings.noDhtmlPage, sizeof settings.noDhtmlPage);
  return page.empty() ? "qndndb.htm" : page;
}

// Writes the page from its HTML tag down to the background, leaving the SCL division open for the
// items; end() closes it. A false return leaves the page cut off, and write() reports the
// channel's code if there is one.
bool PageWriter::head(const Slide& slide, int width, int height, const Background& background) {
  const expExportSettings& settings = *run_.settings;
  const auto* presentation = reinterpret_cast<const qxPresentation*>(settings.presentation);
  const bool js = c_.javascriptPlayer;
  std::vector<expPause> pauses;
  // The master's markers are taken before the slide's, and a missing master is passed over by the
  // null test. A marker that was not placed pauses at time 0.
  for (const qxPage* page : {static_cast<const qxPage*>(slide.page->master), static_cast<const qxPage*>(slide.page)})
    for (const qxMarker* m = page != nullptr ? page->firstMarker : nullptr; m != nullptr; m = m->next)
      pauses.push_back({m->position == kMarkerNotPlaced ? 0 : static_cast<int>(m->position),
                        static_cast<LONG>(m->pauseTime), m->pauseKind != 0});
  if (!expWriteNextSlide(c_, expNextSlideOf(slide.page, pages_, c_.pageNames())) || !expWritePauses(c_, pauses))
    return false;

  // The body takes the page colour from the settings unless slideColours is set. Then a plain
  // background lends the body its own colour, a slide without a background gets white, and a
  // picture background still gets the page colour.
  COLORREF bodyColour = settings.slideColours != 0 ? kWhite : settings.pageColour;
  COLORREF tableColour = kWhite;
  if (background.item != nullptr && background.picture) {
    bodyColour = settings.pageColour;
  } else if (background.item != nullptr) {
    tableColour = background.colour;
    if (settings.slideColours != 0) bodyColour = background.colour;
  }
  const bool linkColoured = presentation->webOnes[1] != 0;
  const COLORREF link = linkColoured ? Ref(presentation->webColor) : static_cast<COLORREF>(-1);
  expDivObject division(c_, "SCL", c_.transitionTime() > 0 ? 0 : 1, 0, 0, width, height, 0, 0, 0);
  expHtmlTag body = expHtmlTag::Body(c_, bodyColour, 0, link, link, 0, 14);
  if (!js) {
    body.AddAttribute("onLoad", "getSlideData();playSlide();");
    body.AddAttribute("onUnload", "unloadSlide()");
  } else if (c_.waitForAllPictures) {
    body.AddAttribute("onLoad", "startTimeline();");
  }
  if (!expHtmlTag(c_, expTagHTML).WriteOpen() || !expHtmlTag(c_, expTagHEAD).WriteOpen()) return false;
  expHtmlTag charset(c_, expTagMETA);
  charset.AddAttribute("HTTP-EQUIV", "Content-Type");
  charset.AddAttribute("CONTENT", "text/html; charset=" + expCharsetName(GetACP()));
  if (!charset.WriteOpen()) return false;
  if (!c_.expWriteTitle(Bounded(slide.page->name, sizeof slide.page->name))) return false;
  // An appVersion holding 'MSIE 5.0' puts MS at the M, so the character at MS+5 is 5 and isIE4 is
  // true. Browsers that pass neither test are sent to the fallback page, and the PLAINTEXT tag, in
  // white on white, keeps them from parsing or showing the rest until they get there. Applet pages
  // also turn away browsers with Java switched off.
  const std::string check =
      std::string("var isNS4=(navigator.appName=='Netscape')&&(parseInt(navigator.appVersion.substring(0,1))>=4);\n"
                  "var MS=navigator.appVersion.indexOf('MSIE');\n"
                  "var isIE4=(MS>0)&&(parseInt(navigator.appVersion.substring(MS+5,MS+6))>=4);\n") +
      (js ? "if(!(isIE4||isNS4)){location.href='" : "if(!(isIE4||isNS4)||(!navigator.javaEnabled())){location.href='") +
      expEscapeText(expHtmlEscape(expFileAddress(fallbackPage(slide))), true, true) +
      "';document.write('<BODY BGCOLOR=\"#ffffff\" TEXT=\"#ffffff\"><PLAINTEXT>');}";
  if (!c_.WriteScriptBlock(expJavaScript, {}, check, true)) return false;
  // The player's functions have to be loaded before the scripts further down call them. An applet
  // page also loads the slide's own .js file, while a JavaScript page gets its timeline inline
  // from end().
  if (!c_.WriteScriptBlock(expJavaScript, js ? "Zorb.js" : "lvFuncs.js", {}, false)) return false;
  if (!js && !c_.WriteScriptBlock(expJavaScript, expFileAddress(slide.base + ".js"), {}, false)) return false;
  expHtmlTag style(c_, expTagSTYLE);
  style.AddAttribute("TYPE", "text/css");
  if (!style.WriteOpen()) return false;
  for (const char* name : {"gotoref", "control"}) {
    // The longest opening, gotoref with a colour, is 39 characters, so 64 bytes are enough.
    std::array<char, 64> open{};
    if (linkColoured)
      std::snprintf(open.data(), open.size(), ".%s {color: #%02x%02x%02x; cursor: hand;", name,
                    presentation->webColor.red, presentation->webColor.green, presentation->webColor.blue);
    else
      std::snprintf(open.data(), open.size(), ".%s {cursor: hand;", name);
    if (!line(std::string(open.data()) + " text-decoration: " + (presentation->webOnes[0] != 0 ? "underline;" : "none;") +
              "}"))
      return false;
  }
  if (!style.WriteClose()) return false;
  if (!expHtmlTag(c_, expTagHEAD).WriteClose() || !body.WriteOpen()) return false;
  // 72 points are one inch, so the pixel height of this division is the browser's resolution, 96
  // at 96 dpi. It has to stand ahead of the getScale call.
  if (!line("<DIV ID='qndDPIQuery' STYLE='position:absolute; height:72pt;'></DIV>")) return false;
  if (!block("getScale(" + std::to_string(presentation->scale.resolutionX) + ");")) return false;
  if (const std::string header = PageText(slide.page, 0); !header.empty() && !c_.WriteHtmlFile(header, false))
    return false;
  if (!division.WriteStart()) return false;
  if (expWriteSlideItem(c_, width, height, nullptr) != 0) return false;
  if (!block("document.onclick=clickHandler;")) return false;
  if (!js) {
    // 50 pixels wide at x -50, the layer ends at the page's left edge, so the applet runs without
    // being seen.
    expDivObject layer(c_, "ZorbAppletLayer", -1, -50, 0, 50, 50, 0, 0, 0);
    expHtmlTag applet(c_, expTagAPPLET);
    applet.AddAttribute("code", "com.quendar.zorb.ZorbApplet.class");
    applet.AddAttribute("name", "ZorbApplet");
    applet.AddAttribute("archive", "./zorb.jar");
    applet.AddIntAttribute("width", 10);
    applet.AddIntAttribute("height", 10);
    applet.AddAttribute("MAYSCRIPT");
    if (!layer.WriteStart() || !applet.WriteOpen()) return false;
    static constexpr const char* kParams[4][2] = {{"namespace", "quendar"},
                                                   {"useslibrary", "Quendar ZORB 2"},
                                                   {"useslibrarycodebase", "./zorb.cab"},
                                                   {"useslibraryversion", "2,0,0,10"}};
    for (const auto& [name, value] : kParams) {
      expHtmlTag param(c_, expTagPARAM);
      param.AddAttribute("NAME", name);
      param.AddAttribute("VALUE", value);
      if (!param.WriteOpen()) return false;
    }
    if (!applet.WriteClose() || !layer.WriteEnd()) return false;
  }
  if (background.table) {
    expHtmlTag table(c_, expTagTABLE);
    if (background.tiled) table.AddAttribute("BACKGROUND", background.file);
    else table.AddColorAttribute("BGCOLOR", tableColour);
    table.AddAttribute("WIDTH", "100%");
    table.AddAttribute("HEIGHT", "100%");
    table.AddIntAttribute("BORDER", 0);
    table.AddIntAttribute("CELLSPACING", 0);
    table.AddIntAttribute("CELLPADDING", 0);
    if (!line(table.OpenText() + "<TR><TD>&nbsp</TD></TR></TABLE>")) return false;
  }
  // The picture is laid at the background item's rectangle. For Netscape 4 it is wrapped in an
  // anchor, so that a click on the background still reaches clickHandler.
  if (background.picture && !background.tiled) {
    RECT r{};
    if (!objItemVisibleRect(background.item, &r)) r = background.item->bounds.unscaled;
    const int w = std::max<int>(2, r.right - r.left), h = std::max<int>(2, r.bottom - r.top);
    std::array<char, 512> call{};
    std::snprintf(call.data(), call.size(),
                  "document.write(DivSt('qndBGImageDiv',%d,%d,%d,%d,-1,0,0),isNS4?'<A HREF=\"#\" "
                  "onClick=\"clickHandler(null);\">':'',ImObj('qndPageBGImage','%s',%d,%d,'',''),isNS4?'</A>':'',"
                  "DivEnd());",
                  static_cast<int>(r.left), static_cast<int>(r.top), w, h,
                  expEscapeText(background.file, true, true).c_str(), w, h);
    if (!block(call.data())) return false;
  }
  return true;
}

// Finishes the page once the items are written. What the items left in the channel, namely
// pictures to preload, collected scripts and timeline text, is complete only now, which is why it
// goes to the page's end.
bool PageWriter::end(const Slide& slide, int height) {
  // This object only closes the SCL division that head() opened, so its sizes do not matter.
  if (!expDivObject(c_, "SCL", 0, 0, 0, 0, 0, 0, 0, 0).WriteEnd()) return false;
  const auto& preload = c_.preloadPictures();
  if (!preload.empty()) {
    expDivObject division(c_, "PreloadImages", 1, -10000, 0, 1000, height, 0, 0, 0);
    if (!division.WriteStart()) return false;
    for (size_t i = 0; i < preload.size(); ++i) {
      // With 23 pictures the lines end after the 10th, the 20th and the 23rd.
      const bool lineEnd = (i + 1) % 10 == 0 || i + 1 == preload.size();
      if (!expHtmlTag::Img(c_, preload[i], {}, -1, -1, -1).WriteOpen(lineEnd)) return false;
    }
    if (!division.WriteEnd()) return false;
  }
  if (!c_.collectedJavaScript.empty() && !c_.WriteScriptBlock(expJavaScript, {}, c_.collectedJavaScript, false))
    return false;
  if (!c_.collectedVBScript.empty() && !c_.WriteScriptBlock(expVBScript, {}, c_.collectedVBScript, false))
    return false;
  if (const std::string footer = PageText(slide.page, 1); !footer.empty() && !c_.WriteHtmlFile(footer, false))
    return false;
  if (c_.javascriptPlayer) {
    expHtmlTag script = expHtmlTag::Script(c_, expJavaScript, {});
    if (!script.WriteOpen()) return false;
    for (const std::string& text : c_.timeline())
      if (!c_.WriteRaw(text)) return false;
    if (!script.WriteClose()) return false;
  } else if (!block("getSlideData(); startPlay();")) {
    return false;
  }
  return expHtmlTag(c_, expTagBODY).WriteClose() && expHtmlTag(c_, expTagHTML).WriteClose();
}

// Writes one slide in a fixed order: list the items, make the background picture, write the head,
// then the items inside the document.write collection, then the page's end. The background comes
// first because head() needs its file name. The caller opens and closes the page and the script
// file, also after a failure here.
LONG PageWriter::write(const Slide& slide) {
  SlideItems listed;
  if (!ListItems(slide.page, &listed)) return expOutOfMemory;
  const expExporterSlide context = ExporterSlide(slide, listed, pages_, *run_.settings);
  Background background;
  if (const LONG status = ReadBackground(c_, context, &background); status != 0) return status;
  const RECT rect = expSlideRect(slide.page);
  const int width = rect.right - rect.left, height = rect.bottom - rect.top;
  if (!expWriteSlideDataHead(c_) || !head(slide, width, height, background)) return failure(expWriteFailed);
  if (!c_.BeginDocumentWrite()) return failure(expWriteFailed);
  LONG status = 0;
  for (size_t i = 0; status == 0 && i < listed.items.size(); ++i) {
    // The background item is skipped since head() has shown it already, but it still moves the
    // progress on.
    if (listed.items[i] != background.item) status = expExportPlayerItem(c_, listed.items[i], context);
    engProgressUpdate(++run_.itemCounter, -1, nullptr);
  }
  if (status != 0) return status;
  if (!c_.EndDocumentWrite()) return failure(expWriteFailed);
  if (!expWriteSlideDataTail(c_) || !end(slide, height)) return failure(expWriteFailed);
  return 0;
}

// One animation file per slide, from the first, each with its pictures appended.
LONG WriteAnimationFiles(expPlayerExport& run, const std::vector<Slide>& slides, std::span<qxPage* const> pages) {
  expWebChannel& channel = *run.channel;
  const expExportSettings& settings = *run.settings;
  for (const Slide& slide : slides) {
    SlideItems listed;
    if (!ListItems(slide.page, &listed)) return expOutOfMemory;
    const expExporterSlide context = ExporterSlide(slide, listed, pages, settings);
    const std::string file = slide.base + ".anm";
    channel.BeginSlide(static_cast<int>(objSlideTiming(slide.page)), 0, file, slide.base);
    if (!channel.OpenPage()) return expCreateFailed;
    const RECT rect = expSlideRect(slide.page);
    Background background;
    LONG status = ReadBackground(channel, context, &background);
    if (status == 0) {
      const COLORREF colour = background.item == nullptr ? kWhite : background.colour;
      status = WriteAnimationSlide(channel, rect.right - rect.left, rect.bottom - rect.top,
                                   background.picture ? nullptr : &colour, background.file, [&]() {
                                     for (qxItem* item : listed.items)
                                       if (item != background.item)
                                         if (const LONG s = expExportAnimationItem(channel, item, context); s != 0)
                                           return s;
                                     return LONG{0};
                                   });
    }
    // The pictures go into the text before it is written, unless part of it is written already.
    std::string* unwritten = status == 0 ? channel.UnwrittenPage() : nullptr;
    if (unwritten != nullptr) status = expEmbedAnimationText(channel, *unwritten, channel.outputDirectory() + file);
    if (!channel.ClosePage() && status == 0) status = expWriteFailed;
    if (status != 0) return channel.errorCode() != 0 ? channel.errorCode() : status;
    // Here unwritten serves only as a flag: null means that part of the text had already gone to
    // the file, so the pictures are added to the closed file instead. A null caused by a failure
    // has returned above.
    if (unwritten == nullptr)
      if (const LONG embedded = EmbedAnimationMedia(channel, channel.outputDirectory() + file); embedded != 0)
        return embedded;
  }
  return 0;
}

// Sets up everything the slides share, then writes them. The name lists run parallel to the chain
// of slides and are indexed by the same number, so the loops must walk from firstSlide along next
// in the same order.
LONG WritePages(expPlayerExport& run) {
  expExportSettings& settings = *run.settings;
  expWebChannel& channel = *run.channel;
  auto* presentation = reinterpret_cast<qxPresentation*>(settings.presentation);
  // Sounds and items are named by their numbers in the presentation.
  spClearAndAssignSaveIds(presentation);
  channel.keepTextColours = presentation->webOnes[1] == 0;
  std::string players = Bounded(settings.playerFilesDirectory, sizeof settings.playerFilesDirectory);
  if (!players.empty() && players.back() != '\\' && players.back() != '/') players += '\\';
  std::vector<std::string> copies;
  if (!(settings.exportFlags & expStaticPages)) copies.push_back("qndndb.htm");
  copies.push_back(channel.javascriptPlayer ? "Zorb.js" : "lvFuncs.js");
  if (!channel.javascriptPlayer) copies.insert(copies.end(), {"zorb.cab", "zorb.jar"});
  for (const std::string& file : copies)
    if ((settings.exportFlags & expPlayerPages) && !channel.CopyToOutput(players + file, {}, nullptr))
      return expWriteFailed;

  std::vector<Slide> slides;
  const std::vector<std::string> bases = expPresentationBaseNames(presentation);
  std::vector<std::string> names;
  for (qxPage* page = presentation->firstSlide; page != nullptr; page = page->next)
    names.push_back(Bounded(page->name, sizeof page->name));
  const std::vector<std::string> statics = expSlideBaseNames(names, "St");
  int number = 0;
  LONG total = 0;
  channel.pageNames().clear();
  // All page names are entered before the first page is written, since head() looks up the
  // following slide in pageNames. The item counts add up to the length of the progress.
  for (qxPage* page = presentation->firstSlide; page != nullptr; page = page->next, ++number) {
    const std::string extension = Extension(page);
    slides.push_back({page, bases[static_cast<size_t>(number)], expAppendPageExtension(bases[static_cast<size_t>(number)], extension),
                      expAppendPageExtension(statics[static_cast<size_t>(number)], extension), number + 1});
    channel.pageNames().push_back(slides.back().file);
    const LONG count = CountItems(page);
    if (count < 0) return expOutOfMemory;
    total += count;
  }

  // The previous sink is put back after the loop, so no return may come in between, or the
  // caller's sink would be lost.
  qxProgressSink* previous = engSetProgressSink(settings.progress);
  engProgressBegin(total, reinterpret_cast<const CHAR*>(static_cast<uintptr_t>(1949)));
  PageWriter writer(run, slides);
  LONG result = 0;
  // The pages are written from the last slide to the first. Without expPlayerPages the loop does
  // nothing, yet the names collected above still serve the animation files.
  for (auto slide = slides.rbegin(); (settings.exportFlags & expPlayerPages) && result == 0 && slide != slides.rend();
       ++slide) {
    const LONG duration = objSlideTiming(slide->page);
    channel.BeginSlide(static_cast<int>(duration), 0, slide->file, slide->base);
    if (!channel.OpenPage() || !channel.OpenScript()) {
      result = expCreateFailed;
    } else {
      result = writer.write(*slide);
    }
    // Both files are closed in statements of their own, so that a page that fails to close does
    // not keep the script from being closed. This also runs after a failed OpenPage or a failed
    // write.
    const bool pageWritten = channel.ClosePage();
    const bool scriptWritten = channel.CloseScript();
    if (result == 0 && !(pageWritten && scriptWritten)) result = expWriteFailed;
  }
  engProgressEnd();
  engSetProgressSink(previous);
  if (result == 0 && (settings.exportFlags & expAnimationFiles)) result = WriteAnimationFiles(run, slides, writer.pages());
  return result;
}

// The picture written for an item in this run.
BOOL LookUpPicture(void* data, qxObject* object, char* name, LONG size) {
  // Here data is the channel of the run. A null name only asks whether a picture exists. A longer
  // name is cut, so a size of 8 yields at most 7 characters and the closing zero.
  if (data == nullptr || object == nullptr) return FALSE;
  for (const expWrittenPicture& written : static_cast<expWebChannel*>(data)->writtenPictures()) {
    if (reinterpret_cast<qxObject*>(written.item) != object || written.state != expPictureNormalState) continue;
    if (name != nullptr && size > 0) {
      const size_t length = std::min(written.name.size(), static_cast<size_t>(size) - 1);
      std::memcpy(name, written.name.data(), length);
      name[length] = 0;
    }
    return TRUE;
  }
  return FALSE;
}

}  // namespace

// Returns the run's status and hands the run itself back through exportOut, which stays null when
// one of the two checks fails before a run exists.
LONG expExportPlayerPages(expExportSettings* settings, expPlayerExport** exportOut) {
  if (exportOut != nullptr) *exportOut = nullptr;
  if (settings == nullptr || settings->presentation == nullptr) return expNoPresentation;
  const std::string directory =
      expOutputDirectory(Bounded(settings->outputDirectory, sizeof settings->outputDirectory));
  // The pages' names need long file names on the output volume.
  if (directory.size() >= 2 && directory[1] == ':') {
    // Names of the 8.3 form have at most 8+1+3 = 12 characters, so a limit under 13 means that
    // long names will not fit. Paths without a drive letter, and volumes that give no answer, are
    // let through.
    DWORD longest = 0;
    const std::string root = directory.substr(0, 2) + "\\";
    if (GetVolumeInformationA(root.c_str(), nullptr, 0, nullptr, &longest, nullptr, nullptr, 0) && longest < 13)
      return expShortNamesVolume;
  }
  auto run = std::make_unique<expPlayerExport>();
  run->settings = settings;
  run->channel = std::make_unique<expWebChannel>(
      directory, Bounded(settings->imageNamePrefix, sizeof settings->imageNamePrefix),
      Bounded(settings->channelName, sizeof settings->channelName));
  expWebChannel& channel = *run->channel;
  channel.preview = settings->preview != 0;
  channel.waitForAllPictures = settings->waitForAllPictures != 0;
  channel.javascriptPlayer = settings->playerFlavour != 0;
  channel.animationInterval = 100;
  channel.animationMode = (settings->exportFlags & expAnimationFiles) != 0;
  // Without a link colour of the presentation, hot text keeps its own colour.
  channel.keepTextColours = reinterpret_cast<const qxPresentation*>(settings->presentation)->webOnes[1] == 0;
  settings->pictureLookupData = &channel;
  settings->pictureLookup = LookUpPicture;
  LONG result = 0;
  result = WritePages(*run);
  if (result != 0) {
    const std::string& file = channel.errorFile();
    settings->errorDetailCode = channel.errorCode() != 0 ? channel.errorCode() : result;
    const size_t length = std::min(file.size(), sizeof settings->errorDetailText - 1);
    std::memcpy(settings->errorDetailText, file.data(), length);
    settings->errorDetailText[length] = 0;
  }
  if (exportOut != nullptr) *exportOut = run.release();
  return result;
}

LONG expFreePlayerPages(expPlayerExport* playerExport) {
  if (playerExport == nullptr) return 0;
  // The smart pointer takes the run over, so it is freed on the way out whether or not a list is
  // written. The settings it points to are still used here.
  std::unique_ptr<expPlayerExport> run(playerExport);
  expExportSettings& settings = *run->settings;
  const std::string list = Bounded(settings.fileListName, sizeof settings.fileListName);
  if (settings.writeFileList != 0 && !list.empty()) {
    // OPEN_ALWAYS with the move to the end adds to a list that exists already and starts one that
    // does not. A list that cannot be opened is passed over, and the run is freed all the same.
    HANDLE file = CreateFileA(list.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS, 0, 0);
    if (file != INVALID_HANDLE_VALUE) {
      SetFilePointer(file, 0, nullptr, FILE_END);
      for (std::string path : run->channel->writtenFiles()) {
        if (!path.empty() && path.front() == '\\') path.erase(0, 1);
        const std::string line = run->channel->outputDirectory() + path + "\r\n";
        DWORD written = 0;
        WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
      }
      CloseHandle(file);
    }
  }
  // The channel dies with the run on return, so the pointer to it must be gone from the settings.
  settings.pictureLookupData = nullptr;
  settings.pictureLookup = nullptr;
  return 0;
}
