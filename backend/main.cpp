// gridlark-backend: the local backend as a program of its own. It prints the game's backend settings as one line of
// JSON, then serves until it is interrupted.

#include <CLI/CLI.hpp>
#include <csignal>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

#include "backend/local_backend.h"

namespace {

using namespace lark::backend;

// A file of [{"key": "a", "value": "1"}] sets config["a"] to "1". Malformed JSON or an entry
// without either name throws, which ends the program through main's handler.
void ReadConfig(const std::string& file, Script& script) {
  for (const auto& pair : nlohmann::json::parse(std::ifstream(file))) script.config[pair.at("key")] = pair.at("value");
}

void PrintSettings(const LocalBackend& backend) {
  const Certificates& certificates = backend.GetCertificates();
  const nlohmann::ordered_json settings = {
      {"api_url", backend.ApiUrl()},
      {"live_ops_url", backend.ApiUrl()},
      {"content_url", backend.ContentUrl()},
      {"authority_file", certificates.authority},
      {"certificate_file", certificates.client},
      {"certificate_password_file", certificates.client.parent_path() / "client.password"},
  };
  // std::endl also flushes, so a program reading this through a pipe gets the line before the long
  // wait begins.
  std::cout << settings << std::endl;
}

}  // namespace

// The handler covers the whole body, so a port already in use or certificates that cannot be made
// end in one line on stderr and status 1.
int main(int argc, char** argv) try {
  std::string folder;
  std::string configFile;
  int apiPort = 0;
  int contentPort = 0;
  Script script;

  CLI::App flags("Gridlark's backend, on 127.0.0.1");
  flags.add_option("--dir", folder, "Folder of the state, the certificates and the served content")->required();
  flags.add_option("--port", apiPort, "Port of the API (default: any free one)")->check(CLI::Range(0, 65535));
  flags.add_option("--content-port", contentPort, "Port of content and uploads")->check(CLI::Range(0, 65535));
  flags.add_option("--config", configFile, "The whole configuration: a JSON list of key and value")
      ->check(CLI::ExistingFile);
  flags.add_option("--force-update-version", script.forceUpdateVersion, "The lowest version allowed to run");
  flags.add_flag("--consent-banner", script.location.showUserCentrics, "Players are asked through the consent banner");
  flags.add_flag("--do-not-sell", script.location.showDoNotSell, "Players are offered the do-not-sell choice");
  // Returns from main here on a bad flag, and also after printing the help.
  CLI11_PARSE(flags, argc, argv);
  if (!configFile.empty()) ReadConfig(configFile, script);

  // Blocked before any thread starts, so that the signals reach only the wait below.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  LocalBackend backend({.folder = std::filesystem::absolute(folder)}, apiPort, contentPort);
  // The doors already answer by now, so the script is installed before the settings are printed:
  // whoever learns the address from that line meets the requested behaviour.
  backend.GetService().Edit([&](Script& served) { served = script; });
  PrintSettings(backend);
  // These go to stderr because stdout carries the settings as JSON.
  for (const std::string& trouble : backend.Troubles()) std::cerr << "gridlark-backend: " << trouble << '\n';

  int received = 0;
  // A signal that came during start-up is still pending and is taken here at once. Returning then
  // destroys `backend`, which stops its doors.
  sigwait(&stopSignals, &received);
  return 0;
} catch (const std::exception& error) {
  std::cerr << "gridlark-backend: " << error.what() << '\n';
  return 1;
}
