/*
 * Reads a file's slide previews through the engine, draws one of them into a rectangle and builds
 * the text lines of a properties list. Load fills the one request the object keeps; counting and
 * drawing walk that request's result with an iterator chosen by its kind, and give 0 or FALSE
 * while there is no result. Release ends that state, and runs before each load as well as at
 * destruction.
 */
#include "media/file_preview.h"

#include <platform/afx/file.h>
#include <platform/core.h>
#include <platform/user.h>
#include <qnden50/drawing.h>
#include <qnden50/objects.h>
#include <qndul50/fixed.h>

#include "media/media_ids.h"

#include <ctime>

namespace {

// What the engine reads a slide preview into.
constexpr LONG kPreviewFrameWidth = 320;
constexpr LONG kPreviewFrameHeight = 240;
constexpr char kSeparator[] = ".";

// A file time as the long local date and time ("Tuesday, December 29, 2026,
// 11:05:09").
CString LongDateTime(const FILETIME& time) {
  // The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
  // The result counts 100-nanosecond ticks from 1601.
  const unsigned long long ticks = (static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
  constexpr unsigned long long kUnixEpoch = 116444736000000000ULL;
  // The subtraction below is unsigned and would wrap for a time before 1970, so such a time gives
  // an empty string.
  if (ticks < kUnixEpoch) return {};
  const std::time_t seconds = static_cast<std::time_t>((ticks - kUnixEpoch) / 10000000ULL);
  std::tm local{};
  if (!localtime_r(&seconds, &local)) return {};
  char day[64] = {}, clock[32] = {};
  std::strftime(day, sizeof day, "%A, %B ", &local);
  std::strftime(clock, sizeof clock, "%H:%M:%S", &local);
  CString text;
  // The day of the month is formatted here to come out unpadded; tm_year counts from 1900, so 126
  // prints as 2026.
  text.Format("%s%d, %d, %s", day, local.tm_mday, local.tm_year + 1900, clock);
  return text;
}

CString Loaded(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

}  // namespace

qndFilePreview::~qndFilePreview() {
  Release();
  // Release leaves the target alone, because it is reused from load to load.
  if (m_pTarget) qxDisposeObject(m_pTarget);
}

// The slides of a presentation, else the members of the list of slide
// pictures.
qxIterator qndFilePreview::Walk() const {
  qxIterator walk{};
  walk.kind = m_request.resultKind == qx_operation::kLoadedPresentation ? qxWalkSlides : qxWalkList;
  return walk;
}

void qndFilePreview::Release() {
  if (qxObject* loaded = m_request.result) {
    // A presentation goes whole; a list of slide pictures frees its
    // members, then itself.
    qxDeleteObject(nullptr, loaded);
    if (m_request.resultKind != qx_operation::kLoadedPresentation) qxDisposeObject(loaded);
  }
  // Clearing the request also clears its result pointer, so a second Release deletes nothing.
  m_request = qxLoadRequest{};
}

LONG qndFilePreview::Load(LPCSTR path) {
  Release();
  if (!path || !*path) return 0;
  if (!m_pTarget && qxCreateObject(qxTypePresentation, &m_pTarget, nullptr) != qxOK) return 0;
  // The request takes the address of a pointer to the path. That pointer is a local, so the field
  // is cleared right after the load and no stale address stays in the member.
  LPCSTR source = path;
  m_request.sourceKind = qx_source::kPath;
  m_request.source = &source;
  m_request.operation = qx_operation::kAny;
  m_request.previewFlag = 1;
  m_request.target = m_pTarget;
  const LONG status = qxLoadPresentation(&m_request);
  m_request.source = nullptr;
  if (status != qxOK || !m_request.result) {
    Release();
    return 0;
  }
  const LONG count = GetCount();
  // An empty result is dropped at once, so GetLoaded is null whenever Load answers 0.
  if (count == 0) Release();
  return count;
}

LONG qndFilePreview::GetCount() const {
  if (!m_request.result) return 0;
  qxIterator walk = Walk();
  LONG count = 0;
  return qxCountObjects(m_request.result, &walk, &count) == qxOK ? count : 0;
}

BOOL qndFilePreview::Draw(LONG index, HDC dc, const RECT& frame) const {
  if (!m_request.result) return FALSE;
  qxIterator walk = Walk();
  qxObject* slide = nullptr;
  if (qxGetNth(m_request.result, &walk, index, &slide) != qxOK || !slide) return FALSE;
  // The slide's page proportions; a slide picture has none of its own and
  // keeps those of the preview frame it was read into.
  RECT content{0, 0, kPreviewFrameWidth, kPreviewFrameHeight};
  qxGeometryAttrs geometry{};
  geometry.all = 1;
  qxMeasure width{}, height{};
  // The measures replace the default only if both convert and are positive; otherwise the 320 by
  // 240 proportions stay. Fitted into a 200 by 200 frame, those give a picture of 200 by 150.
  if (qxGetObjectGeometry(slide, &geometry) == qxOK &&
      qxConvertMeasure(&geometry.natural[0], qxUnitScreen, 1000, &width) == qxOK &&
      qxConvertMeasure(&geometry.natural[1], qxUnitScreen, 1000, &height) == qxOK && width.value > 0 &&
      height.value > 0)
    content = RECT{0, 0, width.value, height.value};
  RECT target = frame;
  if (!bxScaleCenterRect(&target, &frame, &content)) target = frame;
  qxContext context{qxTypeContext, 0, dc};
  qxDrawRequest request{};
  request.context = &context;
  request.left = target.left;
  request.top = target.top;
  request.right = target.right;
  request.bottom = target.bottom;
  qxDrawObject(slide, &request);
  // TRUE says that the slide was found; the answer of the draw call is not part of it.
  return TRUE;
}

std::vector<CString> qndFileProperties(LPCSTR path, LPCSTR spec) {
  std::vector<CString> lines;
  if (spec && *spec && path) {
    qxFileSummary summary;
    // The summary and the file status are read independently, so a file without a summary still
    // gets its date and size lines.
    if (qxGetFileSummary(path, &summary) == qxOK) {
      lines.push_back(Loaded(IDS_PROP_TITLE) + "\n" + summary.title);
      lines.push_back(Loaded(IDS_PROP_DESCRIPTION) + "\n" + summary.description);
      lines.emplace_back(kSeparator);
    }
    CFileStatus status{};
    if (CFile::GetStatus(path, status)) {
      lines.push_back(Loaded(IDS_PROP_MODIFIED) + "\n" + LongDateTime(status.m_mtime));
      CString size;
      size.Format("%ld ", static_cast<long>(status.m_size));
      lines.push_back(Loaded(IDS_PROP_FILE_SIZE) + "\n" + size + Loaded(IDS_PROP_BYTES));
    }
  }
  if (lines.empty()) {
    lines.emplace_back(" ");
    lines.push_back(Loaded(IDS_NO_PROPERTIES));
  }
  return lines;
}

BOOL qndCreateNoPreviewFont(CFont& font) {
  LOGFONTA face{};
  HDC screen = ::GetDC(0);
  // A negative height asks for the character height without internal leading. 18 points at 96 dots
  // per inch give 18 * 96 / 72 = 24 pixels.
  face.lfHeight = -::MulDiv(18, ::GetDeviceCaps(screen, LOGPIXELSY), 72);
  ::ReleaseDC(0, screen);
  face.lfWeight = 900;
  face.lfItalic = TRUE;
  face.lfCharSet = ANSI_CHARSET;
  lstrcpynA(face.lfFaceName, "Arial", sizeof face.lfFaceName);
  return font.CreateFontIndirect(&face);
}
