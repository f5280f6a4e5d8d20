#pragma once

#include <cstdint>

// The physical values of one sample, in the units the window keeps them in.
struct Readings {
    double TempC;
    double TempF;
    double RH;
    double DewPtC;
    double DewPtF;
};

// Turns the sensor's raw temperature and humidity words into temperature,
// temperature-compensated relative humidity and dew point (Magnus-Tetens,
// base 10). Nothing is rounded or clamped: a humidity of 0 or less gives a
// NaN dew point.
Readings ConvertSample(std::uint16_t temperatureWord, std::uint16_t humidityWord);
