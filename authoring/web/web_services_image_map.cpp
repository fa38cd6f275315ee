// The slide editor's hot spots through the Image Map dialog: handed in as
// areas, and after OK the areas the user left handed back.
#include "web/image_map_dlg.h"
#include "web/web_services.h"

INT_PTR bxCWebServices::RunImageMapDialog(CWnd*, qxObject* picture, std::vector<qndImageMapHotSpot>& spots) {
  bxCImageMapDlg dialog;
  // The slide editor's second value: kept by the editor, not used.
  dialog.SetPicture(picture, 1);
  for (const qndImageMapHotSpot& spot : spots) {
    if (spot.kind == kMapShapePolygon) {
      dialog.AddPolygonArea(spot.points, spot.interaction);
    } else if (spot.points.size() >= 2 && (spot.kind == kMapShapeRect || spot.kind == kMapShapeOval)) {
      const POINT a = spot.points[0];
      const POINT b = spot.points[1];
      if (spot.kind == kMapShapeRect) dialog.AddRectArea(a.x, a.y, b.x, b.y, spot.interaction);
      else dialog.AddOvalArea(a.x, a.y, b.x, b.y, spot.interaction);
    }
  }
  const INT_PTR answer = dialog.DoModal();
  if (answer != IDOK) return answer;
  spots.clear();
  for (int i = 0; i < dialog.GetAreaCount(); ++i) {
    qndImageMapHotSpot spot;
    spot.kind = dialog.GetAreaShape(i);
    spot.points = dialog.GetAreaPoints(i);
    if (const qxActionProps* interaction = dialog.GetAreaInteraction(i)) spot.interaction = *interaction;
    if (spot.kind != kMapShapeNone) spots.push_back(std::move(spot));
  }
  return answer;
}
