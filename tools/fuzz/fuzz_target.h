// The places where outside input enters the game, each as something to throw any bytes at. `scripts/fuzz` searches
// them with libFuzzer, and an ordinary test replays corpus/<target>/, which holds the seeds and every input that ever
// found a fault.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/json.h"
#include "engine/core/random.h"

namespace lark::tools {

class FuzzTarget {
 public:
  // "level", "request", "answer" or "start-up".
  static std::unique_ptr<FuzzTarget> Named(std::string_view name);
  virtual ~FuzzTarget() = default;

  // Refusing the input is fine. This throws when the code under test has broken a promise.
  virtual void Run(std::string_view input) = 0;

  // Changed bytes seldom leave valid JSON, so half of the search changes the input's JSON as a tree.
  virtual void Mutate(Json& json, Rng& rng) const;
};

// An input is a level file. Whatever the loader accepts is played, and must log no error and come to rest.
std::unique_ptr<FuzzTarget> MakeLevelTarget();
// An input is "METHOD address", with the body on the lines below. The backend must answer 200 or a 4xx.
std::unique_ptr<FuzzTarget> MakeRequestTarget();
// An input is the body of an answer, given to every reader of one.
std::unique_ptr<FuzzTarget> MakeAnswerTarget();
// An input is an endpoint's name, with its answer on the lines below. The whole game starts on it and must offer a way
// on, and then start cleanly on sound answers. Words after the name harm the files of a game played before that start
// (see Harms in answer_targets.cpp); then the harm may be reported by one more start before the clean one.
std::unique_ptr<FuzzTarget> MakeStartUpTarget();

struct HeadAndBody {
  std::string head;
  std::string body;
};
HeadAndBody SplitFirstLine(std::string_view input);

}  // namespace lark::tools
