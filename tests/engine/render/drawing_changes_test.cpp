#include <gmock/gmock.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/input/viewport.h"
#include "engine/render/camera.h"
#include "engine/render/frame_input.h"
#include "engine/render/gl/objects.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/ui/widgets.h"
#include "platform/desktop/offscreen.h"
#include "support/engine_test.h"

namespace lark {
namespace {

MeshPtr Slab(Color color) {
  MeshBuilder b;
  b.Box({0, -1, 0}, {4, 1, 4}, color);
  return b.Build();
}

// Soil that may clear the picture with its colour, and a patch on it.
MeshPtr Ground() {
  MeshBuilder b;
  b.Rect({0, -0.08f, 0}, Vec2(3), Rgb(0x86db6d));
  b.Floor(-0.12f, 100, Rgb(0x6fcf5c));
  return b.Build();
}

// A world, a camera filling a render texture that the UI shows, and UI over all of it: translucent, overlapping and
// masked, so that a redraw of a part has to get the blending, the clips and the world beneath right.
class DrawingChangesTest : public test::EngineTest {
 protected:
  DrawingChangesTest() {
    Viewport::SetSize({240, 320});
    camera.GetNode().SetPosition({0, 10, 0}).SetEuler({90, 0, 0});
    camera.background = Rgb(0x203040);
    slab = &AddMesh(Scene::Root(), "Slab", Slab(Rgb(0xff0000)), {3, 0, 3});
    slab->GetNode().layer = 1;
    auto& still = AddMesh(Scene::Root(), "Still", Slab(Rgb(0xffff00)), {-3, 0, -3});
    still.GetNode().layer = 1;
    auto& glass = AddMesh(Scene::Root(), "Glass", Slab(Rgb(0x0000ff)), {0, 1, 0});
    glass.GetNode().layer = 1;
    glass.tint = Rgb(0xffffff, 0.5f);
    camera.cullingMask = 1 << 1;

    other.GetNode().SetPosition({100, 10, 0}).SetEuler({90, 0, 0});
    other.target = std::make_shared<Texture>(Texture{.width = 64, .height = 64});
    other.cullingMask = 1 << 2;
    spun = &AddMesh(Scene::Root(), "Spun", Slab(Rgb(0x00ff00)), {100, 0, 0});
    spun->GetNode().layer = 2;

    auto& canvas = AddCanvas(Scene::Root(), "Canvas");
    AddImage(canvas, {}, {.at = {-300, 600}, .size = {900, 700}}, Rgb(0xffffff, 0.5f));
    shown = &AddImage(canvas, {}, {.at = {600, -600}, .size = {600, 600}});
    shown->SetTexture(other.target);
    auto& masked = AddRect(canvas, "Masked", {.at = {0, -200}, .size = {800, 300}});
    masked.GetNode().Add<Mask>();
    hand = &AddImage(masked, "shapes/round", {.at = {300, 0}, .size = {400, 400}}, Rgb(0x00ffff, 0.7f));
    label = &AddText(canvas, "12", {.size = 120}, {.at = {0, 900}});
    Step();
  }

  // Draws only what changed and expects the picture that a whole drawing gives, changed only within the parts that the
  // renderer reports, which are all that a window copies to the screen.
  void ExpectAWholePicture(const std::string& change) {
    const Bitmap last = offscreen.Capture();
    Step();
    EXPECT_TRUE(offscreen.DrawChanges()) << change;
    const Bitmap part = offscreen.Capture();
    const std::vector<PixelRect> reported = offscreen.Changed();
    offscreen.Draw();
    const Bitmap whole = offscreen.Capture();
    int wrong = 0, unreported = 0;
    for (std::size_t i = 0; i < part.pixels.size(); ++i) wrong += part.pixels[i] != whole.pixels[i];
    if (last.width == part.width && last.height == part.height) {
      for (int y = 0; y < part.height; ++y) {
        for (int x = 0; x < part.width; ++x) {
          // Captures run from the top row down; the parts are counted from the bottom.
          const PixelRect pixel{{x, part.height - 1 - y}, {x + 1, part.height - y}};
          unreported += part.At(x, y) != last.At(x, y) &&
                        std::ranges::none_of(reported, [&](const PixelRect& r) { return r.Overlaps(pixel); });
        }
      }
    }
    EXPECT_EQ(wrong, 0) << change;
    EXPECT_EQ(unreported, 0) << change;
    EXPECT_FALSE(offscreen.DrawChanges()) << change << ", again";
    EXPECT_TRUE(offscreen.Changed().empty()) << change << ", again";
  }

