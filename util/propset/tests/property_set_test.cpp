// Property sets written byte for byte as the format lays them out, read
// back, checked by olefile, and refused when damaged.
#include <platform/core.h>
#include <platform/ole.h>
#include <qndul50/propset.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Properties are framework objects, so framework collections can hold them.
TEST(Property, IsAFrameworkObject) {
  bxCProperty property(2, "Title", VT_LPSTR);
  const CObject& object = property;
  EXPECT_TRUE(object.IsKindOf(RUNTIME_CLASS(CObject)));
  DWORD size = 0;
  EXPECT_STREQ(static_cast<const char*>(property.Get(&size)), "Title");
  // Five letters and the NUL; the stored count in front is not part of what Get returns.
  EXPECT_EQ(size, 6u);
}

// In a stream the first field reads E0 85 9F F2, as the layout test spells out.
const FMTID kSummary = {0xF29F85E0, 0x4FF9, 0x1068, {0xAB, 0x91, 0x08, 0x00, 0x2B, 0x27, 0xB3, 0xD9}};
const FMTID kOther = {0x12345678, 0x1111, 0x2222, {1, 2, 3, 4, 5, 6, 7, 8}};

// Lets u"" literals stand in for WCHAR strings, whose characters the properties store as 16-bit
// units.
const WCHAR* W(const char16_t* text) { return reinterpret_cast<const WCHAR*>(text); }

// A stream in a temporary compound file.
class ScratchStream {
 public:
  // The null name makes the compound file a temporary one. A failed call is only recorded here, as
  // a constructor cannot use ASSERT.
  ScratchStream() {
    EXPECT_EQ(StgCreateDocfile(nullptr, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &storage_), S_OK);
    EXPECT_EQ(storage_->CreateStream(W(u"Set"), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &stream_),
              S_OK);
  }
  ~ScratchStream() {
    // The stream goes first, as it lives inside the storage.
    stream_->Release();
    storage_->Release();
  }
  IStream* get() const { return stream_; }
  void rewind() const {
    LARGE_INTEGER zero{};
    stream_->Seek(zero, STREAM_SEEK_SET, nullptr);
  }
  // Returns the whole stream wherever its position was, and leaves the position at the end; a
  // ReadFromStream after it needs a rewind.
  std::vector<BYTE> bytes() const {
    rewind();
    STATSTG stat{};
    stream_->Stat(&stat, STATFLAG_NONAME);
    std::vector<BYTE> out(stat.cbSize.QuadPart);
    stream_->Read(out.data(), static_cast<ULONG>(out.size()), nullptr);
    return out;
  }
  // Empties the stream first, since a shorter copy written over a longer one would keep the old
  // tail. The last rewind matters because ReadFromStream starts at the current position.
  void replace(const std::vector<BYTE>& bytes) const {
    ULARGE_INTEGER zero{};
    stream_->SetSize(zero);
    rewind();
    stream_->Write(bytes.data(), static_cast<ULONG>(bytes.size()), nullptr);
    rewind();
  }

 private:
  IStorage* storage_ = nullptr;
  IStream* stream_ = nullptr;
};

// One property and the bytes expected for it. `value` is only pointed to, so what it names has to
// outlive the case.
struct LayoutCase {
  const char* what;
  DWORD type;
  const void* value;
  std::vector<BYTE> property;  // type, value and padding as written
};

