/*
 * Finds texts by address, first among the overrides and then in the bundles of each catalogue in
 * turn. Packed bundles are read from the assets at each lookup, while remote ones are answered
 * from `_opened`, which Download fills from the cache folder or the network. A remote bundle
 * therefore yields nothing until Download has opened it. Locate decides which kind a bundle is, so
 * a new transform can change the answer for the same catalogue.
 */
#include "platform/content/content_system.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <memory>

#include "engine/core/assets.h"
#include "engine/core/error.h"
#include "engine/core/outside_json.h"
#include "platform/backend_settings.h"
#include "platform/content/content_overrides.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "qlogger/logger.h"

namespace lark::platform {
namespace {

constexpr float kBundleTimeout = 60;
constexpr std::size_t kMaxBundleBytes = 32 << 20;

bool IsRemote(std::string_view location) { return location.starts_with("http"); }

}  // namespace

bool KeepCopy(const std::filesystem::path& root, const std::filesystem::path& file, std::string_view bytes) {
  try {
    ReplaceFile(file, bytes);
    return true;
  } catch (const std::exception&) {
    // A folder where the file belongs, or a file where a folder does: whatever stands in the way goes, since all that
    // stands on these paths was downloaded and can be fetched again.
    ClearTheWayTo(root, file);
  }
  try {
    ReplaceFile(file, bytes);
    return true;
  } catch (const std::exception& error) {
    qlogger::Logger::Warn(
        fmt::format("The cache cannot keep {}, which will be fetched again: {}", file.string(), error.what()));
    return false;
  }
}

std::string ContentSystem::Locate(const Bundle& bundle) const {
  return _transform ? _transform(bundle) : bundle.internalId;
}

std::vector<Bundle> ContentSystem::RemoteBundles() const {
  std::vector<Bundle> remote;
  for (const auto& [name, catalog] : _catalogs) {
    for (const Bundle& bundle : catalog.bundles) {
      // Judged by Locate and not by the id, so a transform can make a packed bundle remote. Of two
      // bundles with the same key, the one from the earlier catalogue is taken.
      if (IsRemote(Locate(bundle)) && std::ranges::count(remote, bundle.key, &Bundle::key) == 0) {
        remote.push_back(bundle);
      }
    }
  }
  return remote;
}

bool ContentSystem::TryOpen(const Bundle& bundle, std::string_view bytes) {
  try {
    const Json json = ParseOutsideJson(bytes);
    if (!json.is_object()) return false;
    // Filled apart from `_opened`, so that a value that is not a string, which throws halfway,
    // leaves the texts opened before untouched.
    Texts texts;
    for (const auto& [address, text] : json.items()) texts[address] = text.get<std::string>();
    _opened[bundle.key] = std::move(texts);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// Takes the bundles by value, since `downloads` points into them across the awaits.
Task ContentSystem::Download(std::vector<Bundle> bundles, std::filesystem::path cacheFolder) {
  std::vector<std::pair<const Bundle*, Answer<HttpResponse>>> downloads;
  for (const Bundle& bundle : bundles) {
    if (TryOpen(bundle, ReadFile(cacheFolder / bundle.key).value_or(""))) continue;
    // The requests are all sent before the first answer is awaited, which lets them run side by
    // side.
    downloads.emplace_back(&bundle, Http().Send({.url = Locate(bundle),
                                                 .timeout = kBundleTimeout,
                                                 .maxResponseBytes = kMaxBundleBytes,
                                                 .tls = Backend().AnonymousTls()}));
  }

  // Collected instead of thrown at once, so that the answers after a failed one are still opened
  // and cached.
  std::vector<std::string> failures;
  for (const auto& [bundle, answer] : downloads) {
    const HttpResponse response = co_await answer;
    if (!response.IsSuccess()) {
      failures.push_back(fmt::format("{}: {}", bundle->key, response.Describe()));
    } else if (!TryOpen(*bundle, response.body)) {
      failures.push_back(bundle->key + " is not a bundle");
    } else {
      // Comes after TryOpen has accepted the body, so one that is not a bundle is not cached. The
      // result can be ignored, as the texts are already in `_opened`.
      KeepCopy(Folders().cache, cacheFolder / bundle->key, response.body);
    }
  }
  if (!failures.empty()) throw Error(failures.front());
}

std::optional<std::string> ContentSystem::LoadText(std::string_view address) const {
  const auto& overrides = OverriddenContent().texts;
  if (const auto text = overrides.find(address); text != overrides.end()) return text->second;
  if (!IsPlainRelativePath(address)) return std::nullopt;
  for (const auto& [name, catalog] : _catalogs) {
    for (const Bundle& bundle : catalog.bundles) {
      if (!bundle.Lists(address)) continue;
      if (const std::string location = Locate(bundle); !IsRemote(location)) {
        // "levels.bundle" becomes the folder "levels", so "MainLevels99/3" is read as
        // "levels/MainLevels99/3". A miss goes on to the next bundle that lists the address.
        const std::filesystem::path folder = std::filesystem::path(location).replace_extension();
        if (auto text = Assets::TryRead((folder / address).string())) return text;
      } else if (const auto opened = _opened.find(bundle.key); opened != _opened.end()) {
        if (const auto text = opened->second.find(address); text != opened->second.end()) return text->second;
      }
    }
  }
  return std::nullopt;
}

std::string Gunzip(std::string_view bytes, std::size_t maxBytes) {
  // Adding 16 to the window bits makes zlib accept a gzip header and no other.
  constexpr int kGzipOnly = 16 + MAX_WBITS;
  z_stream stream{};
  Require(inflateInit2(&stream, kGzipOnly) == Z_OK, "Cannot start decompressing");
  const std::unique_ptr<z_stream, decltype(&inflateEnd)> closer(&stream, &inflateEnd);
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());

  std::string text;
  // Input that breaks off early ends in an error: with nothing left to read, inflate answers
  // Z_BUF_ERROR, which the check below rejects.
  for (int result = Z_OK; result != Z_STREAM_END;) {
    std::array<char, 16384> chunk;
    stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
    stream.avail_out = chunk.size();
    result = inflate(&stream, Z_NO_FLUSH);
    Require(result == Z_OK || result == Z_STREAM_END, "The gzip data is damaged");
    text.append(chunk.data(), chunk.size() - stream.avail_out);
    // Checked per chunk, so the text outgrows the limit by at most 16384 bytes before this throws.
    Require(text.size() <= maxBytes, "The gzip data is too large");
  }
  return text;
}

}  // namespace lark::platform
