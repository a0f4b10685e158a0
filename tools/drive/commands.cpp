/*
 * Turns one line of JSON into a call on the Driver and its outcome into one JSON answer.
 * RunCommand parses the line, looks up its "do" in kCommands and passes the function the line's
 * keys and an answer to add to. Small readers such as Field, Text and Point check the keys and
 * throw on bad ones, which RunCommand turns into a failure answer.
 */
#include "tools/drive/commands.h"

#include <map>

#include "engine/input/viewport.h"
#include "tools/drive/driver.h"

namespace lark::tools {
namespace {

// Thirty days, or 2,592,000 s. At 60 frames a second that is 155,520,000 frames, which still fits
// the int that Driver::Wait rounds to.
constexpr float kLongestWaitSeconds = 30 * 24 * 3600;

// A command adds what it has to say to the answer.
using Command = void (*)(Driver& driver, const Json& keys, Json& answer);

// Indexing a const Json with a missing key is undefined, so the check has to come first. The
// result refers into keys and lives no longer than they do.
const Json& Field(const Json& keys, const char* name) {
  Require(keys.contains(name), "\"{}\" is missing", name);
  return keys[name];
}

// A value that is not a string is given as its JSON text, so 5 and "5" read alike.
std::string Text(const Json& keys, const char* name) {
  const Json& value = Field(keys, name);
  return value.is_string() ? value.get<std::string>() : value.dump();
}

Vec2 Point(const Json& keys, const char* name) {
  const Json& value = Field(keys, name);
  Require(value.is_array() && value.size() == 2, "\"{}\" is [x, y]", name);
  return {value[0].get<float>(), value[1].get<float>()};
}

float Seconds(const Json& keys) {
  const float seconds = Field(keys, "seconds");
  Require(seconds >= 0 && seconds <= kLongestWaitSeconds, "\"seconds\" is out of range");
  return seconds;
}

void Tap(Driver& driver, const Json& keys, Json&) {
  // With several keys present, "button" goes before "cell" and "cell" before "at".
  if (keys.contains("button")) return driver.Tap(Text(keys, "button"));
  if (keys.contains("cell")) return driver.TapCell(Point(keys, "cell"));
  Require(keys.contains("at"), "A tap needs \"button\", \"cell\" or \"at\"");
  driver.TapAt(Point(keys, "at"));
}

void Locate(Driver& driver, const Json& keys, Json& answer) {
  const Vec2 point =
      keys.contains("cell") ? driver.LocateCell(Point(keys, "cell")) : driver.Locate(Text(keys, "button"));
  // The driver counts y from the bottom and the answer from the top: in a viewport 800 high, y 300
  // is reported as 500.
  answer["pixel"] = {RoundToInt(point.x), RoundToInt(Viewport::Size().y - point.y)};
}

void Await(Driver& driver, const Json& keys, Json&) {
  const std::string button = Text(keys, "button");
  // Steps frames until a touch would reach the button; the name is passed again for the message if
  // the time runs out.
  driver.WaitUntil([&] { return driver.CanTap(button); }, button);
}

void Shot(Driver& driver, const Json& keys, Json& answer) {
  const RenderStats stats = driver.Shot(Text(keys, "file"));
  answer.update({{"draw_calls", stats.drawCalls}, {"triangles", stats.triangles}});
}

void Service(Driver& driver, const Json& keys, Json& answer) {
  // The service gets the whole line, "do" and "name" included, and its report is merged into the
  // answer, replacing keys of the same name.
  answer.update(driver.Service(Text(keys, "name"), keys));
}

const std::map<std::string, Command> kCommands = {
    {"launch", [](Driver& d, const Json&, Json&) { d.Launch(); }},
    {"quit", [](Driver& d, const Json&, Json&) { d.Quit(); }},
    {"kill", [](Driver& d, const Json&, Json&) { d.Kill(); }},
    {"pause", [](Driver& d, const Json&, Json&) { d.Pause(); }},
    {"resume", [](Driver& d, const Json&, Json&) { d.Resume(); }},
    {"pref", [](Driver& d, const Json& k, Json&) { d.SetPref(Text(k, "key"), Field(k, "value")); }},
    {"config", [](Driver& d, const Json& k, Json&) { d.SetConfig(Text(k, "key"), Text(k, "value")); }},
    {"content", [](Driver& d, const Json& k, Json&) { d.SetContent(Text(k, "address"), Text(k, "text")); }},
    {"clock", [](Driver& d, const Json& k, Json&) { d.Service("clock", k); }},
    {"service", Service},
    {"resize", [](Driver& d, const Json& k, Json&) { d.Resize(Point(k, "size")); }},
    {"wait", [](Driver& d, const Json& k, Json&) { d.Wait(Seconds(k)); }},
    {"await", Await},
    {"settle", [](Driver& d, const Json&, Json&) { d.Settle(); }},
    {"tap", Tap},
    {"locate", Locate},
    {"drag", [](Driver& d, const Json& k, Json&) { d.Drag(Point(k, "from"), Point(k, "to"), Seconds(k)); }},
    {"type", [](Driver& d, const Json& k, Json&) { d.Type(Text(k, "text")); }},
    {"state", [](Driver& d, const Json&, Json& a) { a.update(d.State().ToJson()); }},
    {"prefs", [](Driver& d, const Json&, Json& a) { a["prefs"] = d.Prefs(); }},
    {"events", [](Driver& d, const Json&, Json& a) { a["events"] = d.TakeEvents(); }},
    {"errors", [](Driver& d, const Json&, Json& a) { a["errors"] = d.TakeErrors(); }},
    {"sounds",
     [](Driver& d, const Json&, Json& a) { a.update({{"sounds", d.TakeSounds()}, {"playing", d.Sounding()}}); }},
    {"shot", Shot},
};

}  // namespace

Json RunCommand(Driver& driver, std::string_view line) {
  try {
    // Bad JSON, missing keys and failures of the driver all end in the catch below. A partly
    // filled answer is then lost, but what the command had already done to the app stays done.
    const Json keys = Json::parse(line);
    const auto command = kCommands.find(Text(keys, "do"));
    Require(command != kCommands.end(), "There is no command {}", Text(keys, "do"));
    Json answer = {{"ok", true}};
    command->second(driver, keys, answer);
    return answer;
  } catch (const std::exception& error) {
    return {{"ok", false}, {"error", error.what()}};
  }
}

}  // namespace lark::tools
