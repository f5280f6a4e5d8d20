/*
 * A static pointer to the one live object tells the static calls whether to act on it or proceed
 * as with none.
 */
#include "SensorExchange.h"

#include <QtGlobal>

SensorExchange *SensorExchange::current = nullptr;

SensorExchange::SensorExchange() {
    Q_ASSERT(current == nullptr);
    current = this;
}

SensorExchange::~SensorExchange() {
    // Cleared before the loop, because work that calls AfterExchange would otherwise append to the
    // vector being iterated.
    current = nullptr;
    // Work queued by the work itself runs at once: the exchange is over.
    for (const std::function<void()> &work : afterwards) {
        work();
    }
}

bool SensorExchange::InProgress() {
    return current != nullptr;
}

void SensorExchange::AfterExchange(std::function<void()> work) {
    if (current != nullptr) {
        current->afterwards.push_back(std::move(work));
    } else {
        work();
    }
}

bool SensorExchange::Abandoned() {
    return current != nullptr && current->abandoned;
}

void SensorExchange::Abandon() {
    if (current != nullptr) {
        current->abandoned = true;
    }
}
