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
  // A plain picture to draw into.
  struct Picture {
    explicit Picture(glm::ivec2 size) : texture(gl::MakeTexture(GL_RGBA8, size.x, size.y)) {
      glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    }
    gl::TextureName texture;
    gl::Framebuffer framebuffer;
  };
  // What the screen's picture was drawn from.
  struct Shown {
    std::optional<WorldInput> world;  // Nothing without a main camera.
    FlatInput ui;
    Mat4 uiToClip{1};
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
  // Whether the last drawing made its parts in a window's buffer rather than in the screen's picture, and whether one
  // since has, so that the screen's picture lacks them.
  bool inWindow = false, stale = false;
  // A software driver's scissor lets multisampled drawing stray into the samples of pixels just beside it, so once the
  // world has been drawn again in parts, its multisampled picture is exact only within them. What lies under the UI
  // then comes from the world alone, resolved from those parts as they are drawn.
  std::optional<Picture> worldAlone;
  bool exact = false;       // The multisampled world is exact everywhere.
  bool aloneHolds = false;  // The world alone holds the world.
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

  // Draws the world into `target`, or only the parts `within` it, and leaves the target bound. Unless `resolve` is
  // false, which leaves the world in the multisampled picture alone, and an empty world undrawn.
  RenderStats DrawWorld(const Camera& camera, const WorldInput& world, const gl::Target& target,
                        std::span<const DrawList::Clip> within = {}, bool resolve = true) {
    const auto clear = [&] {
      if (within.empty()) Clear(world.background);
      for (const DrawList::Clip& part : within) Clear(world.background, RectOf(part));
    };
    if (world.IsEmpty()) {
      if (!resolve) return {};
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
    if (!resolve) return stats;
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
  bool DrawScreen(bool all, const std::optional<WindowBuffer>& window, RenderStats& stats) {
    const Vec2 size = Viewport::Size();
    const glm::ivec2 pixels(size);
    if (!screen || screen->Width() != pixels.x || screen->Height() != pixels.y) {
      screen.emplace(pixels.x, pixels.y);
      worldAlone.reset();
      exact = aloneHolds = false;
      all = true;
    }
    // Only where the picture lies at the buffer's corner is every pixel drawn from the same numbers as in the screen's
    // picture: elsewhere what pixels interpolate, and what text and mip levels take from their neighbours, may round
    // otherwise.
    const bool straight = window && window->corner == glm::ivec2(0) && resolver.ResolvesElsewhere(*screen);
    // Only a whole drawing brings a picture that lacks parts up to date.
    all = all || (stale && !straight);
    inWindow = false;
    const Camera* camera = Camera::Main();
    Shown now{camera ? std::optional(World(*camera)) : std::nullopt, {}};
    DrawList ui = std::move(spareUi);
    ui.Clear();
    Ui::Draw(ui);
    now.ui = Flat(std::move(ui));
    now.uiToClip = glm::ortho(0.0f, size.x, 0.0f, size.y, -1e6f, 1e6f);

    Damage damage(pixels);
    const bool worldUnknown = now.world && !now.world->IsEmpty() && !exact && !aloneHolds;
    if (all || worldUnknown || !shown || shown->world.has_value() != now.world.has_value()) {
      damage.AddEverything();
    } else {
      if (now.world) damage.AddDifference(*shown->world, *now.world);
      damage.AddDifference(shown->ui, now.ui, now.uiToClip);
    }
    redrawn = damage.Rects();
    if (damage.IsEmpty()) {
      spareUi = std::move(now.ui.list);
      return false;
    }

    // The world is drawn again in its multisampled picture where it changed, and kept alone where that is drawn in
    // parts. The picture is then made over it, in parts straight in the window's buffer where it may be, else in the
    // screen's own.
    std::vector<DrawList::Clip> parts;
    if (!damage.IsEverything()) {
      for (const PixelRect& rect : damage.Rects()) parts.push_back({Vec2(rect.min), Vec2(rect.max)});
    }
    if (camera && !now.world->IsEmpty() && (parts.empty() || shown->world != now.world)) {
      if (!parts.empty() && !aloneHolds) {
        if (!worldAlone) worldAlone.emplace(pixels);
        resolver.Resolve(*screen, glm::ivec2(0), pixels, worldAlone->framebuffer, glm::ivec2(0));
        aloneHolds = true;
      }
      stats += DrawWorld(*camera, *now.world, *screen, parts, false);
      exact = parts.empty();
      aloneHolds = aloneHolds && !exact;
      if (aloneHolds) {
        for (const PixelRect& rect : damage.Rects()) {
          resolver.Resolve(*screen, rect.min, rect.max, worldAlone->framebuffer, glm::ivec2(0));
        }
      }
    }
    if (shown) spareUi = std::move(shown->ui.list);
    shown = std::move(now);
    if (parts.empty()) {
      stale = false;
      stats += Compose(screen->PictureFramebuffer(), glm::ivec2(0), {});
    } else if (straight) {
      stale = inWindow = true;
      stats += Compose(window->framebuffer, window->corner, damage.Rects());
    } else {
      stats += Compose(screen->PictureFramebuffer(), glm::ivec2(0), damage.Rects());
    }
    return true;
  }

  // Makes `parts` of the shown picture, which must not overlap, or all of it, in `framebuffer`, which holds the picture
  // with its bottom-left corner at `corner`: the world from its multisampled picture, or the background, then the UI
  // over it. Anything but the screen's own picture is taken to have no depth, as a window's buffer has none, and is
  // given parts.
  RenderStats Compose(GLuint framebuffer, glm::ivec2 corner, std::span<const PixelRect> parts) {
    const glm::ivec2 pixels(screen->Width(), screen->Height());
    const bool own = framebuffer == screen->PictureFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(corner.x, corner.y, pixels.x, pixels.y);
    const std::optional<WorldInput>& world = shown->world;
    const auto fill = [&](const std::optional<PixelRect>& part) {
      const std::optional<PixelRect> at =
          part ? std::optional(PixelRect{part->min + corner, part->max + corner}) : std::nullopt;
      if (!world) return Clear({0, 0, 0, 1}, at);
      if (world->IsEmpty()) return Clear(world->background, at);
      if (!part) return resolver.Resolve(*screen);
      if (exact) return resolver.Resolve(*screen, part->min, part->max, framebuffer, corner);
      resolver.Copy(worldAlone->texture, pixels, part->min, part->max, framebuffer, corner);
    };
    std::vector<DrawList::Clip> clips;
    if (parts.empty()) fill(std::nullopt);
    for (const PixelRect& part : parts) {
      fill(part);
      clips.push_back({Vec2(part.min), Vec2(part.max)});
    }
    if (own) return flats.DrawOnTop(shown->ui.list, shown->uiToClip, clips);
    return flats.DrawOnTopAt(corner, shown->ui.list, shown->uiToClip, clips);
  }

  // Brings the screen's picture up to date where parts of it were made in a window only.
  void Refresh() {
    if (!stale) return;
    bool changed = false;
    Draw(true, std::nullopt, changed);
  }

  RenderStats Draw(bool all, const std::optional<WindowBuffer>& window, bool& changed) {
    RenderStats stats = FillTextures(all);
    changed = DrawScreen(all, window, stats);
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
  return _passes->Draw(true, std::nullopt, changed);
}

bool Renderer::DrawChanges(const std::optional<WindowBuffer>& window) {
  bool changed = false;
  _passes->Draw(false, window, changed);
  return changed;
}

bool Renderer::IsInWindow() const { return _passes->inWindow; }

const std::vector<PixelRect>& Renderer::Changed() const { return _passes->redrawn; }

void Renderer::Present(glm::ivec2 window, glm::ivec2 corner, Color bars, unsigned framebuffer) {
  _passes->Refresh();
  const gl::Target& screen = _passes->screen.value();
  const glm::ivec2 far = corner + glm::ivec2(screen.Width(), screen.Height());
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  // Only the bars, since clearing what the picture covers would cost a software renderer as much as copying it.
  for (const PixelRect& bar :
       {PixelRect{{0, 0}, {corner.x, window.y}}, PixelRect{{far.x, 0}, window},
        PixelRect{{corner.x, 0}, {far.x, corner.y}}, PixelRect{{corner.x, far.y}, {far.x, window.y}}}) {
    if (bar.max.x > bar.min.x && bar.max.y > bar.min.y) Clear(bars, bar);
  }
  screen.CopyTo(framebuffer, corner, {0, 0}, {screen.Width(), screen.Height()});
}

void Renderer::Present(glm::ivec2 corner, std::span<const PixelRect> parts, unsigned framebuffer) {
  _passes->Refresh();
  const gl::Target& screen = _passes->screen.value();
  for (const PixelRect& part : parts) screen.CopyTo(framebuffer, corner, part.min, part.max);
}

Bitmap Renderer::Capture() const {
  _passes->Refresh();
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
