// The recipes in assets/sounds, from which every clip of the game is synthesised at build time.
//
//   voice bell partials=1,2.76*0.3 decay=0.25      # an instrument; see Voice for its settings
//   sound Coin room=0.2                            # becomes Coin.wav; see Recipe for its settings
//     bell B5 E6 step=0.07                         # a layer: a voice, its notes, and settings
//   sound BigCoin like=Coin transpose=5
//
// A note is a name (C4, F#5, Bb3) or a frequency in Hz. `C4+E4` is a chord, `C4>G5` a glide, `.` a rest, `-` holds the
// note before for another step, and `|` is a bar line for the eye. A line starting with `|` continues the layer above.
// A layer may override any setting of its voice.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace lark::tools {

enum class Wave { Sine, Triangle, Square, Saw, Noise };

struct Partial {
  double ratio = 1;
  double gain = 1;
};

struct Voice {
  Wave wave = Wave::Sine;             // noise is filtered to a band around the note
  std::vector<Partial> partials{{}};  // `ratio*gain,...`; the higher ones die away sooner, as on anything struck
  double attack = 0.003;
  double decay = 0;  // seconds to fall to a third; 0 sustains
  double release = 0.05;
  double cutoff = 0;   // of a low-pass filter, in Hz; 0 for none
  double q = 0.7;      // sharpness of that filter, or of the noise band
  double vibrato = 0;  // semitones
  double tremolo = 0;  // 0 to 1
  double rate = 6;     // of both, in Hz
  double gain = 1;
};

struct Note {
  int step = 0;
  int steps = 1;
  double fromHz = 0;
  double toHz = 0;
};

struct Layer {
  Voice voice;
  std::vector<Note> notes;
  int steps = 0;  // in one pass through the notes
  double at = 0;
  double step = 0.1;
  double hold = 0;  // how long a note is held; 0 holds it for its steps
  int repeat = 1;
};

struct Recipe {
  std::string name;
  std::vector<Layer> layers;
  double step = 0.1;     // the default of its layers
  double transpose = 0;  // semitones
  double room = 0.1;     // how much reverberation
  double level = 0;      // dB from the loudness that all sounds are brought to
  double loop = 0;       // seconds; what rings past the end wraps round to the start
};

using Voices = std::map<std::string, Voice, std::less<>>;

// Adds the text's voices to `voices` and returns its sounds. Throws std::runtime_error naming the line at fault.
std::vector<Recipe> ParseRecipes(std::string_view text, Voices& voices);

}  // namespace lark::tools
