#include "filters/meta_font_name.h"

#include <cctype>
#include <string>

namespace {

enum Kind { kFamily = 1, kWeight = 2, kExpansion = 3, kPosture = 4 };

struct Keyword {
  const char* text;
  Kind kind;
  int32_t value;
};

// Tried in this order: an earlier keyword wins inside a later, longer one.
constexpr Keyword kKeywords[] = {
    {"MODERN:", kFamily, 1},          {"INSCRIPT:", kFamily, 2},          {"BLACK:", kFamily, 3},
    {"ROMAN:", kFamily, 4},           {"SWISS:", kFamily, 5},             {"SCRIPT:", kFamily, 6},
    {"ORNAMENTAL:", kFamily, 7},      {"SYMBOL:", kFamily, 0},            {"HERSHEY:", kFamily, 9},
    {"MONOSPACE:", kFamily, 1},       {"SANSERIF:", kFamily, 5},          {"SANS:", kFamily, 5},
    {"SERIF:", kFamily, 4},           {"DECORATIVE:", kFamily, 7},        {"DECOR:", kFamily, 7},
    {"ORNAM:", kFamily, 7},           {"ULTRA-LIGHT", kWeight, 1},        {"EXTRA-LIGHT", kWeight, 2},
    {"SEMI-LIGHT", kWeight, 4},       {"LIGHT", kWeight, 3},              {"MEDIUM", kWeight, 5},
    {"SEMI-BOLD", kWeight, 6},        {"EXTRA-BOLD", kWeight, 8},         {"ULTRA-BOLD", kWeight, 9},
    {"BOLD", kWeight, 7},             {"ULTRALIGHT", kWeight, 1},         {"EXTRALIGHT", kWeight, 2},
    {"SEMILIGHT", kWeight, 4},        {"SEMIBOLD", kWeight, 6},           {"EXTRABOLD", kWeight, 8},
    {"ULTRABOLD", kWeight, 9},        {"THIN", kWeight, 1},               {"DEMI-BOLD", kWeight, 6},
    {"DEMIBOLD", kWeight, 6},         {"DEMI", kWeight, 6},               {"HEAVY", kWeight, 8},
    {"BLACK", kWeight, 8},            {"ULTRA-CONDENSED", kExpansion, 1}, {"EXTRA-CONDENSED", kExpansion, 2},
    {"CONDENSED", kExpansion, 3},     {"SEMI-CONDENSED", kExpansion, 4},  {"MEDIUM-EXPANSION", kExpansion, 5},
    {"SEMI-EXPANDED", kExpansion, 6}, {"EXPANDED", kExpansion, 7},        {"EXTRA-EXPANDED", kExpansion, 8},
    {"ULTRA-EXPANDED", kExpansion, 9}, {"ULTRACONDENSED", kExpansion, 1}, {"EXTRACONDENSED", kExpansion, 2},
    {"SEMICONDENSED", kExpansion, 4}, {"MEDIUMEXPANSION", kExpansion, 5}, {"SEMIEXPANDED", kExpansion, 6},
    {"EXTRAEXPANDED", kExpansion, 8}, {"ULTRAEXPANDED", kExpansion, 9},   {"UPRIGHT", kPosture, 1},
    {"ITALIC", kPosture, 2},          {"OBLIQUE", kPosture, 2},
};
static_assert(std::size(kKeywords) == 56);

}  // namespace

void ParseMetaFontName(const char* name, MetaFontRecord* record) {
  *record = MetaFontRecord();
  std::string face = name ? name : "";
  std::string upper = face;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const Keyword& keyword : kKeywords) {
    const size_t at = upper.find(keyword.text);
    if (at == std::string::npos) continue;
    const size_t length = std::char_traits<char>::length(keyword.text);
    upper.erase(at, length);
    face.erase(at, length);
    switch (keyword.kind) {
      case kFamily:
        record->familyClass = keyword.value;
        if (keyword.value == 0) record->weight = record->expansion = record->posture = 0;
        break;
      case kWeight: record->weight = keyword.value; break;
      case kExpansion: record->expansion = keyword.value; break;
      case kPosture: record->posture = keyword.value; break;
    }
  }
  // What is left of the name is the face, also after a symbol family.
  const size_t first = face.find_first_not_of(' ');
  face.erase(0, first == std::string::npos ? face.size() : first);
  face.erase(face.find_last_not_of(' ') + 1);
  face.erase(0, face.find_first_not_of('['));
  if (!face.empty() && face.back() == ']') face.pop_back();
  if (record->familyClass == 9 && face.empty()) face = "SIMPLEX_ROMAN";
  if (face.size() > MetaFontRecord::kFaceNameLength) face.resize(MetaFontRecord::kFaceNameLength);
  record->faceName = face;
}
