// Taking one sample and keeping its readings.
#include "Vapomon.h"

#include "SampleConversion.h"
#include "SensorExchange.h"

#include <array>

int32_t Vapomon::GetSample(ZOLMHandle *handle) {
    std::array<unsigned char, ZOLM_SAMPLE_RESULT_SIZE> result{};
    // The caller holds the exchange open until the sample is reported.
    const int32_t r = SampleZOLM(handle, result.data());
    // Stopped or closed while it waited: nothing of it is kept or counted.
    if (SensorExchange::Abandoned()) {
        return SensorExchange::kAbandoned;
    }

    if (r != ZOLM_SUCCESS) {
        SampleErrorCount++;
    } else {
        QDateTime now = QDateTime::currentDateTime();
        auto word = [&result](size_t high) { return static_cast<std::uint16_t>(result[high] << 8 | result[high + 1]); };
        Readings readings = ConvertSample(word(0), word(2));
        LastTempC = TempC;
        TempC = readings.TempC;
        LastTempF = TempF;
        TempF = readings.TempF;
        LastRH = RH;
        RH = readings.RH;
        LastDewPtC = DewPtC;
        DewPtC = readings.DewPtC;
        LastDewPtF = DewPtF;
        DewPtF = readings.DewPtF;
        LastSample = now;
    }
    LastSampleStatusResult = r;
    return r;
}
