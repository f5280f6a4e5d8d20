/*
 * Rethrows the captured exception so that ordered catch clauses can turn it into a message and
 * number.
 */
#include "UnhandledException.h"

#include "RuntimeException.h"

#include <system_error>

UnhandledException UnhandledException::Describe(std::exception_ptr exception) {
    const UnhandledException unknown{QStringLiteral("unknown exception"), 0};
    // Tested first, since std::rethrow_exception requires a non-null pointer.
    if (exception == nullptr) {
        return unknown;
    }
    try {
        std::rethrow_exception(exception);
    } catch (const RuntimeException &error) {
        return {QString::fromUtf8(error.what()), error.ErrorNumber};
    } catch (const std::system_error &error) {
        // Must precede the std::exception clause, its base, which would report 0.
        return {QString::fromUtf8(error.what()), error.code().value()};
    } catch (const std::exception &error) {
        return {QString::fromUtf8(error.what()), 0};
    } catch (...) {
        return unknown;
    }
}
