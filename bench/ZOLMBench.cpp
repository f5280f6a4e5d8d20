// What one exchange costs: its wall time is set by the wait's slices (two at
// the least, about 0.2 s), its CPU time must stay far below that (no busy
// waiting), also while a record sits unplugged.
#include "ProcessCpu.h"
#include "EmulatorProcess.h"
#include "MainContext.h"
#include "SensorDirectory.h"
#include "zolm.h"

#include <array>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

double wallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void reportCpuAgainstWall(benchmark::State &state, double cpu, double wall) {
    auto iterations = static_cast<double>(state.iterations());
    state.counters["wall_ms"] = wall / iterations * 1e3;
    state.counters["process_cpu_ms"] = cpu / iterations * 1e3;
    state.counters["cpu_per_wall"] = cpu / wall;
}

// An emulated sensor, opened; open() is false when that failed.
class OpenSensor {
  public:
    OpenSensor() : emulator(sensors.socket("sensor0")) { opened = GetZOLMHandle(&handle, 0, nullptr) == ZOLM_SUCCESS; }
    ~OpenSensor() { ReleaseZOLMHandle(&handle); }

    SensorDirectory sensors;
    EmulatorProcess emulator;
    ZOLMHandle handle{};
    bool opened = false;
};

// Runs work once per iteration and reports its CPU time against the wall time.
template <typename Work> void MeasureCpuAgainstWall(benchmark::State &state, Work work) {
    double cpu_start = ProcessCpuSeconds(), wall_start = wallSeconds();
    for (auto _ : state) {
        if (!work()) {
            state.SkipWithError("the exchange failed");
            break;
        }
    }
    reportCpuAgainstWall(state, ProcessCpuSeconds() - cpu_start, wallSeconds() - wall_start);
}

void SampleExchange(benchmark::State &state) {
    OpenSensor sensor;
    if (!sensor.opened) {
        state.SkipWithError("cannot open the emulated sensor");
        return;
    }
    std::array<unsigned char, 6> result{};
    MeasureCpuAgainstWall(state, [&] { return SampleZOLM(&sensor.handle, result.data()) == ZOLM_SUCCESS; });
}
BENCHMARK(SampleExchange)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// An unplugged record's hang-up stays signalled; the event loop must not spin on it.
void UnpluggedRecordIdle(benchmark::State &state) {
    OpenSensor sensor;
    if (!sensor.opened) {
        state.SkipWithError("cannot open the emulated sensor");
        return;
    }
    sensor.emulator.unplug();
    sensor.emulator.waitForExit();
    MeasureCpuAgainstWall(state, [] {
        runMainContextFor(500);
        return true;
    });
}
BENCHMARK(UnpluggedRecordIdle)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(4);

} // namespace

BENCHMARK_MAIN();
