#include "engine/render/renderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/input/viewport.h"
#include "engine/render/camera.h"
#include "engine/render/frame_input.h"
#include "engine/render/gl/flat_pass.h"
#include "engine/render/gl/mesh_pass.h"
#include "engine/ui/ui.h"

namespace lark::inline engine {
namespace {

// Clears the bound framebuffer, or only `within` it.
void Clear(Color color, const std::optional<PixelRect>& within = {}) {
  if (within) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(within->min.x, within->min.y, within->max.x - within->min.x, within->max.y - within->min.y);
  }
  glDepthMask(GL_TRUE);
  glClearColor(color.r * color.a, color.g * color.a, color.b * color.a, color.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
}

std::vector<MeshBatch> Copy(std::span<const MeshBatch> batches) { return {batches.begin(), batches.end()}; }

PixelRect RectOf(const DrawList::Clip& clip) { return {glm::ivec2(clip.min), glm::ivec2(clip.max)}; }

}  // namespace

struct Renderer::Passes {
  // What a camera with a render texture drew there last, and how many times it has.
  struct Filled {
    explicit Filled(const Texture&) {}
    std::optional<WorldInput> input;
    glm::ivec2 size{0};
    std::uint32_t version = 0;
  };
  // What the screen's picture was drawn from.
  struct Shown {
    std::optional<WorldInput> world;  // Nothing without a main camera.
    FlatInput ui;
  };

  Passes(const OnSharedContext& elsewhere, std::shared_ptr<gl::SpriteAtlas::Reading> art)
      : flats(elsewhere, std::move(art)) {}

  gl::MeshPass meshes;
  gl::FlatPass flats;
  gl::Resolver resolver;
  gl::Copies<Texture, Filled> filled;
  std::optional<gl::Target> screen;
  std::optional<Shown> shown;
  std::vector<PixelRect> redrawn;  // The parts of the screen's picture that its last drawing changed.
  // Room for the UI's next list, kept from one that is done with, so that a frame's list seldom has to grow.
  DrawList spareUi;
  DrawList flatsOfWorld;  // Room for a world's shadows and flat things together.
  int drawsSinceReview = 0;

  // The version of what the paint's texture holds.
  std::uint32_t VersionOf(const Paint& paint) {
    if (!paint.texture) return 0;
    if (paint.texture->format == Texture::Format::RenderTarget) return filled.Of(paint.texture).version;
    return paint.texture->revision;
  }

  FlatInput Flat(DrawList list) {
    FlatInput input{std::move(list), {}};
    input.versions.reserve(input.list.Runs().size());
    for (const DrawList::Run& run : input.list.Runs()) input.versions.push_back(VersionOf(run.paint));
    return input;
  }

  WorldInput World(const Camera& camera) {
    const WorldView view(camera);
    return {camera.WorldToClip(),      view.Background(),    camera.fog,         Copy(view.Solids()),
            Copy(view.Translucents()), Flat(view.Shadows()), Flat(view.Flats()), Flat(view.FlatsOnTop())};
  }

  // Draws the world into `target`, or only the parts `within` it, and leaves the target bound.
  RenderStats DrawWorld(const Camera& camera, const WorldInput& world, const gl::Target& target,
                        std::span<const DrawList::Clip> within = {}) {
    const auto clear = [&] {
      if (within.empty()) Clear(world.background);
      for (const DrawList::Clip& part : within) Clear(world.background, RectOf(part));
    };
    if (world.IsEmpty()) {
      target.Bind();
      clear();
      return {};
    }
    target.BindMultisampled();
    clear();
    glEnable(GL_DEPTH_TEST);
    RenderStats stats = meshes.Draw(world.solids, camera, false, within);
    if (world.translucents.empty()) {
      // With nothing between them, shadows and the flat things of the world share their calls.
      flatsOfWorld.Clear();
      flatsOfWorld.Append(world.shadows.list);
      flatsOfWorld.Append(world.flats.list);
      stats += flats.Draw(flatsOfWorld, world.toClip, within);
    } else {
      stats += flats.Draw(world.shadows.list, world.toClip, within);
      stats += meshes.Draw(world.translucents, camera, true, within);
      stats += flats.Draw(world.flats.list, world.toClip, within);
    }
    glDisable(GL_DEPTH_TEST);
    stats += flats.Draw(world.flatsOnTop.list, world.toClip, within);
    if (within.empty()) resolver.Resolve(target);
    for (const DrawList::Clip& part : within) resolver.Resolve(target, RectOf(part).min, RectOf(part).max);
    target.Bind();
    return stats;
  }

  // Fills the render textures whose pictures would change, or all of them.
  RenderStats FillTextures(bool all) {
    RenderStats stats;
    for (const Camera* camera : Camera::AllEnabled()) {
      if (!camera->target) continue;
      Filled& last = filled.Of(camera->target);
      WorldInput world = World(*camera);
      const glm::ivec2 size(camera->target->width, camera->target->height);
      if (!all && last.input == world && last.size == size) continue;
      stats += DrawWorld(*camera, world, flats.TargetOf(camera->target));
      last.input = std::move(world);
      last.size = size;
      ++last.version;
    }
    return stats;
  }

