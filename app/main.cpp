#include "host/log.h"

int main() {
  host::Log::Info("tiletown: nothing to show yet");
  return 0;
}
