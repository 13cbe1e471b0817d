#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// What every fuzz target shares: the input as text, and a check that ends the run as a finding.

inline QString FuzzText(const std::uint8_t* data, std::size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
}

// Splits the input at the first zero byte: the part before and the part after it.
inline void FuzzSplit(const std::uint8_t* data, std::size_t size, QByteArray& first, QByteArray& second)
{
    const QByteArray all(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype zero = all.indexOf('\0');
    first = zero < 0 ? all : all.left(zero);
    second = zero < 0 ? QByteArray() : all.mid(zero + 1);
}

#define FUZZ_CHECK(condition, ...)                                                                           \
    do {                                                                                                     \
        if (!(condition)) {                                                                                  \
            std::fprintf(stderr, "Eigenschaft verletzt: %s\n", #condition);                                  \
            std::fprintf(stderr, __VA_ARGS__);                                                               \
            std::fprintf(stderr, "\n");                                                                      \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (0)
