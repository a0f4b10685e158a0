// Builds the game's clips: gridlark-sounds OUT_DIR RECIPE_FILE... Voices carry over from one file to the next.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "synth.h"

namespace {

using namespace lark::tools;

void WriteWave(const std::filesystem::path& path, const std::vector<float>& samples) {
  std::ofstream file(path, std::ios::binary);
  // Writes the lowest byte first, as WAVE wants it: 16 in four bytes is 10 00 00 00 in hex.
  const auto put = [&](int64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) file.put(static_cast<char>(value >> (8 * i)));
  };
  const int64_t dataSize = 2 * std::ssize(samples);
  file << "RIFF";
  // The size leaves out the first 8 bytes of the file: 4 for WAVE, 24 for the format chunk and 8
  // for the data chunk's head make 36.
  put(36 + dataSize, 4);
  file << "WAVEfmt ";
  put(16, 4);
  put(1, 2);  // PCM
  put(1, 2);  // channels
  put(kSampleRate, 4);
  put(2 * kSampleRate, 4);  // bytes a second
  put(2, 2);                // bytes a frame
  put(16, 2);               // bits a sample
  file << "data";
  put(dataSize, 4);
  // Samples must lie within -1 to 1, as only two bytes are kept. 0.5 becomes 16384.
  for (const float sample : samples) put(std::lround(sample * INT16_MAX), 2);
  // A stream keeps its failed state, so this one check covers opening and every write.
  if (!file.flush()) throw std::runtime_error("cannot write " + path.string());
}

std::string ReadText(const std::string& path) {
  std::ifstream file(path);
  if (!file) throw std::runtime_error("cannot be read");
  return (std::ostringstream() << file.rdbuf()).str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: gridlark-sounds OUT_DIR RECIPE_FILE...\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::string place = folder.string();
  try {
    std::filesystem::create_directories(folder);
    Voices voices;
    for (const std::string& path : std::vector<std::string>(argv + 2, argv + argc)) {
      place = path;
      for (const Recipe& recipe : ParseRecipes(ReadText(path), voices)) {
        // Set before the sound is made, so that an error names the recipe and not just its file.
        place = path + ": " + recipe.name;
        WriteWave(folder / (recipe.name + ".wav"), Synthesise(recipe));
      }
    }
  } catch (const std::exception& error) {
    std::cerr << place << ": " << error.what() << '\n';
    return 1;
  }
}
