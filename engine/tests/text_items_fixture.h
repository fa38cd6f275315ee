// A presentation with one slide made over the text fake, and helpers for
// text items on it.
#pragma once

#include <gtest/gtest.h>

#include "model/model.h"
#include "tests/fakes.h"
#include "tests/text_fake.h"

class TextItemsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::InstallText(&text);
    ASSERT_EQ(qxCreateObject(type_code::kPresentation, &presentation, nullptr), qxOK);
    p = reinterpret_cast<qxPresentation*>(presentation);
    page = p->firstSlide;
  }
  void TearDown() override {
    EXPECT_EQ(qxDisposeObject(presentation), qxOK);
    engine::InstallText(nullptr);
    EngineTest::TearDown();
  }
  qxItem* AddItem(DWORD type = type_code::kItemClass | item_kind::kText, qxPage* on = nullptr) {
    qxObject* item = nullptr;
    EXPECT_EQ(qxAddNewObject(reinterpret_cast<qxObject*>(on != nullptr ? on : page), nullptr, type, &item), qxOK);
    return reinterpret_cast<qxItem*>(item);
  }
  // A text item holding the paragraphs.
  qxItem* AddText(const std::string& content, WORD placeholderKind = 0) {
    qxItem* item = AddItem();
    FakeTextInstance* t = FakeText::Of(item->text->instance);
    t->text = content;
    t->chars.assign(content.size(), FakeCharFormat{});
    t->paragraphs.assign(static_cast<size_t>(std::count(content.begin(), content.end(), '\n')) + 1, FakeParagraph{});
    item->placeholderKind = placeholderKind;
    return item;
  }
  static qxObject* O(void* record) { return static_cast<qxObject*>(record); }
  static FakeTextInstance* Text(const qxItem* item) { return FakeText::Of(item->text->instance); }

  FakeText text;
  qxObject* presentation = nullptr;
  qxPresentation* p = nullptr;
  qxPage* page = nullptr;
};
