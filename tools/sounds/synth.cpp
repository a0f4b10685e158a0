/*
 * Renders each note of a recipe as a sum of sines or as filtered noise, mixes the notes into one
 * buffer, adds reverberation, folds loops and scales the result to a common loudness. Synthesise
 * runs these steps in an order that matters, as each works on the whole output of the one before.
 * The filters carry state from sample to sample, so each signal needs its own, fed in order from
 * the start.
 */
#include "synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <random>
#include <stdexcept>

namespace lark::tools {
namespace {

using Samples = std::vector<float>;

constexpr double kTau = 2 * std::numbers::pi;
// 13440 Hz, short of the 16000 Hz where frequencies fold back and where the tangent in Filter
// would blow up.
constexpr double kHighestHz = 0.42 * kSampleRate;
constexpr double kLoudnessDb = -21;  // of a sound's loudest stretch
constexpr double kLoudnessWindow = 0.12;
constexpr double kPeakDb = -6;  // leaves room for sounds to overlap, and for the gain of the output
constexpr double kSilenceDb = -62;
constexpr double kRoomTail = 1.2;

size_t Count(double seconds) { return static_cast<size_t>(std::lround(seconds * kSampleRate)); }
double Amplitude(double decibels) { return std::pow(10, decibels / 20); }

// A state-variable filter: stays stable while its frequency sweeps.
struct Filter {
  void Feed(double input, double hz, double q) {
    const double g = std::tan(std::numbers::pi * std::min(hz, kHighestHz) / kSampleRate);
    band = (bandState + g * (input - lowState)) / (1 + g * (g + 1 / q));
    low = lowState + g * band;
    bandState = 2 * band - bandState;
    lowState = 2 * low - lowState;
  }

  double low = 0, band = 0, lowState = 0, bandState = 0;
};

// Every wave is a sum of sines, so nothing aliases.
std::vector<Partial> Spectrum(const Voice& voice) {
  constexpr int kHarmonics = 24;
  if (voice.wave == Wave::Sine) return voice.partials;
  std::vector<Partial> spectrum;
  for (const Partial& partial : voice.partials) {
    // Saw takes every harmonic, the others odd ones only. A square partial of ratio 2 and gain 0.3
    // becomes ratios 2, 6, 10 and so on, with gains 0.3, 0.1, 0.06.
    for (double n = 1; n <= kHarmonics; n += voice.wave == Wave::Saw ? 1 : 2) {
      spectrum.push_back({partial.ratio * n, partial.gain / (voice.wave == Wave::Triangle ? n * n : n)});
    }
  }
  return spectrum;
}

double Tone(const std::vector<Partial>& spectrum, double phase, double hz, double decayed) {
  constexpr double kOvertoneDamping = 0.35;
  double sum = 0;
  for (const auto& [ratio, gain] : spectrum) {
    if (ratio * hz > kHighestHz) continue;
    // `phase` counts cycles and must not be wrapped to 0..1: a ratio such as 2.76 would jump
    // there. After one decay time a partial of ratio 3 has lost half its level on top of the
    // envelope.
    sum += gain * std::sin(kTau * phase * ratio) * std::exp(-decayed * kOvertoneDamping * (ratio - 1));
  }
  return sum;
}

Samples RenderNote(const Voice& voice, double fromHz, double toHz, double hold, std::minstd_rand& random) {
  const std::vector<Partial> spectrum = Spectrum(voice);
  Samples samples(Count(hold + voice.release));
  Filter noise, lowPass;
  double phase = 0;
  for (size_t i = 0; i < samples.size(); ++i) {
    const double time = static_cast<double>(i) / kSampleRate;
    const double wobble = std::sin(kTau * voice.rate * time);
    // Glides by equal ratios: 200 to 800 Hz passes 400 halfway through the hold, then stays at 800
    // during the release.
    const double hz =
        fromHz * std::pow(toHz / fromHz, std::min(time / hold, 1.0)) * std::exp2(voice.vibrato * wobble / 12);
    const double decayed = voice.decay > 0 ? time / voice.decay : 0;
    double value = 0;
    if (voice.wave == Wave::Noise) {
      noise.Feed(2.0 * static_cast<double>(random()) / std::minstd_rand::max() - 1, hz, voice.q);
      // The band peaks at q and is about hz / q wide, so its power grows with hz * q, which the
      // root undoes.
      value = noise.band * std::sqrt(kSampleRate / (hz * voice.q)) / 2;  // about as strong as a sine, in any band
    } else {
      value = Tone(spectrum, phase, hz, decayed);
      // Adding up steps keeps the wave continuous while hz moves; multiplying hz by time would
      // bend the pitch.
      phase += hz / kSampleRate;
    }
    if (voice.cutoff > 0) {
      lowPass.Feed(value, voice.cutoff, voice.q);
      value = lowPass.low;
    }
    // Stays 1 until `hold` is over. With hold 0.1 and release 0.05 it is 0.5 at 0.125 s, which
    // squares to 0.25.
    const double release = std::min((hold + voice.release - time) / voice.release, 1.0);
    const double envelope = std::min(time / voice.attack, 1.0) * std::exp(-decayed) * release * release;
    samples[i] = static_cast<float>(value * envelope * voice.gain * (1 - voice.tremolo * (1 + wobble) / 2));
  }
  return samples;
}

void MixInto(Samples& mix, size_t start, const Samples& samples) {
  mix.resize(std::max(mix.size(), start + samples.size()));
  for (size_t i = 0; i < samples.size(); ++i) mix[start + i] += samples[i];
}

Samples RenderLayers(const Recipe& recipe) {
  const double pitch = std::exp2(recipe.transpose / 12);
  // The default seed makes every run draw the same noise. Notes share the generator, so two noise
  // notes differ, but repeats of one note are identical.
  std::minstd_rand random;
  Samples mix;
  for (const Layer& layer : recipe.layers) {
    for (const Note& note : layer.notes) {
      const double hold = layer.hold > 0 ? layer.hold : note.steps * layer.step;
      const Samples samples = RenderNote(layer.voice, note.fromHz * pitch, note.toHz * pitch, hold, random);
      for (int pass = 0; pass < layer.repeat; ++pass) {
        // With at 0.5, step 0.1 and 4 steps a pass, the note at step 1 of pass 2 starts at 0.5 + 9
        // * 0.1 = 1.4 s.
        MixInto(mix, Count(layer.at + (pass * layer.steps + note.step) * layer.step), samples);
      }
    }
  }
  return mix;
}

// Damped echoes of unrelated lengths, smeared by two all-pass filters.
void AddRoom(Samples& samples, double amount) {
  constexpr float kFeedback = 0.74f, kDamping = 0.35f, kDiffusion = 0.6f;
  // Makes space for the echoes to ring out after the last note.
  samples.resize(samples.size() + Count(kRoomTail));
  Samples wet(samples.size());
  for (const double delay : {0.0253, 0.0297, 0.0331, 0.0371, 0.0411, 0.0437}) {
    Samples line(Count(delay));
    float damped = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
      float& slot = line[i % line.size()];
      // The slot holds what was stored one delay ago, so it must be read before it is overwritten
      // below.
      wet[i] += slot * static_cast<float>(amount / 3);
      damped = std::lerp(slot, damped, kDamping);
      slot = samples[i] + damped * kFeedback;
    }
  }
  for (const double delay : {0.0077, 0.0023}) {
    Samples line(Count(delay));
    for (size_t i = 0; i < wet.size(); ++i) {
      float& slot = line[i % line.size()];
      const float fed = wet[i] + slot * kDiffusion;
      // Feeding back and subtracting the same share spreads echoes in time but leaves the strength
      // of each frequency alone.
      wet[i] = slot - fed * kDiffusion;
      slot = fed;
    }
  }
  MixInto(samples, 0, wet);
}

// A first-order filter; its low and high parts add up to what went in.
struct OnePole {
  // Advances the state, so call either this or High, once per sample.
  double Low(double input, double hz) {
    const double g = std::tan(std::numbers::pi * hz / kSampleRate);
    const double low = state + (input - state) * g / (1 + g);
    state = 2 * low - state;
    return low;
  }
  double High(double input, double hz) { return input - Low(input, hz); }

