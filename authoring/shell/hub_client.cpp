// The hub exchange client: registration, the client map, negotiating an
// offer and pulling its pieces, and starting the media catalogue.
#include "shell/hub_client.h"

#include "shell/hub_blocks.h"
#include "shell/hub_library.h"
#include "shell/hub_storage_dlg.h"

#include <objects/walk_helpers.h>
#include <platform/memory.h>
#include <platform/user.h>
#include <qnden50/properties.h>

#include <algorithm>
#include <map>
#include <string>

namespace {

// The window → client map; the hub's callback finds its client through it.
std::map<HWND, bxCHubClient*>& ClientMap() {
  static std::map<HWND, bxCHubClient*> map;
  return map;
}

// The value bxhRegister is given the address of; it is never read back.
LONG g_hubRegisterValue = 0;

// The list ends at its first 0; a null list holds nothing.
BOOL InList(const WORD* list, WORD value) {
  if (list == nullptr) return FALSE;
  for (; *list != 0; ++list)
    if (*list == value) return TRUE;
  return FALSE;
}

// The closing 0 is added even for a null list, so the copy is never empty and InList can always
// walk it to an end.
std::vector<WORD> CopyList(const WORD* list) {
  std::vector<WORD> copy;
  for (; list != nullptr && *list != 0; ++list) copy.push_back(*list);
  copy.push_back(0);
  return copy;
}

// Clears the handle as well, so a second call on the same member does nothing.
void FreeBlock(HGLOBAL& block) {
  if (block != 0) ::GlobalFree(block);
  block = 0;
}

// A global block holding `bytes`, or 0.
HGLOBAL BlockOf(const void* bytes, size_t size) {
  // A moveable block of size 0 would come back discarded, so at least one byte is asked for.
  HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, std::max<size_t>(size, 1));
  if (block == 0) return 0;
  if (size > 0) std::memcpy(::GlobalLock(block), bytes, size);
  ::GlobalUnlock(block);
  return block;
}

// One row of the table that turns a resource's media format into the hub's class and format.
// Several kinds may share a format, as 0x21001 and 0x21002 share 601, but each kind appears once.
struct MediaKind {
  DWORD kind;
  WORD hubClass;
  WORD format;
};

constexpr MediaKind kMediaKinds[] = {
    {0x10000, 4, 301},   {0x21001, 16, 601}, {0x21002, 16, 601}, {0x21004, 16, 603}, {0x21005, 16, 604},
    {0x21006, 16, 606},  {0x21007, 16, 602}, {0x21008, 16, 605}, {0x21009, 16, 610}, {0x2100F, 16, 611},
    {0x22001, 32, 702},  {0x22002, 32, 703}, {0x22003, 32, 701}, {0x22004, 32, 706}, {0x40001, 8, 402},
    {0x40003, 8, 402},   {0x40002, 8, 401},  {0x40005, 8, 403},  {0x80001, 2, 202},  {0x80002, 2, 203},
    {0x80003, 2, 201},   {0x80004, 1, 101},  {0x80005, 1, 102},
};

}  // namespace

// RequestData gives these formats the file mode whatever storage the user picks. An offer chosen
// as 101 and 603 therefore needs no storage dialog, while 101 and 402 can bring it up.
BOOL IsFileFormat(WORD format) {
  switch (format) {
    case 101:
    case 102:
    case 201:
    case 202:
    case 203:
    case 401:
    case 403:
    case 603: return TRUE;
    default: return FALSE;
  }
}

BOOL bxHubMediaOfferFor(qxObject* resource, bxHubMediaOffer* out) {
  // Only the high byte of the type code is compared, so every type of the resource class passes.
  if (resource == nullptr || (TypeCodeOf(resource) & 0xFF00) != qxClassResource) return FALSE;
  qxMediaProps media{};
  media.all = 1;
  if (qxGetMediaProperties(resource, &media) != qxOK) return FALSE;
  for (const MediaKind& kind : kMediaKinds) {
    if (kind.kind != static_cast<DWORD>(media.format)) continue;
    out->hubClass = kind.hubClass;
    out->format = kind.format;
    out->mode = media.source.IsEmpty() ? kHubModeMemory : kHubModeFile;
    return TRUE;
  }
  return FALSE;
}

