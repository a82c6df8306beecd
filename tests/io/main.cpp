#include <gtest/gtest.h>

#include <QCoreApplication>

// The io classes need an event loop for their network replies and signals.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
