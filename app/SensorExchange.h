#pragma once

#include <cstdint>
#include <functional>
#include <vector>

// Marks the exchange with the sensor under way, from SampleZOLM's call to the
// end of the report of its result. SampleZOLM runs the event loop while it
// waits, so user input, timers, the removal notice and alerts all run inside
// the exchange: they ask InProgress, put what needs the connection or the
// data log free (its release, its close, the window's close, the quit) into
// AfterExchange, and Abandon an exchange whose result must leave no trace
// because the user stopped sampling or closed the window.
// There is one sensor connection, so there is at most one exchange.
class SensorExchange {
  public:
    // GetSample's result for an abandoned exchange; no status of the driver.
    static constexpr int32_t kAbandoned = -2;

    SensorExchange();
    // Ends the exchange, then runs the queued work in the order it came.
    ~SensorExchange();
    SensorExchange(const SensorExchange &) = delete;
    SensorExchange &operator=(const SensorExchange &) = delete;

    static bool InProgress();
    // Runs work once the exchange under way has ended; at once when none is.
    static void AfterExchange(std::function<void()> work);
    // The exchange under way is to leave no trace; no effect without one.
    static void Abandon();

    // Whether the exchange under way was abandoned; false without one.
    static bool Abandoned();

  private:
    static SensorExchange *current;
    std::vector<std::function<void()>> afterwards;
    bool abandoned = false;
};
