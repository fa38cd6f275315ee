/*
 * Drives the modeler end to end: text is typed, bevelled, lit, animated, mapped and rendered, and
 * the results are judged mostly by comparing renders with one another instead of with stored
 * pictures. A test usually takes a baseline render, changes one thing, and expects the next render
 * to differ, or to match again once the change is taken back. Much of the state is global, such as
 * AbortState, Animation, AnimationModeFlag and PerspectiveOn, so several tests reset it by hand
 * before they end. Small helpers build the lit spheres, moving objects and painted text, and
 * measure pictures, some of them through ImageMagick.
 */
#include "program_scene_fixture.h"
#include "galleries/material_library.h"

namespace {

using qndtest::CommandOutput;

TEST_F(ProgramSceneTest, HelloIsTypedBevelledSpunRenderedSavedAndItsBevelUndoneAndRedone) {
  const std::int16_t group = Type("Hello");
  ASSERT_GE(group, 0);
  // The unbevelled picture is kept because the first undo further down must bring it back to the
  // pixel.
  const Picture flat = Render();
  ASSERT_EQ(ApplyBevelToSelection(Bevel(), 1, 1), 1);
  const Picture bevelled = Render();
  EXPECT_GT(bevelled.Lit(), 2000);
  EXPECT_GT(bevelled.Differing(flat), 0);

  // A fatal assertion inside a helper only leaves the helper. This wrapper ends the test as well,
  // so no frame is evaluated on a half-made animation.
  ASSERT_NO_FATAL_FAILURE(SpinHalfTurn(group));
  AnimEvaluateAll(0, 30.0, 30, 0);
  const Picture firstFrame = Render();
  AnimEvaluateAll(30, 30.0, 30, 0);
  const Picture lastFrame = Render();
  // Frame 0 of the spin has to look exactly like the text before it was animated, while frame 30
  // must differ widely and still show lit text.
  EXPECT_EQ(firstFrame.Differing(bevelled), 0);
  EXPECT_GT(lastFrame.Differing(firstFrame), 1000);
  EXPECT_GT(lastFrame.Lit(), 1000);
  // The pose goes back to frame 0 before saving, since the later renders are compared with
  // pictures taken in that pose.
  AnimEvaluateAll(0, 30.0, 30, 0);

  const std::string before = TempPath("hello_before.3dm"), after = TempPath("hello_after.3dm");
  ASSERT_TRUE(Save(before));
  UndoJournal& journal = context->Scene().Journal();
  ASSERT_TRUE(journal.IsUndoEnabled());
  // The first call takes the bevel off. The second one undoes that undo, so it acts as the redo,
  // and both the saved file and the render must then equal the bevelled state.
  journal.PerformUndo();
  EXPECT_EQ(Render().Differing(flat), 0);
  journal.PerformUndo();
  ASSERT_TRUE(Save(after));
  const std::vector<char> first = FileBytes(before), second = FileBytes(after);
  // The size floor keeps two empty or cut-off files from passing as equal.
  EXPECT_GT(first.size(), 1000u);
  EXPECT_TRUE(first == second) << first.size() << " and " << second.size() << " bytes";
  EXPECT_EQ(Render().Differing(bevelled), 0);
  std::filesystem::remove(before);
  std::filesystem::remove(after);
  AnimReset();
  Animation = AnimState{};
  AnimationModeFlag = 0;
}

// ImageMagick's count of the pixels in which two renders differ.
double DifferingPixels(const Picture& a, const Picture& b, const std::string& tag) {
  // The tag goes into both file names, so that comparisons made in one test use different files.
  const std::string first = TempPath(tag + "_a.ppm"), second = TempPath(tag + "_b.ppm");
  a.WritePpm(first);
  b.WritePpm(second);
  const std::string out = CommandOutput("compare -metric AE '" + first + "' '" + second + "' null:");
  std::filesystem::remove(first);
  std::filesystem::remove(second);
  // atof gives 0 for text that does not begin with a number. A comparison that could not run thus
  // reads as no difference and fails the callers' greater-than-zero checks.
  return std::atof(out.c_str());
}

TEST_F(ProgramSceneTest, TiledBackgroundShadowFloorAndSparklesEachChangeTheRender) {
  QND_REQUIRE_PROGRAMS("compare");
  ASSERT_GE(Type("Hello"), 0);
  ASSERT_EQ(ApplyBevelToSelection(Bevel(), 0, 0), 1);
  LightTheText();
  // A grey background: the floor takes its colour, so only its shadows show.
  SetBackgroundValues(0x8000, 0x8000, 0x8000, 0);
  // This is the baseline for both the tiled background and the floor. The sparkles need another
  // one, because a light is added before them.
  const Picture plain = Render();

  // A 16 x 16 checker tiled over the output.
  ImageDesc desc;
  desc.width = desc.height = 16;
  desc.format = PixelFormat(kFormat32);
  auto* tile = new ImageBuffer(desc);
  ASSERT_EQ(tile->Allocate(16, 16, &desc.format, 1.0, 0), 0);
  for (int y = 0; y < 16; ++y) {
    std::uint8_t row[16 * 4];
    for (int x = 0; x < 16; ++x) {
      // The squares are 4 pixels wide and only the third byte varies. At x = 5, y = 0 the sum is 1
      // + 0, which is odd and gives 40; at x = 5, y = 4 it is 1 + 1, which gives 200.
      const std::uint8_t checker = (x / 4 + y / 4) % 2 ? 40 : 200;
      row[4 * x] = 60;
      row[4 * x + 1] = 90;
      row[4 * x + 2] = checker;
      row[4 * x + 3] = 255;
    }
    tile->PutRow(y, row, &desc.format);
  }
  ImageHandle handle;
  // From here on the test reaches the tile through the handle, and it does not delete the buffer
  // itself.
  context->Registry().FindOrAdd(tile, &handle);
  SetBackgroundPicture(handle);
  BackgroundMode = kBackgroundPicture;
  SetBackgroundLayout(kLayoutTiled);
  const Picture tiled = Render();
  EXPECT_GT(DifferingPixels(plain, tiled, "tiled"), 0);
  ResetBackground();
  // The reset takes the tiles away, and the same grey as before is set again so that the floor
  // render differs from the plain one by the floor alone.
  SetBackgroundValues(0x8000, 0x8000, 0x8000, 0);

  TheShadowSettings.SetFloorOn(1);
  const Picture floor = Render();
  EXPECT_GT(DifferingPixels(plain, floor, "floor"), 0);
  // The floor is there only while the render runs.
  EXPECT_EQ(FindObjectByName("ShadFlor"), -1);
  TheShadowSettings.SetFloorOn(0);

  // A light from the eye puts highlights on the text's faces, where the
  // sparkles gather.
  LightRecord eye{};
  LightRecord::SetDefaults(&eye);
  eye.kind = kLightDistant;
  eye.position = {0, 0, 300};
  eye.target = {0, 0, 0};
  ASSERT_GE(CreateLight(&eye), 0);
  UpdateLightTransforms();
  // A new baseline is taken after the eye light is created, because that light changes the picture
  // even without sparkles.
  const Picture glossy = Render();
  SetSparkleSettings(50, 45, 1, 4, 1, 10);
  const Picture sparkles = Render();
  EXPECT_GT(DifferingPixels(glossy, sparkles, "sparkles"), 0);
  // The fifth argument drops from 1 to 0, which turns the sparkles off. The render must then equal
  // the glossy one exactly, even though the third argument has changed too.
  SetSparkleSettings(50, 45, 50, 4, 0, 10);
  EXPECT_EQ(Render().Differing(glossy), 0);
}

// Posting to window 0 puts the key press and release into the calling thread's own message queue.
// The commands under test run on this same thread, so the key has to be queued before they start,
// and they find it when they poll.
void PostEscape() {
  PostMessageA(0, WM_KEYDOWN, VK_ESCAPE, 0);
  PostMessageA(0, WM_KEYUP, VK_ESCAPE, 0);
}

bool KeyMessagesLeft() {
  MSG msg{};
  // PM_NOREMOVE looks at the queue without taking anything out, so asking does not change the
  // answer. The filter covers the keyboard messages only.
  return PeekMessageA(&msg, 0, WM_KEYFIRST, WM_KEYLAST, PM_NOREMOVE) != 0;
}

TEST_F(ProgramSceneTest, EscapeStopsABevelOf95Glyphs) {
  std::string text;
  // The letters repeat from A to Z. 95 is 3 * 26 + 17, so the last one, at i = 94, is 94 % 26 = 16
  // places after A, a Q.
  for (int i = 0; i < 95; ++i) text += static_cast<char>('A' + i % 26);
  ASSERT_GE(Type(text, 60), 0);
  std::vector<std::int16_t> glyphs;
  std::vector<int> polygons;
  // The polygon counts are noted before the bevel, since a changed count is how a rebuilt glyph is
  // recognised afterwards. Records that are free or not meshes, such as lights, are passed over.
  for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
    const ObjectRecord* r = GetObjectRecord(static_cast<std::int16_t>(h));
    if (!ObjectInUse(*r) || ObjectKind(*r) != kKindMesh) continue;
    glyphs.push_back(static_cast<std::int16_t>(h));
    polygons.push_back(GetModelRecord(r->dataIndex)->polygonCount);
  }
  ASSERT_EQ(glyphs.size(), 95u);
  PostEscape();
  // A stopped bevel still returns 1. The stop itself shows only in AbortState, and the key
  // messages must have been taken from the queue.
  ASSERT_EQ(ApplyBevelToSelection(Bevel(), 1, 1), 1);
  EXPECT_EQ(AbortState, 1);
  EXPECT_FALSE(KeyMessagesLeft());
  // The walk stopped at its first poll: no glyph past the first was rebuilt.
  int rebuilt = 0;
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    const ObjectRecord* r = GetObjectRecord(glyphs[i]);
    // A record no longer in use counts as rebuilt. It is tested first, so that the model of a
    // freed object is not looked up.
    rebuilt += !ObjectInUse(*r) || GetModelRecord(r->dataIndex)->polygonCount != polygons[i];
  }
  EXPECT_LE(rebuilt, 1);
  // The change so far is one undo step, and the next command starts afresh.
  EXPECT_TRUE(context->Scene().Journal().IsUndoEnabled());
  // The poll keeps answering 1 while AbortState is set, even with no key left in the queue. Only
  // after AbortState is cleared does it answer 0.
  EXPECT_EQ(context->PollUserAbort(0), 1);
  AbortState = 0;
  EXPECT_EQ(context->PollUserAbort(0), 0);
}

