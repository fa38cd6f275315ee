// 100 slides (a title, a text, a shape and a 160 x 120 picture each)
// exported through engine #363, as static web pages and again with the
// JavaScript-player pages and animation files too, beside LibreOffice
// Impress converting the same slides, written as a flat ODF presentation,
// with "soffice --headless --convert-to html" in the same run. LibreOffice
// converts ten copies of the deck in one run, less a run converting a
// one-slide deck for its start-up; ours exports the deck ten times. Each is
// the median of five runs, divided by ten. Prints both times per deck, the
// ratio and our peak memory; the target is to be faster than LibreOffice.
#include <qnden50/webexport.h>

#include <platform/memory.h>
#include <qndul50/dib.h>
#include <qndul50/streams.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "loader/flburst.h"
#include "model/model.h"
#include "render/scale.h"
#include "text/txobject.h"
#include "webexport/export_pictures.h"

#include "presentation_fixture.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kSlides = 100;
// Runs of each measurement, of which the median counts.
constexpr int kRuns = 5;
// Decks converted in one LibreOffice run, so that the conversion outweighs
// its start-up; ours exports the deck as many times in each run.
constexpr int kCopies = 10;
constexpr int kPictureWidth = 160;
constexpr int kPictureHeight = 120;
// Centimetres per pixel of a 640 x 480 slide 25.4 cm wide.
constexpr double kCmPerPixel = 25.4 / 640.0;

std::string WinPath(const fs::path& p) {
  std::string name = "C:" + p.string();
  for (char& c : name)
    if (c == '/') c = '\\';
  return name;
}

qxItem* AddItem(qxPage* page, BYTE kind, const RECT& r) {
  qxItem* item = objNewItem(page);
  item->type = type_code::kItemClass | kind;
  item->frame.unscaled = item->bounds.unscaled = r;
  item->frame.cached = item->bounds.cached = {-32000, 0, 0, 0};
  // The rectangles at the reference scale, as a loaded file has them: texts lay out in them.
  const qxPresentation* presentation = page->presentation;
  gfxRescaleScaledRect(&item->frame, &presentation->scale, &presentation->scale, FALSE);
  gfxRescaleScaledRect(&item->bounds, &presentation->scale, &presentation->scale, FALSE);
  objInsertItem(page, item);
  return item;
}

void SetText(qxItem* item, qxPresentation* presentation, const std::string& text, LONG points) {
  qxObject* instance = txObject(txNewInstance(presentation->textContext));
  txReplaceSelection(instance, text.c_str());
  const txSelection all{1, static_cast<LONG>(text.size()) + 1, 1};
  txSetSelection(instance, &all);
  txSetFontSize(instance, points * 16);
  item->text = objNewTextRecord(instance);
  item->style->flags = 0;
}

std::string Title(int slide) { return "Quarter " + std::to_string(slide + 1) + " at a glance"; }
std::string Body(int slide) {
  return "Revenue grew in region " + std::to_string(slide % 7 + 1) + "\nCosts fell for the third quarter";
}

// The slide's picture: a pattern of its own, so no two slides share one.
bxPackedDib MakePicture(int slide) {
  bxPackedDib dib = bxCreateDib(32, kPictureWidth, kPictureHeight);
  for (int y = 0; y < kPictureHeight; ++y) {
    for (int x = 0; x < kPictureWidth; ++x) {
      BYTE* p = bxDibXY(dib, x, y);
      p[0] = static_cast<BYTE>(x * 2 + slide);
      p[1] = static_cast<BYTE>(y * 2);
      p[2] = static_cast<BYTE>((x ^ y) + slide * 3);
      p[3] = 0;
    }
  }
  return dib;
}

constexpr RECT kTitleRect{40, 20, 600, 80};
constexpr RECT kBodyRect{40, 100, 600, 220};
constexpr RECT kShapeRect{60, 260, 260, 420};
constexpr RECT kPictureRect{380, 280, 380 + kPictureWidth, 280 + kPictureHeight};

struct Deck {
  qxPresentation* presentation = objNewPresentation();
  Deck() {
    presentation->pageSetup.unscaled = {0, 0, 640, 480};
    presentation->pageSetup.cached = {-32000, 0, 0, 0};
    for (int i = 0; i < kSlides; ++i) {
      qxPage* page = objNewSlide();
      std::snprintf(page->name, sizeof page->name, "Quarter %d", i + 1);
      objLinkPage(presentation, page, kInsertLast, nullptr);
      SetText(AddItem(page, item_kind::kText, kTitleRect), presentation, Title(i), 28);
      SetText(AddItem(page, item_kind::kText, kBodyRect), presentation, Body(i), 18);
      qxItem* shape = AddItem(page, 2, kShapeRect);
      shape->style->flags = 0x0001 | 0x0002;
      shape->style->colors[0] = {static_cast<BYTE>(40 + i), 160, 200, 0};
      shape->style->colors[2] = {20, 20, 20, 0};
      auto* resource = reinterpret_cast<qxPicture*>(objNewResource(type_code::kPicture));
      bxPackedDib picture = MakePicture(i);
      resource->dib = GlobalHandle(picture);
      GlobalUnlock(resource->dib);
      resource->state.flags = media_flag::kLoaded;
      resource->frame.left = -32000;
      objAddResource(presentation, &resource->head);
      qxItem* item = AddItem(page, item_kind::kPicture, kPictureRect);
      item->style->flags = 0;
      item->style->picture = &resource->head;
    }
  }
  ~Deck() { objFreePresentation(presentation); }
  Deck(const Deck&) = delete;
  Deck& operator=(const Deck&) = delete;
};