// Each case writes a set with one section and one property and compares the whole stream. The
// strings cover both outcomes of padding: "abc" with its NUL ends on a multiple of 4, while "ab"
// needs two bytes more.
TEST(PropertySet, ValuesAreLaidOutByteForByte) {
  const int32_t i4 = 0x12345678;
  const int16_t i2 = 7;
  const LayoutCase cases[] = {
      {"LPSTR of 5", VT_LPSTR, "Hello", {0x1E, 0, 0, 0, 6, 0, 0, 0, 'H', 'e', 'l', 'l', 'o', 0, 0, 0}},
      {"empty LPSTR", VT_LPSTR, "", {0x1E, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}},
      {"LPWSTR of 3", VT_LPWSTR, W(u"abc"), {0x1F, 0, 0, 0, 4, 0, 0, 0, 'a', 0, 'b', 0, 'c', 0, 0, 0}},
      {"LPWSTR of 2", VT_LPWSTR, W(u"ab"), {0x1F, 0, 0, 0, 3, 0, 0, 0, 'a', 0, 'b', 0, 0, 0, 0, 0}},
      {"BSTR", VT_BSTR, "Hi", {8, 0, 0, 0, 3, 0, 0, 0, 'H', 'i', 0, 0}},
      {"I4", VT_I4, &i4, {3, 0, 0, 0, 0x78, 0x56, 0x34, 0x12}},
      {"I2", VT_I2, &i2, {2, 0, 0, 0, 7, 0, 0, 0}},
  };
  for (const LayoutCase& c : cases) {
    bxCPropertySet set;
    ASSERT_TRUE(set.SetProperty(kSummary, 2, c.value, c.type)) << c.what;
    ScratchStream stream;
    ASSERT_TRUE(set.WriteToStream(stream.get())) << c.what;
    // Byte order mark, format version 0, then the system field 0x00020004 in little-endian order.
    std::vector<BYTE> expected = {0xFE, 0xFF, 0, 0, 4, 0, 2, 0};
    // Bytes 8 to 23 are the class identifier, all zero as the set was made without one.
    expected.resize(24, 0);
    expected.insert(expected.end(), {1, 0, 0, 0});
    // The format identifier, then the section's offset: 28 bytes of header and 20 of directory
    // make 48.
    expected.insert(expected.end(), {0xE0, 0x85, 0x9F, 0xF2, 0xF9, 0x4F, 0x68, 0x10, 0xAB, 0x91, 0x08, 0x00, 0x2B,
                                     0x27, 0xB3, 0xD9, 48, 0, 0, 0});
    // Size, count and one table entry take 16 bytes before the property. "Hello" has a property of
    // 16, so its section is 32 bytes long.
    auto size = static_cast<BYTE>(16 + c.property.size());
    // Section size, one property, then its table entry: id 2 at offset 16, counted from the
    // section's start.
    expected.insert(expected.end(), {size, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 16, 0, 0, 0});
    expected.insert(expected.end(), c.property.begin(), c.property.end());
    EXPECT_EQ(stream.bytes(), expected) << c.what;
  }
}

// A text is returned without its count, while a blob comes back as it was given, count included.
TEST(PropertySet, GetReturnsTheValueAfterItsCount) {
  bxCPropertySection section(kSummary);
  ASSERT_TRUE(section.SetProperty(2, "Hello", VT_LPSTR));
  DWORD size = 0;
  auto* text = static_cast<const char*>(section.GetProperty(2, &size));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(size, 6u);
  EXPECT_STREQ(text, "Hello");
  const BYTE blob[] = {3, 0, 0, 0, 'x', 'y', 'z'};
  ASSERT_TRUE(section.SetProperty(3, blob, VT_BLOB));
  // The range is the blob's 4 bytes of count and 3 of data. Both calls give the same address, as
  // nothing is set in between.
  EXPECT_EQ(std::vector<BYTE>(static_cast<BYTE*>(section.GetProperty(3, &size)),
                              static_cast<BYTE*>(section.GetProperty(3, nullptr)) + 7),
            std::vector<BYTE>(blob, blob + 7));
  EXPECT_EQ(size, 7u);
  EXPECT_EQ(section.GetProperty(99, &size), nullptr);
}

TEST(PropertySet, SettersKeepOnePropertyAndRefuseWhatTheyCannotHold) {
  bxCPropertySet set;
  const int32_t one = 1, two = 2;
  ASSERT_TRUE(set.SetProperty(kSummary, 5, &one, VT_I4));
  ASSERT_TRUE(set.SetProperty(kSummary, 5, &two, VT_I4));
  // The second SetProperty replaced the value instead of adding another property with id 5.
  EXPECT_EQ(set.FindSection(kSummary)->GetCount(), 1u);
  EXPECT_EQ(*static_cast<int32_t*>(set.GetProperty(kSummary, 5)), 2);
  // The section exists but has no property 6; the next line fails one step earlier, for want of
  // the section.
  EXPECT_FALSE(set.SetPropertyValue(kSummary, 6, &one));
  EXPECT_FALSE(set.SetPropertyValue(kOther, 5, &one));
  EXPECT_TRUE(set.SetPropertyValue(kSummary, 5, &one));
  EXPECT_EQ(*static_cast<int32_t*>(set.GetProperty(kSummary, 5)), 1);
  EXPECT_FALSE(set.SetProperty(kSummary, 7, &one, 12));  // variants are not held
  // 0x2000 lies outside VT_VECTOR and the low twelve bits, which is all Holds accepts, so the
  // VT_I4 in the low bits does not help.
  EXPECT_FALSE(set.SetProperty(kSummary, 7, &one, 0x2003));
  EXPECT_EQ(set.FindSection(kSummary)->FindProperty(7), nullptr);
  EXPECT_TRUE(set.RemoveProperty(kSummary, 5));
  EXPECT_FALSE(set.RemoveProperty(kSummary, 5));

  bxCPropertySection* section = set.AddSection(kOther);
  EXPECT_EQ(set.AddSection(kOther), section);
  EXPECT_TRUE(section->SetPropertyName(10, "Speaker"));
  // The name differs only in case, so it counts as taken and keeps id 10.
  EXPECT_FALSE(section->SetPropertyName(11, "SPEAKER"));
  DWORD id = 0;
  EXPECT_TRUE(section->GetPropertyId("speaker", &id));
  EXPECT_EQ(id, 10u);
}

