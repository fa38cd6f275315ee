// A text context with one instance, and helpers that build texts.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "text/txengine.h"

class TextTest : public testing::Test {
 protected:
  void SetUp() override {
    context = txNewContext();
    ASSERT_NE(context, nullptr);
    text = txNewInstance(context);
    ASSERT_NE(text, nullptr);
  }
  void TearDown() override {
    txDestroy(text);
    txDestroyContext(context);
  }

  // Pictures are drawn at 72 dots per inch, whatever the display says.
  void At72Dpi() {
    context->dpiX = context->dpiY = 72;
    context->dpiFixX = context->dpiFixY = 72 * tx::kInch;
    txSetScale(text, tx::kInch, tx::kInch);
    txRelayout(text, 0);
  }
  std::string Chars(const qxTextInstance* t) const { return std::string(t->text.begin() + 1, t->text.end() - 1); }
  void Type(const char* bytes) { ASSERT_GT(txReplaceSelection(text, bytes), 0); }
  void Select(LONG first, LONG last) {
    const txSelection s{first, last, 1};
    ASSERT_TRUE(txSetSelection(text, &s));
  }

  qxTextContext* context = nullptr;
  qxTextInstance* text = nullptr;
};