TEST_F(ProgramSceneTest, EscapeStopsARenderBeforeItDraws) {
  ASSERT_GE(Type("Hello"), 0);
  const Picture drawn = Render();
  PostEscape();
  // The whole picture must stay unlit, which shows that the stop came before anything was drawn
  // and not part of the way through.
  const Picture stopped = Render();
  EXPECT_EQ(AbortState, 1);
  EXPECT_FALSE(KeyMessagesLeft());
  EXPECT_EQ(stopped.Lit(), 0);
  EXPECT_EQ(context->rendererFlag, 0);
  // The stop is cleared by hand, and the following render has to match the first one exactly, so
  // the broken-off render left nothing behind that shows.
  AbortState = 0;
  EXPECT_EQ(Render().Differing(drawn), 0);
}

// An object moving along x over a 200-frame animation, compiled for posing.
std::int16_t MovingOver200Frames() {
  const std::int16_t h = CreateObjectRecord(0x1 | 0x8 | 0x10, 0);
  // The intervals last 100 and 99 units. At one unit a frame that makes 199 steps, and with both
  // ends counted the 200 points that the path test expects. The third interval has no length and
  // gets no effect.
  const std::vector<std::int32_t> headers = AnimationFixture::AddIntervals(h, {100.0f, 99.0f, 0.0f});
  for (int interval = 0; interval < 2; ++interval) {
    // The effect is appended through a pointer to the position, so a copy is passed and the list
    // of headers stays as it was.
    std::int32_t at = headers[static_cast<std::size_t>(interval)];
    const float move = 3.0f;
    // EXPECT is used in place of ASSERT because a fatal assertion cannot return from a function
    // that yields a value.
    EXPECT_EQ(AnimAppendEffect(h, &at, 35, &move, 4, 0, &kLinearEase), 1);
  }
  GetObjectRecord(h)->flags |= kObjectAnimState27;
  EXPECT_EQ(AnimSnapshotCreateObjects(kSnapshotA), 1);
  EXPECT_EQ(AnimBufferAppendA(GetObjectRecord(h), h), 1);
  GetObjectRecord(h)->flags |= kObjectAnimState25;
  // Compiling comes last, once the object is in the snapshot and in the buffer and both of its
  // state flags are set.
  EXPECT_EQ(AnimCompileObject(h), 1);
  return h;
}

