#pragma once

#include <gtest/gtest.h>

// Gives every "next answer" hook back to the user after each test: the
// alerts, the save-file dialog and the program chooser. A test that forgets
// to take its answer back cannot leak it into the next one.
class SeamReset : public testing::EmptyTestEventListener {
  public:
    // Adds the reset to the test program's listeners; every test main calls it.
    static void Install();
    static void ResetAll();

    void OnTestEnd(const testing::TestInfo &test) override;
};
