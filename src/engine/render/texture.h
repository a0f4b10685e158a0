#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace lark::inline engine {

// A picture made while the game runs. It lives in ordinary memory; the renderer keeps a copy for as long as the
// texture exists and takes a new one whenever `revision` changes: only the rows written since its copy where the
// writer said which (`Wrote`), else the whole picture.
struct Texture {
  // Rows from `first` up to `last`.
  struct Rows {
    int first = 0;
    int last = 0;
    bool operator==(const Rows&) const = default;
  };

  enum class Format {
    // One byte a pixel: the signed distance to a glyph's edge, 128 on the edge and higher inside.
    Distance,
    // No pixels: a camera draws into it (Camera::target).
    RenderTarget,
  };

  Format format = Format::RenderTarget;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // The first row is v = 0.
  std::uint32_t revision = 0;

  // A new revision that changed only those rows.
  void Wrote(Rows rows) {
    if (written.size() == revision) written.push_back(rows);
    ++revision;
  }
  // The rows that the revisions after `since` changed: all of them, unless each of those said which.
  Rows WrittenSince(std::uint32_t since) const {
    if (written.size() != revision || since > revision) return {0, height};
    Rows rows{height, 0};
    for (std::uint32_t i = since; i < revision; ++i) {
      rows = {std::min(rows.first, written[i].first), std::max(rows.last, written[i].last)};
    }
    rows = {std::max(rows.first, 0), std::min(rows.last, height)};
    return rows.first < rows.last ? rows : Rows{};
  }

  std::vector<Rows> written;  // What each revision changed, for as long as each said (`Wrote`).
};

}  // namespace lark::inline engine
