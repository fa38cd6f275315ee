// The presentation of the object dialogs' tests whose first item has a
// texture fill, and a copy of that texture: the engine lists no textures of
// its own in the tests, so this one stands for every texture.
#pragma once

#include "fills/owned_object.h"
#include "fills/texture_library.h"
#include "objects/walk_helpers.h"

#include <qnden50/files.h>
#include <qnden50/objects.h>
#include <qnden50/properties.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace fills_test {

// The presentation (the caller disposes it) and the copy of its texture.
inline void LoadTexturedPresentation(const char* hostPath, qxObject*& presentation, bxOwnedObject& texture) {
  std::string path = std::string("C:") + hostPath;
  std::replace(path.begin(), path.end(), '/', '\\');
  LPCSTR text = path.c_str();
  qxLoadRequest load{};
  load.sourceKind = qx_source::kPath;
  load.source = &text;
  load.operation = qx_operation::kAny;
  load.selector = qx_selector::kNoTarget;
  ASSERT_EQ(qxLoadPresentation(&load), qxOK);
  presentation = load.result;
  bxCIterator slides;
  slides.kind = qxWalkSlides;
  qxObject* slide = nullptr;
  ASSERT_EQ(qxGetFirst(presentation, &slides, &slide), qxOK);
  bxCIterator items;
  items.kind = qxWalkAllItems;
  qxObject* item = nullptr;
  ASSERT_EQ(qxGetFirst(slide, &items, &item), qxOK);
  qxStyleAttrs style{};
  style.fillKindState = style.fillDataState = qxStateValid;
  ASSERT_EQ(qxGetObjectStyle(item, &style), qxOK);
  texture.reset(static_cast<qxObject*>(style.fillData));
  ASSERT_TRUE(texture);
  ASSERT_EQ(TypeCodeOf(texture.get()), kTextureType);
}

}  // namespace fills_test