TEST(PropertySet, ReadingBackGivesTheSameSet) {
  bxCPropertySet set(kOther);
  FILETIME when{0x11223344, 0x01D00000};
  // Three elements, then the numbers 1, 2 and 3 in four bytes each.
  const BYTE vector[] = {3, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0};
  // Two strings with their counts: "a" takes 4 + 2 bytes and "bc" 4 + 3, with no padding between
  // them. With the element count that makes 17 bytes.
  const BYTE words[] = {2, 0, 0, 0, 2, 0, 0, 0, 'a', 0, 3, 0, 0, 0, 'b', 'c', 0};
  ASSERT_TRUE(set.SetProperty(kSummary, 2, "Title", VT_LPSTR));
  ASSERT_TRUE(set.SetProperty(kSummary, 12, &when, VT_FILETIME));
  ASSERT_TRUE(set.SetProperty(kSummary, 30, vector, VT_VECTOR | VT_I4));
  ASSERT_TRUE(set.SetProperty(kOther, 3, W(u"Wide"), VT_LPWSTR));
  ASSERT_TRUE(set.SetProperty(kOther, 4, words, VT_VECTOR | VT_LPSTR));
  ASSERT_TRUE(set.SetProperty(kOther, 5, &kOther, VT_CLSID));
  set.FindSection(kOther)->SetSectionName("Custom");
  ASSERT_TRUE(set.FindSection(kOther)->SetPropertyName(3, "Narrator"));

  ScratchStream stream;
  ASSERT_TRUE(set.WriteToStream(stream.get()));
  // Writing leaves the position at the stream's end, where ReadFromStream would find nothing left
  // and fail.
  stream.rewind();
  bxCPropertySet back;
  ASSERT_TRUE(back.ReadFromStream(stream.get()));
  EXPECT_EQ(back.GetCount(), 2u);
  EXPECT_EQ(back.GetClassID(), kOther);
  EXPECT_EQ(back.GetByteOrder(), 0xFFFE);
  for (const FMTID* id : {&kSummary, &kOther}) {
    ASSERT_NE(back.FindSection(*id), nullptr);
    // Comparing the serialized sections covers ids, types, values, names and their order in one
    // go.
    EXPECT_EQ(back.FindSection(*id)->Serialize(), set.FindSection(*id)->Serialize());
  }
  EXPECT_EQ(back.FindSection(kOther)->GetSectionName(), "Custom");
  DWORD id = 0;
  EXPECT_TRUE(back.FindSection(kOther)->GetPropertyId("NARRATOR", &id));
  EXPECT_EQ(id, 3u);
  EXPECT_STREQ(static_cast<const char*>(back.GetProperty(kSummary, 2)), "Title");
}

DWORD Peek32(const std::vector<BYTE>& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<DWORD>(b[at + 3]) << 24);
}

// Works on its own copy, so each damaged stream differs from the valid one in a single field.
std::vector<BYTE> Poke32(std::vector<BYTE> b, size_t at, DWORD v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<BYTE>(v >> (8 * i));
  return b;
}

struct Damage {
  std::string what;
  std::vector<BYTE> bytes;
};