TEST_F(ProgramSceneTest, EscapeStopsAMotionPathComputation) {
  AnimationModeFlag = 1;
  Animation.timeScale = 100.0 / 30.0;  // a duration unit a frame
  const std::int16_t h = MovingOver200Frames();
  // The key is already waiting when the pass starts, so the first path computation is the one that
  // gets stopped.
  PostEscape();
  AnimDrawMotionPaths();
  // The path being computed is erased and the views learn the pass stopped.
  EXPECT_EQ(AnimFindPath(h, nullptr, nullptr, nullptr), -1);
  EXPECT_TRUE(PathServices().ViewsCancelled());
  EXPECT_EQ(AbortState, 1);
  EXPECT_FALSE(KeyMessagesLeft());
  // Two separate marks are left by the stop, the views' cancel and AbortState. Both are cleared
  // before the second pass, which must then run to its end.
  PathServices().ClearViewsCancel();
  AbortState = 0;
  AnimDrawMotionPaths();
  int entry = -1;
  std::int32_t first = 0, lastPoint = 0;
  ASSERT_EQ(AnimFindPath(h, &entry, &first, &lastPoint), 1);
  // A finished path holds one point for each of the 200 frames, so a pass that stopped early would
  // show up here.
  EXPECT_EQ(MotionPaths.directory[static_cast<std::size_t>(entry)].points, 200);
  AnimClearPaths();
  AnimReset();
  Animation = AnimState{};
  AnimationModeFlag = 0;
}

TEST_F(ProgramSceneTest, PolygonCornersOfASmoothSphereTakeTheSphereNormals) {
  // Drawn about the world's origin through a mirror, as the camera's view
  // frame runs its depth against the world's.
  const Matrix4 view = ViewMatrixInverse;
  ViewMatrixInverse.SetIdentity();
  // The identity with its third diagonal element negated keeps x and y and turns z round: (1, 2,
  // 3) becomes (1, 2, -3).
  ViewMatrixInverse.m[10] = -1.0f;
  BuildDrawnSphere(0, 0, 0, 30, 0, 24);
  ASSERT_EQ(CommitDrawnPolygons(0, 0), 0);
  ViewMatrixInverse = view;
  const std::int16_t sphere = CurrentObjectHandle;
  ASSERT_EQ(ObjectKind(*GetObjectRecord(sphere)), kKindMesh);
  // The edges are classified before the smooth normals are gathered from the mesh.
  ClassifyMeshEdges(0);
  const std::int16_t model = GetObjectRecord(sphere)->dataIndex;
  Matrix4 toView;
  ComputeObjectViewMatrix(&toView, GetObjectRecord(sphere));
  const float* m = toView.m;
  // Holds the largest distance between a flat normal and the sphere's own. It shows at the end
  // that the two kinds of normal really differ on this mesh, without which the close match would
  // prove little.
  double flatError = 0;
  for (const int polygon : {30, 50, 70}) {
    std::vector<Vector3> smooth, flat;
    ::Services().GatherPolygonVertexNormals(sphere, polygon, toView, smooth);
    PolygonFlatNormals(model, polygon, toView, flat);
    ASSERT_EQ(smooth.size(), flat.size());
    std::int16_t first = 0;
    ASSERT_EQ(GetPolygonFirstEdge(model, polygon, &first), 0);
    for (std::size_t k = 0; k < smooth.size(); ++k) {
      // A polygon's edges lie one after another from its first edge, so corner k is the vertex of
      // edge first + k. Both lists of normals are read in that same order.
      const ModelVertex& v = *GetModelVertex(model, GetModelEdge(model, first + static_cast<std::int32_t>(k))->vertex);
      // The sphere's own normal at the corner, in the view frame, on the eye's side.
      Vector3 n{(m[0] * v.x + m[1] * v.y + m[2] * v.z) / 30, (m[4] * v.x + m[5] * v.y + m[6] * v.z) / 30,
                (m[8] * v.x + m[9] * v.y + m[10] * v.z) / 30};
      // The flat normal settles the side. When the sphere's normal points against it, the dot
      // product is negative and the vector is turned round. The matrix's translation is left out
      // above because a direction has no position.
      if (n.x * flat[k].x + n.y * flat[k].y + n.z * flat[k].z < 0) n = {-n.x, -n.y, -n.z};
      EXPECT_NEAR(smooth[k].x, n.x, 0.01) << polygon << " " << k;
      EXPECT_NEAR(smooth[k].y, n.y, 0.01) << polygon << " " << k;
      EXPECT_NEAR(smooth[k].z, n.z, 0.01) << polygon << " " << k;
      flatError = std::max<double>(flatError, std::hypot(flat[k].x - n.x, flat[k].y - n.y, flat[k].z - n.z));
    }
  }
  // The polygon's own normal, which the corners had before, is off by about half a facet.
  EXPECT_GT(flatError, 0.1);
}

// A smooth, glossy sphere of radius 40 drawn through the camera about its
// target, lit by one white light alone; a distant or spot light aims at the
// sphere's centre.
struct LitSphere {
  // Handles that are in use are zero or more, so -1 stands for no object.
  std::int16_t sphere = -1;
  std::int16_t light = -1;
};

LitSphere DrawLitSphere(const std::uint8_t colour[3], const Vector3& lightAt, std::uint8_t kind = kLightBulb) {
  LitSphere made;
  // The view matrix is brought up to date first, because the sphere is drawn through the camera
  // and placed by that matrix.
  UpdateViewMatrix();
  BuildDrawnSphere(0, 0, CameraDistance, 40, 0, 24);
  EXPECT_EQ(CommitDrawnPolygons(0, 0), 0);
  made.sphere = CurrentObjectHandle;
  ClassifyMeshEdges(0);
  ObjectRecord* mesh = GetObjectRecord(made.sphere);
  // The shading field is emptied before the new value goes in. 2 shifted up by one bit is 4, and
  // the flags outside the mask stay as they are.
  mesh->flags = (mesh->flags & ~kObjectShadingMask) | (2u << 1);
  mesh->surfaceLevel = 0.9f;
  mesh->surfaceSpread = 20;
  std::copy(colour, colour + 3, mesh->color);
  // The lights already in the scene are switched off before the new one is created. The other way
  // round, the new light would be in the list and go dark as well.
  for (const std::int16_t light : SceneLightHandles()) GetObjectRecord(light)->flags &= ~kObjectDrawn;
  LightRecord light{};
  LightRecord::SetDefaults(&light);
  light.kind = kind;
  light.position = lightAt;
  light.target = {0, 0, 0};
  light.coneAngle = 0.6f;
  made.light = CreateLight(&light);
  EXPECT_GE(made.light, 0);
  ObjectRecord* lamp = GetObjectRecord(made.light);
  // The lamp's transform and full white colour are set before UpdateLightTransforms runs, so that
  // the update works from them.
  lamp->transform.SetIdentity();
  lamp->color[0] = lamp->color[1] = lamp->color[2] = 255;
  UpdateLightTransforms();
  return made;
}

