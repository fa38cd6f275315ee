// The slide editor's hot spots through the Image Map dialog: handed in as
// areas, and after OK the areas the user left handed back.
#include "web/image_map_dlg.h"
#include "web/web_services.h"

INT_PTR bxCWebServices::RunImageMapDialog(CWnd*, qxObject* picture, std::vector<qndImageMapHotSpot>& spots) {
  bxCImageMapDlg dialog;
  // The slide editor's second value: kept by the editor, not used.
  dialog.SetPicture(picture, 1);
  dialog.AddHotSpots(spots);
  const INT_PTR answer = dialog.DoModal();
  if (answer == IDOK) spots = dialog.GetHotSpots();
  return answer;
}