// Every length, count and offset field of a written set, each pushed past the
// end of its section (or of the stream) in turn: just past, and far past.
std::vector<Damage> DamagedCopies(const std::vector<BYTE>& valid) {
  std::vector<Damage> out;
  // Adds one damaged copy for each value, all with the same field changed, and puts the value into
  // the label.
  auto push = [&](const std::string& what, size_t at, std::initializer_list<DWORD> values) {
    for (DWORD v : values) out.push_back({what + " = " + std::to_string(v), Poke32(valid, at, v)});
  };
  // Twenty bytes are less than the header's 28.
  out.push_back({"short header", std::vector<BYTE>(valid.begin(), valid.begin() + 20)});
  // The last section still states its full size, which is now more than the stream has left.
  out.push_back({"cut inside the last section", std::vector<BYTE>(valid.begin(), valid.end() - 6)});
  // Turns the mark into 0xFFFF; the version behind it stays 0.
  out.push_back({"byte order", Poke32(valid, 0, 0xFFFF)});
  // The second value is the smallest count the directory has no room for: a stream of 148 bytes
  // holds at most 120 / 20 = 6 entries, so it would be 7.
  push("section count", 24, {0xFFFFFFFF, static_cast<DWORD>((valid.size() - 28) / 20 + 1)});
  for (DWORD s = 0; s < Peek32(valid, 24); ++s) {
    std::string section = "section " + std::to_string(s) + " ";
    // The offset field sits behind the 16-byte format identifier of directory entry `s`.
    size_t sec = Peek32(valid, 28 + 20 * s + 16);
    DWORD size = Peek32(valid, sec);
    DWORD count = Peek32(valid, sec + 4);
    push(section + "offset", 28 + 20 * s + 16, {static_cast<DWORD>(valid.size()), 0xFFFFFFF0});
    // The smaller value is one byte more than the stream holds from the section's start.
    push(section + "size", sec, {static_cast<DWORD>(valid.size() - sec + 1), 0x7FFFFFFF});
    push(section + "property count", sec + 4, {(size - 8) / 8 + 1, 0x10000000});
    for (DWORD i = 0; i < count; ++i) {
      DWORD id = Peek32(valid, sec + 8 + 8 * i);
      size_t at = Peek32(valid, sec + 12 + 8 * i);
      std::string property = section + "property " + std::to_string(id) + " ";
      // At `size - 3` only three bytes are left, one too few for the type, so this is the smallest
      // offset refused for lying too far back.
      push(property + "offset", sec + 12 + 8 * i, {size - 3, 0xFFFFFFF0});
      // Bytes of the section after a count field at `field`.
      auto after = [&](size_t field) { return static_cast<DWORD>(sec + size - field - 4); };
      if (id == 0) {
        push(property + "dictionary entries", sec + at, {(size - static_cast<DWORD>(at) - 4) / 8 + 1, 0x7FFFFFF0});
        // The first name's length follows the entry count and the entry's id, hence 8 bytes in.
        // One more than the bytes after it is the first length that fails.
        push(property + "first name length", sec + at + 8, {after(sec + at + 8) + 1, 0xFFFFFFF0});
        continue;
      }
      DWORD type = Peek32(valid, sec + at);
      size_t count = sec + at + 4;
      if (type & VT_VECTOR) {
        // Elements of the vectors used here take at least four bytes each, so a quarter of the
        // remaining bytes, plus one, is the first impossible count.
        push(property + "element count", count, {after(count) / 4 + 1, 0x7FFFFFF0});
        if ((type & ~VT_VECTOR) == VT_LPSTR) push(property + "first element length", count + 4, {after(count + 4) + 1, 0xFFFFFFF0});
      } else if (type == VT_LPWSTR) {
        // This count is in characters of two bytes, so the limit is half the bytes left.
        push(property + "character count", count, {after(count) / 2 + 1, 0x7FFFFFF0});
      } else if (type == VT_LPSTR || type == VT_BSTR || type == VT_BLOB || type == VT_CF) {
        // Values of fixed size carry no count and match no branch; for them only the offset is
        // damaged.
        push(property + "byte count", count, {after(count) + 1, 0xFFFFFFF0});
      }
    }
  }
  return out;
}

