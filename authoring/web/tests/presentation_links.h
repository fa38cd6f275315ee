// Links put on a slide of a presentation the test makes: an item whose
// click opens a web address, or goes to another slide.
#pragma once

#include <qnden50/objects.h>
#include <qnden50/properties.h>

#include <gtest/gtest.h>

#include <string>

namespace qndtest_web {

inline void AddWebLink(qxObject* slide, const std::string& address) {
  qxObject* item = nullptr;
  ASSERT_EQ(qxAddNewObject(slide, nullptr, 0x0101, &item), qxOK);
  qxActionProps a{};
  a.actionState = 1;
  a.action = 9;
  a.webAddressState = 1;
  a.webAddress = address.c_str();
  ASSERT_EQ(qxSetInteraction(item, &a), qxOK);
}

inline void AddSlideLink(qxObject* slide, qxObject* target) {
  qxObject* item = nullptr;
  ASSERT_EQ(qxAddNewObject(slide, nullptr, 0x0101, &item), qxOK);
  qxActionProps a{};
  a.flowState = a.valueAState = qxStateValid;
  a.flow = 6;
  a.valueA = reinterpret_cast<LONG_PTR>(target);
  ASSERT_EQ(qxSetInteraction(item, &a), qxOK);
}

}  // namespace qndtest_web
