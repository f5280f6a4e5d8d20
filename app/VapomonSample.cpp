// Taking one sample and keeping its readings.
#include "Vapomon.h"

#include "SampleConversion.h"
#include "SensorExchange.h"

#include <array>

int32_t Vapomon::GetSample(ZOLMHandle *handle) {
    std::array<unsigned char, ZOLM_SAMPLE_RESULT_SIZE> result{};
    int32_t r = ZOLM_SUCCESS;
    bool abandoned = false;
    {
        SensorExchange exchange;
        r = SampleZOLM(handle, result.data());
        abandoned = exchange.Abandoned();
    }
    // Stopped or closed while it waited: nothing of it is kept or counted.
    if (abandoned) {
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
