/*
 * Turns a name into a clip from the first 44 bytes of its wave file, which give the rate and the
 * length. The samples are read only by ReadSamples, which loads the file and drops that header.
 */
#include "engine/audio/audio_clip.h"

#include "engine/core/assets.h"
#include "engine/core/error.h"

namespace lark::inline engine {
namespace {

// The plain wave header that tools/sounds writes.
constexpr std::size_t kHeaderSize = 44;
constexpr std::size_t kSampleRateAt = 24;
constexpr std::size_t kDataSizeAt = 40;
constexpr int kBytesPerSample = 2;

std::string AssetName(std::string_view name) { return fmt::format("sounds/{}.wav", name); }

int NumberAt(const std::string& header, std::size_t offset) {
  unsigned number = 0;
  // Runs from the last byte to the first because the lowest comes first in the file: 68, 172, 0, 0
  // gives 172 * 256 + 68 = 44100.
  for (std::size_t i = 4; i > 0; --i) number = number << 8 | static_cast<unsigned char>(header[offset + i - 1]);
  return static_cast<int>(number);
}

}  // namespace

AudioClip::AudioClip(std::string_view name) {
  const std::optional<AudioClip> found = Find(name);
  Require(found, "There is no sound {}", name);
  *this = *found;
}

std::optional<AudioClip> AudioClip::Find(std::string_view name) {
  const std::optional<std::string> header = Assets::TryReadStart(AssetName(name), kHeaderSize);
  if (!header) return std::nullopt;
  // The size check must come before NumberAt, which indexes the header unchecked.
  Require(header->size() == kHeaderSize && header->starts_with("RIFF"), "The sound {} is damaged", name);
  AudioClip clip;
  clip._name = name;
  clip._sampleRate = NumberAt(*header, kSampleRateAt);
  // 88200 bytes are 44100 samples, which last one second at a rate of 44100.
  const int samples = NumberAt(*header, kDataSizeAt) / kBytesPerSample;
  Require(clip._sampleRate > 0 && samples > 0, "The sound {} is damaged", name);
  clip._length = static_cast<float>(samples) / static_cast<float>(clip._sampleRate);
  return clip;
}

std::string AudioClip::ReadSamples() const { return Assets::Read(AssetName(_name)).substr(kHeaderSize); }

}  // namespace lark::inline engine
