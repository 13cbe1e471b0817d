#pragma once

#include <QList>
#include <QString>
#include <optional>

// The values of shots as the shooter types them one by one or pastes them as a list, for a sheet whose
// target scores in tenths or in whole rings. Only text in, tenths of a ring out: the shot dialog shows the
// messages, and what is read here can be checked without a window.
class CShotValues
{
public:
    // A typed value: whole rings with at most one decimal, comma or point, the blanks around it ignored;
    // 0 to 10.9 (CSheetShots::kMaxTenths) on a target scored in tenths, on one that counts whole rings
    // only whole rings, 0 to 10. In tenths ("10,4" gives 104, on a whole-ring target "9" gives 90);
    // nullopt for anything else.
    static std::optional<long> Parse(const QString& text, bool bDecimal);

    // What a pasted list gives: the values in their order when every one is a value, or the first that
    // is not, with its place.
    struct SList
    {
        QList<long> values;  // those before the first bad one
        qsizetype nBad = -1; // its index, -1 when every value is good
        QString strBad;      // its text
        bool IsEmpty() const { return values.isEmpty() && nBad < 0; }
    };
    // The values of a list separated by blanks, tabs, line breaks or semicolons, any number of them in a
    // row, each read as Parse reads it.
    static SList ParseList(const QString& text, bool bDecimal);
};