bxCHubClient::bxCHubClient() = default;

bxCHubClient::~bxCHubClient() {
  if (m_bWatching && m_hWatched != 0) ::KillTimer(m_hWatched, kHubDragTimer);
  // Unregister gives back the reference Register took; the loop after it drops the rest, so that
  // the window map keeps no pointer to a destroyed client.
  if (m_hHub != 0) Unregister();
  while (m_nRefs > 0) Release();
  FreeOffer();
  FreeBlock(m_hData);
  FreeBlock(m_hSecond);
}

// A client that is already registered answers TRUE at once and keeps its window and lists; the new
// arguments are ignored.
BOOL bxCHubClient::Register(HWND window, BOOL withLists, const WORD* classes, const WORD* formats) {
  if (m_hHub != 0) return TRUE;
  const bxHubLibrary* hub = bxGetHubLibrary();
  if (hub == nullptr || window == 0) return FALSE;
  // The window is in the map before the hub is told of it; the reference is dropped again if the
  // hub refuses.
  if (!AddRef(window)) return FALSE;
  DWORD handle = 0;
  if (hub->Register(&handle, &g_hubRegisterValue, window, 1) != 0 || handle == 0) {
    Release();
    return FALSE;
  }
  m_hHub = handle;
  // The lists are copied, so the caller's arrays need not outlive the call.
  if (withLists) {
    m_ownClasses = CopyList(classes);
    m_ownFormats = CopyList(formats);
  }
  return TRUE;
}

void bxCHubClient::Unregister() {
  if (m_hHub == 0) return;
  if (const bxHubLibrary* hub = bxGetHubLibrary()) hub->Unregister(m_hHub);
  Release();
  m_hHub = 0;
}

// A client serves one window at a time: while references are held another window is refused, and
// after the last Release a new one may be taken. The newest AddRef for a window owns its map
// entry, even over another client.
BOOL bxCHubClient::AddRef(HWND window) {
  if (window == 0) return FALSE;
  if (m_nRefs > 0 && window != m_hOwner) return FALSE;
  ClientMap()[window] = this;
  m_hOwner = window;
  ++m_nRefs;
  return TRUE;
}

void bxCHubClient::Release() {
  if (m_nRefs == 0) return;
  if (--m_nRefs == 0) {
    auto it = ClientMap().find(m_hOwner);
    // Another client may have taken the entry over since, so it is erased only when it still
    // points here.
    if (it != ClientMap().end() && it->second == this) ClientMap().erase(it);
  }
}

bxCHubClient* bxCHubClient::FromWindow(HWND window) {
  auto it = ClientMap().find(window);
  return it != ClientMap().end() ? it->second : nullptr;
}

BOOL bxCHubClient::AcceptsFormat(UINT format, LPARAM) {
  // The range is checked before the value is narrowed: 0x10065 would otherwise be cut to 0x65 and
  // pass for format 101.
  return m_hHub != 0 && format <= 0xFFFF && InList(m_ownFormats.data(), static_cast<WORD>(format));
}

// Asks for the data offered to the registered window, remembering where it is to go. The point
// (-1, -1) is kept as it is; any other is taken as screen coordinates and turned into the owner's
// client coordinates.
POINT bxCHubClient::RequestAt(POINT point) {
  m_ptDrop = point;
  if (!(point.x == -1 && point.y == -1) && m_hOwner != 0) ::ScreenToClient(m_hOwner, &m_ptDrop);
  // RequestData matches the offer against m_pFormats, which here points into the client's own
  // copy; LaunchCatalogue points it at the caller's list instead.
  m_pClasses = m_ownClasses.empty() ? nullptr : m_ownClasses.data();
  m_pFormats = m_ownFormats.empty() ? nullptr : m_ownFormats.data();
  if (m_hHub != 0) RequestData(m_hHub, m_hOwner, TRUE, 0, FALSE);
  return m_ptDrop;
}