struct PixelSpot {
  double x, y;
};

// The centre of the brightest pixels of a render.
PixelSpot Brightest(const Picture& picture) {
  const auto sum = [&](int i) { return picture.rgb[3 * i] + picture.rgb[3 * i + 1] + picture.rgb[3 * i + 2]; };
  // The first pass finds the highest channel sum and the second averages the places of all pixels
  // within 10 of it; with a best of 600, sums from 590 up count. The best pixel itself always
  // qualifies, so n is at least 1. In an all-black picture every pixel qualifies and the answer is
  // the middle of the picture.
  int best = 0;
  for (int i = 0; i < kWidth * kHeight; ++i) best = std::max(best, sum(i));
  double x = 0, y = 0, n = 0;
  for (int i = 0; i < kWidth * kHeight; ++i) {
    if (sum(i) < best - 10) continue;
    x += i % kWidth, y += i / kWidth, n += 1;
  }
  return {x / n, y / n};
}

TEST_F(ProgramSceneTest, ASphereDrawnThroughTheCameraShowsItsLitSide) {
  const std::uint8_t orange[3] = {200, 120, 60};
  // From the upper left, in front of the sphere.
  DrawLitSphere(orange, {-200, 100, 300});
  const Picture lit = Render();
  const auto grey = [&](int x, int y) {
    // Pixels are stored row by row with three bytes each, so the pixel index is multiplied by 3.
    const std::size_t at = (static_cast<std::size_t>(y) * kWidth + x) * 3;
    return lit.rgb[at] + lit.rgb[at + 1] + lit.rgb[at + 2];
  };
  // The disc's radius is about 98 pixels about the centre.
  EXPECT_GT(lit.Lit(), 25000);
  EXPECT_LT(lit.Lit(), 35000);
  // Rows count downwards, so (280, 200) is on the upper left, towards the light, and (360, 280)
  // lies opposite it across the centre. (320, 120) is 120 pixels above the centre, outside the
  // disc, and must be black.
  EXPECT_GT(grey(280, 200), grey(360, 280) + 100);
  EXPECT_GT(grey(280, 200), grey(320, 240));
  EXPECT_EQ(grey(320, 120), 0);
}

TEST_F(ProgramSceneTest, TheHighlightLandsOnThePickedPixelOfASmoothSphere) {
  // Black, so that the render shows the highlight alone.
  const std::uint8_t black[3] = {0, 0, 0};
  // All the picks lie on the sphere's disc. The farthest, (250, 260), is about 73 pixels from the
  // centre at (320, 240), well inside the radius of 98.
  const PixelSpot picks[] = {{290, 200}, {350, 280}, {320, 240}, {250, 260}, {370, 215}};
  for (const std::uint8_t kind : {kLightBulb, kLightDistant, kLightSpot}) {
    SCOPED_TRACE(static_cast<int>(kind));
    // Each kind of light starts from a fresh scene, so that no sphere or light of the round before
    // remains in the picture.
    context->ResetScene();
    const LitSphere scene = DrawLitSphere(black, {-200, 100, 300}, kind);
    for (const PixelSpot& pick : picks) {
      ASSERT_EQ(MoveLightToCastHighlight(scene.light, pick.x, pick.y, kWidth, kHeight), 1)
          << pick.x << "," << pick.y;
      // The light is moved and the scene rendered anew for each pick; the highlight's centre may
      // lie up to 2 pixels away.
      const PixelSpot seen = Brightest(Render());
      EXPECT_LE(std::hypot(seen.x - pick.x, seen.y - pick.y), 2.0)
          << pick.x << "," << pick.y << " lit at " << seen.x << "," << seen.y;
    }
  }
  // The polygon's own normal, which the inert services give, misses.
  context->ResetScene();
  const LitSphere scene = DrawLitSphere(black, {-200, 100, 300});
  CoreGeometryServices flat;
  InstallGeometryServices(&flat);
  // The largest miss is kept, because a pick near the middle of a facet can land well even with
  // the flat normal. One miss of more than 4 pixels is enough.
  double worst = 0;
  for (const PixelSpot& pick : picks) {
    ASSERT_EQ(MoveLightToCastHighlight(scene.light, pick.x, pick.y, kWidth, kHeight), 1);
    const PixelSpot seen = Brightest(Render());
    worst = std::max(worst, std::hypot(seen.x - pick.x, seen.y - pick.y));
  }
  // The context's own services go back in before the local object ends; otherwise the installed
  // pointer would outlive what it points to.
  InstallGeometryServices(&context->Services().geometry);
  EXPECT_GT(worst, 4.0);
}

// The nodes of an object's animation list in order: their codes, and the
// values of turns about axis points.
struct ListedNode {
  std::int32_t index;
  std::int32_t type;
  // Filled for nodes of type 3 only: the angle first, then the three coordinates of each of the
  // two axis points. It stays empty for other types.
  std::vector<float> axisValue;
};

std::vector<ListedNode> AnimationList(std::int16_t handle) {
  std::vector<ListedNode> nodes;
  // Index 0 ends the list. The limit of 100 nodes stops the walk if the links ever run in a
  // circle.
  for (std::int32_t i = GetObjectRecord(handle)->animFirst; i != 0 && nodes.size() < 100;) {
    AnimNode node{};
    if (AnimNodeRead(&node, i) == 0) break;
    ListedNode listed{i, node.type, {}};
    if (node.type == 3) {
      float value[7];
      EaseRecord ease{};
      // The reader takes the position by pointer, so it works on a copy and i still names this
      // node when the walk goes on.
      std::int32_t at = i;
      EXPECT_EQ(AnimReadEffect28(&at, value, &ease, 0), 1);
      listed.axisValue.assign(value, value + 7);
    }
    nodes.push_back(listed);
    i = node.next;
    // An effect's continuations carry the rest of its value.
    for (int k = node.IsHeader() ? 0 : ContinuationCount(node.size); k > 0 && i != 0; --k) {
      AnimNodeRead(&node, i);
      i = node.next;
    }
  }
  return nodes;
}

