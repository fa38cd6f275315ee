// Property sets: typed values grouped in sections, read from and written to
// a stream in the OLE property set stream format.
#pragma once

#include <platform/afx/object.h>
#include <platform/ole.h>
#include <platform/types.h>
#include <qndul50/export.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

// Value types a property can hold (VT_VECTOR combines with the others).
#define VT_EMPTY 0
#define VT_I2 2
#define VT_I4 3
#define VT_R4 4
#define VT_R8 5
#define VT_CY 6
#define VT_DATE 7
#define VT_BSTR 8
#define VT_BOOL 11
#define VT_I8 20
#define VT_LPSTR 30
#define VT_LPWSTR 31
#define VT_FILETIME 64
#define VT_BLOB 65
#define VT_STREAM 66
#define VT_STORAGE 67
#define VT_STREAMED_OBJECT 68
#define VT_STORED_OBJECT 69
#define VT_BLOB_OBJECT 70
#define VT_CF 71
#define VT_CLSID 72
#define VT_VECTOR 0x1000

// One typed value. The value is kept exactly as the stream holds it: a
// 32-bit count before counted types and vectors.
class QNDUL_API bxCProperty : public CObject {
 public:
  bxCProperty() = default;
  // Texts are given plain for VT_BSTR, VT_LPSTR (char) and VT_LPWSTR
  // (WCHAR); blobs and vectors in the stream layout, count first.
  bxCProperty(DWORD id, const void* value, DWORD type);

  // FALSE for a type outside the table; the old value is then kept.
  BOOL Set(DWORD id, const void* value, DWORD type);
  BOOL Set(const void* value, DWORD type);
  // A new value of the property's own type.
  BOOL Set(const void* value);
  // The value (after the count of counted types, at the count of blobs and
  // vectors) and its size in bytes; null for a property without a type.
  void* Get(DWORD* size);
  void* Get() { return Get(nullptr); }
  // A VT_LPSTR or VT_BSTR value as text, read within its stored length up
  // to its first NUL (a file need not end it with one); "" for other types.
  std::string GetText();

  DWORD GetID() const { return id_; }
  void SetID(DWORD id) { id_ = id; }
  DWORD GetType() const { return type_; }
  // The value as stored, count included.
  const std::vector<BYTE>& Stored() const { return value_; }

  // TRUE for a type in the table (alone or as a vector).
  static bool Holds(DWORD type);
  // The stored form of a value read from outside bytes; false when the type
  // is unknown or the bytes end too soon. `used` receives the bytes taken.
  static bool Parse(DWORD type, const BYTE* bytes, size_t size, std::vector<BYTE>& value, size_t& used);
  // Takes a value already in its stored form (as Parse gives it).
  void SetStored(DWORD id, DWORD type, std::vector<BYTE> stored);

 private:
  DWORD id_ = 0;
  DWORD type_ = VT_EMPTY;
  bool typed_ = false;
  std::vector<BYTE> value_;
};

// A section: the properties under one format identifier, the section's own
// name, and a dictionary of property names.
class QNDUL_API bxCPropertySection {
 public:
  bxCPropertySection() = default;
  explicit bxCPropertySection(REFFMTID formatId) : formatId_(formatId) {}

  const FMTID& GetFormatID() const { return formatId_; }
  void SetFormatID(REFFMTID formatId) { formatId_ = formatId; }

  BOOL SetProperty(DWORD id, const void* value, DWORD type);
  BOOL SetPropertyValue(DWORD id, const void* value);
  void* GetProperty(DWORD id, DWORD* size = nullptr);
  // The property's text (bxCProperty::GetText); "" when it is missing.
  std::string GetPropertyText(DWORD id);
  BOOL RemoveProperty(DWORD id);
  bxCProperty* FindProperty(DWORD id);
  void AddProperty(std::unique_ptr<bxCProperty> property);
  void RemoveAll();
  DWORD GetCount() const { return static_cast<DWORD>(properties_.size()); }

  void SetSectionName(LPCSTR name) { name_ = name ? name : ""; }
  const std::string& GetSectionName() const { return name_; }
  // Names are kept lowered; a name already in the dictionary is refused.
  BOOL SetPropertyName(DWORD id, LPCSTR name);
  BOOL GetPropertyId(LPCSTR name, DWORD* id) const;

  // The section's bytes in the stream format.
  std::vector<BYTE> Serialize() const;
  // Replaces the contents from a section's bytes; FALSE, with the section
  // unchanged, when they are damaged.
  BOOL Deserialize(const BYTE* bytes, size_t size);

 private:
  FMTID formatId_{};
  std::vector<std::unique_ptr<bxCProperty>> properties_;
  std::string name_;
  std::map<std::string, DWORD> dictionary_;
};

class QNDUL_API bxCPropertySet {
 public:
  bxCPropertySet();
  explicit bxCPropertySet(REFCLSID classId);

  // The section with this identifier, created when missing.
  bxCPropertySection* AddSection(REFFMTID formatId);
  bxCPropertySection* FindSection(REFFMTID formatId);
  BOOL RemoveSection(REFFMTID formatId);
  void RemoveAll();

  BOOL SetProperty(REFFMTID formatId, DWORD id, const void* value, DWORD type);
  void* GetProperty(REFFMTID formatId, DWORD id, DWORD* size = nullptr);
  BOOL SetPropertyValue(REFFMTID formatId, DWORD id, const void* value);
  BOOL RemoveProperty(REFFMTID formatId, DWORD id);

  WORD GetByteOrder() const { return byteOrder_; }
  WORD GetFormatVersion() const { return formatVersion_; }
  DWORD GetOSVersion() const { return osVersion_; }
  void SetOSVersion(DWORD version) { osVersion_ = version; }
  const CLSID& GetClassID() const { return classId_; }
  void SetClassID(REFCLSID classId) { classId_ = classId; }
  DWORD GetCount() const { return static_cast<DWORD>(sections_.size()); }

  // The whole set, from the stream's current position.
  BOOL WriteToStream(IStream* stream) const;
  // Replaces the contents with the set at the stream's current position;
  // FALSE, with the set unchanged, when the stream is short or damaged.
  BOOL ReadFromStream(IStream* stream);

 private:
  WORD byteOrder_ = 0xFFFE;
  WORD formatVersion_ = 0;
  DWORD osVersion_;
  CLSID classId_{};
  std::vector<std::unique_ptr<bxCPropertySection>> sections_;
};