  platform::Offscreen offscreen;
  Camera& camera = Scene::Root().AddChild("Camera").Add<Camera>();
  Camera& other = Scene::Root().AddChild("Other").Add<Camera>();
  MeshRenderer* slab;
  MeshRenderer* spun;
  Image* shown;
  Image* hand;
  Text* label;
};

TEST_F(DrawingChangesTest, DrawsNothingUntilThePictureWouldChange) {
  offscreen.Draw();
  EXPECT_FALSE(offscreen.DrawChanges());
  Step(10);
  EXPECT_FALSE(offscreen.DrawChanges()) << "nothing moved";

  const std::pair<std::string, std::function<void()>> changes[] = {
      {"a UI image moves", [&] { hand->GetNode().SetLocalPosition({250, 10, 0}); }},
      {"a UI image changes colour", [&] { hand->SetColor(Rgb(0xff00ff, 0.7f)); }},
      {"a text changes", [&] { label->SetText("13"); }},
      {"a text gets new glyphs", [&] { label->SetText("Qwz"); }},
      {"a mesh moves under a translucent one", [&] { slab->GetNode().SetPosition({2, 0, 2}); }},
      {"a mesh and a UI image far from it move",
       [&] {
         slab->GetNode().SetPosition({3, 0, 3});
         hand->GetNode().SetLocalPosition({-250, 10, 0});
       }},
      {"a mesh is tinted", [&] { slab->tint = Rgb(0x808080); }},
      {"the camera moves", [&] { camera.GetNode().SetPosition({0, 11, 0}); }},
      {"the background changes", [&] { camera.background = Rgb(0x304050); }},
      {"a floor comes under meshes that reach through it",
       [&] { AddMesh(Scene::Root(), "Ground", Ground()).GetNode().layer = 1; }},
      {"a mesh moves through the floor", [&] { slab->GetNode().SetPosition({2, 0.5f, 3}); }},
      {"a render texture's world changes", [&] { spun->GetNode().SetEuler({0, 30, 0}); }},
      {"a mesh goes", [&] { slab->GetNode().SetActive(false); }},
      {"the world empties", [&] { camera.cullingMask = 0; }},
      {"an image goes over an empty world", [&] { hand->GetNode().SetLocalPosition({250, 10, 0}); }},
      {"the viewport grows", [&] { Viewport::SetSize({260, 320}); }},
      {"the main camera goes", [&] { camera.SetEnabled(false); }},
      {"an image moves with no camera", [&] { hand->GetNode().SetLocalPosition({0, 10, 0}); }},
  };
  for (const auto& [name, change] : changes) {
    change();
    ExpectAWholePicture(name);
  }
}

// A window's buffer, with no depth, with room for bars round the picture.
class StandInWindow {
 public:
  static constexpr glm::ivec2 kCorner{8, 4}, kMargin{12, 9};
  static constexpr Color kBars = Rgb(0x102030);

  explicit StandInWindow(glm::ivec2 picture)
      : _size(picture + kMargin), _pixels(gl::MakeTexture(GL_RGBA8, _size.x, _size.y)) {
    glBindFramebuffer(GL_FRAMEBUFFER, _buffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _pixels, 0);
  }

  glm::ivec2 Size() const { return _size; }
  GLuint Buffer() const { return _buffer; }
  // What it shows, from the top row down as a capture is, and how many pixels of its bars are not the bars' colour.
  std::pair<Bitmap, int> Read(glm::ivec2 corner) const {
    std::vector<std::uint8_t> all(4 * static_cast<std::size_t>(_size.x * _size.y));
    glBindFramebuffer(GL_FRAMEBUFFER, _buffer);
    glReadPixels(0, 0, _size.x, _size.y, GL_RGBA, GL_UNSIGNED_BYTE, all.data());
    const glm::ivec2 far = _size - kMargin + corner;
    Bitmap picture(_size.x - kMargin.x, _size.y - kMargin.y);
    int barsWrong = 0;
    for (int y = 0; y < _size.y; ++y) {
      for (int x = 0; x < _size.x; ++x) {
        const std::uint8_t* at = &all[4 * static_cast<std::size_t>(y * _size.x + x)];
        const glm::ivec2 p(x, y);
        if (glm::all(glm::greaterThanEqual(p, corner)) && glm::all(glm::lessThan(p, far))) {
          picture.At(x - corner.x, far.y - 1 - y) = {at[0], at[1], at[2], at[3]};
        } else {
          barsWrong += at[0] != 0x10 || at[1] != 0x20 || at[2] != 0x30;
        }
      }
    }
    return {std::move(picture), barsWrong};
  }