TEST_F(ProgramSceneTest, ADuplicateTakesItsOwnCopyOfTheAnimationWithItsAxisMoved) {
  ASSERT_GE(Type("H"), 0);
  const std::int16_t glyph = font->GetFirstObject();
  const std::vector<std::int32_t> headers = AnimationFixture::AddIntervals(glyph, {30.0f, 20.0f, 0.0f});
  std::int32_t at = headers[0];
  // The two points span a vertical axis at x = 5. Moved by the offset (40, -10, 0), they must
  // become (45, -10, 0) and (45, -9, 0) in the copy.
  const float p1[3] = {5, 0, 0}, p2[3] = {5, 1, 0};
  ASSERT_EQ(AnimAppendAxisEffect(glyph, 3, &at, 90.0, p1, p2, &kLinearEase), 1);
  at = headers[1];
  const float move = 7.0f;
  ASSERT_EQ(AnimAppendEffect(glyph, &at, 35, &move, 4, 0, &kLinearEase), 1);
  const std::vector<ListedNode> source = AnimationList(glyph);
  // Three interval headers and two effects make five nodes.
  ASSERT_EQ(source.size(), 5u);

  TheSelectionManager().Reset();
  TheSelectionManager().Select(glyph, 0);
  // The records made by the duplication are looked for from this count upwards, and the one with
  // an animation list is taken as the copy.
  const std::uint32_t before = ObjectTable.count;
  const float offset[3] = {40, -10, 0};
  DuplicateSelectedObjects(offset, 0, 0);
  ASSERT_GT(ObjectTable.count, before);
  std::int16_t copy = -1;
  for (std::uint32_t h = before; h < ObjectTable.count; ++h)
    if (GetObjectRecord(static_cast<std::int16_t>(h))->animFirst != 0) copy = static_cast<std::int16_t>(h);
  ASSERT_GE(copy, 0);

  const std::vector<ListedNode> copied = AnimationList(copy);
  ASSERT_EQ(copied.size(), source.size());
  for (std::size_t k = 0; k < copied.size(); ++k) {
    EXPECT_EQ(copied[k].type, source[k].type) << k;
    // Different indices show that the copy has nodes of its own. With shared nodes, moving its
    // axis would move the source's axis too.
    EXPECT_NE(copied[k].index, source[k].index) << k;
    if (source[k].type != 3) continue;
    // The angle stays; both axis points move as the copy moved.
    EXPECT_FLOAT_EQ(copied[k].axisValue[0], 90.0f);
    for (int c = 0; c < 3; ++c) {
      EXPECT_NEAR(copied[k].axisValue[1 + c], p1[c] + offset[c], 1e-3) << c;
      EXPECT_NEAR(copied[k].axisValue[4 + c], p2[c] + offset[c], 1e-3) << c;
    }
  }
  // The source keeps its own list untouched.
  const std::vector<ListedNode> after = AnimationList(glyph);
  ASSERT_EQ(after.size(), source.size());
  for (std::size_t k = 0; k < after.size(); ++k) EXPECT_EQ(after[k].axisValue, source[k].axisValue) << k;
  AnimReset();
  Animation = AnimState{};
}

TEST_F(ProgramSceneTest, ANewSceneLeavesAnimationModeAndKeepsTheReducedZoom) {
  // Both values are set away from their defaults, so that the checks can tell whether the reset
  // puts them back to 0 and 1.0.
  AnimationModeFlag = 1;
  Animation.timeScale = 100.0 / 30.0;
  context->ResetScene();
  EXPECT_EQ(AnimationModeFlag, 0);
  EXPECT_DOUBLE_EQ(Animation.timeScale, 1.0);

  const double zoom = GetViewZoom();
  SetReducedZoom(1);
  EXPECT_EQ(::Services().IsReducedZoomOn(), 1);
  context->ResetScene();
  EXPECT_EQ(::Services().IsReducedZoomOn(), 1);
  // Reduced zoom shows a third of the full zoom: 3.0 would become 1.0. The new scene must keep it,
  // and switching it off must give back the first value.
  EXPECT_NEAR(GetViewZoom(), zoom / 3, 1e-9);
  ::Services().SetReducedZoomAndRedraw(0);
  EXPECT_EQ(ReducedZoomActive, 0);
  EXPECT_NEAR(GetViewZoom(), zoom, 1e-9);
}

TEST_F(ProgramSceneTest, ANewSceneAndAPurgeOfThePicturesEmptyTheRenderersPreparedPictures) {
  // Each row pairs a label with a captureless lambda. Both lambdas take the context, so one loop
  // can run them although the second has no use for it.
  const struct {
    const char* what;
    void (*run)(ModelerContext&);
  } cases[] = {
      {"new scene", [](ModelerContext& c) { c.ResetScene(); }},
      {"pictures purged", [](ModelerContext&) { ResetRenderCaches(); }},
  };
  for (const auto& row : cases) {
    // A look-up makes the table current.
    int flags = 0;
    MemoryBlock* pyramid = nullptr;
    ImageBase* converted = nullptr;
    // The results of this look-up are not used. It only brings CachedPictureTableReset down to 0,
    // so that the 1 found afterwards must come from the step being tested.
    FindCachedPicture(ImageHandle(), &flags, &pyramid, &converted);
    ASSERT_EQ(CachedPictureTableReset, 0) << row.what;
    row.run(*context);
    EXPECT_EQ(CachedPictureTableReset, 1) << row.what;
  }
}

TEST_F(ProgramSceneTest, ADeletedObjectTakesItsMotionPathAlong) {
  AnimationModeFlag = 1;
  Animation.timeScale = 100.0 / 30.0;
  const std::int16_t h = MovingOver200Frames();
  AnimDrawMotionPaths();
  // The path has to exist before the deletion; without this check the -1 below could simply mean
  // that none was ever computed.
  ASSERT_EQ(AnimFindPath(h, nullptr, nullptr, nullptr), 1);
  DeleteObjectRecord(0, h);
  EXPECT_EQ(AnimFindPath(h, nullptr, nullptr, nullptr), -1);
  AnimClearPaths();
  AnimReset();
  Animation = AnimState{};
  AnimationModeFlag = 0;
}

