// Pictograph files (".qpc", operation 1108): what a save writes loads back
// into another presentation equal, with the picture its drawing shows, and
// a file cut short or damaged adds nothing to the presentation it was
// loaded into, neither the pictograph nor pictures.
#include <qnden50/charts.h>
#include <qnden50/editing.h>
#include <qnden50/files.h>
#include <qnden50/objects.h>

#include <string>
#include <vector>

#include "model/records.h"
#include "qsd_text.h"
#include "save_fixture.h"

namespace {

// Every presentation a test makes comes from NewPresentation, which keeps it for TearDown, so the
// tests dispose of none themselves. AddPictograph builds the object to store, Save and Load take
// it through a file in the fixture's folder, and the static helpers reduce the results to values
// that can be compared.
class PictographFileTest : public SaveFolderTest {
 protected:
  void TearDown() override {
    // The presentations are disposed of before the base fixture takes down what it set up.
    for (qxObject* p : presentations) qxDisposeObject(p);
    SaveFolderTest::TearDown();
  }
  qxPresentation* NewPresentation() {
    qxObject* p = nullptr;
    EXPECT_EQ(qxCreateObject(type_code::kPresentation, &p, nullptr), qxOK);
    presentations.push_back(p);
    return reinterpret_cast<qxPresentation*>(p);
  }
  // A picture resource of the presentation read from a BMP file.
  qxObject* AddPicture(qxPresentation* p) {
    write("Tower.bmp", Bmp24File(8, 16));
    const std::string file = path("Tower.bmp");
    // The request holds a pointer to this pointer, so both file and source have to live until the
    // load has returned.
    LPCSTR source = file.c_str();
    qxLoadRequest r{};
    r.sourceKind = qx_source::kPath;
    r.source = &source;
    r.operation = qx_operation::kPicture;
    r.target = reinterpret_cast<qxObject*>(p);
    EXPECT_EQ(qxLoadPresentation(&r), qxOK);
    // The loaded resource comes back in the result and is put into the presentation by this
    // separate call.
    EXPECT_EQ(qxInsertObject(reinterpret_cast<qxObject*>(p), r.result, nullptr), qxOK);
    return r.result;
  }
  // A pictograph of a rectangle and a picture of the presentation's first slide.
  qxPictograph* AddPictograph(qxPresentation* p) {
    // The items are collected in a list because the create call takes the pictograph's contents as
    // one object.
    qxObject* list = nullptr;
    EXPECT_EQ(qxCreateObject(type_code::kObjectList, &list, nullptr), qxOK);
    qxObject* picture = AddPicture(p);
    for (const BYTE kind : {item_kind::kRectangle, item_kind::kPicture}) {
      qxObject* item = nullptr;
      EXPECT_EQ(qxAddNewObject(reinterpret_cast<qxObject*>(p->firstSlide), nullptr, type_code::kItemClass | kind, &item),
                qxOK);
      const RECT frame = kind == item_kind::kRectangle ? RECT{0, 0, 40, 80} : RECT{10, 20, 30, 60};
      auto* record = reinterpret_cast<qxItem*>(item);
      // Frame and bounds get the same rectangle in both coordinate sets, so each item has one
      // definite extent: the picture's 20 x 40 lies inside the rectangle's 40 x 80.
      record->frame.unscaled = record->bounds.unscaled = frame;
      record->frame.reference = record->bounds.reference = frame;
      if (kind == item_kind::kPicture) {
        // This link makes the drawing depend on a picture resource, which the save then has to
        // bring along.
        EXPECT_EQ(qxSetLinkedObject(item, picture, nullptr), qxOK);
      }
      EXPECT_EQ(qxInsertObject(list, item, nullptr), qxOK);
    }
    qxObject* pictograph = nullptr;
    EXPECT_EQ(qxCreateObject(type_code::kPictograph, &pictograph, list), qxOK);
    // The list was needed as the argument of the create call above, so it goes as soon as the
    // pictograph exists.
    qxDisposeObject(list);
    EXPECT_EQ(qxInsertObject(reinterpret_cast<qxObject*>(p), pictograph, nullptr), qxOK);
    qxNameAttrs name{};
    name.nameState = qxStateValid;
    name.name = "Towers";
    EXPECT_EQ(qxSetObjectName(pictograph, &name), qxOK);
    qxPictographAttrs attrs{};
    // Three states are marked valid for the three values set below; the rest of the record stays
    // zero.
    attrs.states[2] = attrs.states[3] = attrs.states[4] = qxStateValid;
    attrs.horizontal = 1;
    attrs.emptyLevel = 100;
    attrs.fullLevel = 900;
    EXPECT_EQ(qxSetPictographProperties(reinterpret_cast<qxPictograph*>(pictograph), &attrs), qxOK);
    return reinterpret_cast<qxPictograph*>(pictograph);
  }
  LONG Save(qxPresentation* p, qxPictograph* pictograph, const std::string& name) {
    CString target(path(name).c_str());
    qxSaveRequest r{};
    r.targetKind = qx_target::kPath;
    r.name = &target;
    r.operation = qx_operation::kCustomRecord;
    r.object = reinterpret_cast<qxObject*>(pictograph);
    r.container = reinterpret_cast<qxObject*>(p);
    return qxSavePresentation(&r, nullptr);
  }
  LONG Load(qxPresentation* p, const std::string& name, qxObject** out) {
    const std::string file = path(name);
    LPCSTR source = file.c_str();
    qxLoadRequest r{};
    r.sourceKind = qx_source::kPath;
    r.source = &source;
    r.operation = qx_operation::kCustomRecord;
    r.target = reinterpret_cast<qxObject*>(p);
    r.callerReports = 1;
    const LONG status = qxLoadPresentation(&r);
    *out = r.result;
    return status;
  }
  // Each item's frame on the screen as "left,top,right,bottom" (what a
  // pictograph file stores).
  static std::vector<std::string> Frames(const qxPage* page) {
    std::vector<std::string> out;
    // A null page gives an empty list, so a missing page fails a comparison instead of being read.
    for (const qxItem* item = page != nullptr ? page->firstItem : nullptr; item != nullptr; item = item->next) {
      const RECT& r = item->frame.unscaled;
      out.push_back(std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
                    std::to_string(r.bottom));
    }
    return out;
  }
  static int Pictures(const qxPresentation* p) {
    int count = 0;
    for (const qxMediaResource* r = p->firstPicture; r != nullptr; r = r->next) ++count;
    return count;
  }
  static int Count(const qxPresentation* p) {
    int count = 0;
    for (const qxPictograph* g = p->firstPictograph; g != nullptr; g = g->next) ++count;
    return count;
  }

