// versawin: the study program.
#include "shell/program.h"

int main(int argc, char** argv) {
  return versara::shell::RunVersawin(argc, argv);
}