TEST_F(ProgramSceneTest, APictureMapTakesTheRenderersPerspectiveSwitchAndNoHandlesYet) {
  ASSERT_GE(Type("H"), 0);
  const std::int16_t glyph = font->GetFirstObject();
  ImageDesc desc;
  desc.width = desc.height = 8;
  desc.format = PixelFormat(kFormat32);
  auto* tile = new ImageBuffer(desc);
  ASSERT_EQ(tile->Allocate(8, 8, &desc.format, 1.0, 0), 0);
  ImageHandle picture;
  context->Registry().FindOrAdd(tile, &picture);
  // The switch is global, so its value is kept here and put back after the loop.
  const int perspective = PerspectiveOn;
  // Both settings are tried, because a link whose flag always had the same value would pass with
  // one of them.
  for (const int on : {1, 0}) {
    PerspectiveOn = on;
    // ApplyPictureMap is given no object, so the glyph is made the current one first. The link
    // must then carry the glyph's handle.
    SetCurrentObject(glyph);
    ObjectTextSettings settings;
    settings.pictureMapSizePercent = 100;
    ASSERT_EQ(ApplyPictureMap(settings, picture, 0), 0) << on;
    std::uint16_t number = 0xFFFF;
    ASSERT_EQ(GetModelLinkIndex(GetObjectRecord(glyph)->dataIndex, 0, &number), 0) << on;
    const LinkRecord& link = *GetLinkRecord(number);
    EXPECT_EQ((link.flags >> 16) & 1, static_cast<std::uint32_t>(on));
    EXPECT_EQ(static_cast<std::int16_t>(link.values816to819[0]), glyph);
    EXPECT_EQ(link.values816to819[1], 0xFFFF);
    EXPECT_EQ(link.value812, 0xFFFF);
  }
  PerspectiveOn = perspective;
}

// A surface map chosen in the object settings goes through the renderer's
// own application: it lands on the glyph's model and polygons, shows in the
// render, and one undo takes it away again.
TEST_F(ProgramSceneTest, ASurfaceMapFromTheObjectSettingsLandsOnTheModelAndIsUndone) {
  QND_REQUIRE_PROGRAMS("convert");
  ASSERT_GE(Type("H"), 0);
  const std::int16_t glyph = font->GetFirstObject();
  LightTheText();
  const std::string tile = TempPath("surface_tile.tga");
  // The echo runs only if convert succeeds, so the exact text "ok" also shows that convert printed
  // nothing of its own.
  ASSERT_EQ(CommandOutput("convert -size 16x16 xc:'#2060ff' -depth 8 '" + tile + "' && echo ok"), "ok\n");
  const std::int16_t model = GetObjectRecord(glyph)->dataIndex;
  // The model starts with no links, so link 0 further down can only be the one made by this test.
  ASSERT_EQ(GetModelRecord(model)->linkCount, 0);
  const Picture plain = Render();
  MapInstallMode = 1;

  SetCurrentObject(glyph);
  ObjectTextSettings settings;
  settings.surfaceMapName.Assign(tile.c_str());
  const int options[6] = {0, 2, 0, 4, 0, 0};
  std::copy(std::begin(options), std::end(options), settings.surfaceMapOptions);
  // The mask marks the surface map as the one setting that has changed.
  settings.changeMask = kSettingSurfaceMap;
  ObjectTextSettings current;
  ASSERT_EQ(ApplyObjectSettings(settings, glyph, current, 1, 0), 0);

  ASSERT_GE(GetModelRecord(model)->linkCount, 1);
  std::uint16_t number = 0xFFFF;
  ASSERT_EQ(GetModelLinkIndex(model, 0, &number), 0);
  const LinkRecord& link = *GetLinkRecord(number);
  ImageHandle picture;
  // Asking the registry for the same name gives the entry it already holds, so comparing entries
  // shows that the link uses this very picture.
  ASSERT_EQ(context->Registry().FindOrLoad(tile.c_str(), &picture), 0);
  // The test macros take their arguments by reference, which cannot bind to a field of a packed
  // record, so the pointer is copied out first.
  const ImageHandle::Entry* linked = link.picture;  // the record is packed
  EXPECT_EQ(linked, picture.GetEntry());
  EXPECT_EQ(link.flags & (kLinkInUse | (1u << 18)), kLinkInUse | (1u << 18));
  EXPECT_EQ((link.flags >> 10) & 0xF, 0u);
  EXPECT_EQ(static_cast<std::int16_t>(link.values816to819[0]), glyph);
  EXPECT_EQ(link.values816to819[2], 1);  // the model's first map
  EXPECT_EQ(link.values816to819[3], 4 * 127);
  EXPECT_EQ(MapInstallMode, 1);
  int mapped = 0;
  // A polygon with vectors on its sides carries the map. Each comparison adds 0 or 1, and the sum
  // must reach the full polygon count.
  for (int p = 0; p < GetModelRecord(model)->polygonCount; ++p) mapped += GetModelPolygon(model, p)->vectorsPerSide > 0;
  EXPECT_EQ(mapped, GetModelRecord(model)->polygonCount);
  const Picture withMap = Render();
  EXPECT_GT(withMap.Differing(plain), 1000);

  context->Scene().Journal().PerformUndo();
  EXPECT_EQ(GetModelRecord(model)->linkCount, 0);
  EXPECT_EQ(Render().Differing(plain), 0);
  std::filesystem::remove(tile);
}

// The covered columns of a picture as runs, each with the rows it covers:
// one run a letter where the letters stand apart.
struct Area {
  // A rectangle in pixels. The column at left + width and the row at top + height are the first
  // ones outside it.
  int left, top, width, height;
};
std::vector<Area> CoveredRuns(const Picture& picture) {
  std::vector<Area> runs;
  for (int x = 0; x < kWidth; ++x) {
    // The start values mark a column with nothing in it: bottom stays -1 unless a covered pixel is
    // found, and such columns end the current run.
    int top = kHeight, bottom = -1;
    for (int y = 0; y < kHeight; ++y)
      if (picture.alpha[static_cast<std::size_t>(y) * kWidth + x] != 0) top = std::min(top, y), bottom = y;
    if (bottom < 0) continue;
    // A run goes on only if it ends exactly at this column. With left 10 and width 3 it ends at
    // 13, so column 13 joins it and column 14 starts a new one.
    if (runs.empty() || runs.back().left + runs.back().width < x) {
      runs.push_back({x, top, 1, bottom - top + 1});
      continue;
    }
    Area& run = runs.back();
    // The lower end is worked out before top changes, since it depends on the old top. A run over
    // rows 5 to 14 that meets a column over rows 3 to 12 gets end 15, top 3 and height 12.
    const int end = std::max(run.top + run.height, bottom + 1);
    run.top = std::min(run.top, top);
    run.height = end - run.top;
    run.width = x - run.left + 1;
  }
  return runs;
}

