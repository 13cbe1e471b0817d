#pragma once

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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

// Reads the input from the front, a value of the given type at a time (as many bytes as it has, in the
// machine's order); zeros once the input is used up.
class CFuzzInput
{
public:
    CFuzzInput(const std::uint8_t* data, std::size_t size) : m_p(data), m_end(data + size) {}

    bool AtEnd() const { return m_p == m_end; }

    template <typename T> T Next()
    {
        T value{};
        const std::size_t n = std::min(sizeof value, std::size_t(m_end - m_p));
        std::memcpy(&value, m_p, n);
        m_p += n;
        return value;
    }

    // Up to nMax bytes as they stand.
    QByteArray Bytes(std::size_t nMax)
    {
        const std::size_t n = std::min(nMax, std::size_t(m_end - m_p));
        QByteArray bytes(reinterpret_cast<const char*>(m_p), qsizetype(n));
        m_p += n;
        return bytes;
    }

private:
    const std::uint8_t* m_p;
    const std::uint8_t* m_end;
};

#define FUZZ_CHECK(condition, ...)                                                                           \
    do {                                                                                                     \
        if (!(condition)) {                                                                                  \
            std::fprintf(stderr, "Eigenschaft verletzt: %s\n", #condition);                                  \
            std::fprintf(stderr, __VA_ARGS__);                                                               \
            std::fprintf(stderr, "\n");                                                                      \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (0)
