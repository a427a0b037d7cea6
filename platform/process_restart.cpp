#include "platform/process_restart.h"

#include <unistd.h>

#include <array>

namespace pikorin {

std::vector<std::string> restartArguments(const std::vector<std::string>& args) {
  constexpr std::array kScripted = {"--replay", "--record", "--frames", "--screenshot"};
  std::vector<std::string> kept;
  for (std::size_t i = 0; i < args.size(); ++i) {
    bool scripted = false;
    for (const char* option : kScripted) scripted = scripted || args[i] == option;
    if (scripted) {
      ++i;  // its value goes with it
      continue;
    }
    kept.push_back(args[i]);
  }
  return kept;
}

void execAgain(const std::string& programName, const std::vector<std::string>& args) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(programName.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  execv("/proc/self/exe", argv.data());
}

}  // namespace pikorin