// ImageMagick's mean lightness (0 to 1) of an area of a picture; -1 when it cannot tell.
double MeanLightness(const std::string& picture, const Area& a) {
  const std::string out =
      CommandOutput("convert '" + picture + "' -crop " + std::to_string(a.width) + "x" + std::to_string(a.height) + "+" +
                    std::to_string(a.left) + "+" + std::to_string(a.top) + " +repage -colorspace Gray -format '%[fx:mean]' info:");
  char* end = nullptr;
  const double mean = std::strtod(out.c_str(), &end);
  // If strtod read nothing, end has not moved. Returning -1 then keeps a missing answer apart from
  // a truly black area, whose mean is 0.
  return end == out.c_str() ? -1 : mean;
}

// Two letters given the gold material in one step both reflect its picture:
// each letter's own area is much lighter than the same letter in gold
// without the picture.
TEST_F(ProgramSceneTest, EveryObjectGivenAReflectingMaterialInOneStepShowsTheReflection) {
  QND_REQUIRE_PROGRAMS("convert");
  const std::int16_t group = Type("HH");
  ASSERT_GE(group, 0);
  LightTheText();
  const std::string sky = TempPath("sky.tga");
  ASSERT_EQ(CommandOutput("convert -size 64x32 gradient:'#ffffff'-'#ffd080' -depth 8 '" + sky + "' && echo ok"), "ok\n");
  constexpr int kGold = 11;
  ObjectTextSettings gold;
  ASSERT_EQ(TheMaterialLibrary.Get(kGold, &gold), 1);
  // Selects the whole group again, gives it gold with the named picture, or with none for an empty
  // name, and returns the render with the file it was written to. Both calls change the same
  // settings object, so they differ in the picture name alone.
  const auto render = [&](const char* map, const std::string& name) {
    gold.pictureMapName.Assign(map);
    TheSelectionManager().Reset();
    TheSelectionManager().Select(group, 0);
    ApplyObjectSettingsToAll(gold, 0, 0);
    const Picture picture = Render();
    const std::string file = TempPath(name);
    EXPECT_TRUE(picture.WritePpm(file));
    return std::pair{picture, file};
  };
  const auto [plain, plainFile] = render("", "gold_plain.ppm");
  const auto [reflecting, reflectingFile] = render(sky.c_str(), "gold_reflecting.ppm");
  // The letters are found in the plain render and the same areas are used for both files, because
  // the material changes the colours and not the shapes.
  const std::vector<Area> letters = CoveredRuns(plain);
  ASSERT_EQ(letters.size(), 2u) << "two letters standing apart";
  for (std::size_t k = 0; k < letters.size(); ++k) {
    const double dim = MeanLightness(plainFile, letters[k]), lit = MeanLightness(reflectingFile, letters[k]);
    // Without this check a failed measurement would slip through: with dim at -1, any lightness
    // above -1.5 would pass the comparison below.
    ASSERT_GT(dim, 0) << k;
    EXPECT_GT(lit, dim * 1.5) << "letter " << k << " of " << reflectingFile << " against " << plainFile;
  }
  for (const std::string& file : {sky, plainFile, reflectingFile}) std::filesystem::remove(file);
}

// Counts the lines drawn into it.
class LineCounter : public ImageBase {
 public:
  void GetSize(int size[2]) override {
    size[0] = kWidth;
    size[1] = kHeight;
  }
  // The coordinates are ignored; each call counts as one line, whichever of the two drawing
  // methods it comes through.
  void LineTo(int, int) override { ++lines; }
  void DrawLine(int, int, int, int, IntPair) override { ++lines; }
  int lines = 0;
};

TEST_F(ProgramSceneTest, WireframesAreDrawnThroughTheRenderersPreview) {
  ASSERT_GE(Type("H"), 0);
  const std::int16_t glyph = font->GetFirstObject();
  ASSERT_GE(glyph, 0);
  LineCounter counter;
  ActiveDisplayProducer->AddConsumer(&counter, 0);
  // The glyph through the camera, as the views draw it.
  Matrix4 toView;
  ComputeObjectViewMatrix(&toView, GetObjectRecord(glyph));
  CoreGeometryServices inert;
  // The core's inert services draw nothing, so the lines counted afterwards must come from the
  // program's installed ones.
  inert.DrawObjectWithMatrix(glyph, toView);
  EXPECT_EQ(counter.lines, 0);
  ::Services().DrawObjectWithMatrix(glyph, toView);
  const int one = counter.lines;
  EXPECT_GT(one, 0);
  ::Services().DrawObjectTree(glyph, toView);
  // The counter is never set back, so the tree has to add lines to those of the single object.
  EXPECT_GT(counter.lines, one);
  // The counter lives on this function's stack and was the last consumer added, so it is taken out
  // here before it goes away.
  ActiveDisplayProducer->RemoveLastConsumer();
}

// ImageMagick's count of the colours in a render.
int Colours(const Picture& picture, const std::string& tag) {
  const std::string path = TempPath(tag + ".ppm");
  picture.WritePpm(path);
  const std::string out = CommandOutput("identify -format %k '" + path + "'");
  std::filesystem::remove(path);
  return std::atoi(out.c_str());
}

TEST_F(ProgramSceneTest, APaletteRenderKeepsToItsColours) {
  QND_REQUIRE_PROGRAMS("identify");
  ASSERT_GE(Type("Hello"), 0);
  ASSERT_EQ(ApplyBevelToSelection(Bevel(), 0, 0), 1);
  LightTheText();
  const Picture full = Render();
  // The full render needs more than 16 colours, or the limit on the reduced one would prove
  // nothing.
  EXPECT_GT(Colours(full, "full"), 16);
  const Picture reduced = Render(kPassPalette, 16);
  const int colours = Colours(reduced, "reduced");
  EXPECT_LE(colours, 16);
  // The lower bound also catches a failed count, because atoi gives 0 for text without a number
  // and 0 would satisfy the upper bound.
  EXPECT_GT(colours, 4);
  EXPECT_GT(reduced.Lit(), full.Lit() / 2);
}

