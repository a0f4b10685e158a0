/*
 * Reads the text of sound recipes into Recipe values, line by line. A line defines a voice, begins
 * a sound, adds a layer to the latest sound by naming a voice, or carries on the latest layer
 * after a bar. Voices live in the caller's map and so outlast one call, while sounds are returned
 * and can be copied only within the same text. Errors are thrown as exceptions, to which
 * `ParseRecipes` adds the line number.
 */
#include "recipe.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <sstream>
#include <stdexcept>

namespace lark::tools {
namespace {

using Words = std::span<const std::string>;
using Fields = std::map<std::string_view, double*>;

// Drops empty parts, so several spaces in a row count as one and every word has a first character.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::istringstream stream(text);
  for (std::string part; std::getline(stream, part, separator);) {
    if (!part.empty()) parts.push_back(part);
  }
  return parts;
}

double Number(const std::string& text) {
  std::istringstream stream(text);
  double value = 0;
  // The whole text must be used up: "12" passes, "12x" throws.
  if (!(stream >> value) || !stream.eof()) throw std::runtime_error("not a number: " + text);
  return value;
}

double Frequency(const std::string& note) {
  // A letter's place in this string is its distance from C in semitones, with A at 9.
  constexpr std::string_view kNames = "C.D.EF.G.A.B";
  const size_t letter = kNames.find(note.at(0));
  if (letter == std::string_view::npos) return Number(note);
  const int accidental = note[1] == '#' ? 1 : note[1] == 'b' ? -1 : 0;
  const double octave = Number(note.substr(accidental == 0 ? 1 : 2));
  // A4 is 440 Hz. Bb3 has letter 11 and accidental -1, so the exponent is -1 + 1/12, about 233 Hz.
  return 440 * std::exp2(octave - 4 + (static_cast<int>(letter) + accidental - 9) / 12.0);
}

struct Setting {
  // A word without "=" becomes both key and value, because npos + 1 wraps round to 0.
  explicit Setting(const std::string& word)
      : key(word.substr(0, word.find('='))), value(word.substr(word.find('=') + 1)) {}

  // Returns false for a key that is not among the fields, so that callers can try the next group
  // of settings.
  bool ApplyTo(const Fields& fields) const {
    const auto field = fields.find(key);
    if (field != fields.end()) *field->second = Number(value);
    return field != fields.end();
  }

