#include "startup/preferences.h"

#include <platform/afx.h>
#include <qndul50/settings.h>

#include <strings.h>

#include <cstring>
#include <string>

#include "model/engine_state.h"
#include "text/txobject.h"

namespace {

constexpr WORD kKindMask = 0x00FF;
constexpr WORD kNumeric = 0x0100;
constexpr WORD kDisplay = 0x1000;
constexpr WORD kPrinter = 0x2000;
constexpr WORD kSound = 0x4000;
constexpr WORD kDeviceBits = kDisplay | kPrinter | kSound;
constexpr BYTE kBoolean = 2;
constexpr BYTE kThreeState = 7;

struct PrefEntry {
  bool firstStore;
  const char* name;
  WORD type;
  LONG EngPreferences::*target;
  LONG fallback;
};

constexpr PrefEntry kPrefTable[16] = {
    {true, "SaveOnExit", 0x0102, &EngPreferences::saveOnExit, 1},
    {false, "UseQuadTree", 0x2102, &EngPreferences::useQuadTree, 1},
    {true, "TimedSave", 0x0102, &EngPreferences::timedSave, 0},
    {true, "TimedSaveMinutes", 0x0101, &EngPreferences::timedSaveMinutes, 10},
    {true, "SaveCompressed", 0x0102, &EngPreferences::saveCompressed, 1},
    {true, "BackupB4Save", 0x0102, &EngPreferences::backupBeforeSave, 0},
    {true, "SavePreviews", 0x0102, &EngPreferences::savePreviews, 1},
    {true, "SavePreviewsOneOnly", 0x0102, &EngPreferences::savePreviewsOneOnly, 1},
    {false, "PurgeUnusedBeforeSave", 0x0107, &EngPreferences::purgeUnusedBeforeSave, 1},
    {true, "PromptFilePropsB4Save", 0x0102, &EngPreferences::promptFilePropsBeforeSave, 0},
    {false, "FontClipPrecOverride", 0x2101, &EngPreferences::fontClipOverride, 0},
    {false, "FontClipPrecValue", 0x2101, &EngPreferences::fontClipValue, 0},
    {true, "SelectInRect", 0x0102, &EngPreferences::selectInRect, 0},
    {false, "BadRectangles", 0x1102, &EngPreferences::badRectangles, 0},
    {false, "SoundBufferSize", 0x4106, &EngPreferences::soundBufferSize, 44100},
    {false, "ClipboardEmbedFonts", 0x0102, &EngPreferences::clipboardEmbedFonts, 0},
};

const char* Section(WORD type) { return (type & kDeviceBits) ? "Compatibility" : "Preferences"; }

// The section that a device-dependent value is read from a second time;
// empty when the host names none or "Default".
std::string DeviceSection(bxCSettings* store, const char* device) {
  CString value;
  if (store == nullptr) return {};
  store->GetString("Compatibility", device, "", value);
  std::string text(static_cast<LPCSTR>(value));
  if (text.size() > 100) text.resize(100);
  return strcasecmp(text.c_str(), "Default") == 0 ? std::string() : text;
}

void StoreRead(const PrefEntry& entry, LONG value, EngPreferences& prefs) {
  LONG& target = prefs.*entry.target;
  switch (entry.type & kKindMask) {
    case kBoolean: target = value != 0 ? 1 : 0; break;
    case kThreeState:
      if (value == 2) target = 0;
      else if (value == 3) target = 1;
      break;
    default: target = value; break;
  }
}

}  // namespace

LONG engReadPreferences(bxCSettings* first, bxCSettings* second) {
  EngPreferences& prefs = engState().preferences;
  prefs.optionA = 4;
  prefs.purgeUnusedBeforeSave = 0;
  prefs.optionB = 5;
  const std::string display = DeviceSection(second, "Display");
  const std::string printer = DeviceSection(second, "Printer");
  const std::string sound = DeviceSection(second, "Sound");
  for (const PrefEntry& entry : kPrefTable) {
    bxCSettings* store = entry.firstStore ? first : second;
    if (!(entry.type & kNumeric)) continue;
    LONG value = entry.fallback;
    if (store != nullptr) store->GetInt(Section(entry.type), entry.name, entry.fallback, &value);
    const std::string& device = (entry.type & kDisplay) ? display : (entry.type & kPrinter) ? printer
                                : (entry.type & kSound) ? sound : std::string();
    if (store != nullptr && !device.empty()) store->GetInt(device.c_str(), entry.name, value, &value);
    StoreRead(entry, value, prefs);
  }
  txSetOption(2, prefs.fontClipOverride);
  txSetOption(3, prefs.fontClipValue);
  return 1;
}

LONG engWritePreferences(bxCSettings* first, bxCSettings* second, LONG all) {
  const EngPreferences& prefs = engState().preferences;
  const size_t count = all != 0 ? std::size(kPrefTable) : 1;
  for (size_t i = 0; i < count; ++i) {
    const PrefEntry& entry = kPrefTable[i];
    bxCSettings* store = entry.firstStore ? first : second;
    if (store == nullptr || (entry.type & kDeviceBits)) continue;
    const LONG value = prefs.*entry.target;
    switch (entry.type) {
      case 0x0101:
      case 0x0106: store->WriteInt("Preferences", entry.name, value); break;
      case 0x0102: store->WriteInt("Preferences", entry.name, value != 0 ? 1 : 0); break;
      case 0x0107:
        if (value == 0 || value == 2) store->WriteInt("Preferences", entry.name, 2);
        else if (value == 1 || value == 3) store->WriteInt("Preferences", entry.name, 3);
        break;
      default: break;
    }
  }
  return 1;
}
