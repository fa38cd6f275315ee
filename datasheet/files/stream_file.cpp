// Stream file adapters.
#include "files/stream_file.h"

#include <platform/core.h>

#include <qndul50/compress.h>
#include <qndul50/streams.h>

#include <cstring>
#include <string>
#include <vector>

// Lets framework code read two kinds of storage through the CFile interface. The first adapter
// works on a numeric handle, zero meaning none, and checks it before it reads, writes or moves.
// The second holds a storage object and one stream inside it from Open until Close, and refuses
// writes. Both turn failing calls into a thrown CFileException, so callers get a position or a
// count, not -1 or an HRESULT. Opening either one ends with a seek to the start.
bxCStreamFile::bxCStreamFile() { m_bCloseOnDelete = TRUE; }

bxCStreamFile::bxCStreamFile(LONG handle) : m_handle(handle) {
  // The flag keeps the destructor away from the caller's stream. GetPosition then serves as a
  // probe: if it throws, construction fails and the destructor never runs.
  m_bCloseOnDelete = FALSE;
  GetPosition();
}

bxCStreamFile::~bxCStreamFile() {
  if (m_bCloseOnDelete) Close();
}

void bxCStreamFile::RequireHandle() const {
  if (m_handle == 0) AfxThrowFileException(CFileException::invalidFile);
}

BOOL bxCStreamFile::Open(LPCSTR path, UINT mode, CFileException*) {
  char name[MAX_PATH] = {};
  // Copying one character less than the zero-filled buffer keeps the name terminated; a longer
  // path is cut, and a null path becomes an empty name.
  if (path) std::strncpy(name, path, sizeof name - 1);
  const LONG handle = bxOpenEx(name, mode);
  if (handle == -1) AfxThrowFileException(CFileException::invalidFile, -1, path);
  m_handle = handle;
  m_strFileName = name;
  Seek(0, CFile::begin);
  return TRUE;
}

void bxCStreamFile::OpenMemory(void* block, UINT mode) {
  const LONG handle = bxOpenMemFileEx(block, mode, 0);
  if (handle == -1) AfxThrowFileException(CFileException::invalidFile);
  m_handle = handle;
  Seek(0, CFile::begin);
}

LONG bxCStreamFile::Seek(LONG offset, UINT origin) {
  RequireHandle();
  const LONG position = bxSetPos(m_handle, offset, static_cast<int>(origin));
  if (position == -1) AfxThrowFileException(CFileException::badSeek);
  return position;
}

DWORD bxCStreamFile::GetPosition() const {
  RequireHandle();
  const LONG position = bxGetPos(m_handle);
  if (position == -1) AfxThrowFileException(CFileException::badSeek);
  return static_cast<DWORD>(position);
}

UINT bxCStreamFile::Read(void* buffer, UINT count) {
  RequireHandle();
  // The handle is checked first, so even an empty read on a closed file raises an exception.
  if (count == 0) return 0;
  const LONG read = bxHread(m_handle, buffer, static_cast<LONG>(count));
  if (read == -1) AfxThrowFileException(CFileException::generic);
  return static_cast<UINT>(read);
}

void bxCStreamFile::Write(const void* buffer, UINT count) {
  RequireHandle();
  if (count == 0) return;
  const LONG written = bxHwrite(m_handle, buffer, static_cast<LONG>(count));
  // A short write counts as a failure too, not just -1.
  if (written != static_cast<LONG>(count)) AfxThrowFileException(CFileException::generic);
}

void bxCStreamFile::Close() {
  // The delete flag is not looked at here, so an explicit Close also closes an attached stream.
  // Zeroing the handle makes a second Close do nothing.
  if (m_handle != 0) bxClose(m_handle, nullptr);
  m_handle = 0;
}

void bxCStreamFile::Abort() { Close(); }

bxCBookStreamFile::bxCBookStreamFile() {
  if (HIWORD(CoBuildVersion()) != 23) AfxThrowFileException(CFileException::invalidFile);
  const HRESULT result = OleInitialize(nullptr);
  // State 1 records that this object made the thread's first initialisation, which the destructor
  // has to undo.
  if (result == S_OK) m_oleState = 1;
  else if (result == S_FALSE) m_oleState = 2;
  else AfxThrowFileException(CFileException::invalidFile);
  // The thread's count went up either way; keep it balanced.
  if (m_oleState == 2) OleUninitialize();
}

bxCBookStreamFile::~bxCBookStreamFile() {
  // The interfaces have to be released while OLE is still initialised, so Close comes before
  // OleUninitialize.
  Close();
  if (m_oleState == 1) OleUninitialize();
}

BOOL bxCBookStreamFile::Open(LPCSTR path, UINT, CFileException*) {
  Close();
  const std::string text = path ? path : "";
  // One wide character per byte plus the terminator is enough. The length of -1 converts the
  // terminator too, so an empty path still gives 1, not 0.
  std::vector<WCHAR> wide(text.size() + 1, 0);
  const int converted = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide.data(), static_cast<int>(wide.size()));
  if (converted <= 0) AfxThrowFileException(CFileException::invalidFile, -1, path);
  m_lastResult = StgOpenStorage(wide.data(), nullptr, STGM_READ | STGM_PRIORITY | STGM_SHARE_DENY_NONE, nullptr, 0, &m_storage);
  if (FAILED(m_lastResult) || !m_storage) {
    m_storage = nullptr;
    AfxThrowFileException(CFileException::invalidFile, -1, path);
  }
  static const WCHAR kBook[] = {'B', 'o', 'o', 'k', 0};
  m_lastResult = m_storage->OpenStream(kBook, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &m_stream);
  // If the stream does not open, the storage stays held until the next Close, which Open, the
  // destructor or the caller runs.
  if (FAILED(m_lastResult) || !m_stream) {
    m_stream = nullptr;
    AfxThrowFileException(CFileException::accessDenied, -1, path);
  }
  m_strFileName = text.c_str();
  Seek(0, CFile::begin);
  return TRUE;
}

LONG bxCBookStreamFile::Seek(LONG offset, UINT origin) {
  if (!m_stream) AfxThrowFileException(CFileException::invalidFile);
  LARGE_INTEGER move{};
  move.QuadPart = offset;
  ULARGE_INTEGER position{};
  m_lastResult = m_stream->Seek(move, origin, &position);
  if (FAILED(m_lastResult)) AfxThrowFileException(CFileException::badSeek);
  return static_cast<LONG>(position.QuadPart & 0xFFFFFFFFu);
}

DWORD bxCBookStreamFile::GetPosition() const {
  // A move by zero from the current place reports the position. The cast is needed because Seek
  // records its result in a member.
  return static_cast<DWORD>(const_cast<bxCBookStreamFile*>(this)->Seek(0, CFile::current));
}

UINT bxCBookStreamFile::Read(void* buffer, UINT count) {
  if (!m_stream) AfxThrowFileException(CFileException::invalidFile);
  ULONG read = 0;
  m_lastResult = m_stream->Read(buffer, count, &read);
  if (FAILED(m_lastResult)) AfxThrowFileException(CFileException::badSeek);
  return read;
}

void bxCBookStreamFile::Write(const void*, UINT) { AfxThrowFileException(CFileException::accessDenied); }

void bxCBookStreamFile::Close() {
  // The stream goes before the storage it came from, and the cleared pointers make a repeated
  // Close harmless.
  if (m_stream) m_stream->Release();
  if (m_storage) m_storage->Release();
  m_stream = nullptr;
  m_storage = nullptr;
}
