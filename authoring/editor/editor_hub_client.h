// bxCEditorHubClient: what the slide editor's tools ask of the view's hub
// exchange client besides taking drops: registering the view with the hub
// and handing dragged items out of the window to the media catalogue.
// bxCHubClientStandIn answers until the hub exchange lands: it never
// registers, so nothing is offered and no drag ever leaves the window.
#pragma once

#include "shell/hub_client.h"

#include <platform/types.h>
#include <qnden50/objects.h>

class bxCEditorHubClient : public bxCHubClient {
 public:
  // Makes the window a hub target for the host's accepted formats.
  virtual void Register(HWND window) = 0;
  virtual void Unregister() = 0;
  // Prepares a drag of the list out of the window.
  virtual void StartDrag(qxObject* list) = 0;
  // TRUE while the pointer of a prepared drag is outside the window's drop zone.
  virtual BOOL IsDragging() = 0;
  // Ends the drag: dropped into the hub's target when outside, else cancelled.
  virtual void EndDrag(BOOL outside) = 0;
};

class bxCHubClientStandIn final : public bxCEditorHubClient {
 public:
  BOOL AcceptsFormat(UINT, LPARAM) override { return FALSE; }
  POINT RequestAt(POINT point) override { return point; }
  BOOL TakeData(WPARAM, LPARAM, bxHubDelivery*) override { return FALSE; }
  void Register(HWND) override {}
  void Unregister() override {}
  void StartDrag(qxObject*) override {}
  BOOL IsDragging() override { return FALSE; }
  void EndDrag(BOOL) override {}
};
