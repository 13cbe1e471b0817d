#pragma once

class CRSDisziplin;
class QString;

// A sheet as a shooter fills it in at the range: time, target, weapon, result, every piece of
// equipment, the conditions and a remark. Every text begins with tag ("L-Munition Rößler"), so that a
// test finds each sheet's values on a page.
void FillWritten(CRSDisziplin& sheet, const QString& tag);

// Gives every one of the sheet's 30 values a value of its own that differs from the initial values;
// sheets filled with different seeds differ in every value.
void FillDistinct(CRSDisziplin& sheet, int seed);

// Compares all 30 values, naming each column that differs.
void ExpectSameSheet(const CRSDisziplin& actual, const CRSDisziplin& expected);