// Gives every mesh of the text one colour, and the lights full strength.
void PaintTheText(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
    ObjectRecord* object = GetObjectRecord(static_cast<std::int16_t>(h));
    if (!ObjectInUse(*object)) continue;
    if (ObjectKind(*object) == kKindLight) object->color[0] = object->color[1] = object->color[2] = 255;
    if (ObjectKind(*object) != kKindMesh) continue;
    object->color[0] = red, object->color[1] = green, object->color[2] = blue;
    object->surfaceLevel = 1.0f;
  }
  // The lights are updated after the loop, once all their colours have been set.
  UpdateLightTransforms();
}

// The strongest chroma of a picture's pixels, and of luminance plus chroma,
// under one video system's gamma and colour matrix.
struct Signal {
  double chroma = 0, composite = 0;
};
Signal Strongest(const Picture& picture, double gamma, const double (&m)[9]) {
  Signal s;
  for (std::size_t i = 0; i + 2 < picture.rgb.size(); i += 3) {
    double x[3];
    // The first row of the matrix gives the luminance, the other two the colour parts, whose
    // length is the chroma. For full yellow under the NTSC matrix the channels are (1, 1, 0), so y
    // is 0.8855, the colour parts are 0.3218 and -0.3114, the chroma is about 0.448 and the sum
    // about 1.333.
    for (int c = 0; c < 3; ++c) x[c] = std::pow(picture.rgb[i + c] / 255.0, gamma);
    const double y = m[0] * x[0] + m[1] * x[1] + m[2] * x[2];
    const double c = std::hypot(m[3] * x[0] + m[4] * x[1] + m[5] * x[2], m[6] * x[0] + m[7] * x[1] + m[8] * x[2]);
    // The two maxima are kept apart and may come from different pixels.
    s.chroma = std::max(s.chroma, c);
    s.composite = std::max(s.composite, y + c);
  }
  return s;
}

// The video passes correct the rendered frame in place: NTSC lifts black to
// video level and lowers white; both systems bring a bright yellow, too
// strong a signal for either, within their limits.
TEST_F(ProgramSceneTest, NtscAndPalRendersAreSafeForVideo) {
  ASSERT_GE(Type("Hello"), 0);
  ASSERT_EQ(ApplyBevelToSelection(Bevel(), 0, 0), 1);
  LightTheText();
  PaintTheText(255, 255, 0);
  struct Case {
    const char* name;
    int flags;
    double gamma;
    double matrix[9];
    int black;  // the background's level after the pass
    int white;  // the highest channel value the pass leaves
  } cases[] = {
      {"NTSC", kPassNtsc, 2.2, {0.2989, 0.5866, 0.1144, 0.5959, -0.2741, -0.3218, 0.2113, -0.5227, 0.3113}, 19, 254},
      {"PAL", kPassPal, 2.8, {0.2989, 0.5866, 0.1144, -0.1473, -0.2891, 0.4364, 0.6149, -0.5145, -0.1004}, 0, 255},
  };
  const Picture full = Render();
  ASSERT_EQ(full.rgb[0], 0) << "a black background";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The limit is 9078 / 8192, about 1.108. The unprocessed yellow has to exceed it clearly, or
    // the pass would have nothing to correct.
    EXPECT_GT(Strongest(full, c.gamma, c.matrix).composite, 9078.0 / 8192.0 + 0.01) << "too strong at first";
    const Picture video = Render(c.flags);
    // The first pixel lies in the background, so it shows the black level itself; the next check
    // makes sure that no channel anywhere falls below it.
    EXPECT_EQ(video.rgb[0], c.black);
    EXPECT_EQ(*std::ranges::min_element(video.rgb), c.black);
    EXPECT_LE(*std::ranges::max_element(video.rgb), c.white);
    EXPECT_GT(video.Lit(), full.Lit() / 2);
    const Signal signal = Strongest(video, c.gamma, c.matrix);
    EXPECT_LE(signal.chroma, 4428.0 / 8192.0 + 0.005);
    EXPECT_LE(signal.composite, 9078.0 / 8192.0 + 0.005);
  }
}

// A transparent background's pass leaves clear pixels black and lifts every
// covered one off black, so a picture whose transparency is keyed on black
// keeps a black object whole.
TEST_F(ProgramSceneTest, ATransparentRenderKeepsBlackObjectsOffTheKeyColour) {
  ASSERT_GE(Type("Hello"), 0);
  ASSERT_EQ(ApplyBevelToSelection(Bevel(), 0, 0), 1);
  LightTheText();
  PaintTheText(0, 0, 0);
  // The channels are not negative, so their sum is zero only if all three are.
  const auto black = [](const Picture& p, std::size_t i) { return p.rgb[3 * i] + p.rgb[3 * i + 1] + p.rgb[3 * i + 2] == 0; };
  const Picture plain = Render();
  const Picture keyed = Render(kPassTransparent);
  int covered = 0, blackCovered = 0;
  for (std::size_t i = 0; i < plain.alpha.size(); ++i) {
    if (plain.alpha[i] == 0) continue;
    ++covered;
    blackCovered += black(plain, i);
  }
  // These two checks make the test meaningful: there must be text in the picture, and some of its
  // pixels must be black before the pass.
  ASSERT_GT(covered, 1000) << "the text is drawn";
  ASSERT_GT(blackCovered, 0) << "the plain render has black object pixels";
  int keyedCovered = 0;
  for (std::size_t i = 0; i < keyed.alpha.size(); ++i) {
    // The pass may change colours but not coverage, so the alpha values are compared pixel by
    // pixel.
    EXPECT_EQ(keyed.alpha[i], plain.alpha[i]) << i;
    if (keyed.alpha[i] == 0) {
      EXPECT_TRUE(black(keyed, i)) << i;
    } else {
      ++keyedCovered;
      EXPECT_FALSE(black(keyed, i)) << i;
    }
    // Stops at the first bad pixel, so that one mistake does not print a message for each pixel of
    // the picture.
    if (HasFailure()) break;
  }
  EXPECT_EQ(keyedCovered, covered);
}

}  // namespace