  std::vector<qxObject*> presentations;
};

TEST_F(PictographFileTest, ASavedPictographLoadsBackEqual) {
  qxPresentation* from = NewPresentation();
  qxPictograph* saved = AddPictograph(from);
  ASSERT_EQ(Save(from, saved, "Towers.qpc"), qxOK);
  const std::string bytes = read("Towers.qpc");
  const std::string dump = qsd::Dump(std::vector<uint8_t>(bytes.begin(), bytes.end()));
  // With position 0, rfind can match only at the start, so this is a prefix test.
  EXPECT_EQ(dump.rfind("CUST", 0), 0u) << "the pictograph is the file's first record: " << dump;

  // The second presentation gets nothing but the load, so a pictograph or picture found in it came
  // from the file.
  qxPresentation* into = NewPresentation();
  qxObject* loaded = nullptr;
  ASSERT_EQ(Load(into, "Towers.qpc", &loaded), qxOK);
  ASSERT_NE(loaded, nullptr);
  ASSERT_EQ(TypeOf(loaded), type_code::kPictograph);
  auto* back = reinterpret_cast<qxPictograph*>(loaded);
  EXPECT_EQ(back->presentation, into);
  EXPECT_STREQ(back->name, "Towers");
  qxPictographAttrs attrs{};
  ASSERT_EQ(qxGetPictographProperties(back, &attrs), qxOK);
  // The record is packed: its values are copied out before they are compared.
  EXPECT_EQ(LONG{attrs.horizontal}, 1);
  EXPECT_EQ(LONG{attrs.emptyLevel}, 100);
  EXPECT_EQ(LONG{attrs.fullLevel}, 900);
  for (int page : {0, 1}) {
    EXPECT_EQ(Frames(back->pages[page]), Frames(saved->pages[page])) << page;
    // Two empty lists would also compare equal, so the count is checked too: the rectangle and the
    // picture on each page.
    EXPECT_EQ(Frames(back->pages[page]).size(), 2u) << page;
  }
  EXPECT_EQ(Count(into), 1);
  ASSERT_NE(into->firstPicture, nullptr) << "the picture its drawing shows came with it";
  // The resource was read from Tower.bmp, and its name is the file name without the extension.
  EXPECT_STREQ(reinterpret_cast<qxPicture*>(into->firstPicture)->name, "Tower");
}

TEST_F(PictographFileTest, AFileCutShortOrDamagedAddsNothing) {
  qxPresentation* from = NewPresentation();
  ASSERT_EQ(Save(from, AddPictograph(from), "Whole.qpc"), qxOK);
  const std::string whole = read("Whole.qpc");
  // The cuts and the changed byte below rely on this length: even at 65 bytes, three quarters
  // leave 48, and index 12 lies well inside.
  ASSERT_GT(whole.size(), 64u);
  std::string damaged = whole;
  damaged[12] = '\x7F';  // inside the first field's length
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"cut after its tag", whole.substr(0, 6)},
      {"cut in its second page", whole.substr(0, whole.size() * 3 / 4)},
      {"cut before its end record", whole.substr(0, whole.size() - 4)},
      {"a length past the end", damaged},
  };
  // One presentation serves all cases and already holds a pictograph with its picture. The
  // expected counts therefore stay at one each, and anything a failed load leaves behind also
  // shows in the cases after it.
  qxPresentation* into = NewPresentation();
  AddPictograph(into);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    write("Broken.qpc", c.bytes);
    qxObject* loaded = nullptr;
    // Which error comes back is left open, since the cases break the file in different places.
    EXPECT_NE(Load(into, "Broken.qpc", &loaded), qxOK);
    EXPECT_EQ(loaded, nullptr);
    EXPECT_EQ(Count(into), 1);
    EXPECT_EQ(Pictures(into), 1) << "its own picture only";
  }
}

}  // namespace
