// A presentation with one slide, and helpers for text items on it over the
// text engine.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "model/item_text.h"
#include "model/model.h"
#include "tests/fakes.h"
#include "text/txobject.h"

class TextItemsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_EQ(qxCreateObject(type_code::kPresentation, &presentation, nullptr), qxOK);
    p = reinterpret_cast<qxPresentation*>(presentation);
    page = p->firstSlide;
  }
  void TearDown() override {
    EXPECT_EQ(qxDisposeObject(presentation), qxOK);
    EngineTest::TearDown();
  }
  qxItem* AddItem(DWORD type = type_code::kItemClass | item_kind::kText, qxPage* on = nullptr) {
    qxObject* item = nullptr;
    EXPECT_EQ(qxAddNewObject(reinterpret_cast<qxObject*>(on != nullptr ? on : page), nullptr, type, &item), qxOK);
    return reinterpret_cast<qxItem*>(item);
  }
  // A text item holding the paragraphs (joined by line feeds), the caret at the start.
  qxItem* AddText(const std::string& content, WORD placeholderKind = 0) {
    qxItem* item = AddItem();
    qxObject* instance = item->text->instance;
    txSelectAll(instance);
    txDeleteSelection(instance, FALSE);
    if (!content.empty()) {
      EXPECT_EQ(txReplaceSelection(instance, content.c_str()), static_cast<LONG>(content.size()));
    }
    txSetSelection(instance, 1, 1, 0);
    item->placeholderKind = placeholderKind;
    return item;
  }
  static qxObject* O(void* record) { return static_cast<qxObject*>(record); }
  static tx::qxTextInstance* Text(const qxItem* item) { return tx::AsInstance(item->text->instance); }
  // The item's characters, paragraphs joined by line feeds.
  static std::string Chars(const qxItem* item) {
    const tx::qxTextInstance* t = Text(item);
    return std::string(t->text.begin() + 1, t->text.end() - 1);
  }
  // The format of the character at a position (the first is 1).
  static tx::CharFormat FormatAt(const qxItem* item, LONG position) {
    tx::CharFormat format;
    LONG limit = 0;
    EXPECT_TRUE(txGetFormatAt(item->text->instance, position, 0, &format, &limit));
    return format;
  }
  static LONG Paragraphs(const qxItem* item) {
    LONG n = 0;
    while (txGetParagraphText(item->text->instance, n, nullptr, nullptr)) ++n;
    return n;
  }
  // The instances of the presentation's text context.
  LONG LiveInstances() const {
    LONG n = 0;
    for (const tx::qxTextInstance* t = tx::AsContext(p->textContext)->firstInstance; t != nullptr; t = t->next) ++n;
    return n;
  }
  static LONG ParagraphStyle(const qxItem* item, LONG index) {
    LONG style = 0;
    EXPECT_TRUE(txGetParagraphText(item->text->instance, index, nullptr, &style));
    return style;
  }
  static void SetParagraphStyle(const qxItem* item, LONG index, LONG style) {
    qxObject* instance = item->text->instance;
    ASSERT_TRUE(txSelectRange(instance, index, 0, index, 0));
    ASSERT_TRUE(txApplyStyle(instance, style, 0));
    txSetSelection(instance, 1, 1, 0);
  }

  qxObject* presentation = nullptr;
  qxPresentation* p = nullptr;
  qxPage* page = nullptr;
};
