// setup: the bootstrapper of the installation medium (setup_program.h).
#include <string>
#include <vector>

#include "bootstrap/setup_program.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  versara::bootstrap::SetupPlatform platform = versara::bootstrap::HostPlatform();
  auto messages = versara::bootstrap::MessagesForEnvironment();
  return versara::bootstrap::RunSetup(args, platform, *messages);
}
