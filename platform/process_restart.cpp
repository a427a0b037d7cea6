/*
 * Works out which arguments a fresh start keeps, and replaces the running process image by the
 * program's own executable.
 */
#include "platform/process_restart.h"

#include <unistd.h>

#include <array>

namespace pikorin {

std::vector<std::string> restartArguments(const std::vector<std::string>& args) {
  constexpr std::array kScripted = {"--replay", "--record", "--frames", "--screenshot"};
  constexpr std::array kOthersWithValue = {"--data-dir", "--settings", "--seed"};
  const auto isOneOf = [](const std::string& arg, const auto& options) {
    for (const char* option : options)
      if (arg == option) return true;
    return false;
  };
  std::vector<std::string> kept;
  for (std::size_t i = 0; i < args.size(); ++i) {
    // A value is never read as an option: "--settings --replay" names a file "--replay".
    const bool scripted = isOneOf(args[i], kScripted);
    // An option and its value go or stay together: "--frames 10 --seed 3" leaves "--seed 3".
    const bool takesValue = scripted || isOneOf(args[i], kOthersWithValue);
    if (!scripted) kept.push_back(args[i]);
    if (takesValue && i + 1 < args.size()) {
      ++i;
      if (!scripted) kept.push_back(args[i]);
    }
  }
  return kept;
}

void execAgain(const std::string& programName, const std::vector<std::string>& args) {
  // The pointers borrow the strings of programName and args, which outlive the call. execv needs
  // the null at the end to find where the list stops.
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(programName.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  execv("/proc/self/exe", argv.data());
}

}  // namespace pikorin
