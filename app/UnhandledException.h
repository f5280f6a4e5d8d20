#pragma once

#include <QString>
#include <cstdint>
#include <exception>

// What the last-chance handler reports of an exception nothing caught.
struct UnhandledException {
    QString Message;
    int32_t ErrorNumber = 0;

    // Message is what() as UTF-8; ErrorNumber the code of a std::system_error
    // or a RuntimeException, else 0. Anything not derived from std::exception
    // (or no exception at all) reads "unknown exception", 0.
    static UnhandledException Describe(std::exception_ptr exception);
};
