/*
 * Checks how a requested face name becomes an installed font family, from the mapping itself up to
 * what the GDI calls tell a program. MapFace is tested on its own first, then LocateFont is asked
 * for files of the families the mapping yields. The later tests go through a TextCanvas device
 * context, where GetTextFaceA and the enumeration report names such as Arial rather than the
 * family that draws them. The enumeration callbacks keep no globals and hand their results back
 * through the LPARAM.
 */
#include "gdi/font_match.h"
#include "text_canvas.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// The family is the font that draws, while reported is the name given back to the program. They
// differ for an alias, as with Arial drawn by Liberation Sans, and agree when an unknown name
// falls back by its pitch and family bits.
struct FaceCase {
  const char* requested;
  BYTE pitch_and_family;
  const char* family;
  const char* reported;
};

TEST(TextFaces, RequestedNamesMapToInstalledFamilies) {
  const FaceCase cases[] = {
      {"Arial", 0, "Liberation Sans", "Arial"},
      {"ARIAL", 0, "Liberation Sans", "Arial"},
      {"Times New Roman", 0, "Liberation Serif", "Times New Roman"},
      {"Courier New", 0, "Liberation Mono", "Courier New"},
      {"MS Sans Serif", 0, "DejaVu Sans", "MS Sans Serif"},
      {"System", 0, "DejaVu Sans", "System"},
      {"MS Shell Dlg", 0, "DejaVu Sans", "MS Shell Dlg"},
      {"Liberation Serif", 0, "Liberation Serif", "Liberation Serif"},
      {"No Such Face", 0, "DejaVu Sans", "DejaVu Sans"},
      {"No Such Face", FF_ROMAN | VARIABLE_PITCH, "DejaVu Serif", "DejaVu Serif"},
      {"No Such Face", FF_SWISS | FIXED_PITCH, "DejaVu Sans Mono", "DejaVu Sans Mono"},
      {"", FF_MODERN, "DejaVu Sans Mono", "DejaVu Sans Mono"},
      {"", FF_ROMAN, "DejaVu Serif", "DejaVu Serif"},
  };
  for (const FaceCase& c : cases) {
    SCOPED_TRACE(std::string(c.requested) + " / " + std::to_string(c.pitch_and_family));
    const auto choice = platform::gdi::MapFace(c.requested, c.pitch_and_family);
    EXPECT_EQ(choice.family, c.family);
    EXPECT_EQ(choice.reported, c.reported);
    EXPECT_FALSE(choice.builtin);
  }
  EXPECT_TRUE(platform::gdi::MapFace("quendar fixed", 0).builtin);
}

TEST(TextFaces, MappedFamiliesHaveFontFilesInEveryStyle) {
  for (const char* family : {"Liberation Sans", "Liberation Serif", "Liberation Mono", "DejaVu Sans",
                             "DejaVu Serif", "DejaVu Sans Mono"}) {
    SCOPED_TRACE(family);
    const auto regular = platform::gdi::LocateFont(family, false, false);
    // Stops the test before an empty optional would be dereferenced.
    ASSERT_TRUE(regular.has_value());
    EXPECT_FALSE(regular->bold);
    const auto bold = platform::gdi::LocateFont(family, true, false);
    ASSERT_TRUE(bold.has_value());
    EXPECT_TRUE(bold->bold);
    // Bold has to come from a file of its own, not from the regular one.
    EXPECT_NE(bold->path, regular->path);
  }
  EXPECT_FALSE(platform::gdi::LocateFont("No Such Face", false, false).has_value());
}

