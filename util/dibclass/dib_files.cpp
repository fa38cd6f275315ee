// The picture in BMP files, in memory images of them, in archives, in the
// packed stream record and in resources.
#include <platform/resources.h>
#include <qndul50/compress.h>
#include <qndul50/dibclass.h>
#include <qndul50/streams.h>

#include <array>
#include <cstring>
#include <vector>

#include "dibclass/bmp_reader.h"

using namespace qndul::dibclass;

namespace {

// Built byte by byte, so the address needs no alignment: 28 00 00 00 in hexadecimal gives 40. Each
// byte is widened first, so the shift by 24 cannot reach a sign bit.
DWORD le32(const BYTE* p) { return DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24; }

void put32(BYTE* p, DWORD v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<BYTE>(v >> (8 * i));
}

// The largest picture the validity gate lets through: an 8192 x 8192 32-bit
// picture with its header and masks.
constexpr DWORD kMostPictureBytes = 40 + 12 + 1024 + 8192u * 8192u * 4u;

ByteSource streamSource(LONG stream) {
  return [stream](void* buffer, size_t count) {
    // A short read counts as failure, and a request for nothing succeeds without touching the
    // stream.
    return count == 0 || bxLread(stream, buffer, static_cast<LONG>(count)) == static_cast<LONG>(count);
  };
}

}  // namespace

BOOL bxCDib::ReadBmp(CFile* file) {
  // The old picture goes first, so every failure below leaves the object empty.
  Free();
  if (!file) return FALSE;
  try {
    // The full name is needed: inside the class, plain ReadBmp would find this method instead of
    // the reader.
    Picture picture = qndul::dibclass::ReadBmp([file](void* buffer, size_t count) {
      return count == 0 || file->Read(buffer, static_cast<UINT>(count)) == count;
    });
    return Adopt(picture.block, picture.size);
  } catch (const CException&) {
    return FALSE;
  }
}

BOOL bxCDib::LoadBmpFromMemory(const void* address, DWORD length) {
  // Because the old picture is freed before reading, the address must not point into it, unlike
  // with SetFromMemory.
  Free();
  if (!address) return FALSE;
  Picture picture = qndul::dibclass::ReadBmp(MemorySource({static_cast<const BYTE*>(address), length}));
  return Adopt(picture.block, picture.size);
}

BOOL bxCDib::GetFileHeader(BITMAPFILEHEADER* header) const {
  if (!header || !m_hDib) return FALSE;
  std::array<BYTE, 14> bytes = FileHeaderOf(GetDib(), m_dwSize);
  header->bfType = 0x4D42;
  header->bfSize = le32(&bytes[2]);
  header->bfReserved1 = 0;
  header->bfReserved2 = 0;
  header->bfOffBits = le32(&bytes[10]);
  return TRUE;
}

BOOL bxCDib::WriteBmp(CFile* file) const {
  if (!file || !m_hDib) return FALSE;
  std::array<BYTE, 14> header = FileHeaderOf(GetDib(), m_dwSize);
  try {
    file->Write(header.data(), static_cast<UINT>(header.size()));
    // The block already holds header, colour table and pixels in file order, so it follows the
    // file header unchanged. If this write fails, the file keeps the part already written.
    file->Write(GetDib(), m_dwSize);
  } catch (const CException&) {
    return FALSE;
  }
  return TRUE;
}

void bxCDib::Serialize(CArchive& archive) {
  if (archive.IsStoring()) {
    CMemFile memory;
    // An empty object has nothing to write, so storing one throws.
    if (!WriteBmp(&memory)) AfxThrowArchiveException(CArchiveException::generic);
    std::vector<BYTE> bytes = memory.Detach();
    // The length goes ahead of the bytes, which is why the file is first built in memory.
    archive << static_cast<DWORD>(bytes.size());
    archive.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    return;
  }
  DWORD length = 0;
  archive >> length;
  // The BMP is read straight from the archive within its stated length, so
  // a damaged length allocates nothing.
  DWORD left = length;
  auto fromArchive = [&](void* buffer, size_t count) {
    // The count is checked before anything is read, so left cannot drop below zero: with 30 bytes
    // left, a request for 40 fails and the archive does not move.
    if (count > left || archive.Read(buffer, static_cast<UINT>(count)) != count) return false;
    left -= static_cast<DWORD>(count);
    return true;
  };
  Free();
  Picture picture = qndul::dibclass::ReadBmp(fromArchive);
  if (!Adopt(picture.block, picture.size)) AfxThrowArchiveException(CArchiveException::generic);
  std::array<BYTE, 4096> rest;
  // The reader stops behind the pixels, so the rest of the stated length is skipped to bring the
  // archive to the next object. With 10000 bytes left the pieces are 4096, 4096 and 1808.
  while (left > 0) {
    UINT piece = static_cast<UINT>(std::min<DWORD>(left, rest.size()));
    if (archive.Read(rest.data(), piece) != piece) AfxThrowArchiveException(CArchiveException::endOfFile);
    left -= piece;
  }
}

