// The 3D text tool: the worker that waits for the 3D program, the reading
// back of its result, and the placing of a new 3D text item.
#include "editor/text3d_tool.h"

#include "editor/slide_edit_view.h"
#include "editor/tool_host.h"
#include "internal/host_path.h"

#include <platform/modules.h>
#include <platform/process.h>
#include <platform/sync.h>
#include <platform/user.h>
#include <qnden50/editing.h>
#include <qnden50/properties.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace {

constexpr DWORD kType3DTextItem = qxItemType(qxKindText3D);
constexpr DWORD kTypePictureItem = qxItemType(qxKindPicture);
constexpr LONG kModeNew = 1;
constexpr LONG kModeEdit = 2;

// The 3D program's working folder: the "3dtorvex" folder beside this
// program, when there is one.
std::string WorkingFolder() {
  char path[MAX_PATH] = {};
  ::GetModuleFileNameA(0, path, sizeof path);
  std::string folder(path, platform::FileNameOffset(path));
  folder += "3dtorvex";
  std::error_code error;
  return std::filesystem::is_directory(platform::HostPath(folder), error) ? folder : std::string();
}

// The worker's run: the 3D program from its argument vector, waited for
// without a time limit; then the view hears that it has ended, and, when
// it ran, the command of the mode with the tool that asked.
void RunWorker(std::vector<std::string> argv, std::string folder, HWND view, LONG mode, LPARAM tool) {
  platform::ProcessStart start;
  start.currentDirectory = std::move(folder);
  BOOL ran = FALSE;
  if (HANDLE process = platform::StartProcess(argv, start)) {
    ran = ::WaitForSingleObject(process, INFINITE) != WAIT_FAILED;
    ::CloseHandle(process);
  }
  ::SendMessageA(view, BX_WM_3DTEXT_RETURNED, ran, 0);
  if (ran) ::SendMessageA(view, WM_COMMAND, mode == kModeNew ? BX_ID_3DTEXT_NEW : BX_ID_3DTEXT_EDITED, tool);
}

}  // namespace

bxC3DTextTool::bxC3DTextTool(bxCSlideEditView* view)
    : bxCEditTool(view), m_pLink(std::make_unique<bxC3DTextLink>()), m_band(view) {}

bxC3DTextTool::~bxC3DTextTool() = default;

BOOL bxC3DTextTool::StartWorker(LONG mode) {
  std::vector<std::string> argv;
  if (!bxC3DTextLink().BuildCommandLine(&argv)) return FALSE;
  // The main window takes no input while the 3D program runs; the view
  // enables it again when the worker reports back.
  if (CWnd* main = AfxGetMainWnd()) main->EnableWindow(FALSE);
  std::thread(RunWorker, std::move(argv), WorkingFolder(), m_pView->GetSafeHwnd(), mode,
              reinterpret_cast<LPARAM>(this))
      .detach();
  return TRUE;
}

void bxC3DTextTool::StartNew() {
  m_pLink->ClearEntries();
  StartWorker(kModeNew);
}

BOOL bxC3DTextTool::BeginEdit(qxObject** object, LONG) {
  if (m_pLink == nullptr) return FALSE;
  qxObject* record = nullptr;
  qx3DTextProps props{};
  props.all = 1;
  if (object == nullptr || qxGetLinkedObject(*object, qxTypeText3D, &record) != qxOK || record == nullptr ||
      qxGetObjectProperties(record, &props) != qxOK || !m_pLink->WriteEntries(props.mainFile, props.firstFile))
    return FALSE;
  m_bBusy = TRUE;
  m_pItem = *object;
  // Only a running 3D program ends the edit; without one it ends here.
  if (StartWorker(kModeEdit)) return TRUE;
  m_bBusy = FALSE;
  m_pItem = nullptr;
  return FALSE;
}