// Takes one piece per call. The first call of a transfer reads the mode and size from the message;
// later calls ignore the parameters and go on with what GetData stored for the next piece. FALSE
// means that no piece arrived in this call, not that the transfer is over.
BOOL bxCHubClient::TakeData(WPARAM wParam, LPARAM lParam, bxHubDelivery* out) {
  *out = bxHubDelivery{};
  if (m_hOffer == 0) {
    m_bTaking = FALSE;
    return FALSE;
  }
  if (!m_bTaking) {
    m_bTaking = TRUE;
    m_wTakeMode = static_cast<WORD>(wParam);
    m_dwTakeSize = static_cast<DWORD>(lParam);
    m_nTakeIndex = 0;
  }
  m_bArrived = FALSE;
  const BOOL more = GetData(m_hHub, m_hOwner, &m_wTakeMode, &m_dwTakeSize, &m_nTakeIndex, TRUE);
  // GetData may have dropped the offer on a failure, which ends the transfer as surely as having
  // no next piece.
  if (!more || m_hOffer == 0) m_bTaking = FALSE;
  if (!m_bArrived) return FALSE;
  out->kind = m_bIsFile ? kHubModeFile : kHubModeMemory;
  out->text = m_text;
  out->first = m_hData;
  out->second = m_hSecond;
  // The blocks now belong to the caller, so the members are cleared to keep the destructor and the
  // next piece from freeing them.
  m_hData = 0;
  m_hSecond = 0;
  return TRUE;
}

void bxCHubClient::ClearTransfer() {
  m_bArrived = FALSE;
  m_bIsFile = FALSE;
  m_text.Empty();
  FreeBlock(m_hData);
  FreeBlock(m_hSecond);
}

// Ends a transfer in progress too: with m_bTaking cleared, the next TakeData starts from its own
// parameters.
void bxCHubClient::FreeOffer() {
  FreeBlock(m_hOffer);
  m_chosenFormats.clear();
  m_nModeOffset = 0;
  m_bPending = FALSE;
  m_bTaking = FALSE;
}

// Answers -1 when the dialog is cancelled; RequestData reads 0 as file and other choices as
// memory.
int bxCHubClient::ChooseStorage() {
  bxCStorageDlg dlg(AfxGetMainWnd());
  dlg.m_nStorage = 0;
  if (dlg.DoModal() != IDOK) return -1;
  return dlg.m_nStorage;
}

