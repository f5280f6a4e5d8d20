#pragma once

// Frees what a C library handed out, for std::unique_ptr<T, Deleter<free_function>>.
template <auto Free> struct Deleter {
    template <typename T> void operator()(T *pointer) const { Free(pointer); }
};