 private:
  glm::ivec2 _size;
  gl::TextureName _pixels;
  gl::Framebuffer _buffer;
};

// Parts drawn straight in a window's buffer give the picture that a whole drawing gives, with the bars untouched, over
// a world that changes under them, and so does the renderer's own picture once it is needed again. A picture away from
// the buffer's corner, whose pixels could round otherwise, is copied as before. Either way, UI over pixels just beside
// where the world was last drawn again shows them as they are, though a software driver's multisampled drawing may
// have strayed into them.
TEST_F(DrawingChangesTest, PartsDrawnStraightInAWindowShowTheWholePicture) {
  Renderer renderer;
  const glm::ivec2 picture(Viewport::Size());
  // Opaque and over most of the picture, so that the UI draws it apart from the rest.
  Image& plate =
      AddImage(*hand->GetNode().Parent()->Parent(), {}, {.at = {0, -500}, .size = {2400, 1400}}, Rgb(0x808080));
  plate.GetNode().SetActive(false);
  for (const glm::ivec2& corner : {glm::ivec2(0), StandInWindow::kCorner}) {
    StandInWindow window(picture);
    const Renderer::WindowBuffer buffer{corner, window.Buffer()};
    renderer.Draw();
    renderer.Present(window.Size(), corner, StandInWindow::kBars, window.Buffer());
    const std::pair<std::string, std::function<void()>> changes[] = {
        {"a UI image moves", [&] { hand->GetNode().SetLocalPosition({250, 10, 0}); }},
        {"it moves back over where it was", [&] { hand->GetNode().SetLocalPosition({240, 10, 0}); }},
        {"a text changes", [&] { label->SetText(label->GetText() == "13" ? "14" : "13"); }},
        {"a mesh moves under a translucent one", [&] { slab->GetNode().SetPosition({2, 0, 2}); }},
        {"a UI image moves over a mesh that moves",
         [&] {
           slab->GetNode().SetPosition({2.5f, 0, 2});
           hand->GetNode().SetLocalPosition({200, -100, 0});
         }},
        {"a UI image moves where the mesh was", [&] { hand->GetNode().SetLocalPosition({150, -60, 0}); }},
        {"a render texture's world changes", [&] { spun->GetNode().SetEuler({0, 30.0f + corner.x, 0}); }},
        {"the world empties", [&] { camera.cullingMask = 0; }},
        {"an image goes over an empty world", [&] { hand->GetNode().SetLocalPosition({250, 10, 0}); }},
        {"the world comes back", [&] { camera.cullingMask = 1 << 1; }},
        {"the main camera goes", [&] { camera.SetEnabled(false); }},
        {"an image moves with no camera", [&] { hand->GetNode().SetLocalPosition({0, 10, 0}); }},
        {"the main camera comes back", [&] { camera.SetEnabled(true); }},
        {"an opaque plate comes over most of the picture", [&] { plate.GetNode().SetActive(true); }},
        {"a UI image moves under it", [&] { hand->GetNode().SetLocalPosition({260, 10, 0}); }},
        {"the plate goes", [&] { plate.GetNode().SetActive(false); }},
    };
    int straight = 0;
    for (const auto& [name, change] : changes) {
      change();
      Step();
      ASSERT_TRUE(renderer.DrawChanges(buffer)) << name;
      const std::vector<PixelRect>& parts = renderer.Changed();
      if (renderer.IsInWindow()) {
        ++straight;
      } else if (std::ranges::find(parts, PixelRect{glm::ivec2(0), picture}) != parts.end()) {
        renderer.Present(window.Size(), corner, StandInWindow::kBars, window.Buffer());
      } else {
        renderer.Present(corner, parts, window.Buffer());
      }
      const auto [shown, barsWrong] = window.Read(corner);
      offscreen.Draw();
      const Bitmap whole = offscreen.Capture();
      EXPECT_TRUE(shown.pixels == whole.pixels) << name << " at " << corner.x;
      EXPECT_EQ(barsWrong, 0) << name << " at " << corner.x;
    }
    EXPECT_EQ(straight > 0, corner == glm::ivec2(0)) << corner.x;
    EXPECT_TRUE(renderer.Capture().pixels == offscreen.Capture().pixels) << "its own picture, at " << corner.x;

    // A window that lost what it showed takes the whole picture, which the renderer has to draw again.
    hand->GetNode().SetLocalPosition({230, 10, 0});
    Step();
    ASSERT_TRUE(renderer.DrawChanges(buffer));
    EXPECT_EQ(renderer.IsInWindow(), corner == glm::ivec2(0));
    hand->GetNode().SetLocalPosition({220, 10, 0});
    Step();
    ASSERT_TRUE(renderer.DrawChanges());
    EXPECT_FALSE(renderer.IsInWindow());
    StandInWindow fresh(picture);
    renderer.Present(fresh.Size(), corner, StandInWindow::kBars, fresh.Buffer());
    offscreen.Draw();
    EXPECT_TRUE(fresh.Read(corner).first.pixels == offscreen.Capture().pixels)
        << "after a lost buffer, at " << corner.x;
  }
}

// The cost of a redraw follows the size of what changed.
TEST_F(DrawingChangesTest, TheDamageHoldsOnlyWhatChanged) {
  // Squares in pixels; blue ones are painted apart.
  const auto list = [](std::initializer_list<std::pair<Vec2, Color>> squares) {
    FlatInput input;
    for (const auto& [corner, color] : squares) {
      const Paint paint = color == Rgb(0x0000ff) ? Paint{"shapes/round"} : Paint{};
      input.list.AddRect(paint, Mat4(1), corner, corner + Vec2(10), color);
    }
    input.versions.assign(input.list.Runs().size(), 0);
    return input;
  };
  const Mat4 toPixels = glm::ortho(0.0f, 400.0f, 0.0f, 400.0f, -1.0f, 1.0f);
  const auto damage = [&](const FlatInput& before, const FlatInput& after) {
    Damage damage({400, 400});
    damage.AddDifference(before, after, toPixels);
    return damage.Rects();
  };
  const Color red = Rgb(0xff0000), blue = Rgb(0x0000ff);
  const FlatInput before = list({{{0, 0}, red}, {{50, 50}, red}, {{300, 300}, blue}});
  using Rects = std::vector<PixelRect>;
  EXPECT_EQ(damage(before, before), Rects{});

  const std::pair<std::string, std::pair<FlatInput, Rects>> cases[] = {
      {"a square moves", {list({{{0, 0}, red}, {{60, 50}, red}, {{300, 300}, blue}}), {{{49, 49}, {71, 61}}}}},
      {"a square changes its paint",
       {list({{{0, 0}, red}, {{50, 50}, blue}, {{300, 300}, blue}}), {{{49, 49}, {61, 61}}}}},
      {"a square goes", {list({{{0, 0}, red}, {{300, 300}, blue}}), {{{49, 49}, {61, 61}}}}},
      {"a square comes",
       {list({{{0, 0}, red}, {{50, 50}, red}, {{100, 100}, red}, {{300, 300}, blue}}), {{{99, 99}, {111, 111}}}}},
      {"one comes and one moves far away",
       {list({{{0, 0}, red}, {{100, 100}, red}, {{50, 50}, red}, {{310, 300}, blue}}),
        {{{99, 99}, {111, 111}}, {{299, 299}, {321, 311}}}}},
  };
  // To a pixel, which the projection may round either way.
  const auto near = [](const PixelRect& actual, const PixelRect& expected) {
    return glm::all(glm::lessThanEqual(glm::abs(actual.min - expected.min), glm::ivec2(1))) &&
           glm::all(glm::lessThanEqual(glm::abs(actual.max - expected.max), glm::ivec2(1)));
  };
  for (const auto& [name, expected] : cases) {
    const Rects rects = damage(before, expected.first);
    EXPECT_TRUE(std::ranges::equal(rects, expected.second, near)) << name << ": " << rects.size() << " rectangles";
  }

  FlatInput filled = before;
  filled.versions.back() = 1;
  EXPECT_TRUE(std::ranges::equal(damage(before, filled), Rects{{{299, 299}, {311, 311}}}, near))
      << "a texture is filled anew";

  FlatInput clipped;
  clipped.list.PushClip({0, 0}, {5, 5});
  clipped.list.AddRect({}, Mat4(1), {0, 0}, {10, 10}, red);
  clipped.versions = {0};
  EXPECT_EQ(damage(FlatInput{}, clipped), (Rects{{{0, 0}, {6, 6}}})) << "a clip bounds what it holds";

  Damage most({400, 400});
  most.Add({0, 0}, {10, 10});
  most.Add({100, 0}, {400, 300});
  EXPECT_TRUE(most.IsEverything()) << "parts of most of the picture cost more than one pass over all of it";
}

}  // namespace
}  // namespace lark
