#include "editor/editor_hub_client.h"

#include <platform/user.h>

const WORD kEditorHubClasses[] = {1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 0};
const WORD kEditorHubFormats[] = {101, 102, 201, 202, 203, 301, 401, 402, 403, 601, 602,  603,  604,  605,  606, 610,
                                  611, 701, 702, 703, 706, 801, 802, 803, 901, 1001, 1002, 1101, 1102, 499, 0};

void bxCEditorHubClient::StartDrag(qxObject* list) {
  const HWND window = GetOwnerWindow();
  if (window == 0) return;
  POINT point{};
  ::GetCursorPos(&point);
  ::ScreenToClient(window, &point);
  StartDrag(window, point, list);
}

void bxCEditorHubClient::EndDrag(BOOL outside) { EndDrag(GetOwnerWindow(), outside); }
