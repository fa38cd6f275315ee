// A presentation of a few slides made through the engine, the dialog
// controls the program registers at start-up, and the snapshot of a
// dialog compared with its reviewed golden picture.
#pragma once

#include "controls/unit_edit.h"
#include "objects/tests/engine_fixture.h"
#include "controls/preview_ctrl.h"

#include <gtest/gtest.h>
#include <platform/display.h>
#include <qndtest/framework_windows.h>
#include <qndtest/outside_tools.h>
#include <qnden50/objects.h>
#include <qnden50/properties.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>


class SlideDialogFixture : public EngineFixture {
 protected:
  // Dialog templates name window classes, and creating a dialog fails if one is unknown, so both
  // are registered before a test can open one. SetUp runs for each test, so the calls are repeated
  // within one process.
  void SetUp() override {
    RegisterUnitEditClass();
    RegisterPreviewCtrlClass();
    EngineFixture::SetUp();
  }

  static std::string Snapshot(HWND window, const char* name) {
    // Waiting messages run first, then the window and its children are redrawn at once, so the
    // picture shows the finished state.
    qndtest::PumpMessages();
    ::RedrawWindow(window, nullptr, 0, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    qndtest::PumpMessages();
    // QND_TEST_TMP must be set, as a path cannot be built from a null pointer.
    const std::filesystem::path folder = std::filesystem::path(std::getenv("QND_TEST_TMP")) / "slidedlg";
    std::filesystem::create_directories(folder);
    const std::string shot = (folder / name).string();
    EXPECT_TRUE(platform::display::SaveWindowPng(window, shot));
    return qndtest::GoldenDifference(shot, std::string(GOLDEN_DIR) + "/" + name);  // "0" when equal
  }
};

// Engine helpers of the slide dialogs' tests.
inline void NameObject(qxObject* object, const char* text) {
  qxNameAttrs name{};
  name.nameState = qxStateValid;
  name.name = text;
  qxSetObjectName(object, &name);
}

// The sound is created loose, then inserted last, then named; the transition dialog lists it under
// that name.
inline qxObject* AddSound(qxObject* presentation, const char* name) {
  qxObject* sound = nullptr;
  EXPECT_EQ(qxCreateObject(qxTypeSound, &sound, nullptr), qxOK);
  const qxPlacement last{qxPlaceLast, nullptr, 0, 0, nullptr};
  EXPECT_EQ(qxInsertObject(presentation, sound, &last), qxOK);
  NameObject(sound, name);
  return sound;
}

inline qxObject* AddSlide(qxObject* presentation) {
  qxObject* page = nullptr;
  EXPECT_EQ(qxAddNewObject(presentation, nullptr, qxTypeSlide, &page), qxOK);
  return page;
}

inline std::vector<qxObject*> PagesOf(qxObject* presentation, LONG kind = qxWalkSlides) {
  std::vector<qxObject*> pages;
  qxIterator walk{};
  walk.kind = kind;
  qxObject* page = nullptr;
  // Ends at the first status other than qxOK, so a presentation without such pages gives an empty
  // list.
  for (LONG s = qxGetFirst(presentation, &walk, &page); s == qxOK && page; s = qxGetNext(&walk, &page))
    pages.push_back(page);
  return pages;
}

// Counts a transition's sound item too, which lets the tests notice one left behind.
inline int CountItems(qxObject* page) {
  qxIterator walk{};
  walk.kind = qxWalkAllItems;
  qxObject* item = nullptr;
  int count = 0;
  for (LONG s = qxGetFirst(page, &walk, &item); s == qxOK && item; s = qxGetNext(&walk, &item)) ++count;
  return count;
}

inline std::vector<std::string> ComboTexts(CWnd* combo) {
  std::vector<std::string> texts;
  const auto count = combo->SendMessage(CB_GETCOUNT);
  for (LRESULT i = 0; i < count; ++i) {
    // CB_GETLBTEXT takes no buffer size, so an entry must fit in 127 characters and the closing
    // zero.
    char buffer[128] = {};
    combo->SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer));
    texts.emplace_back(buffer);
  }
  return texts;
}

// Chooses the entry with the item data as the user would: the selection, then its notice to `owner`.
inline void ChooseEntry(CWnd* owner, UINT id, LONG_PTR data) {
  // `owner` must be the list's direct parent. If no item data matches, the selection stays but the
  // notice still goes out; if several match, the last one wins.
  CWnd* combo = owner->GetDlgItem(id);
  const auto count = combo->SendMessage(CB_GETCOUNT);
  for (LRESULT i = 0; i < count; ++i)
    if (static_cast<LONG_PTR>(combo->SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(i))) == data)
      combo->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(i));
  // Setting the selection by message sends no CBN_SELCHANGE, so without this the dialog would not
  // learn of the change.
  owner->SendMessage(WM_COMMAND, MAKELONG(id, CBN_SELCHANGE), static_cast<LPARAM>(combo->m_hWnd));
  qndtest::PumpMessages();
}