  // Draws the screen's picture anew, or only where it differs from the one shown. False when nothing did.
  bool DrawScreen(bool all, RenderStats& stats) {
    const Vec2 size = Viewport::Size();
    const glm::ivec2 pixels(size);
    if (!screen || screen->Width() != pixels.x || screen->Height() != pixels.y) {
      screen.emplace(pixels.x, pixels.y);
      all = true;
    }
    const Camera* camera = Camera::Main();
    Shown now{camera ? std::optional(World(*camera)) : std::nullopt, {}};
    DrawList ui = std::move(spareUi);
    ui.Clear();
    Ui::Draw(ui);
    now.ui = Flat(std::move(ui));
    const Mat4 toPixels = glm::ortho(0.0f, size.x, 0.0f, size.y, -1e6f, 1e6f);

    Damage damage(pixels);
    if (all || !shown || shown->world.has_value() != now.world.has_value()) {
      damage.AddEverything();
    } else {
      if (now.world) damage.AddDifference(*shown->world, *now.world);
      damage.AddDifference(shown->ui, now.ui, toPixels);
    }
    redrawn = damage.Rects();
    if (damage.IsEmpty()) {
      spareUi = std::move(now.ui.list);
      return false;
    }

    // The world is drawn again where it changed, and elsewhere uncovered from its own multisampled picture.
    std::vector<DrawList::Clip> parts;
    if (!damage.IsEverything()) {
      for (const PixelRect& rect : damage.Rects()) parts.push_back({Vec2(rect.min), Vec2(rect.max)});
    }
    if (!camera) {
      screen->Bind();
      if (parts.empty()) Clear({0, 0, 0, 1});
      for (const DrawList::Clip& part : parts) Clear({0, 0, 0, 1}, RectOf(part));
    } else if (parts.empty() || shown->world != now.world || now.world->IsEmpty()) {
      stats += DrawWorld(*camera, *now.world, *screen, parts);
    } else {
      screen->Bind();
      for (const PixelRect& rect : damage.Rects()) resolver.Resolve(*screen, rect.min, rect.max);
    }
    stats += flats.DrawOnTop(now.ui.list, toPixels, parts);
    if (shown) spareUi = std::move(shown->ui.list);
    shown = std::move(now);
    return true;
  }

  RenderStats Draw(bool all, bool& changed) {
    RenderStats stats = FillTextures(all);
    changed = DrawScreen(all, stats);
    meshes.EndFrame();
    flats.EndFrame();
    filled.DropOrphans();
    // As the passes' buffers do, the lists give back what one large screen left them.
    if (++drawsSinceReview >= gl::FrameBuffers::kReviewFrames) {
      drawsSinceReview = 0;
      spareUi.GiveBackRoom();
      flatsOfWorld.GiveBackRoom();
      if (shown) shown->ui.list.GiveBackRoom();
    }
    return stats;
  }
};

class Renderer::ArtReading {
 public:
  std::shared_ptr<gl::SpriteAtlas::Reading> sprites = gl::SpriteAtlas::StartReading();
};

std::shared_ptr<Renderer::ArtReading> Renderer::ReadArt() { return std::make_shared<ArtReading>(); }

bool Renderer::SamplesMultisampledTextures() { return gl::HasMultisampledTextures(); }

Renderer::Renderer(const OnSharedContext& elsewhere, std::shared_ptr<ArtReading> art)
    : _passes(std::make_unique<Passes>(elsewhere, art ? std::move(art->sprites) : nullptr)) {
  glFrontFace(GL_CW);  // The world is left-handed.
  glDepthFunc(GL_LEQUAL);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glDisable(GL_DITHER);
}

Renderer::~Renderer() = default;

RenderStats Renderer::Draw() {
  bool changed = false;
  return _passes->Draw(true, changed);
}

bool Renderer::DrawChanges() {
  bool changed = false;
  _passes->Draw(false, changed);
  return changed;
}

const std::vector<PixelRect>& Renderer::Changed() const { return _passes->redrawn; }

void Renderer::Present(glm::ivec2 window, glm::ivec2 corner, Color bars) const {
  const gl::Target& screen = _passes->screen.value();
  const glm::ivec2 far = corner + glm::ivec2(screen.Width(), screen.Height());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // Only the bars, since clearing what the picture covers would cost a software renderer as much as copying it.
  for (const PixelRect& bar :
       {PixelRect{{0, 0}, {corner.x, window.y}}, PixelRect{{far.x, 0}, window},
        PixelRect{{corner.x, 0}, {far.x, corner.y}}, PixelRect{{corner.x, far.y}, {far.x, window.y}}}) {
    if (bar.max.x > bar.min.x && bar.max.y > bar.min.y) Clear(bars, bar);
  }
  screen.CopyTo(0, corner, {0, 0}, {screen.Width(), screen.Height()});
}

void Renderer::Present(glm::ivec2 corner, std::span<const PixelRect> parts) const {
  const gl::Target& screen = _passes->screen.value();
  for (const PixelRect& part : parts) screen.CopyTo(0, corner, part.min, part.max);
}

Bitmap Renderer::Capture() const {
  const gl::Target& screen = _passes->screen.value();
  Bitmap picture(screen.Width(), screen.Height());
  screen.Bind();
  glReadPixels(0, 0, picture.width, picture.height, GL_RGBA, GL_UNSIGNED_BYTE, picture.pixels.data());
  for (int y = 0; y < picture.height / 2; ++y) {
    std::swap_ranges(&picture.At(0, y), &picture.At(0, y) + picture.width, &picture.At(0, picture.height - 1 - y));
  }
  return picture;
}

}  // namespace lark::inline engine
