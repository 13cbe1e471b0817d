#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <string>

// The German text order of the log book, as a binary key that sorts with a plain byte comparison:
// case is ignored; umlauts and other accented letters sort with their base letter, after it when the
// rest is equal (a < ä < b); ß sorts as ss (æ, œ as ae, oe); hyphens and apostrophes are ignored at
// first ("co-op" beside "coop") and only break a tie; blanks come before digits, digits before letters.
//
// The key has three levels, each ended by the byte 0x01: the base characters, then their accents, then
// the ignored marks with their places.
void AppendJetSortKey(const unsigned char* utf8, std::size_t length, std::string& key);
QByteArray JetSortKey(const QString& text);

// Compares two texts in that order: negative, 0 or positive.
int JetCompare(const QString& a, const QString& b);
