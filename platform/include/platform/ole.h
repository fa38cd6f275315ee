// Compound files (structured storage): storages and streams inside one file,
// read and written by the layer's own engine, behind the platform's
// interfaces and result codes.
//
// Storages open in direct mode; STGM_TRANSACTED is accepted and behaves as
// direct. Sharing flags are checked for validity but lock nothing between
// processes. Changes reach the file when the root storage commits or is
// released for the last time.
#pragma once

#include <platform/clock.h>
#include <platform/types.h>

struct GUID {
  DWORD Data1;
  WORD Data2;
  WORD Data3;
  BYTE Data4[8];
};
typedef GUID CLSID;
typedef GUID IID;
typedef GUID FMTID;
typedef const GUID& REFGUID;
typedef const CLSID& REFCLSID;
typedef const IID& REFIID;
typedef const FMTID& REFFMTID;

inline bool operator==(const GUID& a, const GUID& b) {
  if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3) return false;
  for (int i = 0; i < 8; ++i)
    if (a.Data4[i] != b.Data4[i]) return false;
  return true;
}

typedef WCHAR OLECHAR;
typedef OLECHAR* LPOLESTR;
typedef const OLECHAR* LPCOLESTR;
typedef LPOLESTR* SNB;

#define SUCCEEDED(hr) (((HRESULT)(hr)) >= 0)
#define FAILED(hr) (((HRESULT)(hr)) < 0)

#define S_OK ((HRESULT)0x00000000L)
#define S_FALSE ((HRESULT)0x00000001L)
#define E_NOTIMPL ((HRESULT)0x80004001L)
#define E_NOINTERFACE ((HRESULT)0x80004002L)
#define E_POINTER ((HRESULT)0x80004003L)
#define E_FAIL ((HRESULT)0x80004005L)
#define E_UNEXPECTED ((HRESULT)0x8000FFFFL)
#define E_OUTOFMEMORY ((HRESULT)0x8007000EL)
#define E_INVALIDARG ((HRESULT)0x80070057L)

#define STG_E_INVALIDFUNCTION ((HRESULT)0x80030001L)
#define STG_E_FILENOTFOUND ((HRESULT)0x80030002L)
#define STG_E_PATHNOTFOUND ((HRESULT)0x80030003L)
#define STG_E_TOOMANYOPENFILES ((HRESULT)0x80030004L)
#define STG_E_ACCESSDENIED ((HRESULT)0x80030005L)
#define STG_E_INVALIDHANDLE ((HRESULT)0x80030006L)
#define STG_E_INSUFFICIENTMEMORY ((HRESULT)0x80030008L)
#define STG_E_INVALIDPOINTER ((HRESULT)0x80030009L)
#define STG_E_NOMOREFILES ((HRESULT)0x80030012L)
#define STG_E_SEEKERROR ((HRESULT)0x80030019L)
#define STG_E_WRITEFAULT ((HRESULT)0x8003001DL)
#define STG_E_READFAULT ((HRESULT)0x8003001EL)
#define STG_E_SHAREVIOLATION ((HRESULT)0x80030020L)
#define STG_E_FILEALREADYEXISTS ((HRESULT)0x80030050L)
#define STG_E_INVALIDPARAMETER ((HRESULT)0x80030057L)
#define STG_E_MEDIUMFULL ((HRESULT)0x80030070L)
#define STG_E_INVALIDHEADER ((HRESULT)0x800300FBL)
#define STG_E_INVALIDNAME ((HRESULT)0x800300FCL)
#define STG_E_UNKNOWN ((HRESULT)0x800300FDL)
#define STG_E_UNIMPLEMENTEDFUNCTION ((HRESULT)0x800300FEL)
#define STG_E_INVALIDFLAG ((HRESULT)0x800300FFL)
#define STG_E_REVERTED ((HRESULT)0x80030102L)
#define STG_E_CANTSAVE ((HRESULT)0x80030103L)
#define STG_E_DOCFILECORRUPT ((HRESULT)0x80030109L)
#define DV_E_FORMATETC ((HRESULT)0x80040064L)
#define OLE_E_CANT_BINDTOSOURCE ((HRESULT)0x8004000AL)
#define REGDB_E_CLASSNOTREG ((HRESULT)0x80040154L)
#define CONVERT10_E_OLESTREAM_GET ((HRESULT)0x800401C0L)
#define CONVERT10_E_OLESTREAM_FMT ((HRESULT)0x800401C2L)