// Picks a format for each offered object, settles how the pieces travel, writes both choices back
// into the offered block and sends the request. Answers 1 once the request is sent, even if
// nothing was chosen; m_nRequested tells how many objects were. A block that cannot be parsed is
// freed and answers 0.
LONG bxCHubClient::RequestData(DWORD dataId, HWND, BOOL interactive, WORD mode, BOOL single) {
  const bxHubLibrary* hub = bxGetHubLibrary();
  if (hub == nullptr) return 0;
  HGLOBAL block = hub->QueryRenderFormats(dataId);
  if (block == 0) return 0;
  const size_t size = ::GlobalSize(block);
  auto* words = static_cast<WORD*>(::GlobalLock(block));
  bxHubOffer offer;
  if (words == nullptr ||
      !bxHubParseOffer(std::span<const BYTE>(reinterpret_cast<const BYTE*>(words), size), &offer)) {
    // An offer that does not hold together is no offer.
    if (words != nullptr) ::GlobalUnlock(block);
    ::GlobalFree(block);
    return 0;
  }
  // The previous offer is freed only now, so a malformed new one leaves it standing.
  FreeOffer();

  const size_t objects = offer.formats.size();
  // One word more than there are objects, so that a 0 always ends the choice.
  std::vector<WORD> chosen(objects + 1, 0);
  LONG count = 0;
  BOOL firstTaken = FALSE;
  BOOL allFiles = TRUE;
  size_t written = 0;
  for (size_t i = 0; i < objects; ++i) {
    WORD choice = 0;
    // The sender's order decides, not the client's: an offer of 601, 602 against the own list 602,
    // 601 gives 601. kHubFormatEnd is accepted without being listed.
    for (WORD format : offer.formats[i]) {
      if (format == kHubFormatEnd || InList(m_pFormats, format)) {
        choice = format;
        break;
      }
    }
    // A single request keeps the first real format and marks later ones as skipped; kHubFormatEnd
    // is still taken.
    if (single && firstTaken && choice != 0 && choice != kHubFormatEnd) choice = kHubFormatSkip;
    chosen[i] = choice;
    written = i + 1;
    // An object without an acceptable format ends the choice. Its 0 is stored as the end of the
    // list, and the objects after it are not looked at.
    if (choice == 0) break;
    if (choice == kHubFormatSkip) continue;
    ++count;
    if (!IsFileFormat(choice)) allFiles = FALSE;
    if (choice != kHubFormatEnd) firstTaken = TRUE;
  }

  WORD decided = 0;
  BOOL cancelled = FALSE;
  // A single request outside kHubLaunchChoose leaves the mode undecided, so the storage dialog
  // does not come up.
  if (count > 0 && !(single && m_nLaunchMode != kHubLaunchChoose)) {
    if (mode != 0) {
      decided = mode;
    } else if (allFiles) {
      decided = kHubModeFile;
    } else {
      // A cancelled dialog gives -1. File formats and plain or rich text still go ahead with their
      // fixed modes; the other chosen formats are turned into skips below and taken off the count.
      const int storage = ChooseStorage();
      decided = storage == 0 ? kHubModeFile : kHubModeMemory;
      cancelled = storage < 0;
    }
  }

  // The mode words follow the empty list; the sender offered one per object.
  WORD* modes = words + offer.modeOffset;
  // Counted in words from modeOffset, this bounds the walk when the sender gave fewer modes than
  // objects or left out their closing 0.
  const size_t modeRoom = size / 2 - offer.modeOffset;
  for (size_t i = 0; i < written && chosen[i] != 0 && i < modeRoom && modes[i] != 0; ++i) {
    const WORD format = chosen[i];
    if (format == kHubFormatSkip) {
      modes[i] = decided;
    } else if (IsFileFormat(format)) {
      modes[i] = kHubModeFile;
    } else if (format == kHubFormatPlainText || format == kHubFormatRichText) {
      modes[i] = kHubModeMemory;
    } else if (cancelled) {
      chosen[i] = kHubFormatSkip;
      --count;
    } else if (decided != 0) {
      modes[i] = decided;
    }
  }
  // The choice goes over the block's start, which the offered lists fill
  // beyond one word per object and the end word.
  std::copy(chosen.begin(), chosen.begin() + static_cast<std::ptrdiff_t>(std::min(written + 1, objects + 1)), words);

  // The block now belongs to m_hOffer and is freed by FreeOffer. The chosen formats are also
  // copied, since GetData looks up each piece's format by its index.
  m_hOffer = block;
  m_chosenFormats.assign(chosen.begin(), chosen.begin() + static_cast<std::ptrdiff_t>(written));
  m_nModeOffset = offer.modeOffset;
  m_nRequested = count;
  m_bPending = TRUE;
  m_bInteractive = interactive;
  // Both arguments point into the locked block, so it may be unlocked only after this call.
  hub->RequestData(dataId, modes, words);
  ::GlobalUnlock(block);
  return 1;
}