double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

std::string Cm(LONG pixels) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3fcm", pixels * kCmPerPixel);
  return text;
}

std::string Frame(const char* element, const RECT& r) {
  return std::string("<") + element + " svg:x=\"" + Cm(r.left) + "\" svg:y=\"" + Cm(r.top) + "\" svg:width=\"" +
         Cm(r.right - r.left) + "\" svg:height=\"" + Cm(r.bottom - r.top) + "\"";
}

// The same slides as a flat ODF presentation; the pictures are PNG files beside it.
void WriteFlatOdf(const fs::path& file, int slides) {
  std::ofstream out(file, std::ios::binary);
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
         "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
         "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" "
         "xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\" "
         "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
         "xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\" "
         "xmlns:presentation=\"urn:oasis:names:tc:opendocument:xmlns:presentation:1.0\" "
         "xmlns:xlink=\"http://www.w3.org/1999/xlink\" office:version=\"1.2\" "
         "office:mimetype=\"application/vnd.oasis.opendocument.presentation\">\n"
         "<office:automatic-styles><style:page-layout style:name=\"PM1\"><style:page-layout-properties "
         "fo:page-width=\"25.4cm\" fo:page-height=\"19.05cm\" fo:margin-top=\"0cm\" fo:margin-bottom=\"0cm\" "
         "fo:margin-left=\"0cm\" fo:margin-right=\"0cm\"/></style:page-layout></office:automatic-styles>\n"
         "<office:master-styles><style:master-page style:name=\"Default\" style:page-layout-name=\"PM1\"/>"
         "</office:master-styles>\n<office:body><office:presentation>\n";
  for (int i = 0; i < slides; ++i) {
    out << "<draw:page draw:name=\"Quarter " << i + 1 << "\" draw:master-page-name=\"Default\">\n"
        << Frame("draw:frame", kTitleRect) << "><draw:text-box><text:p>" << Title(i)
        << "</text:p></draw:text-box></draw:frame>\n"
        << Frame("draw:frame", kBodyRect) << "><draw:text-box>";
    std::string body = Body(i);
    for (size_t start = 0; start <= body.size();) {
      size_t end = body.find('\n', start);
      if (end == std::string::npos) end = body.size();
      out << "<text:p>" << body.substr(start, end - start) << "</text:p>";
      start = end + 1;
    }
    out << "</draw:text-box></draw:frame>\n"
        << Frame("draw:ellipse", kShapeRect) << "/>\n"
        << Frame("draw:frame", kPictureRect) << "><draw:image xlink:href=\"pic" << i
        << ".png\" xlink:type=\"simple\" xlink:show=\"embed\" xlink:actuate=\"onLoad\"/></draw:frame>\n"
        << "</draw:page>\n";
  }
  out << "</office:presentation></office:body></office:document>\n";
}

void WritePictures(const fs::path& folder, int slides) {
  for (int i = 0; i < slides; ++i) {
    std::string name = (folder / ("pic" + std::to_string(i) + ".png")).string();
    LONG stream = bxOpenEx(name.data(), BXF_WRITE | BXF_CREATE);
    bxPackedDib dib = MakePicture(i);
    if (stream == -1 || expWriteDibPicture(stream, dib, expKindPng) != 0)
      std::fprintf(stderr, "bench_web_export: could not write %s\n", name.c_str());
    if (stream != -1) bxClose(stream, nullptr);
    bxFreeDibBlock(dib);
  }
}