// Storage and stream modes.
#define STGM_DIRECT 0x00000000L
#define STGM_TRANSACTED 0x00010000L
#define STGM_SIMPLE 0x08000000L
#define STGM_READ 0x00000000L
#define STGM_WRITE 0x00000001L
#define STGM_READWRITE 0x00000002L
#define STGM_SHARE_DENY_NONE 0x00000040L
#define STGM_SHARE_DENY_READ 0x00000030L
#define STGM_SHARE_DENY_WRITE 0x00000020L
#define STGM_SHARE_EXCLUSIVE 0x00000010L
#define STGM_PRIORITY 0x00040000L
#define STGM_DELETEONRELEASE 0x04000000L
#define STGM_NOSCRATCH 0x00100000L
#define STGM_CREATE 0x00001000L
#define STGM_CONVERT 0x00020000L
#define STGM_FAILIFTHERE 0x00000000L
#define STGM_NOSNAPSHOT 0x00200000L
#define STGM_DIRECT_SWMR 0x00400000L

// Element kinds, Stat flags, seek origins, commit flags.
#define STGTY_STORAGE 1
#define STGTY_STREAM 2
#define STGTY_LOCKBYTES 3
#define STGTY_PROPERTY 4
#define STATFLAG_DEFAULT 0
#define STATFLAG_NONAME 1
#define STREAM_SEEK_SET 0
#define STREAM_SEEK_CUR 1
#define STREAM_SEEK_END 2
#define STGC_DEFAULT 0
#define STGC_OVERWRITE 1
#define STGC_ONLYIFCURRENT 2

struct STATSTG {
  LPOLESTR pwcsName;  // CoTaskMemAlloc'd; freed by the caller with CoTaskMemFree
  DWORD type;
  ULARGE_INTEGER cbSize;
  FILETIME mtime;
  FILETIME ctime;
  FILETIME atime;
  DWORD grfMode;
  DWORD grfLocksSupported;
  CLSID clsid;
  DWORD grfStateBits;
  DWORD reserved;
};

struct IUnknown {
  virtual HRESULT QueryInterface(REFIID iid, void** object) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

 protected:
  ~IUnknown() = default;
};

struct ISequentialStream : IUnknown {
  virtual HRESULT Read(void* buffer, ULONG count, ULONG* read) = 0;
  virtual HRESULT Write(const void* buffer, ULONG count, ULONG* written) = 0;

 protected:
  ~ISequentialStream() = default;
};

struct IStream : ISequentialStream {
  virtual HRESULT Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* newPosition) = 0;
  virtual HRESULT SetSize(ULARGE_INTEGER newSize) = 0;
  virtual HRESULT CopyTo(IStream* target, ULARGE_INTEGER count, ULARGE_INTEGER* read, ULARGE_INTEGER* written) = 0;
  virtual HRESULT Commit(DWORD flags) = 0;
  virtual HRESULT Revert() = 0;
  virtual HRESULT Stat(STATSTG* stat, DWORD flag) = 0;
  virtual HRESULT Clone(IStream** clone) = 0;

 protected:
  ~IStream() = default;
};

struct IEnumSTATSTG : IUnknown {
  // S_OK when `count` elements were returned, S_FALSE when fewer.
  virtual HRESULT Next(ULONG count, STATSTG* elements, ULONG* fetched) = 0;
  virtual HRESULT Skip(ULONG count) = 0;
  virtual HRESULT Reset() = 0;
  virtual HRESULT Clone(IEnumSTATSTG** clone) = 0;

 protected:
  ~IEnumSTATSTG() = default;
};

struct IStorage : IUnknown {
  virtual HRESULT CreateStream(LPCOLESTR name, DWORD mode, DWORD reserved1, DWORD reserved2, IStream** stream) = 0;
  virtual HRESULT OpenStream(LPCOLESTR name, void* reserved1, DWORD mode, DWORD reserved2, IStream** stream) = 0;
  virtual HRESULT CreateStorage(LPCOLESTR name, DWORD mode, DWORD reserved1, DWORD reserved2,
                                IStorage** storage) = 0;
  virtual HRESULT OpenStorage(LPCOLESTR name, IStorage* priority, DWORD mode, SNB exclude, DWORD reserved,
                              IStorage** storage) = 0;
  virtual HRESULT Commit(DWORD flags) = 0;
  virtual HRESULT Revert() = 0;
  virtual HRESULT EnumElements(DWORD reserved1, void* reserved2, DWORD reserved3, IEnumSTATSTG** elements) = 0;
  virtual HRESULT DestroyElement(LPCOLESTR name) = 0;
  virtual HRESULT RenameElement(LPCOLESTR oldName, LPCOLESTR newName) = 0;
  virtual HRESULT SetClass(REFCLSID clsid) = 0;
  virtual HRESULT SetStateBits(DWORD bits, DWORD mask) = 0;
  virtual HRESULT Stat(STATSTG* stat, DWORD flag) = 0;

 protected:
  ~IStorage() = default;
};

// A byte array that a compound file can live in instead of a file.
struct ILockBytes : IUnknown {
  virtual HRESULT ReadAt(ULARGE_INTEGER offset, void* buffer, ULONG count, ULONG* read) = 0;
  virtual HRESULT WriteAt(ULARGE_INTEGER offset, const void* buffer, ULONG count, ULONG* written) = 0;
  virtual HRESULT Flush() = 0;
  virtual HRESULT SetSize(ULARGE_INTEGER size) = 0;
  virtual HRESULT LockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER count, DWORD type) = 0;
  virtual HRESULT UnlockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER count, DWORD type) = 0;
  virtual HRESULT Stat(STATSTG* stat, DWORD flag) = 0;

 protected:
  ~ILockBytes() = default;
};