// Pulls the piece that *modeWord and *size describe, then replaces them with those of the next
// piece and moves *index on. The answer tells only whether another piece follows: the last one
// arrives with FALSE, so callers look at m_bArrived to learn whether this one came.
BOOL bxCHubClient::GetData(DWORD dataId, HWND, WORD* modeWord, DWORD* size, LONG* index, BOOL more) {
  const bxHubLibrary* hub = bxGetHubLibrary();
  // Objects marked kHubFormatSkip are stepped over before the end is tested, so a list that ends
  // in skips counts as finished.
  auto finished = [&] { return static_cast<size_t>(*index) >= m_chosenFormats.size(); };
  while (!finished() && m_chosenFormats[*index] == kHubFormatSkip) ++*index;
  if (hub == nullptr || *size == 0 || !more || finished() || m_chosenFormats[*index] == 0) {
    FreeOffer();
    return FALSE;
  }
  // The size comes from the other side, so it is held to 64 MB before anything is allocated for
  // it.
  if (*size > kHubPieceMax) {
    // A piece larger than any the exchange makes is not taken.
    FreeOffer();
    return FALSE;
  }
  const WORD format = m_chosenFormats[*index];
  HGLOBAL piece = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, *size);
  if (piece == 0) {
    FreeOffer();
    return FALSE;
  }
  DWORD nextSize = 0;
  WORD nextMode = 0;
  // The next size and mode go into locals, because the current ones are still needed to read this
  // piece.
  if (hub->GetData(dataId, ::GlobalLock(piece), *size, &nextSize, &nextMode) != 0) {
    ::GlobalUnlock(piece);
    ::GlobalFree(piece);
    FreeOffer();
    return FALSE;
  }
  const auto* bytes = static_cast<const BYTE*>(::GlobalLock(piece));
  const std::span<const BYTE> data(bytes, *size);
  // Only the top two bits tell how the piece travels.
  const WORD pieceMode = *modeWord & 0xC000;
  BOOL arrived = TRUE;
  if (pieceMode == kHubModeFile) {
    const void* end = std::memchr(bytes, 0, *size);
    // Without a terminator the whole piece is the text, so the length never passes the bytes
    // received.
    const size_t length = end != nullptr ? static_cast<const BYTE*>(end) - bytes : *size;
    m_text = CString(std::string(reinterpret_cast<const char*>(bytes), length).c_str());
    ::GlobalUnlock(piece);
    ::GlobalFree(piece);
    piece = 0;
  } else if (format == kHubFormatEnd) {
    ::GlobalUnlock(piece);
    // The piece for kHubFormatEnd is kept apart from the main data, in m_hSecond, and replaces one
    // not yet taken.
    FreeBlock(m_hSecond);
    m_hSecond = piece;
  } else {
    std::string name;
    size_t offset = 0;
    switch (bxHubReadNamed(data, &name, &offset)) {
      case bxHubNamed::Plain:
        m_text.Empty();
        ::GlobalUnlock(piece);
        break;
      case bxHubNamed::Named: {
        // The block becomes the data's 32-bit length followed by the data.
        const size_t length = *size - offset;
        // With "abc" as the name, the offset is 11: a piece of 31 bytes becomes a block of 24, its
        // first four bytes holding the length 20.
        std::vector<BYTE> unpacked(4 + length);
        for (int b = 0; b < 4; ++b) unpacked[b] = static_cast<BYTE>((length >> (8 * b)) & 0xFF);
        std::copy(data.begin() + static_cast<std::ptrdiff_t>(offset), data.end(), unpacked.begin() + 4);
        m_text = CString(name.c_str());
        ::GlobalUnlock(piece);
        ::GlobalFree(piece);
        piece = BlockOf(unpacked.data(), unpacked.size());
        arrived = piece != 0;
        break;
      }
      case bxHubNamed::Damaged:
        ::GlobalUnlock(piece);
        ::GlobalFree(piece);
        piece = 0;
        // A damaged piece is dropped but the offer is kept, so the transfer can go on with the
        // next object.
        arrived = FALSE;
        break;
    }
    // A block that was not taken is freed here, so m_hData holds just the latest piece.
    if (arrived) {
      FreeBlock(m_hData);
      m_hData = piece;
    }
  }
  if (arrived) {
    m_bArrived = TRUE;
    m_bIsFile = pieceMode == kHubModeFile;
  }
  *size = nextSize;
  *modeWord = nextMode;
  ++*index;
  return nextSize != 0 ? TRUE : FALSE;
}

