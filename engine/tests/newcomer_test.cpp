// A first program against the engine, written from its public headers
// alone: a presentation of two slides with a filled rectangle is saved,
// loaded again and walked, every code by the name the headers give it.
#include <gtest/gtest.h>
#include <platform/afx/string.h>
#include <qnden50/files.h>
#include <qnden50/objects.h>
#include <qnden50/properties.h>
#include <qnden50/text.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr COLORREF kTeal = RGB(0, 128, 128);

// The engine names files in Windows form: drive C: is the host's root.
std::string WindowsPath(const std::filesystem::path& host) {
  std::string path = "C:" + host.string();
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

std::vector<qxObject*> Walk(qxObject* container, LONG kind) {
  qxIterator walk{};
  walk.kind = kind;
  std::vector<qxObject*> found;
  qxObject* object = nullptr;
  EXPECT_EQ(qxGetFirst(container, &walk, &object), qxOK);
  while (object != nullptr) {
    found.push_back(object);
    EXPECT_EQ(qxGetNext(&walk, &object), qxOK);
  }
  return found;
}

DWORD ClassOf(qxObject* object) {
  DWORD objectClass = 0;
  EXPECT_EQ(qxGetObjectClass(object, &objectClass), qxOK);
  return objectClass;
}

TEST(Newcomer, TwoSlidesAndAFilledRectangleSurviveASaveAndALoad) {
  const char* scratch = std::getenv("QND_TEST_TMP");
  const std::filesystem::path folder =
      std::filesystem::path(scratch != nullptr ? scratch : std::filesystem::temp_directory_path().string()) /
      "newcomer";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::string file = WindowsPath(folder / "First.QSD");

  // A new presentation comes with one empty slide; a second goes at the end.
  qxObject* presentation = nullptr;
  ASSERT_EQ(qxCreateObject(qxTypePresentation, &presentation, nullptr), qxOK);
  qxObject* second = nullptr;
  ASSERT_EQ(qxAddNewObject(presentation, nullptr, qxTypeSlide, &second), qxOK);
  const std::vector<qxObject*> slides = Walk(presentation, qxWalkSlides);
  ASSERT_EQ(slides.size(), 2u);
  EXPECT_EQ(slides.back(), second);

  qxObject* rectangle = nullptr;
  ASSERT_EQ(qxAddNewObject(slides.front(), nullptr, qxItemType(qxKindRectangle), &rectangle), qxOK);
  qxStyleAttrs fill{};
  fill.fillKindState = qxStateValid;
  fill.fillKind = qxFillColors;
  fill.fillColor1State = qxStateValid;
  fill.fillColor1 = kTeal;
  ASSERT_EQ(qxSetObjectStyle(rectangle, &fill), qxOK);
  qxStyleAttrs set{};
  set.fillKindState = qxStateValid;
  ASSERT_EQ(qxGetObjectStyle(rectangle, &set), qxOK);
  ASSERT_EQ(set.fillKind, qxFillColors);

  CString name(file.c_str());
  qxSaveRequest save{};
  save.targetKind = qx_target::kPath;
  save.name = &name;
  save.operation = qx_operation::kPresentation;
  save.object = presentation;
  save.selector = qx_selector::kTarget;
  ASSERT_EQ(qxSavePresentation(&save, nullptr), qxOK);
  EXPECT_TRUE(std::filesystem::exists(folder / "First.QSD"));

  LPCSTR path = file.c_str();
  qxLoadRequest load{};
  load.sourceKind = qx_source::kPath;
  load.source = &path;
  load.operation = qx_operation::kAny;
  load.selector = qx_selector::kNoTarget;
  ASSERT_EQ(qxLoadPresentation(&load), qxOK);
  ASSERT_NE(load.result, nullptr);
  EXPECT_EQ(load.resultKind, qx_operation::kLoadedPresentation);
  EXPECT_EQ(ClassOf(load.result), qxTypePresentation);

  qxIterator counting{};
  counting.kind = qxWalkSlides;
  LONG count = 0;
  ASSERT_EQ(qxCountObjects(load.result, &counting, &count), qxOK);
  EXPECT_EQ(count, 2);
  const std::vector<qxObject*> loaded = Walk(load.result, qxWalkSlides);
  ASSERT_EQ(loaded.size(), 2u);
  for (qxObject* slide : loaded) EXPECT_EQ(ClassOf(slide), qxTypeSlide);

  const std::vector<qxObject*> items = Walk(loaded.front(), qxWalkAllItems);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items.front()->type, qxItemType(qxKindRectangle));
  EXPECT_TRUE(Walk(loaded.back(), qxWalkAllItems).empty());
  qxStyleAttrs read{};
  read.fillColor1State = qxStateValid;
  ASSERT_EQ(qxGetObjectStyle(items.front(), &read), qxOK);
  EXPECT_EQ(read.fillColor1, kTeal);

  // An item still on its slide cannot be disposed; the presentations have no container.
  EXPECT_EQ(qxDisposeObject(rectangle), qxStillAttached);
  EXPECT_EQ(qxDisposeObject(load.result), qxOK);
  EXPECT_EQ(qxDisposeObject(presentation), qxOK);
}

// Lines of outline text become a slide whose title and body paragraphs read
// back through the text engine, each with its line feed trimmed.
TEST(Newcomer, OutlineTextReadsBackParagraphByParagraph) {
  qxObject* presentation = nullptr;
  ASSERT_EQ(qxCreateObject(qxTypePresentation, &presentation, nullptr), qxOK);
  ASSERT_EQ(qxImportOutlineText(presentation, "Agenda\n\tFirst point\n\tSecond point\n\t\tA detail\n", 0, nullptr),
            qxOK);
  const std::vector<qxObject*> slides = Walk(presentation, qxWalkSlides);
  ASSERT_EQ(slides.size(), 2u);
  std::vector<std::string> read;
  qxOutlineParagraph paragraph{};
  while (qxGetOutlineParagraph(slides.back(), &paragraph) == qxOK && paragraph.item != nullptr)
    read.push_back(std::to_string(paragraph.title) + ":" + static_cast<LPCSTR>(paragraph.text));
  EXPECT_EQ(read, (std::vector<std::string>{"1:Agenda", "0:First point", "0:Second point", "0:A detail"}));
  EXPECT_EQ(qxDisposeObject(presentation), qxOK);
}

}  // namespace