BOOL bxCDib::WriteToStream(LONG stream, LONG packed) const {
  const LONG start = bxGetPos(stream);
  if (start < 0) return FALSE;
  const std::array<BYTE, BXDIB_RECORD_SIZE> zeros{};
  // Holds the place of the record, whose length is known only once the picture has been written.
  if (bxLwrite(stream, zeros.data(), BXDIB_RECORD_SIZE) != BXDIB_RECORD_SIZE) return FALSE;
  // Switched on after the record and off before the end position is taken, so the record itself
  // stays uncompressed.
  if (packed) bxFileCompressed(stream, BX_COMPRESS_IMPLODE);
  BOOL written = m_dwSize == 0 || bxHwrite(stream, GetDib(), static_cast<LONG>(m_dwSize)) == static_cast<LONG>(m_dwSize);
  bxFileCompressed(stream, BX_COMPRESS_NONE);
  const LONG end = bxGetPos(stream);
  std::array<BYTE, BXDIB_RECORD_SIZE> header{};
  header[0] = 'b';
  header[1] = 'x';
  put32(&header[2], static_cast<DWORD>(packed));
  // The length counts the record too: an unpacked picture of 1078 bytes gives 14 + 1078 = 1092.
  put32(&header[6], static_cast<DWORD>(end - start));
  put32(&header[10], m_dwSize);
  if (bxSetPos(stream, start, 0) != start) return FALSE;
  return bxLwrite(stream, header.data(), BXDIB_RECORD_SIZE) == BXDIB_RECORD_SIZE && written && end >= start;
}

BOOL bxCDib::ReadStreamHeader(LONG stream, bxDibStreamHeader* header) {
  if (!header) return FALSE;
  *header = {};
  std::array<BYTE, 16> bytes{};
  if (bxLread(stream, bytes.data(), BXDIB_RECORD_SIZE) != BXDIB_RECORD_SIZE) return FALSE;
  header->type = static_cast<WORD>(bytes[0] | bytes[1] << 8);
  size_t at = 2;
  // The 16-byte layout pads the type to four bytes.
  if (le32(&bytes[2]) > 1) {
    // In the 14-byte layout these four bytes are the packed flag, 0 or 1. With two zero bytes of
    // padding in front, a flag of 1 reads as 65536, so two more bytes are fetched and the fields
    // start at 4.
    if (bxLread(stream, &bytes[BXDIB_RECORD_SIZE], 2) != 2) return FALSE;
    at = 4;
  }
  header->packed = le32(&bytes[at]);
  header->length = le32(&bytes[at + 4]);
  header->pictureSize = le32(&bytes[at + 8]);
  // A wrong type is reported only after the fields are filled, and the stream has moved on; the
  // caller must go back itself.
  return header->type == BXDIB_RECORD_TYPE;
}

BOOL bxCDib::ReadFromStream(LONG stream) {
  const LONG start = bxGetPos(stream);
  if (start < 0) return FALSE;
  bxDibStreamHeader header;
  if (!ReadStreamHeader(stream, &header)) {
    Free();
    // Without a record the stream may hold a plain BMP, so reading starts again at the first byte.
    if (bxSetPos(stream, start, 0) != start) return FALSE;
    Picture picture = qndul::dibclass::ReadBmp(streamSource(stream));
    if (!picture.block) bxSetPos(stream, start, 0);
    return Adopt(picture.block, picture.size);
  }
  const LONG here = bxGetPos(stream);
  const LONG size = bxGetSize(stream);
  // A plain picture must lie in the stream; a packed one cannot be larger
  // than the largest valid picture.
  const bool fits = header.pictureSize >= 12 && header.pictureSize <= kMostPictureBytes &&
                    (header.packed || (size >= here && header.pictureSize <= static_cast<DWORD>(size - here)));
  // The upper limit comes to 268436532 bytes, so the casts of the size to LONG below cannot
  // overflow. The lower limit of 12 leaves room for the header size read later.
  HGLOBAL block = fits ? GlobalAlloc(GPTR, SIZE_T{header.pictureSize} + 1) : 0;
  if (!block) {
    bxSetPos(stream, start, 0);
    return FALSE;
  }
  if (header.packed) bxFileCompressed(stream, BX_COMPRESS_IMPLODE);
  void* bytes = GlobalLock(block);
  const LONG got = bxHread(stream, bytes, static_cast<LONG>(header.pictureSize));
  bxFileCompressed(stream, BX_COMPRESS_NONE);
  const DWORD headerSize = le32(static_cast<const BYTE*>(bytes));
  // The reference form carries addresses; it never comes from a file.
  const bool valid = got == static_cast<LONG>(header.pictureSize) && headerSize != BX_DIBREF_SIZE &&
                     (headerSize == 12 || bxDIBAccessPTR(bytes, FALSE));
  if (!valid) {
    // The block is not yet the object's, so it is freed here. The object's old picture is still
    // untouched.
    GlobalFree(block);
    bxSetPos(stream, start, 0);
    return FALSE;
  }
  Free();
  return Adopt(block, header.pictureSize);
}

BOOL bxCDib::LoadResource(LPCSTR name, LPCSTR type) {
  HMODULE module = AfxGetResourceHandle();
  HRSRC resource = FindResourceA(module, name, type ? type : RT_BITMAP);
  // The leading colons reach the system function, which this method's name hides.
  HGLOBAL loaded = resource ? ::LoadResource(module, resource) : 0;
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  // A bitmap resource is stored without a file header, so its bytes are already a packed picture.
  // They belong to the module, hence the copy.
  return bytes && SetFromMemory(bytes, SizeofResource(module, resource));
}
