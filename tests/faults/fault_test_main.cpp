// The fault-injection tests mount small file systems in a mount namespace
// of their own, which a process can enter only while it has one thread.

#include <gtest/gtest.h>

#include <iostream>

#include "scratch_mount.h"

int main(int argc, char* argv[]) {
  const std::string unavailable = talbrix::testing::PrepareScratchMounts();
  ::testing::InitGoogleTest(&argc, argv);
  if (!unavailable.empty()) {
    std::cerr << "The tests on small file systems are skipped: " << unavailable << "\n";
  }
  return RUN_ALL_TESTS();
}
