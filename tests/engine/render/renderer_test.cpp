#include <gmock/gmock.h>
#include <malloc.h>

#include <thread>

#include "engine/input/viewport.h"
#include "engine/render/bitmap.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/ui/widgets.h"
#include "platform/desktop/offscreen.h"
#include "support/engine_test.h"

namespace lark {
namespace {

constexpr Color kRed = Rgb(0xff0000), kGreen = Rgb(0x00ff00), kBlue = Rgb(0x0000ff);

// The bytes that the process has taken from the heap, large blocks included, which the driver's copies often are.
double Heap() {
  const struct mallinfo2 heap = mallinfo2();
  return static_cast<double>(heap.uordblks + heap.hblkhd);
}

// The same once the art, which other threads read as a renderer starts, is all in and the heap stands still.
double SettledHeap(platform::Offscreen& screen) {
  double last = -1;
  for (int tries = 0; tries < 100; ++tries) {
    for (int i = 0; i < 5; ++i) screen.Draw();
    const double now = Heap();
    if (std::abs(now - last) < 16e3) return now;
    last = now;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return last;
}

MeshPtr Slab(Color color) {
  MeshBuilder b;
  b.Box({0, -1, 0}, {4, 1, 4}, color);
  return b.Build();
}

// Looks straight down on the 20 by 20 units around the origin.
Camera& AddCamera() {
  auto& camera = Scene::Root().AddChild("Camera").SetPosition({0, 10, 0}).SetEuler({90, 0, 0}).Add<Camera>();
  camera.fieldOfView = 90;
  camera.background = kBlack;
  return camera;
}

class RendererTest : public test::EngineTest {
 protected:
  RendererTest() { Viewport::SetSize({200, 200}); }

  // The colour drawn over a point of the ground.
  Color At(float x, float z) {
    offscreen.Draw();
    const Bitmap::Pixel pixel = offscreen.Capture().At(100 + 10 * x, 100 - 10 * z);
    return Rgb(pixel[0] << 16 | pixel[1] << 8 | pixel[2]);
  }

  platform::Offscreen offscreen;
  Camera& camera = AddCamera();
};

TEST_F(RendererTest, DrawsEachCopyOfAMeshWithItsOwnValuesInOneCall) {
  const MeshPtr slab = Slab(kWhite);
  AddMesh(Scene::Root(), "Tinted", slab, {5, 0, 5}).tint = kRed;
  AddMesh(Scene::Root(), "Flashing", slab, {-5, 0, 5}).flash = kBlue;
  AddMesh(Scene::Root(), "Below", slab, {5, -1, 5});
  AddMesh(Scene::Root(), "Masked", slab, {5, 0, -5}).GetNode().layer = 3;
  AddMesh(Scene::Root(), "Out of view", slab, {50, 0, 0});
  camera.cullingMask = 1;

  const RenderStats stats = offscreen.Draw();
  EXPECT_EQ(stats.drawCalls, 1);
  EXPECT_EQ(stats.triangles, 3 * slab->TriangleCount());
  EXPECT_EQ(At(5, 5), kRed);
  EXPECT_EQ(At(-5, 5), kBlue);
  EXPECT_EQ(At(5, -5), kBlack);

  camera.fog = Fog{1, 5, kGreen};
  EXPECT_EQ(At(5, 5), kGreen);
  camera.fog.reset();
  EXPECT_EQ(At(5, 5), kRed);
}

TEST_F(RendererTest, ShadowsAndSpritesInTheWorldShareACallUnlessATranslucentMeshIsDrawnBetweenThem) {
  MeshBuilder b;
  b.Box(Vec3(0), {2, 1, 2}, kRed);
  b.Shadow({0, 1, 0}, {2, 2});
  AddMesh(Scene::Root(), "Block", b.Build(), {-5, 0, 0});
  Scene::Root()
      .AddChild("Arrow")
      .SetPosition({5, 0.5f, 0})
      .SetEuler({90, 0, 0})
      .Add<SpriteRenderer>("arrows/right", Vec2(4));
  EXPECT_EQ(offscreen.Draw().drawCalls, 2);

  b.Box(Vec3(0), {2, 1, 2}, kBlue.WithAlpha(0.5f));
  AddMesh(Scene::Root(), "Glass", b.Build(), {0, 0, 5});
  EXPECT_EQ(offscreen.Draw().drawCalls, 4);
}

TEST_F(RendererTest, SpritesAreUprightFlipAndHideBehindMeshesUnlessOnTop) {
  auto& arrow = Scene::Root().AddChild("Arrow").SetEuler({90, 0, 0}).Add<SpriteRenderer>("arrows/right", Vec2(20));
  EXPECT_EQ(At(-5, -6), kWhite) << "the tail is at the bottom left";
  EXPECT_EQ(At(5, -6), kBlack);
  arrow.flipX = true;
  EXPECT_EQ(At(5, -6), kWhite);

  AddMesh(Scene::Root(), "Cover", Slab(kRed), {4.5f, 1, -5.4f});
  EXPECT_EQ(At(5, -6), kRed);
  arrow.sorting.onTop = true;
  EXPECT_EQ(At(5, -6), kWhite);
}

// So that a screen's pictures are one call, whatever art it shows.
TEST_F(RendererTest, DrawsAllTheSmallArtInOneCall) {
  int drawn = 0;
  for (const Sprite& sprite : Sprite::All()) {
    const auto [width, height] = Bitmap::PngSize(sprite.File());
    if (std::max(width, height) > 256) continue;
    Scene::Root().AddChild(sprite.Name()).SetEuler({90, 0, 0}).Add<SpriteRenderer>(sprite, Vec2(1));
    ++drawn;
  }
  ASSERT_GT(drawn, 100);
  EXPECT_EQ(offscreen.Draw().drawCalls, 1);
}

TEST_F(RendererTest, DrawsTextInTheWorld) {
  Scene::Root().AddChild("Text").SetEuler({90, 0, 0}).Add<TextRenderer>("I", TextStyle{.size = 16, .color = kGreen});
  EXPECT_EQ(At(0, 0), kGreen);
  EXPECT_EQ(At(5, 0), kBlack);
}

TEST_F(RendererTest, AFadingTextDoesNotShowItsOutlineThroughItsFace) {
  camera.background = kGreen;
  const TextStyle style{
      .size = 16, .color = kWhite.WithAlpha(0.5f), .outline = 0.1f, .outlineColor = kBlue, .lip = 0.05f};
  Scene::Root().AddChild("Text").SetEuler({90, 0, 0}).Add<TextRenderer>("I", style);
  const Color face = At(0, 0);
  EXPECT_NEAR(glm::distance(Vec3(face.r, face.g, face.b), Vec3(0.5f, 1, 0.5f)), 0, 0.02f);
}

TEST_F(RendererTest, ShowsARenderTextureUprightInTheUiAndClipsItToAMask) {
  AddMesh(Scene::Root(), "Far", Slab(kRed), {5, 0, 5});
  AddMesh(Scene::Root(), "Near", Slab(kBlue), {-5, 0, -5});
  camera.cullingMask = 0;
  Camera& other = AddCamera();
  other.target = std::make_shared<Texture>(Texture{.width = 100, .height = 100});
  auto& frame = AddRect(AddCanvas(Scene::Root(), "Canvas"), "Frame", {.size = {400, 400}});
  AddImage(frame, {}, {.size = {2688, 2688}}).SetTexture(other.target);
  Step();
  EXPECT_EQ(At(5, 5), kRed);
  EXPECT_EQ(At(-5, -5), kBlue);

  frame.GetNode().Add<Mask>();
  Step();
  EXPECT_EQ(At(5, 5), kBlack);
}

// The atlas reads its art on other threads as the game starts, and a sprite drawn before its turn is read at once.
TEST_F(RendererTest, ArtDrawnAsTheAtlasIsMadeLooksAsItDoesOnceAllIsRead) {
  auto& canvas = AddCanvas(Scene::Root(), "Canvas");
  // The smallest drawings come last, and the largest, which has a page of its own, first.
  std::vector<Sprite> sprites = Sprite::All();
  std::ranges::sort(sprites, {}, [](const Sprite& sprite) { return sprite.Size().x * sprite.Size().y; });
  sprites[15] = sprites.back();
  for (int i = 0; i < 16; ++i) {
    AddImage(canvas, sprites[i], {.at = {-1000 + 600 * (i % 4), -1000 + 600 * (i / 4)}, .size = {500, 500}});
  }
  Step();
  const auto picture = [](platform::Offscreen& screen) {
    screen.Draw();
    return screen.Capture().pixels;
  };
  const auto early = picture(*std::make_unique<platform::Offscreen>());
  platform::Offscreen settled;
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  settled.Draw();
  EXPECT_EQ(picture(settled), early);

  // Where no other context makes the atlas's pages, it makes them itself.
  Renderer alone([](const std::function<void()>&) { return NoSharedContext(); });
  alone.Draw();
  EXPECT_EQ(alone.Capture().pixels, early);
}

// A glyph page's copy takes only the rows of the glyphs made since it was taken; a texture whose writer does not say
// which rows changed is taken whole.
TEST(TextureTest, TellsWhichRowsChangedSinceARevision) {
  Texture page{.format = Texture::Format::Distance, .width = 4, .height = 100};
  page.Wrote({10, 20});
  page.Wrote({0, 5});
  page.Wrote({40, 60});
  using Rows = Texture::Rows;
  for (const auto& [since, rows] : {std::pair{0u, Rows{0, 60}}, {1u, Rows{0, 60}}, {2u, Rows{40, 60}}, {3u, Rows{}}}) {
    EXPECT_EQ(page.WrittenSince(since), rows) << "since " << since;
  }
  page.Wrote({90, 120});
  EXPECT_EQ(page.WrittenSince(3), (Rows{90, 100}));
  ++page.revision;
  EXPECT_EQ(page.WrittenSince(4), (Rows{0, 100})) << "a revision that named no rows";
}

// Glyphs are made as text first needs them, several in a frame and some on new rows of their page; each picture is
// the one that a renderer drawing all of them at once gives.
TEST_F(RendererTest, TextWhoseGlyphsComeOverSeveralFramesLooksAsItDoesDrawnAtOnce) {
  Viewport::SetSize({672, 672});
  auto& canvas = AddCanvas(Scene::Root(), "Canvas");
  const std::vector<std::string> lines = {"ΔΘΛΞ", "ΠΣΦΨΩЖЗИЙЛ", "ПФЦЧШЩЪЫЬЭЮЯ", "ђѓєѕіїјљњћќў", "ҐґҒғҚқҢңҮүҰұ"};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    AddText(canvas, lines[i], {.size = 150, .color = kWhite},
            {.at = {0, 1000 - 450.0f * static_cast<float>(i)}, .size = {2600, 400}});
    Step();
    offscreen.Draw();
  }
  const Bitmap inSteps = offscreen.Capture();
  Renderer atOnce([](const std::function<void()>&) { return NoSharedContext(); });
  atOnce.Draw();
  EXPECT_EQ(atOnce.Capture().pixels, inSteps.pixels);
}

// A ground whose soil is a floor looks just as one whose soil is a plain rectangle: cleared with the soil's colour
// where the floor shows plain, drawn wherever a tint, a flash, fog or a turn may change how it looks, and over what
// reaches down through it.
TEST_F(RendererTest, AFloorClearsThePictureWithItsColourOnlyWhereItWouldLookTheSame) {
  Viewport::SetSize({120, 120});
  const Color soil = Rgb(0x6fcf5c);
  const auto ground = [&](bool floor) {
    MeshBuilder b;
    b.Disc({2, -0.08f, 3}, 3, Rgb(0x86db6d));
    if (floor) {
      b.Floor(-0.12f, 400, soil);
    } else {
      b.Rect({0, -0.12f, 0}, Vec2(400), soil);
    }
    return b.Build();
  };
  const MeshPtr withFloor = ground(true), plain = ground(false);
  MeshBuilder b;
  b.Box({-3, 0, -2}, {4, 2, 3}, kRed);
  b.Shadow({-3, 1, -2}, {4, 3});
  AddMesh(Scene::Root(), "Block", b.Build());
  b.Box({4, 0, -4}, {3, 1, 3}, kBlue.WithAlpha(0.5f));
  AddMesh(Scene::Root(), "Glass", b.Build());
  MeshRenderer& soilRenderer = AddMesh(Scene::Root(), "Ground", withFloor);
  MeshRenderer& below = AddMesh(Scene::Root(), "Below", withFloor, {0, -2, 0});
  below.GetNode().SetActive(false);
  b.Box({0, -1, 0}, {2, 2, 2}, kGreen);
  const MeshPtr box = b.Build();
  Node& sunk = AddMesh(Scene::Root(), "Sunk", box, {-6, 0, 5}).GetNode();
  MeshRenderer& sunkGlass = AddMesh(Scene::Root(), "Sunk glass", box, {6, 0, 5});
  sunkGlass.tint = kWhite.WithAlpha(0.5f);
  // Tipped, its bounding box reaches below the floor, and its rim does not.
  b.Disc(Vec3(0), 2, kGreen, 24);
  Node& tipped = AddMesh(Scene::Root(), "Tipped", b.Build(), {-5, 0, -5}).GetNode();
  tipped.SetEuler({2, 0, 2});
  Node& under = Scene::Root().AddChild("Under").SetPosition({5, -1, 5}).SetEuler({90, 0, 0});
  under.Add<SpriteRenderer>("arrows/right", Vec2(4));

  // Where the floor is drawn: nowhere, over something that reaches through it, or all over.
  enum class Drawn { kNowhere, kOver, kAllOver };
  const struct {
    const char* name;
    std::function<void()> change;
    Drawn floor;
  } cases[] = {
      {"plain", [] {}, Drawn::kNowhere},
      {"a tipped disc that stays above the floor", [&] { tipped.SetActive(true); }, Drawn::kNowhere},
      {"a box through the floor", [&] { sunk.SetActive(true); }, Drawn::kOver},
      {"a see-through box through the floor", [&] { sunkGlass.GetNode().SetActive(true); }, Drawn::kOver},
      {"two boxes through the floor", [&] { sunk.SetActive(true), sunkGlass.GetNode().SetActive(true); }, Drawn::kOver},
      {"a second floor below", [&] { below.GetNode().SetActive(true); }, Drawn::kAllOver},
      {"a sprite under the floor", [&] { under.SetActive(true); }, Drawn::kAllOver},
      {"tinted", [&] { soilRenderer.tint = Rgb(0xc0c0c0); }, Drawn::kAllOver},
      {"see-through", [&] { soilRenderer.tint = kWhite.WithAlpha(0.6f); }, Drawn::kAllOver},
      {"flashing", [&] { soilRenderer.flash = kBlue.WithAlpha(0.3f); }, Drawn::kAllOver},
      {"fogged", [&] { camera.fog = Fog{5, 20, kGreen}; }, Drawn::kAllOver},
      {"turned", [&] { soilRenderer.GetNode().SetEuler({4, 0, 0}); }, Drawn::kAllOver},
      {"seen from below", [&] { camera.GetNode().SetPosition({0, -0.5f, 0}); }, Drawn::kAllOver},
  };
  for (const auto& [name, change, floor] : cases) {
    soilRenderer.tint = kWhite;
    soilRenderer.flash = kClear;
    soilRenderer.GetNode().SetEuler({0, 0, 0});
    for (Node* node : {&below.GetNode(), &sunk, &sunkGlass.GetNode(), &tipped, &under}) node->SetActive(false);
    camera.fog.reset();
    camera.GetNode().SetPosition({0, 10, 0});
    change();
    soilRenderer.mesh = below.mesh = plain;
    const RenderStats drawn = offscreen.Draw();
    const Bitmap expected = offscreen.Capture();
    soilRenderer.mesh = below.mesh = withFloor;
    const RenderStats stats = offscreen.Draw();
    EXPECT_EQ(offscreen.Capture().pixels, expected.pixels) << name;
    EXPECT_EQ(stats.triangles, drawn.triangles - (floor == Drawn::kNowhere ? 2 : 0)) << name;
    // Drawn over what reaches through it, the floor is drawn apart from the rest of its mesh.
    EXPECT_EQ(stats.drawCalls, drawn.drawCalls + (floor == Drawn::kOver ? 1 : 0)) << name;
  }
}

// What an opaque picture hides is left out, so everything that is not hidden must still show: round corners, what lies
// outside a mask, and whatever is translucent, additive or drawn later.
TEST_F(RendererTest, UiThatOpaquePicturesHideLeavesTheRestAsItWas) {
  Viewport::SetSize({672, 672});  // 4 canvas units a pixel.
  auto& canvas = AddCanvas(Scene::Root(), "Canvas");
  AddImage(canvas, {}, {.size = {2688, 2688}}, kRed);
  AddImage(canvas, {}, {.at = {600, -600}, .size = {800, 800}}, kGreen);
  auto& masked = AddRect(canvas, "Masked", {.at = {400, -600}, .size = {400, 800}});
  masked.GetNode().Add<Mask>();
  AddImage(masked, {}, {.at = {200, 0}, .size = {800, 800}}, kBlue);
  AddImage(canvas, "shapes/round", {.at = {-600, 600}, .size = {1000, 1000}});
  AddImage(canvas, {}, {.at = {-800, 600}, .size = {200, 200}}, kBlack.WithAlpha(0.5f));
  AddImage(canvas, {}, {.at = {-600, -600}, .size = {200, 200}}, kGreen).SetAdditive(true);
  Step();
  offscreen.Draw();
  const Bitmap picture = offscreen.Capture();
  const auto at = [&](float x, float y) {
    const Bitmap::Pixel pixel = picture.At(336 + x / 4, 336 - y / 4);
    return Vec3(pixel[0], pixel[1], pixel[2]) / 255.0f;
  };
  const auto expect = [&](Vec2 point, Vec3 color, const char* what) {
    EXPECT_NEAR(glm::distance(at(point.x, point.y), color), 0, 0.02f) << what;
  };
  expect({-300, 600}, {1, 1, 1}, "the round picture's middle");
  expect({-1085, 1085}, {1, 0, 0}, "the background at its round corner");
  expect({-800, 600}, {0.5f, 0.5f, 0.5f}, "the translucent picture over it");
  expect({-600, -600}, {1, 1, 0}, "the additive picture over the background");
  expect({450, -600}, {0, 0, 1}, "the masked picture");
  expect({800, -600}, {0, 1, 0}, "what lies outside its mask");
  expect({1200, 0}, {1, 0, 0}, "the background alone");
}

// Where opaque pictures cover much of the screen they are drawn apart from the rest and without blending, each triangle
// once; what that gives must be the bytes that blending everything in turn gives. Opaque art is stacked with
// translucent, round and text art between and over it, beside a filler that brings the cover above the mark or not.
TEST_F(RendererTest, UiDrawnOpaqueFirstGivesTheBytesOfUiBlendedInTurn) {
  Viewport::SetSize({672, 672});  // 4 canvas units a pixel.
  auto& canvas = AddCanvas(Scene::Root(), "Canvas");
  AddImage(canvas, {}, {.at = {-672, 672}, .size = {1000, 1000}}, Rgb(0x804020));
  AddImage(canvas, {}, {.at = {-800, 800}, .size = {500, 500}}, kBlack.WithAlpha(0.5f));
  AddImage(canvas, {}, {.at = {-700, 700}, .size = {300, 300}}, kGreen).SetGrey(true);
  AddImage(canvas, "shapes/round", {.at = {-450, 450}, .size = {400, 400}});
  AddImage(canvas, {}, {.at = {-1000, 400}, .size = {300, 300}}, kRed);
  AddText(canvas, "Go", {.size = 200, .color = kWhite.WithAlpha(0.8f), .outline = 0.1f},
          {.at = {-700, 500}, .size = {600, 300}});
  AddImage(canvas, {}, {.at = {-500, 900}, .size = {200, 200}}, kBlue).SetAdditive(true);
  Image& filler = AddImage(canvas, {}, {.at = {672, 0}, .size = {1344, 2688}}, kBlue);
  const auto draw = [&](bool filled) {
    filler.GetNode().SetActive(filled);
    Step();
    const RenderStats stats = offscreen.Draw();
    const Bitmap picture = offscreen.Capture();
    std::vector<Bitmap::Pixel> corner;
    for (int y = 0; y < 330; ++y) {
      for (int x = 0; x < 330; ++x) corner.push_back(picture.At(x, y));
    }
    return std::pair(stats.triangles, corner);
  };
  const auto [blended, inTurn] = draw(false);
  const auto [opaqueFirst, apart] = draw(true);
  EXPECT_EQ(opaqueFirst, blended + 2) << "each triangle drawn once";
  EXPECT_TRUE(apart == inTurn);
}

// A plain colour over much of the screen is drawn without reading a texture, and must look as plain white art does,
// faded and grey.
TEST_F(RendererTest, PlainColourInTheUiLooksAsWhiteArtDoes) {
  Viewport::SetSize({672, 672});  // 4 canvas units a pixel.
  auto& canvas = AddCanvas(Scene::Root(), "Canvas");
  AddImage(canvas, {}, {.size = {2688, 2688}}, Rgb(0x804020));
  Image& image = AddImage(canvas, {}, {.size = {2200, 2200}}, Rgb(0x3080c0).WithAlpha(0.6f));
  const auto middle = [&] {
    Step();
    offscreen.Draw();
    const Bitmap picture = offscreen.Capture();
    std::vector<Bitmap::Pixel> pixels;
    for (int y = 336 - 150; y < 336 + 150; ++y) {
      for (int x = 336 - 150; x < 336 + 150; ++x) pixels.push_back(picture.At(x, y));
    }
    return pixels;
  };
  for (const bool grey : {false, true}) {
    image.SetSprite({}).SetGrey(grey);
    const auto plain = middle();
    image.SetSprite("shapes/round");
    EXPECT_EQ(middle(), plain) << (grey ? "grey" : "in colour");
  }
}

// What lies wholly outside its clip or the picture, as most of a long scrolled list does, is not drawn at all; what
// reaches a pixel into it still shows.
TEST_F(RendererTest, UiOutsideItsClipIsLeftOut) {
  Viewport::SetSize({672, 672});  // 4 canvas units a pixel.
  auto& canvas = AddCanvas(Scene::Root(), "Canvas");
  auto& masked = AddRect(canvas, "Masked", {.size = {800, 800}});
  masked.GetNode().Add<Mask>();
  AddImage(masked, {}, {.size = {200, 200}}, kRed);
  AddImage(masked, {}, {.at = {-200, -496}, .size = {200, 200}}, kGreen);  // Its top edge is a pixel above the clip's.
  for (int i = 0; i < 10; ++i) AddImage(masked, {}, {.at = {0, -600.0f - 300 * i}, .size = {200, 200}}, kBlue);
  AddImage(canvas, {}, {.at = {2000, 0}, .size = {200, 200}}, kBlue);
  Step();
  EXPECT_EQ(offscreen.Draw().triangles, 4);
  const Bitmap::Pixel green = offscreen.Capture().At(336 - 200 / 4, 336 + 399 / 4);
  EXPECT_EQ(Rgb(green[0] << 16 | green[1] << 8 | green[2]), kGreen);
}

// Labels over pictures, side by side, take turns in the UI's list; each kind is drawn in one call where they do not
// overlap, and the picture is what each button drawn alone gives. What is drawn over a label still hides it.
TEST_F(RendererTest, UiTextAndPicturesThatTakeTurnsShareCallsUnlessTheyOverlap) {
  Viewport::SetSize({672, 672});  // 4 canvas units a pixel.
  auto& canvas = AddCanvas(Scene::Root(), "Canvas");
  std::vector<Node*> buttons;
  for (int i = 0; i < 3; ++i) {
    auto& button = AddRect(canvas, "Button", {.at = {-800.0f + 800 * i, 600}, .size = {600, 300}});
    AddImage(button, {}, Stretch(), kBlue);
    AddText(button, "Go", {.size = 200, .color = kWhite.WithAlpha(0.8f), .outline = 0.1f});
    buttons.push_back(&button.GetNode());
  }
  Step();
  const int calls = offscreen.Draw().drawCalls;
  const Bitmap together = offscreen.Capture();
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) buttons[j]->SetActive(i == j);
    Step();
    EXPECT_EQ(offscreen.Draw().drawCalls, calls) << "button " << i;
    const Bitmap alone = offscreen.Capture();
    // The button's columns, a few pixels wider than it.
    int wrong = 0;
    for (int y = 0; y < alone.height; ++y) {
      for (int x = 336 + (-800 + 800 * i - 320) / 4; x < 336 + (-800 + 800 * i + 320) / 4; ++x) {
        wrong += alone.At(x, y) != together.At(x, y);
      }
    }
    EXPECT_EQ(wrong, 0) << "button " << i;
  }
  for (Node* button : buttons) button->SetActive(true);

