// A property set and its stream form: the 28-byte header, the section
// directory, then the sections.
#include <qndul50/propset.h>

#include "propset/property_value.h"

#include <algorithm>

using namespace qndul::propset;

namespace {

// Version 4.0 of the platform in the low word, 2 (the platform's id) above.
constexpr DWORD kOriginatingSystem = (2u << 16) | 0x0004;
// Byte order 2, format version 2, system 4, class identifier 16 and section count 4 bytes.
constexpr size_t kHeaderSize = 28;
// A format identifier of 16 bytes and the section's offset of 4.
constexpr size_t kDirectoryEntry = 20;
// Property sets are small; a claim of more than this is a damaged stream.
constexpr uint64_t kMaxSetSize = 16u << 20;

}  // namespace

bxCPropertySet::bxCPropertySet() : osVersion_(kOriginatingSystem) {}

bxCPropertySet::bxCPropertySet(REFCLSID classId) : osVersion_(kOriginatingSystem), classId_(classId) {}

// Gives the section or null. The set keeps ownership, and the pointer ends when the section is
// removed or a successful ReadFromStream replaces the sections.
bxCPropertySection* bxCPropertySet::FindSection(REFFMTID formatId) {
  for (auto& s : sections_)
    if (s->GetFormatID() == formatId) return s.get();
  return nullptr;
}

// Returns the section already there for this identifier, so adding never makes a second one.
// Pointers to other sections stay good when the list grows, as it holds unique_ptrs.
bxCPropertySection* bxCPropertySet::AddSection(REFFMTID formatId) {
  if (bxCPropertySection* existing = FindSection(formatId)) return existing;
  sections_.push_back(std::make_unique<bxCPropertySection>(formatId));
  return sections_.back().get();
}

BOOL bxCPropertySet::RemoveSection(REFFMTID formatId) {
  auto it = std::find_if(sections_.begin(), sections_.end(),
                         [&](const auto& s) { return s->GetFormatID() == formatId; });
  if (it == sections_.end()) return FALSE;
  sections_.erase(it);
  return TRUE;
}

// Drops the sections only; the class identifier and the other header fields stay.
void bxCPropertySet::RemoveAll() {
  sections_.clear();
}

BOOL bxCPropertySet::SetProperty(REFFMTID formatId, DWORD id, const void* value, DWORD type) {
  // A section missing so far is created by this call, and it stays in the set even if the value is
  // then refused.
  return AddSection(formatId)->SetProperty(id, value, type);
}

void* bxCPropertySet::GetProperty(REFFMTID formatId, DWORD id, DWORD* size) {
  if (size) *size = 0;
  bxCPropertySection* section = FindSection(formatId);
  return section ? section->GetProperty(id, size) : nullptr;
}

// Changes a value under its present type. Unlike SetProperty it creates neither section nor
// property, and returns FALSE when one is missing.
BOOL bxCPropertySet::SetPropertyValue(REFFMTID formatId, DWORD id, const void* value) {
  bxCPropertySection* section = FindSection(formatId);
  return section ? section->SetPropertyValue(id, value) : FALSE;
}

BOOL bxCPropertySet::RemoveProperty(REFFMTID formatId, DWORD id) {
  bxCPropertySection* section = FindSection(formatId);
  return section ? section->RemoveProperty(id) : FALSE;
}

// Builds the whole set in memory and hands it over in one Write at the stream's current position,
// without seeking or truncating.
BOOL bxCPropertySet::WriteToStream(IStream* stream) const {
  if (!stream) return FALSE;
  std::vector<BYTE> out;
  Put16(out, byteOrder_);
  Put16(out, formatVersion_);
  Put32(out, osVersion_);
  PutGuid(out, classId_);
  Put32(out, static_cast<DWORD>(sections_.size()));
  // The header fields above fill exactly 28 bytes, so this adds the empty directory. With two
  // sections the first one starts at 28 + 2 * 20 = 68.
  out.resize(kHeaderSize + kDirectoryEntry * sections_.size());
  for (size_t i = 0; i < sections_.size(); ++i) {
    std::vector<BYTE> entry;
    PutGuid(entry, sections_[i]->GetFormatID());
    // The offset is the end of `out` before the section is appended, counted from the header's
    // first byte.
    Put32(entry, static_cast<DWORD>(out.size()));
    std::copy(entry.begin(), entry.end(), out.begin() + static_cast<std::ptrdiff_t>(kHeaderSize + kDirectoryEntry * i));
    std::vector<BYTE> section = sections_[i]->Serialize();
    out.insert(out.end(), section.begin(), section.end());
  }
  ULONG written = 0;
  // A short write counts as a failure even when the stream reports success.
  return SUCCEEDED(stream->Write(out.data(), static_cast<ULONG>(out.size()), &written)) && written == out.size();
}

// Reads from the current position to the stream's end. On failure the set keeps its content,
// though the stream's position may have moved.
BOOL bxCPropertySet::ReadFromStream(IStream* stream) {
  if (!stream) return FALSE;
  STATSTG stat{};
  LARGE_INTEGER zero{};
  ULARGE_INTEGER at{};
  // Seeking by zero from the current position only reports where the stream stands.
  if (FAILED(stream->Stat(&stat, STATFLAG_NONAME)) || FAILED(stream->Seek(zero, STREAM_SEEK_CUR, &at))) return FALSE;
  // The first test refuses a stream with nothing left and keeps the subtraction from wrapping. The
  // limit is checked before the buffer is allocated.
  if (at.QuadPart >= stat.cbSize.QuadPart || stat.cbSize.QuadPart - at.QuadPart > kMaxSetSize) return FALSE;
  std::vector<BYTE> bytes(stat.cbSize.QuadPart - at.QuadPart);
  ULONG read = 0;
  if (FAILED(stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read)) || read != bytes.size()) return FALSE;

  if (bytes.size() < kHeaderSize || Load16(bytes.data()) != 0xFFFE) return FALSE;
  DWORD count = Load32(bytes.data() + 24);
  // Refuses a directory that would run past the bytes read, without multiplying the count.
  if (count > (bytes.size() - kHeaderSize) / kDirectoryEntry) return FALSE;
  // The sections are read aside and take the set's place only when all of
  // them read whole.
  std::vector<std::unique_ptr<bxCPropertySection>> sections;
  for (DWORD i = 0; i < count; ++i) {
    const BYTE* entry = bytes.data() + kHeaderSize + kDirectoryEntry * i;
    size_t offset = Load32(entry + 16);
    // Only the start is checked here; Deserialize gets the bytes left behind it and checks the
    // section's own size against them.
    if (offset >= bytes.size()) return FALSE;
    GUID formatId = LoadGuid(entry);
    // `same` is used after the section has been read, which works because nothing changes
    // `sections` in between. A replacement takes the place of the earlier section.
    auto same = std::find_if(sections.begin(), sections.end(),
                             [&](const auto& s) { return s->GetFormatID() == formatId; });
    auto section = std::make_unique<bxCPropertySection>(formatId);
    if (!section->Deserialize(bytes.data() + offset, bytes.size() - offset)) return FALSE;
    // A format identifier listed twice keeps the last section read for it.
    if (same != sections.end())
      *same = std::move(section);
    else
      sections.push_back(std::move(section));
  }
  // The header fields change only now, together with the sections, so a damaged section cannot
  // leave a half-updated set.
  byteOrder_ = Load16(bytes.data());
  formatVersion_ = Load16(bytes.data() + 2);
  osVersion_ = Load32(bytes.data() + 4);
  classId_ = LoadGuid(bytes.data() + 8);
  sections_ = std::move(sections);
  return TRUE;
}
