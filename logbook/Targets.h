#pragma once

#include <QList>
#include <QString>

struct sqlite3;

// The shooter's own targets, beside the fixed list of the position sheet ([Disziplin].[Scheibe] 1..7,
// see CItemNames). They live in the log book's table [Scheiben] and share the sheets' number space: own
// targets are numbered from 8, and a number is never given twice, even after its target was removed,
// so an old sheet never names another target. A target that old sheets use is retired, not removed.
//
// A target may carry its geometry, so that shots on it can be drawn and scored: every length is a whole
// number of hundredths of a millimetre and 0 means "not given". A target without ring width and
// diameters has no picture. Lengths are kept as wide as the file stores them, so that a length written
// by other means is shown as it is and never wraps into a harmless-looking one; only lengths within
// 0..kMaxLength are ever scored with.
//
// A log book made before the table existed reads as one without own targets; the first Add creates the
// table in the same transaction that writes the target. Every write is one transaction. Failures of the
// file and refusals alike throw CDaoException with a German description: a name that is taken
// (DuplicateKey); an empty name, a geometry that makes no sense, a target still in use or one of the
// fixed list (InvalidOperation); a number that names no own target (NoCurrentRecord).
class CTargets
{
public:
    // The first number an own target can have; 1..7 are the fixed list, 0 is "no target".
    static constexpr long kFirstOwnNumber = 8;
    // The longest length a target may have: a metre, in hundredths of a millimetre. It is more than any
    // ring target measures and keeps the ring computations far from overflow.
    static constexpr qint64 kMaxLength = 100000;

    // One own target: a row of [Scheiben].
    struct STarget
    {
        long nNummer = 0; // given by Add
        QString strName;  // required, unique regardless of letter case
        qint64 nRingbreite = 0;
        qint64 nZehnerring = 0; // diameter of the 10 ring
        qint64 nRingEins = 0;   // outer diameter of ring 1
        qint64 nInnenzehn = 0;  // diameter of the inner ten; optional even with a geometry
        qint64 nGeschoss = 0;   // the bullet diameter a hole is scored with
        bool bZehntelwertung = false;
        bool bAusgemustert = false;

        // Whether the target has rings to draw: a width or a ring diameter is given.
        bool HasGeometry() const { return nRingbreite != 0 || nZehnerring != 0 || nRingEins != 0; }
        bool operator==(const STarget&) const = default;
    };

    // Every own target, retired ones included, in the order of their numbers.
    static QList<STarget> List();
    // The same on a connection the caller holds open. Throws CDaoException.
    static QList<STarget> ListIn(sqlite3* db);
    // The same from the log book at path, on a connection of its own that only reads. Throws CDaoException.
    static QList<STarget> List(const QString& path);

    // Adds target (its number is ignored) and returns the number it was given. The name is kept without
    // the blanks around it.
    static long Add(const STarget& target);
    // Replaces every value of the own target target.nNummer.
    static void Change(const STarget& target);
    static void SetRetired(long nNummer, bool bRetired);
    // Removes an own target that no sheet uses; one that is used is refused with the number of its
    // sheets, and retiring it is the way out.
    static void Remove(long nNummer);

    // How many position sheets carry the number in [Scheibe], for any number.
    static qint64 UsageCount(long nNummer);

    // One of a target's lengths.
    using Length = qint64 STarget::*;

    // Whether a length as the log book stores it lies within 0..kMaxLength. A length beyond makes the
    // target one without known dimensions for the picture and the scoring.
    static bool LengthWithinBound(qint64 nHundredths)
    {
        return nHundredths >= 0 && nHundredths <= kMaxLength;
    }
    // Whether every length of target does.
    static bool LengthsWithinBound(const STarget& target);

    // Why the target's lengths make no target, in German; empty when they do (or when none is given).
    // pLength, where given, learns the length to mend.
    static QString GeometryFault(const STarget& target, Length* pLength = nullptr);

    // Hundredths of a millimetre as the shooter reads them: "2,5", "4,65", "11"; empty for 0.
    static QString FormatMillimetres(qint64 nHundredths);
    // The reverse: "2,5" or "2.5" → 250; an empty text is 0. False for anything else, a third decimal
    // or more than 13 digits before the comma included. A length beyond kMaxLength is read as it is, so
    // that GeometryFault names it as too long rather than as no number.
    static bool ParseMillimetres(const QString& text, qint64& nHundredths);
};
