#include "logbook/Targets.h"
#include "dao/DaoException.h"
#include "dao/DaoWorkspace.h"
#include "logbook/TargetCatalog.h"
#include "support/ErrorOf.h"
#include "support/YoungerTableTest.h"

#include <gtest/gtest.h>
#include <limits>
#include <ostream>

// Names a target in a failed comparison.
static void PrintTo(const CTargets::STarget& t, std::ostream* os)
{
    *os << "{" << t.nNummer << ", \"" << t.strName.toStdString() << "\", " << t.nRingbreite << ", "
        << t.nZehnerring << ", " << t.nRingEins << ", " << t.nInnenzehn << ", " << t.nGeschoss << ", Zehntel "
        << t.bZehntelwertung << ", ausgemustert " << t.bAusgemustert << "}";
}

namespace {

// A target with a whole geometry: the 25 m precision pistol target's figures, in hundredths of a mm.
CTargets::STarget Target(const QString& name, bool bGeometry = false)
{
    CTargets::STarget target;
    target.strName = name;
    if (bGeometry) {
        target.nRingbreite = 2500;
        target.nZehnerring = 5000;
        target.nRingEins = 50000;
        target.nInnenzehn = 2500;
        target.nGeschoss = 560;
    }
    return target;
}

class TargetsTest : public CYoungerTableTest
{
protected:
    TargetsTest() : CYoungerTableTest("Scheiben") {}
};

} // namespace

TEST_F(TargetsTest, WhatIsAddedAndChangedIsListedWithEveryValue)
{
    CTargets::STarget pistol = Target(QStringLiteral("Präzision 25m"), true);
    pistol.bZehntelwertung = true;
    CTargets::STarget plain = Target(QStringLiteral("Vereinsscheibe ohne Maße"));
    pistol.nNummer = CTargets::Add(pistol);
    plain.nNummer = CTargets::Add(plain);
    EXPECT_EQ(CTargets::List(), (QList<CTargets::STarget>{pistol, plain}));
    EXPECT_TRUE(pistol.HasGeometry());
    EXPECT_FALSE(plain.HasGeometry()) << "a target without rings has no picture";
    EXPECT_EQ(log.Count(QStringLiteral("SELECT COUNT(*) FROM Scheiben WHERE Ringbreite = 2500 AND "
                                       "Zehnerring = 5000 AND Ring1 = 50000 AND Innenzehn = 2500 AND "
                                       "Geschoss = 560 AND Zehntelwertung = 1")),
              1);

    CTargets::STarget changed = plain;
    changed.strName = QStringLiteral("  Zimmerstutzen Übung  ");
    changed.nRingbreite = 250;
    changed.nZehnerring = 50;
    changed.nRingEins = 4550;
    changed.nInnenzehn = 0; // none
    changed.nGeschoss = 465;
    changed.bAusgemustert = true;
    CTargets::Change(changed);
    changed.strName = QStringLiteral("Zimmerstutzen Übung"); // kept without the blanks around it
    EXPECT_EQ(CTargets::List(), (QList<CTargets::STarget>{pistol, changed}));
    EXPECT_EQ(CDaoWorkspace::GetTransactionDepth(), 0);
    EXPECT_FALSE(CDaoWorkspace::IsOpen()) << "no record object is left holding the file";
}