// The median of the runs, or -1 when any run failed.
double Median(std::vector<double> values) {
  if (values.empty() || std::any_of(values.begin(), values.end(), [](double v) { return v < 0; })) return -1;
  std::sort(values.begin(), values.end());
  const size_t mid = values.size() / 2;
  return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// Seconds one LibreOffice run takes to convert the decks, or -1 when any failed.
double ImpressSeconds(const std::vector<fs::path>& decks, const fs::path& profile) {
  const fs::path out = decks.front().parent_path() / "html";
  fs::remove_all(out);
  std::string command = "soffice -env:UserInstallation=file://" + profile.string() +
                        " --headless --convert-to html:impress_html_Export --outdir '" + out.string() + "'";
  for (const fs::path& deck : decks) command += " '" + deck.string() + "'";
  command += " >/dev/null 2>&1";
  const auto start = Clock::now();
  const int status = std::system(command.c_str());
  const double seconds = Seconds(start);
  for (const fs::path& deck : decks)
    if (!fs::exists(out / (deck.stem().string() + ".html"))) return -1;
  return status == 0 ? seconds : -1;
}

// Seconds our kCopies exports of the deck take, each into a folder of its own, or -1 when any failed.
double OurSeconds(const Deck& deck, const fs::path& root, bool allKinds, expExportSettings* settings) {
  fs::remove_all(root / "out");
  for (int copy = 0; copy < kCopies; ++copy) fs::create_directories(root / "out" / std::to_string(copy));
  bool failed = false;
  const auto start = Clock::now();
  for (int copy = 0; copy < kCopies; ++copy) {
    std::memset(settings, 0, sizeof *settings);
    settings->recordSize = sizeof(expExportSettings);
    settings->presentation = reinterpret_cast<qxObject*>(deck.presentation);
    std::strcpy(settings->outputDirectory, WinPath(root / "out" / std::to_string(copy)).c_str());
    std::strcpy(settings->playerFilesDirectory, WinPath(root / "player").c_str());
    settings->exportFlags = allKinds ? expStaticPages | expPlayerPages | expAnimationFiles : expStaticPages;
    settings->playerFlavour = 1;
    settings->jpegQuality = 2;
    failed |= qxExportHTML(settings) != 0;
  }
  const double seconds = Seconds(start);
  return failed ? -1 : seconds;
}

void BM_WebExportVsImpress(benchmark::State& state) {
  setenv("QND_DISPLAY", "headless", 0);
  const fs::path root = fs::temp_directory_path() / ("bench_web_export_" + std::to_string(getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "player");
  std::ofstream(root / "player" / "TABLETOP.GIF", std::ios::binary) << "GIF89a";
  for (const char* file : {"Zorb.js", "qndndb.htm"}) std::ofstream(root / "player" / file) << file;
  // 0: static pages; 1: static and JavaScript-player pages with animation files.
  const bool allKinds = state.range(0) != 0;
  WritePictures(root, kSlides);
  WriteFlatOdf(root / "deck.fodp", kSlides);
  WriteFlatOdf(root / "one.fodp", 1);
  std::vector<fs::path> copies;
  for (int copy = 0; copy < kCopies; ++copy) {
    copies.push_back(root / ("deck" + std::to_string(copy) + ".fodp"));
    fs::copy_file(root / "deck.fodp", copies.back());
  }

  Deck deck;
  auto settings = std::make_unique<expExportSettings>();
  std::vector<double> ours;
  long peakKb = 0;
  for (auto _ : state) {
    presentation_fixture::ResetPeak();
    ours.push_back(OurSeconds(deck, root, allKinds, settings.get()));
    peakKb = std::max(peakKb, presentation_fixture::StatusKb("VmHWM"));
    if (ours.back() < 0) state.SkipWithError("the export failed");
  }
  // The first run makes LibreOffice's profile; the runs after it are timed,
  // start-up and conversion in turns so both meet the same disturbances.
  ImpressSeconds({root / "one.fodp"}, root / "profile");
  std::vector<double> startups, wholes;
  for (int run = 0; run < kRuns; ++run) {
    startups.push_back(ImpressSeconds({root / "one.fodp"}, root / "profile"));
    wholes.push_back(ImpressSeconds(copies, root / "profile"));
  }
  const double our = Median(ours) / kCopies;
  const double startup = Median(startups);
  const double whole = Median(wholes);
  const char* kinds = allKinds ? "static and player pages, animation files" : "static pages";
  if (our < 0) {
    state.SkipWithError("the export failed");
  } else if (startup < 0 || whole < 0) {
    state.SkipWithError("LibreOffice did not convert the deck");
  } else if (whole <= startup) {
    std::printf("web export of %d slides (%s): ours %.1f ms; LibreOffice Impress %.1f ms for %d decks, not above its "
                "%.1f ms start-up\n",
                kSlides, kinds, our * 1e3, whole * 1e3, kCopies, startup * 1e3);
    state.SkipWithError("LibreOffice's conversion did not stand out of its start-up");
  } else {
    const double impress = (whole - startup) / kCopies;
    std::printf("web export of %d slides (%s): ours %.1f ms, LibreOffice Impress %.1f ms ((%.1f ms for %d decks less "
                "%.1f ms start-up) / %d): %.2fx; our peak %.1f MB\n",
                kSlides, kinds, our * 1e3, impress * 1e3, whole * 1e3, kCopies, startup * 1e3, kCopies, our / impress,
                peakKb / 1024.0);
    state.counters["ours_ms"] = our * 1e3;
    state.counters["impress_ms"] = impress * 1e3;
    state.counters["ratio"] = our / impress;
    state.counters["peak_MB"] = peakKb / 1024.0;
  }
  fs::remove_all(root);
}
BENCHMARK(BM_WebExportVsImpress)->Arg(0)->Arg(1)->Iterations(kRuns)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
