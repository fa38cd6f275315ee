// bxCEditorHubClient: the slide editor's hub exchange client. The tool host
// registers the view with the render formats the program accepts; the
// selection tool hands a moved selection to the drag watch, so that a drag
// leaving the window goes out to the media catalogue.
#pragma once

#include "shell/hub_client.h"

#include <platform/types.h>
#include <qnden50/objects.h>

// The classes and render formats a slide editor takes from the hub, each list ending in 0.
extern const WORD kEditorHubClasses[];
extern const WORD kEditorHubFormats[];

class bxCEditorHubClient : public bxCHubClient {
 public:
  using bxCHubClient::EndDrag;
  using bxCHubClient::Register;
  using bxCHubClient::StartDrag;
  // Makes the window a hub target for the program's accepted formats.
  void Register(HWND window) { Register(window, TRUE, kEditorHubClasses, kEditorHubFormats); }
  // Watches a drag of the list from the pointer's place in the registered window.
  void StartDrag(qxObject* list);
  // Ends the watched drag: dropped into the hub's target when it is out, else cancelled.
  void EndDrag(BOOL outside);
};