// An OLE 1 object stream: Get copies up to `count` bytes and answers how many.
struct OLESTREAM;
struct OLESTREAMVTBL {
  DWORD (*Get)(OLESTREAM* stream, void* buffer, DWORD count);
  DWORD (*Put)(OLESTREAM* stream, const void* buffer, DWORD count);
};
struct OLESTREAM {
  OLESTREAMVTBL* lpstbl;
};
typedef OLESTREAM* LPOLESTREAM;

typedef IStream* LPSTREAM;
typedef IStorage* LPSTORAGE;

extern "C" {

PLATFORM_API extern const IID IID_IUnknown;
PLATFORM_API extern const IID IID_ISequentialStream;
PLATFORM_API extern const IID IID_IStream;
PLATFORM_API extern const IID IID_IStorage;
PLATFORM_API extern const IID IID_IEnumSTATSTG;
PLATFORM_API extern const IID IID_ILockBytes;
PLATFORM_API extern const GUID GUID_NULL;
// The classes of static pictures: a Windows metafile, a DIB, an enhanced
// metafile.
PLATFORM_API extern const CLSID CLSID_Picture_Metafile;
PLATFORM_API extern const CLSID CLSID_Picture_Dib;
PLATFORM_API extern const CLSID CLSID_Picture_EnhMetafile;

// The OLE library's build version: major number (23) in the high word.
PLATFORM_API DWORD CoBuildVersion();
// Initialises the OLE library for the calling thread: S_OK the first time,
// S_FALSE when the thread had initialised it already. Every successful call
// is balanced by one OleUninitialize.
PLATFORM_API HRESULT OleInitialize(LPVOID reserved);
PLATFORM_API void OleUninitialize();

PLATFORM_API LPVOID CoTaskMemAlloc(SIZE_T size);
PLATFORM_API void CoTaskMemFree(LPVOID block);

// S_OK for a compound file, S_FALSE for any other file, STG_E_FILENOTFOUND
// when there is no such file.
PLATFORM_API HRESULT StgIsStorageFile(LPCOLESTR name);
// Opens the root storage of a compound file. A file that exists but is not a
// compound file gives STG_E_FILEALREADYEXISTS and is left untouched; a
// damaged one STG_E_INVALIDHEADER or STG_E_DOCFILECORRUPT.
PLATFORM_API HRESULT StgOpenStorage(LPCOLESTR name, IStorage* priority, DWORD mode, SNB exclude, DWORD reserved,
                                    IStorage** storage);
// Creates a compound file (STGM_CREATE replaces an existing file, else an
// existing file gives STG_E_FILEALREADYEXISTS). A null name makes a
// temporary file that is deleted when the root storage is released.
PLATFORM_API HRESULT StgCreateDocfile(LPCOLESTR name, DWORD mode, DWORD reserved, IStorage** storage);

// Lock bytes over a global memory block (a new one when `global` is 0); with
// `deleteOnRelease` the block is freed with the last reference. The block
// grows and shrinks with SetSize; its size is the byte array's size.
PLATFORM_API HRESULT CreateILockBytesOnHGlobal(HGLOBAL global, BOOL deleteOnRelease, ILockBytes** lockBytes);
PLATFORM_API HRESULT GetHGlobalFromILockBytes(ILockBytes* lockBytes, HGLOBAL* global);
// A new compound file in the lock bytes, written to them on every commit and
// when the root storage is released.
PLATFORM_API HRESULT StgCreateDocfileOnILockBytes(ILockBytes* lockBytes, DWORD mode, DWORD reserved,
                                                  IStorage** storage);
// Opens the compound file held in the lock bytes; errors as StgOpenStorage.
PLATFORM_API HRESULT StgOpenStorageOnILockBytes(ILockBytes* lockBytes, IStorage* priority, DWORD mode, SNB exclude,
                                                DWORD reserved, IStorage** storage);
// Loads an object from its storage: no object servers are registered here,
// so every class answers REGDB_E_CLASSNOTREG.
// Reads an embedded OLE 1 object from the stream into the storage: its
// native data ("\1Ole10Native"), its class name ("\1CompObj") and the
// "\1Ole" header; the presentation that follows is read and dropped.
// CONVERT10_E_OLESTREAM_GET when the stream ends early,
// CONVERT10_E_OLESTREAM_FMT for a linked object or a bad layout.
PLATFORM_API HRESULT OleConvertOLESTREAMToIStorage(LPOLESTREAM stream, IStorage* storage, const void* targetDevice);
PLATFORM_API HRESULT OleLoad(IStorage* storage, REFIID iid, void* clientSite, void** object);

}  // extern "C"
