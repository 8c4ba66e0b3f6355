#include "host_main.h"

int main(int argc, char** argv) {
  return zunaro::host::RunHost(argc, argv);
}