  const auto redAt = [&](float x, float y) {
    const Bitmap::Pixel pixel = offscreen.Capture().At(336 + x / 4, 336 - y / 4);
    return pixel[0] == 255 && pixel[1] == 0 && pixel[2] == 0;
  };
  AddImage(canvas, {}, {.at = {0, 600}, .size = {600, 300}}, kRed);
  Step();
  EXPECT_EQ(offscreen.Draw().drawCalls, calls + 1);
  EXPECT_TRUE(redAt(0, 600)) << "the picture over the middle label";
  EXPECT_FALSE(redAt(-800, 600));
}

// A screen that is shown once, such as a long list, leaves its size in no list or buffer that draws the UI: once a
// minute or so of pictures has not needed it, the heap is back where it stood.
TEST_F(RendererTest, AScreenOfMuchTextLeavesNoStorageBehindOnceItHasGone) {
#if __has_feature(address_sanitizer)
  GTEST_SKIP() << "the sanitizers' allocator keeps none of the figures that the heap is read from";
#endif
  Viewport::SetSize({672, 672});
  auto& canvas = AddCanvas(Scene::Root(), "Canvas");
  AddText(canvas, "Crowded", {.size = 20, .outline = 0.1f});
  const auto draw = [&](int frames) {
    for (int i = 0; i < frames; ++i) offscreen.Draw();
  };
  Step();
  const double calm = SettledHeap(offscreen);
  auto& crowd = AddRect(canvas, "Crowd", Stretch());
  for (int i = 0; i < 3000; ++i) {
    const Vec2 at(static_cast<float>(i % 30) * 80 - 1200, static_cast<float>(i / 30) * 25 - 1250);
    AddText(crowd, "Crowded", {.size = 20, .outline = 0.1f}, {.at = at});
  }
  Step();
  draw(2);
  const double crowded = Heap();
  crowd.GetNode().Destroy();
  Step();
  draw(130);
  EXPECT_GT(crowded - calm, 4e6);
  EXPECT_LT(SettledHeap(offscreen) - calm, 5e5);
}

}  // namespace
}  // namespace lark