  std::string key;
  std::string value;
};

void Apply(const Setting& setting, Voice& voice) {
  const std::map<std::string_view, Wave> waves{{"sine", Wave::Sine},
                                               {"triangle", Wave::Triangle},
                                               {"square", Wave::Square},
                                               {"saw", Wave::Saw},
                                               {"noise", Wave::Noise}};
  // A wave with an unknown name falls through to the error at the end.
  if (setting.key == "wave" && waves.contains(setting.value)) {
    voice.wave = waves.at(setting.value);
  } else if (setting.key == "partials") {
    // Replaces the partials the voice had. "1,2*0.5" gives 1 with factor 1, and 2 with factor 0.5.
    voice.partials.clear();
    for (const std::string& partial : Split(setting.value, ',')) {
      const auto factors = Split(partial, '*');
      voice.partials.push_back({Number(factors.at(0)), factors.size() > 1 ? Number(factors[1]) : 1});
    }
  } else if (!setting.ApplyTo({{"attack", &voice.attack},
                               {"decay", &voice.decay},
                               {"release", &voice.release},
                               {"cutoff", &voice.cutoff},
                               {"q", &voice.q},
                               {"vibrato", &voice.vibrato},
                               {"tremolo", &voice.tremolo},
                               {"rate", &voice.rate},
                               {"gain", &voice.gain}})) {
    throw std::runtime_error("unknown setting: " + setting.key + "=" + setting.value);
  }
}

void AddStep(const std::string& word, Layer& layer) {
  if (word == "-") {
    for (Note& note : layer.notes) {
      // Lengthens the notes that end exactly where the layer has got to, a whole chord at once.
      // After a "." rest no end meets that point, so "-" then lengthens nothing.
      if (note.step + note.steps == layer.steps) ++note.steps;
    }
  } else if (word != ".") {
    for (const std::string& note : Split(word, '+')) {
      // "C4>G4" glides from one to the other; without ">" front and back are the same part, and
      // the pitch stays put.
      const auto ends = Split(note, '>');
      layer.notes.push_back({.step = layer.steps, .fromHz = Frequency(ends.at(0)), .toHz = Frequency(ends.back())});
    }
  }
  // Rests and held steps move the layer on as well, which keeps it in time.
  ++layer.steps;
}

void ExtendLayer(Words words, Layer& layer) {
  for (const std::string& word : words) {
    if (word == "|") continue;
    if (word.find('=') == std::string::npos) {
      AddStep(word, layer);
    } else if (const Setting setting(word); setting.key == "repeat") {
      layer.repeat = static_cast<int>(Number(setting.value));
    } else if (!setting.ApplyTo({{"at", &layer.at}, {"step", &layer.step}, {"hold", &layer.hold}})) {
      // What the layer does not know goes to its own copy of the voice, so the named voice stays
      // as it was.
      Apply(setting, layer.voice);
    }
  }
}

Recipe BeginSound(const std::string& name, Words settings, const std::vector<Recipe>& earlier) {
  Recipe recipe;
  for (const std::string& word : settings) {
    if (const Setting setting(word); setting.key == "like") {
      const auto model = std::ranges::find(earlier, setting.value, &Recipe::name);
      if (model == earlier.end()) throw std::runtime_error("unknown sound: " + setting.value);
      // Takes over everything, layers included, and drops settings read so far, so "like" belongs
      // before the others.
      recipe = *model;
    } else if (!setting.ApplyTo({{"step", &recipe.step},
                                 {"transpose", &recipe.transpose},
                                 {"room", &recipe.room},
                                 {"level", &recipe.level},
                                 {"loop", &recipe.loop}})) {
      throw std::runtime_error("unknown setting: " + word);
    }
  }
  // Set last, as "like" has brought the model's name along.
  recipe.name = name;
  return recipe;
}

void ParseLine(Words words, Voices& voices, std::vector<Recipe>& recipes) {
  const std::string& head = words.front();
  if (head == "voice" && words.size() > 1) {
    // Creates the voice, or adds to one of that name. Layers made earlier hold copies and do not
    // change.
    Voice& voice = voices[words[1]];
    for (const std::string& word : words.subspan(2)) Apply(Setting(word), voice);
  } else if (head == "sound" && words.size() > 1) {
    recipes.push_back(BeginSound(words[1], words.subspan(2), recipes));
  } else if (head == "|" && !recipes.empty() && !recipes.back().layers.empty()) {
    ExtendLayer(words, recipes.back().layers.back());
  } else if (voices.contains(head) && !recipes.empty()) {
    Layer& layer = recipes.back().layers.emplace_back();
    layer.voice = voices.at(head);
    // The sound's step is where the layer starts from; a "step=" among its own words overrides it.
    layer.step = recipes.back().step;
    ExtendLayer(words.subspan(1), layer);
  } else {
    throw std::runtime_error("unexpected word: " + head);
  }
}

}  // namespace

std::vector<Recipe> ParseRecipes(std::string_view text, Voices& voices) {
  std::vector<Recipe> recipes;
  std::istringstream lines{std::string(text)};
  int number = 0;
  for (std::string line; std::getline(lines, line);) {
    ++number;
    auto words = Split(line, ' ');
    // Cuts the line at the first word that begins with "#"; a sharp as in "C#4" is not at the
    // start and stays.
    words.erase(std::ranges::find_if(words, [](const std::string& word) { return word[0] == '#'; }), words.end());
    try {
      if (!words.empty()) ParseLine(words, voices, recipes);
    } catch (const std::exception& error) {
      throw std::runtime_error("line " + std::to_string(number) + ": " + error.what());
    }
  }
  return recipes;
}

}  // namespace lark::tools
