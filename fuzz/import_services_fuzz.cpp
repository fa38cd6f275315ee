// The import service table driven by arbitrary bytes: each step's first
// byte chooses a page, item, group or outline operation and the bytes after
// it fill the record that operation takes, as a plug-in would pass it.
#include <qnden50/import.h>
#include <qndul50/streams.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "errors/error_state.h"
#include "font_library_leaks.h"
#include "impmain/impmain.h"
#include "model/model.h"
#include "render/outline.h"

namespace {

struct Bytes {
  const uint8_t* data;
  size_t size;
  size_t at = 0;
  template <class T>
  T Take() {
    T value{};
    const size_t n = std::min(sizeof(T), size - at);
    std::memcpy(&value, data + at, n);
    at += n;
    return value;
  }
  bool more() const { return at < size; }
};

// A style record as a plug-in passes it: its pointers lead to colours and
// positions that the record's count covers.
struct StyleInput {
  qxImportStyle style{};
  std::array<DWORD, 8> colors{};
  std::array<WORD, 8> positions{};
};

StyleInput TakeStyle(Bytes& in) {
  StyleInput s;
  s.style = in.Take<qxImportStyle>();
  s.colors = in.Take<std::array<DWORD, 8>>();
  s.positions = in.Take<std::array<WORD, 8>>();
  s.style.colorCount = static_cast<LONG>(static_cast<DWORD>(s.style.colorCount) % 9);
  s.style.gradientColors = s.colors.data();
  s.style.positions = (s.style.multiColor & 1) != 0 ? s.positions.data() : nullptr;
  s.style.picture = nullptr;
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qxPresentation* p = objNewPresentation();
  if (p == nullptr) return 0;
  qxImportServices t{};
  impBuildServices(&t, p);
  Bytes in{data, size};
  std::vector<qxObject*> pages;
  std::vector<qxShapeOutline*> outlines;
  int chartItems = 0;
  for (int steps = 0; in.more() && steps < 64; ++steps) {
    const uint8_t op = in.Take<uint8_t>();
    switch (op % 17) {
      case 0: {
        const auto name = in.Take<qxImportDocInfo>();
        t.impSetDocumentInfo(&name);
        qxImportDocInfo back{};
        t.impGetDocumentInfo(&back);
        break;
      }
      case 1: {
        const StyleInput style = TakeStyle(in);
        const auto name = in.Take<std::array<char, 40>>();
        if (qxObject* page = t.impNewSlide(name.data(), pages.empty() ? nullptr : pages.back(), nullptr, &style.style))
          pages.push_back(page);
        break;
      }
      case 2: {
        const StyleInput style = TakeStyle(in);
        if (qxObject* page = t.impNewMaster("Master", nullptr, &style.style)) pages.push_back(page);
        break;
      }
      case 3: {
        const auto bounds = in.Take<std::array<LONG, 4>>();
        const auto kind = in.Take<uint8_t>();
        const StyleInput style = TakeStyle(in);
        qxShapeOutline* outline = nullptr;
        if ((kind == 5 || kind == 60) && !outlines.empty()) {
          outline = outlines.back();
          outlines.pop_back();
        }
        if (t.impAddItem(bounds.data(), kind, in.Take<uint8_t>(), &style.style, outline, 0) == nullptr) t.impFreeOutline(outline);
        break;
      }
      case 4: t.impBeginGroup(0); break;
      case 5: t.impEndGroup(); break;
      case 6: t.impSetPageTiming(nullptr, in.Take<LONG>(), in.Take<uint8_t>()); break;
      case 7: {
        const auto scheme = in.Take<qxImportScheme>();
        t.impSetPageColorScheme(nullptr, &scheme);
        t.impSchemeColor(in.Take<uint8_t>());
        break;
      }
      case 8: {
        if (qxShapeOutline* o = t.impNewOutline(in.Take<uint8_t>())) outlines.push_back(o);
        break;
      }
      case 9: {
        const auto point = in.Take<std::array<LONG, 2>>();
        if (!outlines.empty()) {
          t.impAddOutlinePoint(outlines.back(), point.data());
          t.impMirrorOutlineX(outlines.back());
          t.impRotateOutline(outlines.back(), in.Take<int16_t>());
        }
        break;
      }
      case 10: {
        const auto bounds = in.Take<std::array<LONG, 4>>();
        t.impSetItemBounds(nullptr, bounds.data());
        break;
      }
      case 11: {
        // A medium in a stream over the rest of the bytes.
        auto media = in.Take<qxImportMedia>();
        std::vector<uint8_t> rest(in.data + in.at, in.data + in.size);
        in.at = in.size;
        if (rest.empty()) break;
        media.stream = bxOpenMemFileEx(rest.data(), BXF_MEMPTR, static_cast<LONG>(rest.size()));
        media.name[sizeof media.name - 1] = 0;
        if (media.stream != -1) {
          t.impAddMedia(&media);
          bxClose(media.stream, nullptr);
        }
        break;
      }
      case 12: {
        // A chart record plotting a datasheet of the import's own, or the one
        // the chart document supplies, and a datasheet handle as given.
        // Within 10 inches of the page: chart rebuilding measures frames in 32
        // bits, and an axis may carry a label a point; four charts an input
        // keep an input's labels within the time one input may take.
        if (++chartItems > 4) break;
        auto bounds = in.Take<std::array<LONG, 4>>();
        for (LONG& b : bounds) b %= 10 * 65536;
        auto record = in.Take<qxImportChart>();
        const DWORD sheet = t.impNewDatasheet();
        const auto value = in.Take<double>();
        t.impSetCellValue(sheet, in.Take<uint8_t>() % 16, in.Take<uint8_t>() % 16, &value);
        t.impSetCellText(record.datasheet, 0, 0, "x");
        if ((record.datasheet & 3) == 1) record.datasheet = sheet;
        if ((record.datasheet & 3) == 2) record.datasheet = 0;
        t.impAddItem(bounds.data(), 7, 0, nullptr, &record, 0);
        break;
      }
      case 13: {
        // An effect and an interaction whose text is the bytes taken.
        auto effect = in.Take<qxImportEffect>();
        auto text = in.Take<std::array<char, 48>>();
        text.back() = 0;
        auto interaction = in.Take<qxImportInteraction>();
        interaction.text = text.data();
        const uint8_t which = in.Take<uint8_t>();
        if ((which & 3) == 3) t.impSetNextItemEffect(&effect);
        else t.impSetItemEffect(nullptr, (which & 1) != 0 ? &effect : nullptr, which & 4, (which & 2) != 0 ? &interaction : nullptr);
        break;
      }
      case 14: {
        // A text, a selection and attributes of its selection and styles.
        auto text = in.Take<std::array<char, 32>>();
        text.back() = 0;
        qxObject* instance = t.impNewTextWith(text.data(), 0, 0, in.Take<uint8_t>() & 1);
        if (instance == nullptr) break;
        t.impSelectText(instance, in.Take<int8_t>(), in.Take<int8_t>());
        const auto target = in.Take<uint8_t>();
        const auto value = in.Take<LONG>();
        const qxImportColor color = in.Take<qxImportColor>();
        t.impSetStyleSize(instance, target % 32, target & 1, value);
        t.impSetStyleColor(instance, target % 32, target & 2, &color);
        t.impSetStyleIndent(instance, target % 32, in.Take<uint8_t>() % 4, value);
        t.impSetTextLineSpacing(instance, value);
        t.impSetTextAlignment(instance, value);
        t.impSetTextColor(instance, &color);
        const auto tabs = in.Take<std::array<qxImportTab, 4>>();
        t.impSetTextTabs(instance, tabs.data(), static_cast<LONG>(in.Take<uint8_t>() % 5));
        t.impApplyTextStyle(instance, target);
        t.impGetTextOutlineLevel(instance);
        const LONG bounds[4] = {0, 0, 65536, 65536};
        if (t.impAddItem(bounds, 8, 0, nullptr, instance, 0) == nullptr) t.impFreeText(instance);
        break;
      }
      case 15:
        if (!pages.empty()) {
          t.impFreePage(pages.back());
          pages.pop_back();
        }
        break;
      default: {
        const auto name = in.Take<std::array<char, 40>>();
        t.impSetPageName(nullptr, name.data());
        break;
      }
    }
  }
  while (t.impEndGroup() == 0 && impState().groupDepth > 0) {
  }
  for (qxShapeOutline* o : outlines) t.impFreeOutline(o);
  impLinkPlaceholders(p);
  objDisposePresentation(p);
  engSetError(0, 0);
  return 0;
}