// Lengths are optional as a whole; once one is given, they must make a ring target.
TEST_F(TargetsTest, AGeometryThatMakesNoTargetIsRefusedWithItsReason)
{
    const struct
    {
        qint64 nRingbreite, nZehnerring, nRingEins, nInnenzehn, nGeschoss;
        const char* fault;       // empty: accepted
        CTargets::Length pField; // the length to mend
    } cases[] = {
        {0, 0, 0, 0, 0, "", nullptr},
        {250, 50, 4550, 0, 450, "", nullptr},
        {800, 1150, 15550, 500, 450, "", nullptr},
        {0, 50, 4550, 0, 450, "Die Ringbreite muss größer als 0 mm sein.", &CTargets::STarget::nRingbreite},
        {-250, 50, 4550, 0, 450, "Die Maße einer Scheibe können nicht negativ sein.",
         &CTargets::STarget::nRingbreite},
        {0, 0, 0, 0, 450, "Die Ringbreite muss größer als 0 mm sein.", &CTargets::STarget::nRingbreite},
        {250, 0, 4550, 0, 450, "Der Zehnerring braucht einen Durchmesser größer als 0 mm.",
         &CTargets::STarget::nZehnerring},
        {250, 4550, 4550, 0, 450, "Ring 1 muss größer sein als der Zehnerring.",
         &CTargets::STarget::nRingEins},
        {250, 4550, 50, 0, 450, "Ring 1 muss größer sein als der Zehnerring.", &CTargets::STarget::nRingEins},
        {250, 1150, 15550, 1150, 450, "Die Innenzehn muss kleiner sein als der Zehnerring.",
         &CTargets::STarget::nInnenzehn},
        {250, 50, 4550, 0, 0, "Das Geschoss braucht einen Durchmesser größer als 0 mm.",
         &CTargets::STarget::nGeschoss},
        {250, 50, 4550, 0, -450, "Die Maße einer Scheibe können nicht negativ sein.",
         &CTargets::STarget::nGeschoss},
        {250, 50, 100001, 0, 450, "Die Maße einer Scheibe reichen bis höchstens 1000 mm, nicht 1000,01 mm.",
         &CTargets::STarget::nRingEins},
        {250, 50, 100000, 0, 450, "", nullptr},
        {250, 2000000000, 4550, 0, 450,
         "Die Maße einer Scheibe reichen bis höchstens 1000 mm, nicht 20000000 mm.",
         &CTargets::STarget::nZehnerring},
        {250, 50, 4550, 0, 4294967746,
         "Die Maße einer Scheibe reichen bis höchstens 1000 mm, nicht 42949677,46 mm.",
         &CTargets::STarget::nGeschoss},
    };
    const long nNummer = CTargets::Add(Target(QStringLiteral("Zum Ändern")));
    int nAdded = 0;
    for (const auto& c : cases) {
        CTargets::STarget target = Target(QStringLiteral("Fall %1").arg(++nAdded));
        target.nRingbreite = c.nRingbreite;
        target.nZehnerring = c.nZehnerring;
        target.nRingEins = c.nRingEins;
        target.nInnenzehn = c.nInnenzehn;
        target.nGeschoss = c.nGeschoss;
        const QString fault = QString::fromUtf8(c.fault);
        CTargets::Length pField = nullptr;
        EXPECT_EQ(CTargets::GeometryFault(target, &pField), fault) << target.strName.toStdString();
        EXPECT_TRUE(pField == c.pField) << c.fault;
        const qint64 nRows = RowCount();
        if (fault.isEmpty()) {
            EXPECT_GT(CTargets::Add(target), nNummer);
            continue;
        }
        const CDaoException added = ErrorOf([&] { CTargets::Add(target); });
        EXPECT_EQ(added.m_nErrorCode, CDaoException::InvalidOperation) << c.fault;
        EXPECT_EQ(added.m_strDescription, fault);
        target.nNummer = nNummer;
        const CDaoException changed = ErrorOf([&] { CTargets::Change(target); });
        EXPECT_EQ(changed.m_strDescription, fault);
        EXPECT_EQ(RowCount(), nRows) << c.fault;
    }
    EXPECT_FALSE(CTargets::List().at(0).HasGeometry()) << "the refused changes left the target as it was";
}

TEST_F(TargetsTest, MillimetresAreReadAndShownWithADecimalComma)
{
    const struct
    {
        const char* typed;
        bool bOk;
        qint64 nHundredths;
        const char* shown;
    } cases[] = {
        {"2,5", true, 250, "2,5"},
        {"2.5", true, 250, "2,5"},
        {"4,65", true, 465, "4,65"},
        {" 11 ", true, 1100, "11"},
        {"0,05", true, 5, "0,05"},
        {"", true, 0, ""},
        {"0", true, 0, ""},
        {"-2,5", true, -250, "-2,5"},
        {"1000", true, 100000, "1000"},
        {"2,555", false, 0, ""},
        {"2,", false, 0, ""},
        {",5", false, 0, ""},
        {"2 mm", false, 0, ""},
        {"zwei", false, 0, ""},
        {"1.000", false, 0, ""},
        // Beyond a metre is still a number, for GeometryFault to name as too long; past thirteen digits
        // before the comma it is none.
        {"1000,01", true, 100001, "1000,01"},
        {"20000000", true, 2000000000, "20000000"},
        {"9999999999999,99", true, 999999999999999, "9999999999999,99"},
        {"-9999999999999,99", true, -999999999999999, "-9999999999999,99"},
        {"99999999999999", false, 0, ""},
    };
    for (const auto& c : cases) {
        qint64 nValue = -12345;
        EXPECT_EQ(CTargets::ParseMillimetres(QString::fromUtf8(c.typed), nValue), c.bOk) << c.typed;
        if (c.bOk) {
            EXPECT_EQ(nValue, c.nHundredths) << c.typed;
            EXPECT_EQ(CTargets::FormatMillimetres(nValue), QString::fromUtf8(c.shown)) << c.typed;
        } else {
            EXPECT_EQ(nValue, -12345) << c.typed << ": a refused text leaves the value alone";
        }
    }
}

