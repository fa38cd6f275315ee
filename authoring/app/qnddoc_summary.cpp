// The file's OLE summary information: built fresh for new documents and for
// files that carry none, stamped before each save, and read and written by
// the engine's host callbacks while it loads and saves compound files.
#include <platform/afx/file.h>
#include <platform/ole.h>

#include <cstdlib>
#include <string>

#include "qndapp.h"
#include "qnddoc.h"

// F29F85E0-4FF9-1068-AB91-08002B27B3D9
const FMTID FMTID_QndSummaryInformation = {0xF29F85E0, 0x4FF9, 0x1068, {0xAB, 0x91, 0x08, 0x00, 0x2B, 0x27, 0xB3, 0xD9}};

namespace {

constexpr DWORD kTitle = 2;
constexpr DWORD kComments = 6;
constexpr DWORD kAuthor = 4;
constexpr DWORD kLastAuthor = 8;
constexpr DWORD kRevision = 9;

// A property id with its variant type, so that one loop in ResetSummaryInfo can seed a blank
// section.
struct SummaryProperty {
  DWORD id;
  DWORD type;
};
constexpr SummaryProperty kSummaryProperties[] = {
    {2, VT_LPSTR}, {3, VT_LPSTR}, {4, VT_LPSTR}, {5, VT_LPSTR}, {6, VT_LPSTR}, {7, VT_LPSTR},
    {8, VT_LPSTR}, {9, VT_LPSTR}, {10, VT_FILETIME}, {11, VT_FILETIME}, {12, VT_FILETIME}, {13, VT_FILETIME},
    {14, VT_I4}, {15, VT_I4}, {16, VT_I4}, {17, VT_CF}, {18, VT_LPSTR}, {19, VT_I4},
};

// "\005SummaryInformation" as the storage names it.
struct SummaryStreamName {
  // The name takes 19 characters. The array starts as zeros, so the 0 that ends the name is
  // already there and the loop need not copy it.
  WCHAR text[24] = {};
  SummaryStreamName() {
    const char* name = "\005SummaryInformation";
    for (size_t i = 0; name[i] != '\0'; ++i) text[i] = static_cast<WCHAR>(static_cast<unsigned char>(name[i]));
  }
};

// The decimal value of a revision text; 0 for an empty or non-numeric one.
long RevisionOf(const std::string& text) {
  // The text must be a number up to its last character: "12" gives 12, while "12a" and "-3" give
  // 0.
  if (text.empty()) return 0;
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  return end != nullptr && *end == '\0' && value >= 0 ? value : 0;
}

}  // namespace

// Empty when there is no application object, no settings store or no stored name. The callers
// write the empty name as it is.
CString bxCQndDoc::UserName() const {
  CString name;
  bxCQndApp* app = qndGetApp();
  if (bxCSettings* machine = app != nullptr ? app->GetMachineStore() : nullptr) {
    if (!machine->GetString("User Info", "User Name", "", name)) name.Empty();
  }
  return name;
}

// Seeds the section with all the table's properties or, if one cannot be set, leaves it present
// but empty. StampSummaryInfoForSave copes with both, since it looks for each property before it
// writes.
void bxCQndDoc::ResetSummaryInfo() {
  m_summaryInfo.RemoveAll();
  bxCPropertySection* section = m_summaryInfo.AddSection(FMTID_QndSummaryInformation);
  if (section == nullptr) return;
  const DWORD zero[2] = {0, 0};
  for (const SummaryProperty& property : kSummaryProperties) {
    // Text starts as an empty string. The other types read from the zero buffer, whose two DWORDs
    // cover the eight bytes of a FILETIME as well as the four of a VT_I4.
    const void* empty = property.type == VT_LPSTR ? static_cast<const void*>("") : zero;
    if (!section->SetProperty(property.id, empty, property.type)) {
      section->RemoveAll();
      return;
    }
  }
  // This comes after the loop because SetPropertyValue is given no type and relies on the property
  // having been made with one.
  const CString user = UserName();
  section->SetPropertyValue(kAuthor, static_cast<LPCSTR>(user));
  section->SetPropertyValue(kLastAuthor, static_cast<LPCSTR>(user));
}

bxCPropertySection* bxCQndDoc::GetSummaryInfoSection() { return m_summaryInfo.FindSection(FMTID_QndSummaryInformation); }

BOOL bxCQndDoc::EditPropertiesBeforeSave(LPCSTR path) { return RunPropertiesSheet(path) == IDOK; }