// The hub calls this without a client pointer, so the client is found through the parent of the
// given window, which AddRef must have put in the map. Messages for an unknown window are ignored.
LONG bxCHubClient::HubMessageHook(HWND window, UINT message, WPARAM first, LPARAM second, DWORD dataId) {
  bxCHubClient* client = FromWindow(::GetParent(window));
  if (client == nullptr) return 0;
  switch (message) {
    case kHubMsgTarget: client->m_hTarget = static_cast<HWND>(first); break;
    case kHubMsgOffered:
      // Asks without interaction and for a single object, with formats matched against the list
      // LaunchCatalogue set.
      client->RequestData(dataId, window, FALSE, 0, TRUE);
      // When nothing was chosen, the target is told from here instead of after a piece.
      if (client->m_nRequested == 0 && client->m_nLaunchMode == kHubLaunchChoose)
        ::PostMessageA(client->m_hTarget, kHubMsgArrived, 0, 0);
      break;
    case kHubMsgReady: {
      WORD mode = static_cast<WORD>(first);
      DWORD size = static_cast<DWORD>(second);
      // The index starts at 0 for each message, so the piece is read as that of the first object
      // not skipped.
      LONG index = 0;
      client->GetData(dataId, window, &mode, &size, &index, TRUE);
      const HCURSOR arrow = ::LoadCursorA(0, IDC_ARROW);
      if (::GetCursor() != arrow) ::SetCursor(arrow);
      ::PostMessageA(client->m_hTarget, kHubMsgArrived, 0, 0);
      break;
    }
    default: break;
  }
  return 0;
}

// Starts the catalogue and hands over what it delivered. The result is read as soon as ExecuteApp
// returns, so only a piece HubMessageHook has stored by then counts.
BOOL bxCHubClient::LaunchCatalogue(HWND window, const WORD* classes, const WORD* formats, LONG launchMode,
                                   BOOL plain, bxHubDelivery* out) {
  *out = bxHubDelivery{};
  // The hook finds this client through the window map, so the reference must be held for the whole
  // launch.
  if (!AddRef(window)) return FALSE;
  m_pClasses = classes;
  m_pFormats = formats;
  std::string commandLine = "-nosplash";
  // The classes go first; the formats are used only when the classes are null or empty. Classes 4
  // and 16 give "-nosplash -V:4,16".
  const WORD* numbers = classes != nullptr && *classes != 0 ? classes : formats;
  if (launchMode == kHubLaunchChoose && !plain && numbers != nullptr && *numbers != 0) {
    commandLine += " -V:";
    for (const WORD* n = numbers; *n != 0; ++n) {
      if (n != numbers) commandLine += ",";
      commandLine += std::to_string(*n);
    }
  }
  m_nLaunchMode = launchMode;
  // Without this, a piece left from an earlier transfer would pass for the result of this launch.
  ClearTransfer();
  const bxHubLibrary* hub = bxGetHubLibrary();
  BOOL result = FALSE;
  if (hub != nullptr &&
      hub->ExecuteApp(1, launchMode, commandLine.c_str(), 1, window, 0, &bxCHubClient::HubMessageHook, 1) == 0 &&
      m_bArrived) {
    out->kind = m_bIsFile ? kHubModeFile : kHubModeMemory;
    out->text = m_text;
    out->first = m_hData;
    out->second = m_hSecond;
    // The caller owns both blocks from here on.
    m_hData = 0;
    m_hSecond = 0;
    result = TRUE;
  }
  Release();
  return result;
}