  double state = 0;
};

// Weighs a sound as the ear hears one that is not very loud, and a small speaker plays it: bass counts for little and
// low mids for less, while a tone at 1 kHz measures as itself.
struct EarWeighting {
  double Feed(double sample) {
    constexpr double kGain = 1.2589;  // +2 dB, what the curve takes away at 1 kHz
    double heard = sample;
    for (OnePole& pole : rumble) heard = pole.High(heard, 20.6);
    heard = mid.High(bass.High(heard, 107.7), 737.9);
    for (OnePole& pole : air) heard = pole.Low(heard, 12194);
    return heard * kGain;
  }

  std::array<OnePole, 2> rumble, air;
  OnePole bass, mid;
};

// The RMS of the loudest stretch, weighted as the ear hears it.
double Loudness(const Samples& samples) {
  const size_t window = Count(kLoudnessWindow);
  std::vector<double> energy{0};
  EarWeighting ear;
  double loudest = 0;
  for (const float sample : samples) {
    const double heard = ear.Feed(sample);
    energy.push_back(energy.back() + heard * heard);
    // Running sums give a stretch's energy by one subtraction. Until a window has filled, the
    // stretch begins at the leading 0.
    loudest = std::max(loudest, energy.back() - energy[energy.size() - std::min(window, energy.size())]);
  }
  return std::sqrt(loudest / static_cast<double>(window));
}

void Level(Samples& samples, double decibels) {
  const double peak = std::abs(std::ranges::max(samples, {}, [](float sample) { return std::abs(sample); }));
  if (peak == 0) throw std::runtime_error("it is silent");
  // The smaller gain wins: a sound with peak 1 and loudness 0.1 would need 0.89 but gets 0.5,
  // ending about 5 dB under the target.
  const double gain = std::min(Amplitude(kLoudnessDb + decibels) / Loudness(samples), Amplitude(kPeakDb) / peak);
  for (float& sample : samples) sample *= static_cast<float>(gain);
}

}  // namespace

std::vector<float> Synthesise(const Recipe& recipe) {
  Samples samples = RenderLayers(recipe);
  AddRoom(samples, recipe.room);
  if (recipe.loop > 0) {
    Samples loop(Count(recipe.loop));
    // In a 2 s loop, what sounds at 2.5 s is added at 0.5 s. Folding follows the room so that
    // echoes wrap too.
    for (size_t i = 0; i < samples.size(); ++i) loop[i % loop.size()] += samples[i];
    samples = std::move(loop);
  }
  // Comes after folding, which can raise peaks, and before trimming, whose threshold assumes the
  // final scale.
  Level(samples, recipe.level);
  // Loops skip the trimming, as it would change their period.
  const double silence = Amplitude(kSilenceDb);
  while (recipe.loop == 0 && samples.size() > 1 && std::abs(samples.back()) < silence) samples.pop_back();
  return samples;
}

}  // namespace lark::tools
