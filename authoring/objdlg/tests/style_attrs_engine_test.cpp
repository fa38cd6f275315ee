// The style record against the real engine: a record read from a textured
// item owns a texture of its own, so disposing the record leaves the item's
// texture whole for another read, a save and the presentation's end.
#include "objdlg/style_attrs.h"

#include <platform/afx/string.h>
#include <qnden50/files.h>
#include <qnden50/objects.h>
#include <qnden50/properties.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// The engine names files in Windows form: drive C: is the host's root.
std::string WindowsPath(const std::filesystem::path& host) {
  std::string path = "C:" + host.string();
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

qxObject* Load(const std::filesystem::path& file) {
  const std::string name = WindowsPath(file);
  LPCSTR path = name.c_str();
  qxLoadRequest load{};
  load.sourceKind = qx_source::kPath;
  load.source = &path;
  load.operation = qx_operation::kAny;
  load.selector = qx_selector::kNoTarget;
  EXPECT_EQ(qxLoadPresentation(&load), qxOK) << file;
  return load.result;
}

qxObject* FirstItem(qxObject* presentation) {
  qxIterator slides{};
  slides.kind = qxWalkSlides;
  qxObject* slide = nullptr;
  EXPECT_EQ(qxGetFirst(presentation, &slides, &slide), qxOK);
  qxIterator items{};
  items.kind = qxWalkAllItems;
  qxObject* item = nullptr;
  if (slide != nullptr) {
    EXPECT_EQ(qxGetFirst(slide, &items, &item), qxOK);
  }
  return item;
}

TEST(StyleAttrsTexture, ARecordFromATexturedItemLeavesTheItemsTexture) {
  const char* data = std::getenv("QND_TEST_DATA");
  const char* scratch = std::getenv("QND_TEST_TMP");
  ASSERT_NE(data, nullptr);
  ASSERT_NE(scratch, nullptr);
  qxObject* presentation = Load(std::filesystem::path(data) / "textured.QSD");
  ASSERT_NE(presentation, nullptr);
  qxObject* item = FirstItem(presentation);
  ASSERT_NE(item, nullptr);

  // Each record disposes of its texture as it ends; the item keeps its own.
  for (int read = 0; read < 2; ++read) {
    bxCStyleAttrs record;
    record.fillKindState = record.fillDataState = qxStateValid;
    ASSERT_EQ(qxGetObjectStyle(item, &record), qxOK);
    EXPECT_EQ(record.fillKind, qxFillTexture);
    EXPECT_TRUE(record.HoldsFillObject());
  }

  const std::filesystem::path folder = std::filesystem::path(scratch) / "objdlg_texture";
  std::filesystem::create_directories(folder);
  CString name(WindowsPath(folder / "Textured.QSD").c_str());
  qxSaveRequest save{};
  save.targetKind = qx_target::kPath;
  save.name = &name;
  save.operation = qx_operation::kPresentation;
  save.object = presentation;
  save.selector = qx_selector::kTarget;
  EXPECT_EQ(qxSavePresentation(&save, nullptr), qxOK);
  EXPECT_EQ(qxDisposeObject(presentation), qxOK);

  qxObject* again = Load(folder / "Textured.QSD");
  ASSERT_NE(again, nullptr);
  bxCStyleAttrs record;
  record.fillKindState = record.fillDataState = qxStateValid;
  ASSERT_EQ(qxGetObjectStyle(FirstItem(again), &record), qxOK);
  EXPECT_EQ(record.fillKind, qxFillTexture);
  EXPECT_TRUE(record.HoldsFillObject());
  EXPECT_EQ(qxDisposeObject(again), qxOK);
}

}  // namespace