INT_PTR bxCQndDoc::RunPropertiesSheet(LPCSTR path) {
  bxCQndApp* app = qndGetApp();
  // Without the options neighbour there is no sheet to show. IDCANCEL then makes
  // EditPropertiesBeforeSave answer FALSE, just as if the user had cancelled.
  if (app == nullptr || !app->m_neighbours.options) return IDCANCEL;
  CFileStatus status{};
  if (path == nullptr || *path == '\0' || !CFile::GetStatus(path, status)) {
    // A failed GetStatus may have filled part of the structure, so it is cleared. The path is then
    // put back, cut to the buffer if too long, so the sheet still has a name to show.
    status = CFileStatus{};
    if (path != nullptr) lstrcpynA(status.m_szFullName, path, sizeof status.m_szFullName);
  }
  return app->m_neighbours.options->RunDocumentProperties(app->m_pMainWnd, status, GetSummaryInfoSection(),
                                                          m_bIsTemplate);
}

// Raises the revision by one and names the current user as last author: "4" becomes "5", and a
// missing or non-numeric revision becomes "1". The answer is 1 even when there is no section to
// stamp.
LONG bxCQndDoc::StampSummaryInfoForSave() {
  bxCPropertySection* section = GetSummaryInfoSection();
  if (section == nullptr) return 1;
  const long previous = RevisionOf(section->GetPropertyText(kRevision));
  CString revision;
  revision.Format("%ld", previous + 1);
  // An existing property only gets a new value; a missing one is created, which needs the type.
  if (section->FindProperty(kRevision) != nullptr) section->SetPropertyValue(kRevision, static_cast<LPCSTR>(revision));
  else section->SetProperty(kRevision, static_cast<LPCSTR>(revision), VT_LPSTR);
  const CString user = UserName();
  if (section->FindProperty(kLastAuthor) != nullptr) section->SetPropertyValue(kLastAuthor, static_cast<LPCSTR>(user));
  else section->SetProperty(kLastAuthor, static_cast<LPCSTR>(user), VT_LPSTR);
  return 1;
}

// A missing stream is no error: it gives 0 and leaves the document's summary as it was. A stream
// that cannot be read gives 10, and a fresh summary replaces whatever was read of it.
// m_bSummaryRead is set only after a full read.
LONG CALLBACK bxCQndDoc::ReadSummaryCallback(void* storage, void* document) {
  auto* doc = static_cast<bxCQndDoc*>(document);
  IStream* stream = nullptr;
  const SummaryStreamName name;
  if (storage == nullptr || doc == nullptr ||
      FAILED(static_cast<IStorage*>(storage)->OpenStream(name.text, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0,
                                                         &stream)))
    return 0;
  const BOOL read = doc->m_summaryInfo.ReadFromStream(stream);
  stream->Release();
  if (!read) {
    doc->ResetSummaryInfo();
    return 10;
  }
  doc->m_bSummaryRead = TRUE;
  return 0;
}

// Gives 0 on success and 11 for any failure. STGM_CREATE lets the new stream replace one of the
// same name.
LONG CALLBACK bxCQndDoc::WriteSummaryCallback(void* storage, void* document) {
  auto* doc = static_cast<bxCQndDoc*>(document);
  IStream* stream = nullptr;
  const SummaryStreamName name;
  if (storage == nullptr || doc == nullptr ||
      FAILED(static_cast<IStorage*>(storage)->CreateStream(
          name.text, STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE, 0, 0, &stream)))
    return 11;
  const BOOL written = doc->m_summaryInfo.WriteToStream(stream);
  stream->Release();
  return written ? 0 : 11;
}

// Reads into a set of its own, so no document is needed. Both texts are emptied first and stay
// empty on failure; either pointer may be null. A missing stream gives 0, an unreadable one or one
// without the summary section gives 10.
LONG CALLBACK bxCQndDoc::ReadTitleCallback(void* storage, void* title, void* comments) {
  auto* titleText = static_cast<CString*>(title);
  auto* commentsText = static_cast<CString*>(comments);
  if (titleText != nullptr) titleText->Empty();
  if (commentsText != nullptr) commentsText->Empty();
  IStream* stream = nullptr;
  const SummaryStreamName name;
  if (storage == nullptr ||
      FAILED(static_cast<IStorage*>(storage)->OpenStream(name.text, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0,
                                                         &stream)))
    return 0;
  bxCPropertySet set;
  const BOOL read = set.ReadFromStream(stream);
  stream->Release();
  bxCPropertySection* section = read ? set.FindSection(FMTID_QndSummaryInformation) : nullptr;
  if (section == nullptr) return 10;
  if (titleText != nullptr) *titleText = section->GetPropertyText(kTitle).c_str();
  if (commentsText != nullptr) *commentsText = section->GetPropertyText(kComments).c_str();
  return 0;
}
