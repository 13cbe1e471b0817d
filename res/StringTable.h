#pragma once

#include <QString>

constexpr int IDS_PROGRAMMNAME = 103;
constexpr int IDS_ONLINEHILFE = 40048;

// The program's texts by their resource numbers.
class CStringTable
{
public:
    // The text of id; empty for a number the table does not hold.
    static QString Load(int id);
};
