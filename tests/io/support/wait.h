#pragma once
// Waits on the event loop for a signal that a test expects.
#include <gtest/gtest.h>

#include <QSignalSpy>

namespace zanpo::test {

// A bound so that a broken test ends; no test depends on its size.
inline constexpr int kSignalWaitMs = 20000;

// The arguments of the first emission, or an empty list (and a test failure)
// when it never came.
inline QList<QVariant> waitFor(QSignalSpy& spy) {
  if (spy.isEmpty() && !spy.wait(kSignalWaitMs)) {
    ADD_FAILURE() << "signal never came";
    return {};
  }
  return spy.takeFirst();
}

}  // namespace zanpo::test