// A length written into the file by other means is read as it is stored, however large, and the bound
// tells it apart: a value past 32 bits must not wrap into one that looks like a real ring.
TEST_F(TargetsTest, StoredLengthsAreReadWholeAndTheBoundTellsThemApart)
{
    const struct
    {
        const char* column;
        CTargets::Length pField;
        qint64 nStored;
        bool bWithin;
    } cases[] = {
        {"Zehnerring", &CTargets::STarget::nZehnerring, 2000000000, false}, // 20 km
        {"Geschoss", &CTargets::STarget::nGeschoss, 4294967746, false},     // 2^32 + 450
        {"Ringbreite", &CTargets::STarget::nRingbreite, 100001, false},
        {"Ring1", &CTargets::STarget::nRingEins, 100000, true},
        {"Innenzehn", &CTargets::STarget::nInnenzehn, std::numeric_limits<qint64>::max(), false},
    };
    for (const auto& c : cases) {
        const long nNummer = CTargets::Add(Target(QString::fromLatin1(c.column), true));
        log.Exec(QStringLiteral("UPDATE Scheiben SET %1 = ?1 WHERE Nummer = ?2").arg(QLatin1String(c.column)),
                 {c.nStored, qint64(nNummer)});
        const CTargetCatalog catalog = CTargetCatalog::Read();
        ASSERT_NE(catalog.Own(nNummer), nullptr) << c.column;
        EXPECT_EQ(catalog.Own(nNummer)->*c.pField, c.nStored) << c.column;
        EXPECT_EQ(CTargets::LengthWithinBound(c.nStored), c.bWithin) << c.column;
        EXPECT_EQ(CTargets::LengthsWithinBound(*catalog.Own(nNummer)), c.bWithin) << c.column;
        EXPECT_EQ(CTargets::GeometryFault(*catalog.Own(nNummer)).isEmpty(), c.bWithin) << c.column;
    }
    for (const qint64 nLength : {qint64(0), CTargets::kMaxLength})
        EXPECT_TRUE(CTargets::LengthWithinBound(nLength)) << nLength;
    for (const qint64 nLength : {qint64(-1), CTargets::kMaxLength + 1, std::numeric_limits<qint64>::min()})
        EXPECT_FALSE(CTargets::LengthWithinBound(nLength)) << nLength;
    EXPECT_EQ(CTargets::FormatMillimetres(std::numeric_limits<qint64>::min()),
              QStringLiteral("-92233720368547758,08"));
}

// Which numbers are own targets with known rings, for the picture and the scoring of their shots.
TEST_F(TargetsTest, TheCatalogKnowsTheGeometryOfOwnTargets)
{
    const long nActive = CTargets::Add(Target(QStringLiteral("Präzision 25m"), true));
    const long nRetired = CTargets::Add(Target(QStringLiteral("Alte Übungsscheibe")));
    CTargets::SetRetired(nRetired, true);
    const long nRemoved = CTargets::Add(Target(QStringLiteral("Entfernt")));
    CTargets::Remove(nRemoved);
    const CTargetCatalog catalog = CTargetCatalog::Read();
    for (long nNummer : {-2L, -1L, 0L, 1L, 4L, 7L, nActive, nRetired, nRemoved, 12L}) {
        EXPECT_EQ(catalog.Own(nNummer) != nullptr, nNummer == nActive || nNummer == nRetired) << nNummer;
        EXPECT_EQ(CTargetCatalog::IsFixed(nNummer), nNummer >= 1 && nNummer <= 7) << nNummer;
    }
    ASSERT_NE(catalog.Own(nActive), nullptr);
    EXPECT_TRUE(catalog.Own(nActive)->HasGeometry());
    EXPECT_EQ(catalog.Own(nActive)->nRingbreite, 2500);
    EXPECT_EQ(catalog.Own(nActive)->nGeschoss, 560);
    ASSERT_NE(catalog.Own(nRetired), nullptr);
    EXPECT_FALSE(catalog.Own(nRetired)->HasGeometry());
}
