// The filter bridge's questions to the active view carry their texts: the
// missing face reaches the view and its replacement comes back; the missing
// filters folder is named.

#include <gtest/gtest.h>

#include <string>

#include "filters/filter_links.h"
#include "images/image_base.h"
#include "images/message_records.h"
#include "images/simple_string.h"

namespace {

// A view that answers the font question as a user picking "Arial" would.
class AnsweringView : public ImageBase {
 public:
  void GetSize(int size[2]) override { size[0] = size[1] = 1; }
  int AskUser(PointerArray2* question) override {
    code = question->code;
    if (code == 14) {
      auto* face = static_cast<SimpleString*>(question->GetPointerAt(0));
      asked = face ? face->GetText() : "(none)";
      if (face) face->Assign("Arial");
      if (auto* keepAsking = static_cast<int32_t*>(question->GetPointerAt(1))) *keepAsking = 1;
    } else if (code == 16) {
      const auto* folder = static_cast<const char*>(question->GetPointerAt(0));
      asked = folder ? folder : "(none)";
    }
    return 0;
  }
  int code = 0;
  std::string asked;
};

class ViewLinks : public FilterLinks {
 public:
  ImageBase* GetActiveViewSurface() override { return &view; }
  AnsweringView view;
};

TEST(FilterQuestionsTest, TheMissingFaceReachesTheViewAndItsReplacementComesBack) {
  ViewLinks links;
  std::string face = "Wingbats Condensed";
  int32_t keepAsking = 0;
  links.AskMissingFont(&face, &keepAsking);
  EXPECT_EQ(links.view.code, 14);
  EXPECT_EQ(links.view.asked, "Wingbats Condensed");
  EXPECT_EQ(face, "Arial");
  EXPECT_EQ(keepAsking, 1);
}

TEST(FilterQuestionsTest, TheMissingFiltersFolderIsNamed) {
  ViewLinks links;
  links.AskFilterFolder("C:\\PROGRAM\\imstype.dll");
  EXPECT_EQ(links.view.code, 16);
  EXPECT_EQ(links.view.asked, "C:\\PROGRAM\\imstype.dll");
}

}  // namespace