TEST(PropertySet, DamagedSetsFailAndLeaveTheSetAsItWas) {
  // A summary with six values of the kinds the reader knows, and a second
  // section with a dictionary.
  bxCPropertySet set;
  const int16_t codePage = 1252;
  const FILETIME edited{0x11223344, 0x01D00000};
  // Two elements, each a count of 4 followed by three letters and a NUL.
  const BYTE keywords[] = {2, 0, 0, 0, 4, 0, 0, 0, 'o', 'n', 'e', 0, 4, 0, 0, 0, 't', 'w', 'o', 0};
  // The leading count of 8 covers the eight bytes after it. Set trusts the layout to tell the
  // length, so count and data have to agree.
  const BYTE thumbnail[] = {8, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 3, 0, 0, 0};
  ASSERT_TRUE(set.SetProperty(kSummary, 1, &codePage, VT_I2));
  ASSERT_TRUE(set.SetProperty(kSummary, 2, "Quarterly Review", VT_LPSTR));
  ASSERT_TRUE(set.SetProperty(kSummary, 4, W(u"Ann"), VT_LPWSTR));
  ASSERT_TRUE(set.SetProperty(kSummary, 5, keywords, VT_VECTOR | VT_LPSTR));
  ASSERT_TRUE(set.SetProperty(kSummary, 13, &edited, VT_FILETIME));
  ASSERT_TRUE(set.SetProperty(kSummary, 17, thumbnail, VT_CF));
  const BYTE blob[] = {3, 0, 0, 0, 'x', 'y', 'z'};
  ASSERT_TRUE(set.SetProperty(kOther, 2, blob, VT_BLOB));
  set.FindSection(kOther)->SetSectionName("Custom");
  ASSERT_TRUE(set.FindSection(kOther)->SetPropertyName(2, "Payload"));
  ScratchStream stream;
  ASSERT_TRUE(set.WriteToStream(stream.get()));
  const std::vector<BYTE> valid = stream.bytes();

  // What the set holds before each damaged read.
  bxCPropertySet before(kOther);
  // Neither the property nor its section's content occurs in the valid stream, so a partly applied
  // read would show.
  ASSERT_TRUE(before.SetProperty(kOther, 9, "kept", VT_LPSTR));
  ScratchStream expected;
  ASSERT_TRUE(before.WriteToStream(expected.get()));

  const std::vector<Damage> cases = DamagedCopies(valid);
  // Guards the loop below: if the walk over the valid stream found few fields, the test would pass
  // without checking much.
  ASSERT_GT(cases.size(), 30u);
  for (const Damage& d : cases) {
    stream.replace(d.bytes);
    // A new set for each case, so one that wrongly changes cannot disturb the next. Its class
    // identifier differs from the stream's, which makes a changed header visible too.
    bxCPropertySet back(kOther);
    ASSERT_TRUE(back.SetProperty(kOther, 9, "kept", VT_LPSTR));
    EXPECT_FALSE(back.ReadFromStream(stream.get())) << d.what;
    ScratchStream after;
    ASSERT_TRUE(back.WriteToStream(after.get()));
    // Compares the complete written form, header included, with that of the untouched set.
    EXPECT_EQ(after.bytes(), expected.bytes()) << d.what;
  }

  // The undamaged bytes read whole, all six summary values included.
  stream.replace(valid);
  bxCPropertySet back;
  ASSERT_TRUE(back.ReadFromStream(stream.get()));
  EXPECT_EQ(back.FindSection(kSummary)->GetCount(), 6u);
  EXPECT_EQ(back.FindSection(kSummary)->Serialize(), set.FindSection(kSummary)->Serialize());
}

// A text's stored count need not take in a terminator: what is read of it
// stays within the count, up to a NUL inside it when there is one.
TEST(PropertySet, TextsAreReadWithinTheirStoredLength) {
  bxCPropertySet set;
  ASSERT_TRUE(set.SetProperty(kSummary, 2, "Title", VT_LPSTR));
  ASSERT_TRUE(set.SetProperty(kSummary, 6, "Notes", VT_BSTR));
  const int32_t value = 7;
  ASSERT_TRUE(set.SetProperty(kSummary, 3, &value, VT_I4));
  ScratchStream stream;
  ASSERT_TRUE(set.WriteToStream(stream.get()));
  const std::vector<BYTE> bytes = stream.bytes();
  // 44 is the first directory entry's offset field: 28 bytes of header and 16 of format
  // identifier.
  const size_t sec = Peek32(bytes, 44);
  // Table entries start 8 bytes into the section, with the offset in their second half: 12 for the
  // first property and 20 for the second. Properties are written in the order they were set.
  const size_t title = sec + Peek32(bytes, sec + 12), notes = sec + Peek32(bytes, sec + 20);
  struct Case {
    DWORD titleCount;
    const char* title;
  };
  for (const Case c : {Case{3, "Tit"}, Case{5, "Title"}, Case{6, "Title"}}) {
    // The count follows the four bytes of type. A count of 3 ends inside the word, 5 leaves out
    // just the NUL, and 6 is what was written. The other properties are found by their own offsets
    // and do not move.
    std::vector<BYTE> damaged = Poke32(bytes, title + 4, c.titleCount);
    // Type and count take 8 bytes, so this is the third letter: "Notes" becomes "No", a NUL and
    // "es", with the count unchanged.
    damaged[notes + 8 + 2] = 0;
    stream.replace(damaged);
    bxCPropertySet back;
    ASSERT_TRUE(back.ReadFromStream(stream.get())) << c.title;
    bxCPropertySection* section = back.FindSection(kSummary);
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->GetPropertyText(2), c.title);
    EXPECT_EQ(section->GetPropertyText(6), "No");
    EXPECT_EQ(section->GetPropertyText(3), "") << "a number is no text";
    EXPECT_EQ(section->GetPropertyText(99), "");
  }
}

