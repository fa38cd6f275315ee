// bxCHubClient: what a view asks of its hub exchange client while the media
// catalogue drags data over it through the hub library: does it take the
// offered render format, ask for the data at a point, and hand over what
// has arrived, one piece at a time.
#pragma once

#include <platform/afx/string.h>
#include <platform/types.h>

// One delivered piece: a file path as text (render formats that arrive as
// paths), or the data in global memory. The receiver frees both handles.
struct bxHubDelivery {
  LONG kind = 0;
  CString text;
  HGLOBAL first = 0;
  HGLOBAL second = 0;
};

class bxCHubClient {
 public:
  virtual ~bxCHubClient() = default;

  // TRUE when the view can take data of this render format.
  virtual BOOL AcceptsFormat(UINT format, LPARAM value) = 0;
  // Asks the hub for the offered data at the view's client point; the point
  // the drop is to land on.
  virtual POINT RequestAt(POINT point) = 0;
  // Takes the next delivered piece of the hub's data-ready message; FALSE
  // when none is left.
  virtual BOOL TakeData(WPARAM wParam, LPARAM lParam, bxHubDelivery* out) = 0;
};
