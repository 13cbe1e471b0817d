#pragma once

#include <cstddef>

// Walks the UTF-8 text SQLite hands to our functions, one code point at a time. A byte that does not
// start a valid sequence stands for itself, so damaged text still compares and matches predictably.
class CUtf8Reader
{
public:
    CUtf8Reader(const unsigned char* text, std::size_t length) : m_p(text), m_end(text + length) {}

    bool AtEnd() const { return m_p == m_end; }

    char32_t Next()
    {
        const unsigned char c = *m_p++;
        if (c < 0x80)
            return c;
        int extra = 0;
        char32_t cp = 0;
        if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return c;
        }
        if (m_end - m_p < extra)
            return c;
        for (int i = 0; i < extra; ++i) {
            if ((m_p[i] & 0xC0) != 0x80)
                return c;
            cp = (cp << 6) | (m_p[i] & 0x3F);
        }
        m_p += extra;
        return cp;
    }

private:
    const unsigned char* m_p;
    const unsigned char* m_end;
};
