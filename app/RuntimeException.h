#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

// The program's own exception: a message and an error number, which the
// last-chance handler reports when nothing else caught it.
class RuntimeException : public std::runtime_error {
  public:
    RuntimeException(const std::string &message, int32_t errorNumber)
        : std::runtime_error(message), ErrorNumber(errorNumber) {}

    int32_t ErrorNumber;
};
