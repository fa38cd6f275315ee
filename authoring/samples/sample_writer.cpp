#include "sample_writer.h"

#include <platform/afx/string.h>
#include <qndul50/dib.h>
#include <qndul50/streams.h>
#include <qnden50/editing.h>
#include <qnden50/files.h>
#include <qnden50/objects.h>
#include <qnden50/properties.h>
#include <qnden50/text.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "sample_content.h"

namespace quendar_sample {
namespace {

// The engine names files in Windows form: drive C: is the host's root.
std::string WindowsPath(const std::filesystem::path& host) {
  std::string path = "C:" + std::filesystem::absolute(host).lexically_normal().string();
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

qxMeasure Inches(double value) { return {qxUnitInches, static_cast<LONG>(std::lround(value * 65536.0))}; }

COLORREF ColourOf(Rgb c) { return RGB(c.red, c.green, c.blue); }

LONG Place(qxObject* item, const Box& box) {
  qxGeometryAttrs geometry{};
  const qxMeasure values[4] = {Inches(box.left), Inches(box.top), Inches(box.width), Inches(box.height)};
  for (int i = 0; i < 4; ++i) {
    geometry.frameStates[i] = geometry.boundsStates[i] = qxStateValid;
    geometry.frame[i] = geometry.bounds[i] = values[i];
  }
  return qxSetObjectGeometry(item, &geometry);
}

std::vector<qxObject*> Walk(qxObject* container, LONG kind) {
  qxIterator walk{};
  walk.kind = kind;
  std::vector<qxObject*> found;
  qxObject* object = nullptr;
  for (LONG status = qxGetFirst(container, &walk, &object); status == qxOK && object != nullptr;
       status = qxGetNext(&walk, &object))
    found.push_back(object);
  return found;
}

// The picture drawn into a bitmap file in a folder of its own, loaded as a
// resource of the presentation; the file goes once the save embedded it.
qxObject* LoadPicture(qxObject* presentation, const std::filesystem::path& folder) {
  bxPackedDib dib = bxCreateDib(24, kPictureWidth, kPictureHeight);
  if (dib == nullptr) return nullptr;
  for (int y = 0; y < kPictureHeight; ++y) {
    for (int x = 0; x < kPictureWidth; ++x) {
      const Rgb c = SunrisePixel(x, y);
      // Rows of a DIB run from the bottom; the pixels are blue, green, red.
      BYTE* p = bxDibXY(dib, x, kPictureHeight - 1 - y);
      p[0] = c.blue;
      p[1] = c.green;
      p[2] = c.red;
    }
  }
  const std::string file = WindowsPath(folder / (std::string(kPictureName) + ".bmp"));
  const LONG stream = bxOpenEx(const_cast<char*>(file.c_str()), BXF_CREATE | BXF_READWRITE);
  const bool written = stream != -1 && bxWriteDIB(stream, dib);
  if (stream != -1) bxClose(stream, nullptr);
  bxFreeDibBlock(dib);
  if (!written) return nullptr;
  LPCSTR path = file.c_str();
  qxLoadRequest load{};
  load.sourceKind = qx_source::kPath;
  load.source = &path;
  load.operation = qx_operation::kPicture;
  load.target = presentation;
  if (qxLoadPresentation(&load) != qxOK || load.result == nullptr) return nullptr;
  const qxPlacement last{qxPlaceLast, nullptr, 0, 0, nullptr};
  const LONG kept = qxInsertObject(presentation, load.result, &last);
  return kept == qxOK || kept == qxStillAttached ? load.result : nullptr;
}

// The text item of a slide whose first paragraph reads `text`.
qxObject* TextItemOf(qxObject* slide, const char* text) {
  for (qxObject* item : Walk(slide, qxWalkTopItems)) {
    qxOutlineParagraph paragraph{};
    if (qxGetOutlineParagraph(item, &paragraph) == qxOK && paragraph.item != nullptr &&
        std::string(static_cast<LPCSTR>(paragraph.text)) == text)
      return item;
  }
  return nullptr;
}

// The whole text of the item in a size, made bold, centred or bulleted with
// the round bullet as the look says (the engine refuses a switch that
// changes nothing, so only those that are on are given): the format applies
// to the text's selection, so all of it is selected first and the caret put
// back at its start after.
LONG Format(qxObject* item, const TextLook& look) {
  qxTextSelection all{1, 0, 0, 0x7FFFFFFE};
  if (LONG status = qxSetTextSelection(item, &all)) return status;
  qxTextFormat format{};
  format.states[qxTfSize] = qxStateValid;
  format.size = look.points;
  format.states[qxTfRunBit0] = look.bold ? qxStateValid : qxStateUnset;
  format.runBit0 = 1;
  format.states[qxTfAlignment] = look.centred ? qxStateValid : qxStateUnset;
  format.alignment = 1;
  format.states[qxTfBulletOn] = format.states[qxTfBulletText] = look.bulleted ? qxStateValid : qxStateUnset;
  format.bulletOn = 1;
  format.bulletText = kBulletCharacter;
  if (LONG status = qxSetTextFormat(item, &format)) return status;
  qxTextSelection start{0, 0, 0, 0};
  return qxSetTextSelection(item, &start);
}

std::string AddShape(qxObject* slide, const Shape& shape) {
  qxObject* item = nullptr;
  if (qxAddNewObject(slide, nullptr, qxItemType(static_cast<qxItemKind>(shape.kind)), &item) != qxOK)
    return "a shape could not be made";
  if (Place(item, shape.box) != qxOK) return "a shape could not be placed";
  qxStyleAttrs fill{};
  fill.fillKindState = qxStateValid;
  fill.fillKind = qxFillColors;
  fill.fillColor1State = qxStateValid;
  fill.fillColor1 = ColourOf(shape.fill);
  return qxSetObjectStyle(item, &fill) == qxOK ? "" : "a shape could not be filled";
}

std::string AddShapes(qxObject* slide) {
  for (const Shape& shape : kShapes)
    if (std::string failure = AddShape(slide, shape); !failure.empty()) return failure;
  qxTransitionAttrs transition{};
  transition.states[qxTsCode - 1] = qxStateValid;
  transition.code = kShapesTransition;
  return qxSetTransition(slide, &transition) == qxOK ? "" : "the transition could not be set";
}

// The slides are named by their place, as new slides are.
LONG NameSlides(const std::vector<qxObject*>& slides) {
  for (size_t i = 0; i < slides.size(); ++i) {
    qxNameAttrs name{};
    name.nameState = qxStateValid;
    name.name = CString(("Slide " + std::to_string(i + 1)).c_str());
    if (LONG status = qxSetObjectName(slides[i], &name)) return status;
  }
  return qxOK;
}

std::string Build(qxObject* presentation, const std::filesystem::path& scratch) {
  // A new presentation comes with one empty slide; the outline import adds
  // the master and the slides with their title and body placeholders.
  const std::vector<qxObject*> empty = Walk(presentation, qxWalkSlides);
  std::string outline = std::string(kTitle) + "\n\t" + kSubtitle + "\n" + kBulletsTitle + "\n";
  for (const char* bullet : kBullets) outline += std::string("\t") + bullet + "\n";
  outline += std::string(kShapesTitle) + "\n";
  if (qxImportOutlineText(presentation, outline.c_str(), 0, nullptr) != qxOK) return "the slides could not be made";
  for (qxObject* slide : empty) qxDeleteObject(presentation, slide);
  const std::vector<qxObject*> slides = Walk(presentation, qxWalkSlides);
  if (slides.size() != 3) return "the outline made " + std::to_string(slides.size()) + " slides";
  if (NameSlides(slides) != qxOK) return "the slides could not be named";

  qxObject* title = TextItemOf(slides[0], kTitle);
  qxObject* subtitle = TextItemOf(slides[0], kSubtitle);
  if (title == nullptr || subtitle == nullptr || Place(title, kTitleBox) != qxOK || Place(subtitle, kSubtitleBox) != qxOK ||
      Format(title, kTitleLook) != qxOK || Format(subtitle, kSubtitleLook) != qxOK)
    return "the title could not be placed";
  for (size_t i = 1; i < slides.size(); ++i) {
    qxObject* heading = TextItemOf(slides[i], i == 1 ? kBulletsTitle : kShapesTitle);
    if (heading == nullptr || Place(heading, kHeadingBox) != qxOK || Format(heading, kHeadingLook) != qxOK)
      return "a slide's title could not be placed";
  }
  qxObject* bullets = TextItemOf(slides[1], kBullets[0]);
  if (bullets == nullptr || Place(bullets, kBulletsBox) != qxOK || Format(bullets, kBulletsLook) != qxOK)
    return "the bullets could not be placed";
  qxObject* resource = LoadPicture(presentation, scratch);
  if (resource == nullptr) return "the picture could not be loaded";
  qxObject* picture = nullptr;
  if (qxAddNewObject(slides[1], nullptr, qxItemType(qxKindPicture), &picture) != qxOK ||
      qxSetLinkedObject(picture, resource, nullptr) != qxOK || Place(picture, kPictureBox) != qxOK)
    return "the picture could not be placed";
  return AddShapes(slides[2]);
}

// Saves a presentation into `target` through the engine's writer, its
// resources embedded. An empty string when done.
std::string Save(qxObject* presentation, const std::filesystem::path& target) {
  qxPresentationSettings settings{};
  qxGetPresentationSettings(presentation, &settings);
  settings.backup = 0;
  settings.embedResources = 1;
  CString name(WindowsPath(target).c_str());
  qxSaveRequest save{};
  save.targetKind = qx_target::kPath;
  save.name = &name;
  save.operation = qx_operation::kPresentation;
  save.object = presentation;
  save.selector = qx_selector::kTarget;
  return qxSavePresentation(&save, &settings) == qxOK ? "" : "the presentation could not be saved";
}

// A slide after the others holding `items` rectangles, 30 to a row, over the page.
std::string AddCrowdedSlide(qxObject* presentation, int items) {
  qxObject* slide = nullptr;
  if (qxAddNewObject(presentation, nullptr, qxTypeSlide, &slide) != qxOK) return "the crowded slide could not be made";
  if (NameSlides(Walk(presentation, qxWalkSlides)) != qxOK) return "the slides could not be named";
  constexpr int kColumns = 30;
  const int rows = (items + kColumns - 1) / kColumns;
  const double width = kPageWidth / kColumns, height = (kPageHeight - 1.0) / std::max(rows, 1);
  for (int i = 0; i < items; ++i) {
    const int column = i % kColumns, row = i / kColumns;
    const Rgb fill{static_cast<std::uint8_t>(40 + column * 7), static_cast<std::uint8_t>(60 + row * 9),
                   static_cast<std::uint8_t>(200 - column * 3)};
    const Shape cell{1, {column * width, 0.75 + row * height, width * 0.8, height * 0.8}, fill};
    if (std::string failure = AddShape(slide, cell); !failure.empty()) return failure;
  }
  return "";
}

// Copies of the slides after them, in turn, until there are `count`.
std::string RepeatSlides(qxObject* presentation, int count) {
  const std::vector<qxObject*> originals = Walk(presentation, qxWalkSlides);
  for (size_t i = originals.size(); i < static_cast<size_t>(count); ++i) {
    qxObject* copy = nullptr;
    if (qxCopyObject(originals[i % originals.size()], &copy) != qxOK) return "a slide could not be copied";
    if (qxInsertObject(presentation, copy, nullptr) != qxOK) {
      qxDisposeObject(copy);
      return "a copied slide could not be inserted";
    }
  }
  return NameSlides(Walk(presentation, qxWalkSlides)) == qxOK ? "" : "the slides could not be named";
}

// The sample built into a new presentation, then `more` run on it, and saved as `target`.
template <typename More>
std::string WriteBuilt(const std::filesystem::path& target, More more) {
  std::error_code error;
  const std::filesystem::path scratch = target.parent_path() / ".sample-pictures";
  std::filesystem::create_directories(scratch, error);
  qxObject* presentation = nullptr;
  if (qxCreateObject(qxTypePresentation, &presentation, nullptr) != qxOK) return "no presentation could be made";
  std::string failure = Build(presentation, scratch);
  if (failure.empty()) failure = more(presentation);
  if (failure.empty()) failure = Save(presentation, target);
  qxDisposeObject(presentation);
  std::filesystem::remove_all(scratch, error);
  return failure;
}

}  // namespace

std::string WriteSample(const std::string& folder) {
  return WriteBuilt(std::filesystem::path(folder) / kFileName, [](qxObject*) { return std::string(); });
}

std::string WriteCrowdedSample(const std::string& path, int items) {
  return WriteBuilt(std::filesystem::absolute(path),
                    [items](qxObject* presentation) { return AddCrowdedSlide(presentation, items); });
}

std::string WriteLongSample(const std::string& path, int slides) {
  return WriteBuilt(std::filesystem::absolute(path),
                    [slides](qxObject* presentation) { return RepeatSlides(presentation, slides); });
}

std::string WriteBlankTemplate(const std::string& folder) {
  qxObject* presentation = nullptr;
  if (qxCreateObject(qxTypePresentation, &presentation, nullptr) != qxOK) return "no presentation could be made";
  // A new presentation comes with its one empty slide; the master is what
  // makes the file a template.
  qxObject* master = nullptr;
  std::string failure;
  if (qxAddNewObject(presentation, nullptr, qxTypeMaster, &master) != qxOK) failure = "the master could not be made";
  else if (NameSlides(Walk(presentation, qxWalkSlides)) != qxOK) failure = "the slide could not be named";
  else failure = Save(presentation, std::filesystem::path(folder) / kBlankTemplateName);
  qxDisposeObject(presentation);
  return failure;
}

}  // namespace quendar_sample