TEST(PropertySet, ValuesOfTypesNotHeldArePassedOver) {
  bxCPropertySet set;
  const int32_t value = 7;
  ASSERT_TRUE(set.SetProperty(kSummary, 2, "Title", VT_LPSTR));
  ASSERT_TRUE(set.SetProperty(kSummary, 3, &value, VT_I4));
  ScratchStream stream;
  ASSERT_TRUE(set.WriteToStream(stream.get()));
  const std::vector<BYTE> bytes = stream.bytes();
  const size_t sec = Peek32(bytes, 44);
  // Property 3's type becomes VT_UI4, or a vector of empty values (no bytes
  // for any count); neither is a type the class holds.
  for (DWORD type : {DWORD{19}, DWORD{VT_VECTOR | VT_EMPTY}}) {
    // The field at 20 gives the offset of the second property written, and the type is its first
    // four bytes. The value behind it stays as it was.
    stream.replace(Poke32(bytes, sec + Peek32(bytes, sec + 20), type));
    bxCPropertySet back;
    ASSERT_TRUE(back.ReadFromStream(stream.get())) << type;
    EXPECT_STREQ(static_cast<const char*>(back.GetProperty(kSummary, 2)), "Title") << type;
    // The read succeeds and the property is simply absent, which sets an unknown type apart from a
    // damaged value.
    EXPECT_EQ(back.GetProperty(kSummary, 3), nullptr) << type;
  }
  EXPECT_FALSE(set.SetProperty(kSummary, 4, &value, VT_VECTOR | VT_EMPTY));
}

TEST(PropertySet, OlefileReadsTheSummaryWeWrite) {
  std::string path = std::string(std::getenv("QND_TEST_TMP")) + "/summary.stg";
  std::vector<WCHAR> name(path.begin(), path.end() + 1);
  IStorage* root = nullptr;
  ASSERT_EQ(StgCreateDocfile(name.data(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &root), S_OK);
  IStream* stream = nullptr;
  // The \x05 escape ends before the S, which is no hex digit. The name is the one under which
  // compound files keep their summary information.
  ASSERT_EQ(root->CreateStream(W(u"\x05SummaryInformation"), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0,
                               &stream),
            S_OK);
  bxCPropertySet set;
  const int16_t codePage = 1252;
  ASSERT_TRUE(set.SetProperty(kSummary, 1, &codePage, VT_I2));
  ASSERT_TRUE(set.SetProperty(kSummary, 2, "Quarterly Review", VT_LPSTR));
  ASSERT_TRUE(set.SetProperty(kSummary, 4, "Ann Example", VT_LPSTR));
  ASSERT_TRUE(set.WriteToStream(stream));
  // Stream and storage are released before the script runs, as the file was opened for exclusive
  // use and has to be complete on disk.
  stream->Release();
  root->Release();

  const char* data = std::getenv("QND_TEST_DATA");
  // The environment variable wins; the path built into the test serves when it is not set.
  std::string script = std::string(data ? data : PROPSET_TEST_DATA) + "/summary_dump.py";
  std::string out;
  FILE* pipe = popen(("/usr/bin/python3 '" + script + "' '" + path + "'").c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  // fgets takes at most 255 characters at a time, and the loop joins the pieces, so longer output
  // is not cut.
  std::array<char, 256> buffer;
  while (fgets(buffer.data(), buffer.size(), pipe)) out += buffer.data();
  pclose(pipe);
  // The texts of properties 2 and 4, as an independent reader finds them in the file.
  EXPECT_EQ(out, "Quarterly Review|Ann Example\n");
}

}  // namespace
