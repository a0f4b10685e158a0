#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lark::inline engine {

// One of the packed sounds, by the name of its recipe. Only its length is read until a device wants the samples.
class AudioClip {
 public:
  explicit AudioClip(std::string_view name);  // throws when there is none
  static std::optional<AudioClip> Find(std::string_view name);

  const std::string& Name() const { return _name; }
  int SampleRate() const { return _sampleRate; }
  float Length() const { return _length; }
  std::string ReadSamples() const;  // mono, 16 bits, little-endian

  bool operator==(const AudioClip&) const = default;

 private:
  AudioClip() = default;

  std::string _name;
  int _sampleRate = 0;
  float _length = 0;
};

}  // namespace lark::inline engine