TEST(TextFaces, GetTextFaceReportsTheNameTheSuiteKnows) {
  TextCanvas canvas(16, 16);
  char face[LF_FACESIZE] = {};
  const std::pair<const char*, const char*> cases[] = {
      {"Arial", "Arial"}, {"Courier", "Courier New"}, {"Quendar Fixed", "Quendar Fixed"}, {"Nowhere", "DejaVu Sans"}};
  for (auto [requested, reported] : cases) {
    canvas.UseFont(requested, -12);
    // The returned count includes the terminating null, so Arial gives 5 + 1 = 6.
    EXPECT_EQ(GetTextFaceA(canvas.dc(), sizeof face, face), static_cast<int>(std::strlen(reported)) + 1);
    EXPECT_STREQ(face, reported);
  }
  canvas.UseFont("Arial", -12);
  char small[4] = {};
  // Four bytes hold three letters and the null, and the result counts what was written, not the
  // full length.
  EXPECT_EQ(GetTextFaceA(canvas.dc(), sizeof small, small), 4);
  EXPECT_STREQ(small, "Ari");
  // Without a buffer the call returns the size needed, null included.
  EXPECT_EQ(GetTextFaceA(canvas.dc(), 0, nullptr), 6);
  EXPECT_EQ(GetTextFaceA(0, sizeof face, face), 0);
}

TEST(TextFaces, StockFontsDrawWithSansFaces) {
  TextCanvas canvas(16, 16);
  char face[LF_FACESIZE] = {};
  SelectObject(canvas.dc(), GetStockObject(DEFAULT_GUI_FONT));
  GetTextFaceA(canvas.dc(), sizeof face, face);
  EXPECT_STREQ(face, "MS Shell Dlg");
  TEXTMETRICA tm{};
  ASSERT_TRUE(GetTextMetricsA(canvas.dc(), &tm));
  EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 11);
  EXPECT_TRUE(tm.tmPitchAndFamily & TMPF_TRUETYPE);
  SelectObject(canvas.dc(), GetStockObject(SYSTEM_FONT));
  GetTextFaceA(canvas.dc(), sizeof face, face);
  EXPECT_STREQ(face, "System");
}

int CALLBACK Collect(const LOGFONTA* logfont, const TEXTMETRICA* metrics, DWORD type, LPARAM param) {
  auto* seen = reinterpret_cast<std::set<std::string>*>(param);
  seen->insert(logfont->lfFaceName);
  EXPECT_GT(metrics->tmHeight, 0);
  // The cast relies on the LOGFONTA being the first member of the ENUMLOGFONTEXA that the
  // enumeration passes.
  const auto* elf = reinterpret_cast<const ENUMLOGFONTEXA*>(logfont);
  EXPECT_STREQ(reinterpret_cast<const char*>(elf->elfFullName), logfont->lfFaceName);
  EXPECT_TRUE(type == TRUETYPE_FONTTYPE || type == RASTER_FONTTYPE);
  return 1;
}

// Returning 0 ends the enumeration, and the counter shows whether another call came after that.
int CALLBACK StopAtFirst(const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM param) {
  ++*reinterpret_cast<int*>(param);
  return 0;
}

TEST(TextFaces, EnumerationListsTheMappedFamilies) {
  TextCanvas canvas(16, 16);
  LOGFONTA request{};
  request.lfCharSet = DEFAULT_CHARSET;
  std::set<std::string> seen;
  EXPECT_EQ(EnumFontFamiliesExA(canvas.dc(), &request, Collect, reinterpret_cast<LPARAM>(&seen), 0), 1);
  for (const char* family :
       {"Arial", "Times New Roman", "Courier New", "DejaVu Sans", "DejaVu Sans Condensed", "Quendar Fixed"})
    EXPECT_TRUE(seen.count(family)) << family;

  // Collect only adds names, so those of the first run would spoil the exact comparison below.
  seen.clear();
  std::strcpy(request.lfFaceName, "times new roman");
  EnumFontFamiliesExA(canvas.dc(), &request, Collect, reinterpret_cast<LPARAM>(&seen), 0);
  EXPECT_EQ(seen, std::set<std::string>{"Times New Roman"});

  int calls = 0;
  // With the name emptied the request covers many families again, so a count of 1 proves the early
  // stop.
  request.lfFaceName[0] = '\0';
  EXPECT_EQ(EnumFontFamiliesExA(canvas.dc(), &request, StopAtFirst, reinterpret_cast<LPARAM>(&calls), 0), 0);
  EXPECT_EQ(calls, 1);
}

}  // namespace
