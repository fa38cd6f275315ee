#include "objects/media_names.h"

#include "objects/measures.h"

#include <qnden50/editing.h>

#include <algorithm>
#include <iterator>

namespace {

constexpr DWORD kRelationSound = 0x0404;

struct KindEntry {
  LONG code;
  int index;
};

// The position of each kind code in its class's name list; codes missing here take position 0.
constexpr KindEntry kKindIndex[] = {
    {0x21001, 0}, {0x21002, 0}, {0x21003, 1}, {0x21004, 2}, {0x21005, 3}, {0x21006, 4}, {0x21007, 5},
    {0x21008, 6}, {0x21009, 7}, {0x22001, 2}, {0x22002, 1}, {0x22003, 3}, {0x22004, 4}, {0x40001, 1},
    {0x40002, 2}, {0x40003, 4}, {0x40004, 3}, {0x40005, 5}, {0x80001, 1}, {0x80002, 2}, {0x80003, 3},
    {0x80004, 4}, {0x80005, 5}, {0x80006, 6},
};

UINT listOf(LONG kindClass) {
  switch (kindClass) {
    case kMediaBitmap: return QND_IDS_BITMAP_KINDS;
    case kMediaVector: return QND_IDS_VECTOR_KINDS;
    case kMediaSound: return QND_IDS_SOUND_KINDS;
    case kMediaVideo: return QND_IDS_VIDEO_KINDS;
    default: return 0;
  }
}

// Entry `index` of a "|"-separated list, or its first entry when it is shorter.
CString listEntry(const CString& list, int index) {
  CString first;
  int start = 0;
  for (int entry = 0;; ++entry) {
    int end = list.Find('|', start);
    const CString part = end < 0 ? list.Mid(start) : list.Mid(start, end - start);
    if (entry == 0) first = part;
    if (entry == index) return part;
    if (end < 0) return first;
    start = end + 1;
  }
}

CString loaded(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

struct Seconds {
  LONG whole;
  LONG hundredths;
};
Seconds seconds(LONG milliseconds) { return {milliseconds / 1000, milliseconds % 1000 / 10}; }

}  // namespace

BOOL GetMediaKindName(CString& text, LONG code) {
  const LONG kindClass = MediaClassOf(code);
  if (kindClass == kMediaAnimation || kindClass == kMediaMciScript) {
    text = loaded(kindClass == kMediaAnimation ? QND_IDS_ANIMATION : QND_IDS_MCI_SCRIPT);
    return TRUE;
  }
  const UINT list = listOf(kindClass);
  if (!list) {
    text.Empty();
    return FALSE;
  }
  const auto* entry = std::find_if(std::begin(kKindIndex), std::end(kKindIndex),
                                   [code](const KindEntry& e) { return e.code == code; });
  text = listEntry(loaded(list), entry != std::end(kKindIndex) ? entry->index : 0);
  return TRUE;
}

LONG GetObjectMediaKind(qxObject* object) {
  qxMediaProps media{};
  media.states[qxMfFormat] = qxStateValid;
  return qxGetMediaProperties(object, &media) == qxOK ? media.format : 0;
}

BOOL GetObjectMediaKindName(qxObject* object, CString& text) { return GetMediaKindName(text, GetObjectMediaKind(object)); }

CString FormatMediaDescription(const qxMediaProps& media, LONG width, LONG height, const qxSoundProps* sound) {
  CString kind;
  GetMediaKindName(kind, media.format);
  const LONG kindClass = MediaClassOf(media.format);
  const Seconds length = seconds(media.duration);
  CString text;
  if (kindClass == kMediaAnimation) {
    text.Format(loaded(QND_IDS_DESCRIBE_ANIMATION), media.frameCount, media.colourDepth);
  } else if (kindClass == kMediaVector) {
    text = kind;
  } else if (kindClass == kMediaBitmap) {
    text.Format(loaded(QND_IDS_DESCRIBE_PICTURE), width, height, media.colourDepth, static_cast<LPCSTR>(kind));
  } else if (kindClass == kMediaVideo) {
    text.Format(loaded(QND_IDS_DESCRIBE_VIDEO), length.whole, length.hundredths, height, width,
                static_cast<LPCSTR>(kind));
  } else if (media.format == kMediaMidi || media.format == kMediaRealAudio) {
    text.Format(loaded(media.format == kMediaMidi ? QND_IDS_DESCRIBE_MIDI : QND_IDS_DESCRIBE_REALAUDIO), length.whole,
                length.hundredths);
  } else if (media.format == kMediaCdClip) {
    // Track, minutes and seconds in the three low bytes of each end of the range.
    const DWORD start = sound ? static_cast<DWORD>(sound->start) : 0, end = sound ? static_cast<DWORD>(sound->end) : 0;
    auto byte = [](DWORD value, int n) { return static_cast<int>((value >> (8 * n)) & 0xFF); };
    text.Format(loaded(QND_IDS_DESCRIBE_CD), byte(start, 0), byte(start, 1), byte(start, 2), byte(end, 0),
                byte(end, 1), byte(end, 2));
  } else if (kindClass == kMediaSound) {
    const LONG rate = media.waveFormat[2];
    text.Format(loaded(QND_IDS_DESCRIBE_SOUND), length.whole, length.hundredths, rate / 1000, rate % 1000,
                media.waveFormat[1], static_cast<LPCSTR>(loaded(media.waveFormat[0] ? QND_IDS_STEREO : QND_IDS_MONO)));
  }
  return text;
}

BOOL DescribeObject(qxObject* object, CString& text) {
  qxMediaProps media{};
  media.all = 1;
  if (qxGetMediaProperties(object, &media) != qxOK) return FALSE;
  qxGeometryAttrs geometry{};
  geometry.frameStates[2] = geometry.frameStates[3] = qxStateValid;
  geometry.naturalStates[0] = geometry.naturalStates[1] = qxStateValid;
  if (qxGetObjectGeometry(object, &geometry) != qxOK) return FALSE;
  // An item is as wide and high as its frame; a media resource has no frame,
  // only its own size.
  const auto length = [&geometry](int axis) {
    const bool framed = (geometry.frameStates[2 + axis] & 0xFF) == qxStateValid;
    const bool own = (geometry.naturalStates[axis] & 0xFF) == qxStateValid;
    return framed ? MeasureToPixels(geometry.frame[2 + axis]) : own ? MeasureToPixels(geometry.natural[axis]) : 0;
  };
  qxSoundProps sound{};
  bool cd = false;
  if (media.format == kMediaCdClip) {
    // A sound item's range is its sound resource's.
    qxObject* resource = nullptr;
    cd = qxGetObjectProperties(object, &sound) == qxOK ||
         (qxGetLinkedObject(object, kRelationSound, &resource) == qxOK && resource &&
          qxGetObjectProperties(resource, &sound) == qxOK);
  }
  text = FormatMediaDescription(media, length(0), length(1), cd ? &sound : nullptr);
  return TRUE;
}
