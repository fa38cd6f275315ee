#include "render/render_state.h"

#include "images/scene_context.h"
#include "raster/edge_table.h"
#include "raster/frame_renderer.h"
#include "render/background.h"
#include "render/clip_pipeline.h"
#include "render/highlight_tables.h"
#include "render/light_tables.h"
#include "render/frame_execution.h"
#include "render/offscreen_buffer.h"
#include "render/pass_state.h"
#include "render/point_projection.h"
#include "render/raster_projection.h"
#include "render/render_job.h"
#include "render/view_panes.h"
#include "render/wire_preview.h"
#include "scene/camera_objects.h"
#include "scene/light_symbols.h"

std::uint8_t& RenderStatus = AbortState;
int RenderPurpose = kPurposeStill;
std::uint8_t FrameInProgress = 0;
RegionRect RenderRegion{0, 0, 0, 0};
double DepthRange[2] = {1e33, -1e33};
std::uint32_t RenderOptions = kRenderOptionsDefault;
std::uint16_t AntiAliasFilterValue = kNewProjectAntiAliasFilter;
int ReducedZoomActive = 0;
int StandardViewFlag = 0;
std::uint8_t RoundAtConversion = 0;
std::uint8_t SubPixelMode = 0;
std::uint8_t HighQualityFlag = 0;
std::uint8_t HighlightsFlag = 0;
std::uint8_t GeometryErrorFlag = 0;
std::uint8_t ShadowsOn = 0;
int LightShadowSwitch = 1;
std::uint8_t PlainShadowsOn = 1;

int SetRenderFlagsMode(int mode) {
  RenderFlagsMode = mode;
  if (mode == 0 || mode == 1 || mode == 2) {
    RoundAtConversion = mode != 0;
    SubPixelMode = HighQualityFlag = HighlightsFlag = mode == 2;
  }
  return 0;
}

int PollRenderAbort(int row) { return g_sceneContext ? g_sceneContext->PollUserAbort(row) : (RenderStatus != 0 ? 1 : 0); }

void ResetRendererGlobals() {
  RenderStatus = 0;
  RenderPurpose = kPurposeStill;
  FrameInProgress = 0;
  RenderRegion = {0, 0, 0, 0};
  DepthRange[0] = 1e33;
  DepthRange[1] = -1e33;
  RenderOptions = kRenderOptionsDefault;
  ReducedZoomActive = 0;
  StandardViewFlag = 0;
  SetRenderFlagsMode(0);
  GeometryErrorFlag = 0;
  ShadowsOn = 0;
  LightShadowSwitch = 1;
  PlainShadowsOn = 1;
  CurrentViewKind = 1;

  ResetBackground();
  ViewPaneLayout = {};

  HighlightFalloffOption = 2;
  FrameHighlightValue = 0;
  SoftDiffuseSoftness = 12;
  FreeFalloffTable();
  if (SoftDiffuseTable != -1) PoolFree(&SoftDiffuseTable);
  HighlightLevel = 0;
  BlendRange = 0;
  if (FalloffBytes != -1) PoolFree(&FalloffBytes);
  if (HighlightLobes != -1) PoolFree(&HighlightLobes);
  FreeRowBuffers();

  ModelViewMatrix.SetIdentity();
  NormalisedViewMatrix.SetIdentity();
  ProjectionWindow[0] = ProjectionWindow[2] = -1;
  ProjectionWindow[1] = ProjectionWindow[3] = 1;
  ProjectionDistance = 1;
  ProjectionCentre[0] = ProjectionCentre[1] = 0;
  ProjectionScale[0] = ProjectionScale[1] = ProjectionScale[2] = 0;
  ProjectionUnit = 1;
  SubPixelShift = 0;
  NearLimit = 0;
  for (double& k : ReducedZoomBounds) k = 1;
  SphericalProjectionOn = 0;
  ResetSphericalAngles();
  FrameDepthSpan = 0;
  HalfWindowSize[0] = HalfWindowSize[1] = 0;

  ResetPassState();
  ResetScreenClipBounds();
  CurrentClipState = nullptr;
  ClipOptionBits = 1;
  for (float& k : MirrorPlane) k = 0;
  PolygonShadingFlags = 0;
  PolygonMapLinkCount = 0;
  ContourPolygon = 0;
  EdgeAntiAliasing = 1;
  AntiAliasOptions = 0;
  SuppressLayerChains = 0;
  RowOrderedEdges = 0;
  SupersampleRows = 0;
  ResetOffscreenState();
  ObjectScanExtents.clear();
  LastFrameResult = 0;
  FrameTooLargeFlag = 0;
  DoubledViewportLeft = -1;
  ResetRenderJob();
  ResetWirePreview();
}