void bxC3DTextTool::TakeOwnSize(qxObject* item) {
  m_pView->GetDefaultMediaSize(item, &m_defaultWidth, &m_defaultHeight);
  qxGeometryAttrs geometry{};
  geometry.frameStates[2] = geometry.frameStates[3] = qxStateValid;
  geometry.boundsStates[2] = geometry.boundsStates[3] = qxStateValid;
  geometry.frame[2] = geometry.bounds[2] = m_defaultWidth;
  geometry.frame[3] = geometry.bounds[3] = m_defaultHeight;
  qxSetObjectGeometry(item, &geometry);
}

LONG bxC3DTextTool::OnEdited3DText() {
  if (m_pItem == nullptr) return 0;
  if (!m_pLink->ReadResult()) {
    m_pLink->DeleteFiles();
    return 0;
  }
  if (m_pLink->GetOutputPath().IsEmpty()) return 0;
  qxObject* record = nullptr;
  if (qxGetLinkedObject(m_pItem, qxTypeText3D, &record) != qxOK || record == nullptr) return 0;
  qx3DTextProps props{};
  m_pLink->FillRecord(&props);
  if (qxSetObjectProperties(record, &props) != qxOK) return 0;
  qxSetLinkedObject(m_pItem, record, m_pView->GetPort());
  TakeOwnSize(m_pItem);
  qxNotifyObjectChanged(m_pView->GetPort(), m_pItem);
  return 1;
}

BOOL bxC3DTextTool::OnNew3DText() {
  if (!m_pLink->ReadResult()) {
    m_pLink->DeleteFiles();
    return FALSE;
  }
  qxObject* record = nullptr;
  if (qxCreateObject(qxTypeText3D, &record, nullptr) != qxOK || record == nullptr) return FALSE;
  qx3DTextProps props{};
  m_pLink->FillRecord(&props);
  if (qxSetObjectProperties(record, &props) != qxOK) {
    qxDisposeObject(record);
    return FALSE;
  }
  qxObject* item = nullptr;
  if (m_pView->CreateNewObject(m_pView->GetCurrentPage(), kType3DTextItem, 0, nullptr, &item, nullptr, 0, 0, -1) !=
          qxOK ||
      item == nullptr) {
    qxDisposeObject(record);
    return TRUE;
  }
  qxSetLinkedObject(item, record, m_pView->GetPort());
  TakeOwnSize(item);
  ShowDragImage(item, FALSE, TRUE, kTypePictureItem);
  m_pItem = item;
  return TRUE;
}

void bxC3DTextTool::OnButtonDown(bxCToolHost* host, UINT, LONG x, LONG y) {
  if (m_bBusy) return;
  HideDragImage();
  m_ptDown = POINT{x, y};
  m_band.Anchor(x, y);
  host->SetState(bxStatePlacePicture, nullptr, kStateKindPlain);
}

void bxC3DTextTool::OnMouseMove(bxCToolHost* host, UINT, LONG x, LONG y) {
  if (m_bBusy) return;
  if (host->GetState() == bxStatePlacePicture) {
    m_band.Track(x, y);
  } else {
    MoveDragImage({x, y});
  }
}

void bxC3DTextTool::OnButtonUp(bxCToolHost* host, UINT, LONG x, LONG y) {
  if (m_bBusy || host->GetState() != bxStatePlacePicture) return;
  m_band.Erase();
  if (m_pItem != nullptr) {
    qxMeasure rect[4]{};
    RectToGeometry(m_ptDown.x, m_ptDown.y, x, y, rect, &m_defaultWidth, &m_defaultHeight, TRUE, nullptr, nullptr);
    qxGeometryAttrs geometry{};
    for (int i = 0; i < 4; ++i) {
      geometry.frameStates[i] = geometry.boundsStates[i] = qxStateValid;
      geometry.frame[i] = geometry.bounds[i] = rect[i];
    }
    WriteGeometry(m_pItem, &geometry);
    qxSelect(m_pView->GetPort(), m_pView->GetCurrentPage(), m_pItem, 0);
  }
  m_pItem = nullptr;
  m_bBusy = FALSE;
  host->SetState(bxStateFinish, nullptr, kStateKindPlain);
}

BOOL bxC3DTextTool::OnSetCursor(bxCToolHost*, LONG, LONG) { return FALSE; }
