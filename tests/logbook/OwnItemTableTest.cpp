/*
 * Checks numbering, naming, retiring, removal, read-only behaviour and the start check of two
 * tables of user-made items through one set of typed tests. A traits struct per kind supplies the
 * item class, the catalog class, the column names, the German noun and the fixed names; the
 * fixture turns these into helpers, and the test bodies take everything that differs from there.
 * Most steps write through the static functions of the table class and then look at the result by
 * another way: a fresh list, a catalog or plain SQL. Those static functions take no log book, so a
 * test that makes its own CTempLogbook relies on them working on that one.
 */
#include "dao/DaoException.h"
#include "dao/DaoTransaction.h"
#include "dao/DaoWorkspace.h"
#include "logbook/LogbookSchema.h"
#include "logbook/RSDisziplin.h"
#include "logbook/SheetProcedures.h"
#include "logbook/TargetCatalog.h"
#include "logbook/Targets.h"
#include "logbook/WeaponCatalog.h"
#include "logbook/Weapons.h"
#include "support/ErrorOf.h"
#include "support/ReadOnlyLogbook.h"
#include "support/TempLogbook.h"
#include "support/YoungerTableTest.h"

#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <sqlite3.h>
#include <vector>

// The shooter's own weapons and own targets are kept alike: numbered after their fixed list, named
// once in any letter case, retired instead of removed while sheets carry them, and their tables made
// only by the first one saved. Each test here runs for both kinds; what only one kind has is tested
// in WeaponsTest and TargetsTest.

static void PrintTo(const CWeapons::SWeapon& w, std::ostream* os)
{
    *os << "{" << w.nNummer << ", \"" << w.strName.toStdString() << "\", ausgemustert " << w.bAusgemustert
        << "}";
}

// gtest finds this by argument-dependent lookup when a comparison of targets or of lists of them
// fails. It has to stay in the namespace of CTargets: inside the unnamed namespace below, that
// lookup would pass it over.
static void PrintTo(const CTargets::STarget& t, std::ostream* os)
{
    *os << "{" << t.nNummer << ", \"" << t.strName.toStdString() << "\", ausgemustert " << t.bAusgemustert
        << "}";
}

namespace {

// A name of the fixed list, as a user might type it, and as the list spells it.
struct SFixedName
{
    // The number in the fixed list, which the tests use both as a sheet's value and as a target of
    // refused writes.
    long nNummer;
    // Differs from name in letter case or outer blanks, so a plain string comparison would not
    // notice the clash.
    QString typed;
    // The spelling that refusals quote and that the catalog gives back, whatever was typed.
    QString name;
};

// The weapon side of the typed tests. STargetKind must offer the same members under the same
// names, since the fixture and the test bodies reach them only through the template parameter.
struct SWeaponKind
{
    using Table = CWeapons;
    using Item = CWeapons::SWeapon;
    using Catalog = CWeaponCatalog;
    // Goes into SQL text, into the refusal about the fixed list and into the name of the test
    // suite.
    static constexpr const char* kTable = "Waffen";
    // The messages put "Eine" or "Die" before it, which fits because both nouns are feminine; a
    // kind with another gender would need other expected texts.
    static constexpr const char* kNoun = "Waffe";
    // The column the start check is expected to name first when a table has only Nummer and Name.
    static constexpr const char* kSecondColumn = "Art";
    static constexpr const char* kLastColumn = "Ausgemustert";
    // A pointer to member, so that StoreEntryWith can set the right field of a sheet without
    // knowing the kind. It must belong to the same column as kSheetColumn, which SheetWith writes
    // by SQL.
    static constexpr long CRSDisziplin::*kSheetField = &CRSDisziplin::m_Waffe;
    static constexpr const char* kSheetColumn = "Waffe";

    static Item Make(const QString& name)
    {
        Item weapon;
        weapon.strName = name;
        // A weapon also needs a kind of its own; any test that compares items sees this value
        // again in the list.
        weapon.eArt = CWeapons::Kurzwaffe;
        return weapon;
    }
    static std::vector<SFixedName> Fixed()
    {
        // The last entry carries outer blanks as well as another case, so the comparison has to
        // trim the name too.
        return {{1, QStringLiteral("luftgewehr"), QStringLiteral("Luftgewehr")},
                {2, QStringLiteral("Kleinkaliber FREI"), QStringLiteral("Kleinkaliber frei")},
                {3, QStringLiteral("KLEINKALIBER STANDARD"), QStringLiteral("Kleinkaliber standard")},
                {4, QStringLiteral("zimmerstutzen"), QStringLiteral("Zimmerstutzen")},
                {5, QStringLiteral("LUFTPISTOLE"), QStringLiteral("Luftpistole")},
                {6, QStringLiteral(" armbrust "), QStringLiteral("Armbrust")}};
    }
};

// The target side of the typed tests, with seven fixed names against the six of the weapons. Its
// last column is Zehntelwertung, but Ausgemustert exists here too, as Retired reads it for both
// kinds.
struct STargetKind
{
    using Table = CTargets;
    using Item = CTargets::STarget;
    using Catalog = CTargetCatalog;
    static constexpr const char* kTable = "Scheiben";
    static constexpr const char* kNoun = "Scheibe";
    static constexpr const char* kSecondColumn = "Ringbreite";
    static constexpr const char* kLastColumn = "Zehntelwertung";
    static constexpr long CRSDisziplin::*kSheetField = &CRSDisziplin::m_Scheibe;
    static constexpr const char* kSheetColumn = "Scheibe";

    static Item Make(const QString& name)
    {
        // Only the name is set; the rest keeps the defaults of STarget.
        Item target;
        target.strName = name;
        return target;
    }
    static std::vector<SFixedName> Fixed()
    {
        return {{1, QStringLiteral("luftgewehr 10M"), QStringLiteral("Luftgewehr 10m")},
                {2, QStringLiteral("KLEINKALIBER 50M"), QStringLiteral("Kleinkaliber 50m")},
                {3, QStringLiteral("Zimmerstutzen 15M"), QStringLiteral("Zimmerstutzen 15m")},
                {4, QStringLiteral("luftpistole 10m"), QStringLiteral("Luftpistole 10m")},
                {5, QStringLiteral("Kleinkaliber 12M"), QStringLiteral("Kleinkaliber 12m")},
                {6, QStringLiteral("ARMBRUST 10M"), QStringLiteral("Armbrust 10m")},
                {7, QStringLiteral(" kleinkaliber 100m "), QStringLiteral("Kleinkaliber 100m")}};
    }
};

// Fixture for both kinds. What it inherits depends on the template parameter, so test bodies must
// write this-> or TestFixture:: to reach it; a bare name would not be looked up in the base class.
template <typename Kind> class OwnItemTableTest : public CYoungerTableTest
{
protected:
    using Table = typename Kind::Table;
    using Item = typename Kind::Item;
    using Catalog = typename Kind::Catalog;
    // The lowest number an own item can get; numbers below it are left to the fixed list.
    static constexpr long kFirst = Table::kFirstOwnNumber;

    OwnItemTableTest() : CYoungerTableTest(Kind::kTable) {}

    static Item Make(const QString& name) { return Kind::Make(name); }
    static QString Noun() { return QString::fromLatin1(Kind::kNoun); }
    static QString TableName() { return QString::fromLatin1(Kind::kTable); }

    // A sheet of a made-up entry key that carries nNummer, written straight into the file.
    void SheetWith(qint64 nKey, long nNummer, CTempLogbook& book) const
    {
        // Only the key and the one column are given. The column name has to be put into the text
        // because SQL parameters can stand for values but not for names.
        book.Exec(QStringLiteral("INSERT INTO Disziplin (ID, %1) VALUES (?1, ?2)")
                      .arg(QString::fromLatin1(Kind::kSheetColumn)),
                  {nKey, qlonglong(nNummer)});
    }
    // The three sheets of a new entry, written by the record set as the program writes them.
    void StoreEntryWith(long nNummer) const
    {
        const long id = long(log.AddEntry(QStringLiteral("Training")));
        CRSDisziplin rs, liegend, stehend, kniend;
        // The same number goes on all three sheets, which is why an item stored this way is later
        // counted three times.
        liegend.*Kind::kSheetField = stehend.*Kind::kSheetField = kniend.*Kind::kSheetField = nNummer;
        StoreSheets(rs, id, liegend, stehend, kniend);
    }
    qint64 Retired(long nNummer) const
    {
        // Reads the column itself rather than the list, so a flag that is right in memory but not
        // in the file would show.
        return log.Count(QStringLiteral("SELECT Ausgemustert FROM %1 WHERE Nummer = ?1").arg(TableName()),
                         {qlonglong(nNummer)});
    }
};

using Kinds = ::testing::Types<SWeaponKind, STargetKind>;

class KindNames
{
public:
    // The argument is the position of the type in Kinds and is not needed; the table name is
    // already distinct per kind.
    template <typename Kind> static std::string GetName(int) { return Kind::kTable; }
};

// With KindNames the suites appear as OwnItemTableTest/Waffen and OwnItemTableTest/Scheiben
// instead of under a bare index, so one kind can be picked with a filter.
TYPED_TEST_SUITE(OwnItemTableTest, Kinds, KindNames);

} // namespace

// A number once given, or one a sheet carries, is never given again, also when the file lost its
// sequence of numbers (a table copied over by other means).
TYPED_TEST(OwnItemTableTest, NumbersFollowTheFixedListAndAreNeverGivenTwice)
{
    using Table = typename TestFixture::Table;
    const long kFirst = TestFixture::kFirst;
    EXPECT_EQ(Table::Add(this->Make(QStringLiteral("Erste"))), kFirst);
    EXPECT_EQ(Table::Add(this->Make(QStringLiteral("Zweite"))), kFirst + 1);
    EXPECT_EQ(Table::Add(this->Make(QStringLiteral("Dritte"))), kFirst + 2);
    Table::Remove(kFirst + 2);
    Table::Remove(kFirst + 1);
    // Only kFirst is left in the table at this point, so taking the highest present number plus
    // one would give kFirst + 1 again, a number already handed out.
    EXPECT_EQ(Table::Add(this->Make(QStringLiteral("Vierte"))), kFirst + 3) << "the last number was removed";
    Table::Remove(kFirst);
    Table::Remove(kFirst + 3);
    EXPECT_EQ(this->RowCount(), 0);
    EXPECT_EQ(Table::Add(this->Make(QStringLiteral("Fünfte"))), kFirst + 4) << "the table was empty";

    const struct
    {
        // The expected number is the highest of three: the start of the own range, one past the
        // numbers given so far, and one past the highest on a sheet. So 40 on a sheet gives 41,
        // while kFirst - 1 still gives kFirst.
        long nOnSheet; // 0: no sheet names one
        bool bLoseSequence;
        long nExpected;
    } cases[] = {
        {0, true, kFirst}, {kFirst - 1, true, kFirst}, {12, true, 13}, {12, false, 13}, {40, true, 41}};
    for (const auto& c : cases) {
        // A new log book per case, so that neither the sheets nor the numbers of the case before
        // have a say.
        CTempLogbook book;
        if (c.nOnSheet != 0)
            this->SheetWith(10, c.nOnSheet, book);
        // SQLite keeps the last number of an AUTOINCREMENT table in sqlite_sequence. Without that
        // row it would start from the rows present, and in an empty table from 1, which lies in
        // the fixed list.
        if (c.bLoseSequence)
            book.Exec(QStringLiteral("DELETE FROM sqlite_sequence WHERE name = ?1"), {this->TableName()});
        EXPECT_EQ(Table::Add(this->Make(QStringLiteral("Neu"))), c.nExpected)
            << "on a sheet: " << c.nOnSheet << ", sequence lost: " << c.bLoseSequence;
    }
}

TYPED_TEST(OwnItemTableTest, AnEmptyOrTakenNameIsRefusedAndNothingIsWritten)
{
    using Table = typename TestFixture::Table;
    using Item = typename TestFixture::Item;
    const QString noun = this->Noun();
    const long nAera = Table::Add(this->Make(QStringLiteral("Ära 50m")));
    const long nOther = Table::Add(this->Make(QStringLiteral("Andere")));
    // Sorted as added here: at(0) is "Ära 50m" and at(1) is "Andere". The cases below rely on
    // these positions.
    const QList<Item> before = Table::List();
    const QString empty = QStringLiteral("Eine %1 braucht einen Namen.").arg(noun);
    // Quotes the stored spelling and number, not what was typed, so the user can find the item
    // that has the name.
    const QString taken =
        QStringLiteral("Eine %1 mit dem Namen \"Ära 50m\" gibt es schon (Nr. %2); bitte einen anderen Namen "
                       "wählen.")
            .arg(noun)
            .arg(nAera);
    struct SCase
    {
        QString name;
        long nCode;
        QString message;
    };
    // Blank names must fail as empty, before any look for duplicates. The taken ones differ by the
    // case of an umlaut, by outer blanks and by a decomposed letter; SQLite's built-in NOCASE
    // folds only ASCII and would let "ära 50m" pass.
    std::vector<SCase> cases = {
        {QString(), CDaoException::InvalidOperation, empty},
        {QStringLiteral("   "), CDaoException::InvalidOperation, empty},
        {QStringLiteral("\t\n"), CDaoException::InvalidOperation, empty},
        {QStringLiteral("ÄRA 50M"), CDaoException::DuplicateKey, taken},
        {QStringLiteral("ära 50m"), CDaoException::DuplicateKey, taken},
        {QStringLiteral("  Ära 50m "), CDaoException::DuplicateKey, taken},
        {QStringLiteral("A\u0308ra 50m"), CDaoException::DuplicateKey, taken}, // the umlaut's combining dots
    };
    for (const SFixedName& fixed : TypeParam::Fixed())
        cases.push_back({fixed.typed, CDaoException::DuplicateKey,
                         QStringLiteral("\"%1\" ist schon der Name einer %2 der festen Liste; bitte einen "
                                        "anderen Namen wählen.")
                             .arg(fixed.name, noun)});
    for (const SCase& c : cases) {
        const CDaoException added = ErrorOf([&] { Table::Add(this->Make(c.name)); });
        EXPECT_EQ(added.m_nErrorCode, c.nCode) << c.name.toStdString();
        EXPECT_EQ(added.m_strDescription, c.message) << c.name.toStdString();

        // Another one may not take the name either; the one that has it keeps it.
        Item renamed = before.at(1);
        // A copy of "Andere" with its number kept, so Change is refused for the name and not for
        // an unknown number.
        renamed.strName = c.name;
        const CDaoException changed = ErrorOf([&] { Table::Change(renamed); });
        EXPECT_EQ(changed.m_nErrorCode, c.nCode) << c.name.toStdString();
        EXPECT_EQ(changed.m_strDescription, c.message) << c.name.toStdString();
        // Compares whole items, so a refusal that had written any compared field would show.
        EXPECT_EQ(Table::List(), before) << c.name.toStdString();
        // A refusal that left its transaction open would pull the next case's writes into it.
        EXPECT_EQ(CDaoWorkspace::GetTransactionDepth(), 0);
    }
    // "ä" is a letter of its own, not an "a": "Ara 50m" is another name.
    EXPECT_EQ(Table::Add(this->Make(QStringLiteral("Ara 50m"))), nOther + 1)
        << "the refusals used up no number";

    // One keeps its own name in another spelling.
    Item own = before.at(0);
    // Differs from the stored name only in case. The search for duplicates must leave out the
    // item's own row, or no one could correct the spelling of a name.
    own.strName = QStringLiteral("ÄRA 50m");
    Table::Change(own);
    EXPECT_EQ(Table::List().at(0).strName, QStringLiteral("ÄRA 50m"));
    EXPECT_EQ(Table::List().at(0).nNummer, nAera);
}

TYPED_TEST(OwnItemTableTest, OneOnSheetsIsRetiredInsteadOfRemovedAndTheRefusalCountsTheSheets)
{
    using Table = typename TestFixture::Table;
    using Catalog = typename TestFixture::Catalog;
    const QString noun = this->Noun();
    const long nOnce = Table::Add(this->Make(QStringLiteral("Pardini SP")));
    const long nTwice = Table::Add(this->Make(QStringLiteral("Hämmerli 208")));
    const long nEntry = Table::Add(this->Make(QStringLiteral("Anschütz 9015")));
    const long nFree = Table::Add(this->Make(QStringLiteral("Ungenutzt")));
    this->SheetWith(990, nOnce, this->log);
    this->SheetWith(991, nTwice, this->log);
    // Different entry keys, so the two rows are two sheets and the expected count is 2.
    this->SheetWith(1000, nTwice, this->log);
    this->StoreEntryWith(nEntry);

    const QString advice =
        QStringLiteral(" und kann nicht gelöscht werden. Stattdessen lässt sie sich ausmustern "
                       "(\"Ausmustern\"): dann bleibt "
                       "sie für die alten Blätter lesbar und wird für neue nicht mehr angeboten.");
    // One sheet takes the singular "Blatt", more take "Blättern"; the number in the text must
    // agree with UsageCount.
    const struct
    {
        long nNummer;
        qint64 nSheets;
        QString message;
    } cases[] = {
        {nOnce, 1, QStringLiteral("Die %1 \"Pardini SP\" steht auf 1 Blatt").arg(noun) + advice},
        {nTwice, 2, QStringLiteral("Die %1 \"Hämmerli 208\" steht auf 2 Blättern").arg(noun) + advice},
        {nEntry, 3, QStringLiteral("Die %1 \"Anschütz 9015\" steht auf 3 Blättern").arg(noun) + advice},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Table::UsageCount(c.nNummer), c.nSheets) << c.nNummer;
        const CDaoException e = ErrorOf([&] { Table::Remove(c.nNummer); });
        EXPECT_EQ(e.m_nErrorCode, CDaoException::InvalidOperation) << c.nNummer;
        EXPECT_EQ(e.m_strDescription, c.message) << c.nNummer;
    }

    // Retired, it stays listed and names its old sheets, and can be taken back into use.
    for (bool bRetired : {true, false, true}) {
        // Goes there, back and there again, so that both directions are tried from the opposite
        // state. Position 2 is nEntry, the third one added.
        Table::SetRetired(nEntry, bRetired);
        EXPECT_EQ(Table::List().at(2).bAusgemustert, bRetired);
        EXPECT_FALSE(Table::List().at(1).bAusgemustert) << "the others are left alone";
        EXPECT_EQ(this->Retired(nEntry), bRetired ? 1 : 0);
        EXPECT_EQ(Catalog::Read().Name(nEntry), QStringLiteral("Anschütz 9015")) << "old sheets name it";
    }

    EXPECT_EQ(Table::UsageCount(nFree), 0);
    Table::Remove(nFree);
    EXPECT_EQ(this->RowCount(), 3) << "only the unused one went";
    // Once its sheets are gone it can go too.
    this->log.Exec(QStringLiteral("DELETE FROM Disziplin WHERE ID = 990"));
    // Sheet 990 was the only one with nOnce, so its count is now 0 and removal is allowed; nTwice
    // and nEntry remain.
    Table::Remove(nOnce);
    EXPECT_EQ(this->RowCount(), 2);
}

TYPED_TEST(OwnItemTableTest, TheFixedListAndUnknownNumbersCannotBeChangedOrRemoved)
{
    using Table = typename TestFixture::Table;
    using Item = typename TestFixture::Item;
    const QString noun = this->Noun();
    const long nOwn = Table::Add(this->Make(QStringLiteral("Eigene")));
    const QList<Item> before = Table::List();
    struct SCase
    {
        long nNummer;
        long nCode;
        QString message;
    };
    std::vector<SCase> cases;
    for (const SFixedName& fixed : TypeParam::Fixed())
        cases.push_back(
            {fixed.nNummer, CDaoException::InvalidOperation,
             QStringLiteral("\"%1\" gehört zur festen Liste der %2 und lässt sich weder ändern noch "
                            "löschen.")
                 .arg(fixed.name, this->TableName())});
    // Zero, a negative number and the one just after the last given: none has a row, and none is
    // in the fixed list, so the error is a missing record and not a forbidden change.
    for (long nUnknown : {0L, -1L, nOwn + 1})
        cases.push_back(
            {nUnknown, CDaoException::NoCurrentRecord,
             QStringLiteral("Die %1 Nr. %2 gibt es im Schießbuch nicht.").arg(noun).arg(nUnknown)});
    for (const SCase& c : cases) {
        // The name is valid and not taken, so only the number can be the reason for the refusal.
        Item item = this->Make(QStringLiteral("Anders"));
        item.nNummer = c.nNummer;
        // The lambdas hold item and c by reference and are run within the same pass of the loop,
        // while both still exist.
        const std::function<void()> writes[] = {[&] { Table::Change(item); },
                                                [&] { Table::SetRetired(c.nNummer, true); },
                                                [&] { Table::Remove(c.nNummer); }};
        for (const auto& write : writes) {
            const CDaoException e = ErrorOf(write);
            EXPECT_EQ(e.m_nErrorCode, c.nCode) << c.nNummer;
            EXPECT_EQ(e.m_strDescription, c.message) << c.nNummer;
        }
    }
    EXPECT_EQ(Table::List(), before);
}

TYPED_TEST(OwnItemTableTest, ALogBookWithoutTheTableListsNothingAndGainsItOnlyWithTheFirstOneSaved)
{
    using Table = typename TestFixture::Table;
    using Catalog = typename TestFixture::Catalog;
    const long kFirst = TestFixture::kFirst;
    this->DropTable();
    QString missing;
    EXPECT_EQ(this->CheckFile(this->log.Path(), missing), SQLITE_OK) << missing.toStdString();
    EXPECT_TRUE(Table::List().isEmpty());
    // Usage is a matter of the sheets, so the question has an answer even when the item table is
    // absent.
    EXPECT_EQ(Table::UsageCount(kFirst), 0);
    EXPECT_EQ(Catalog::Read().Name(kFirst), QStringLiteral("%1 Nr. %2").arg(this->Noun()).arg(kFirst));
    EXPECT_EQ(ErrorOf([&] { Table::Remove(kFirst); }).m_nErrorCode, CDaoException::NoCurrentRecord);
    EXPECT_EQ(ErrorOf([&] { Table::SetRetired(kFirst, true); }).m_nErrorCode, CDaoException::NoCurrentRecord);
    // The refused name comes before any lasting change: an Add that fails must not leave an empty
    // table behind, which the count below checks.
    EXPECT_EQ(ErrorOf([&] { Table::Add(this->Make(QStringLiteral(" "))); }).m_nErrorCode,
              CDaoException::InvalidOperation);
    EXPECT_EQ(this->TableCount(), 0) << "reading and refusals made the table";

    // The table and its first row belong to the caller's transaction.
    CLogbookSchema::UseForWorkspace(); // as every record class does when it is made
    {
        // SQLite undoes CREATE TABLE on rollback like any other write, provided Add does not
        // commit on its own inside an outer transaction.
        CDaoTransaction trans;
        EXPECT_EQ(Table::Add(this->Make(QStringLiteral("Zurückgenommen"))), kFirst);
        // Left without Commit: the new table goes with it.
    }
    EXPECT_EQ(this->TableCount(), 0);
    EXPECT_TRUE(Table::List().isEmpty());

    // The first number is given again because the rollback also undid the sequence; a number
    // counts as given only once its transaction is committed.
    EXPECT_EQ(Table::Add(this->Make(QStringLiteral("Erste eigene"))), kFirst);
    EXPECT_EQ(this->TableCount(), 1);
    EXPECT_EQ(this->CheckFile(this->log.Path(), missing), SQLITE_OK) << missing.toStdString();
    EXPECT_EQ(Table::Add(this->Make(QStringLiteral("Zweite eigene"))), kFirst + 1);
}

TYPED_TEST(OwnItemTableTest, AReadOnlyLogBookGivesTheDatabaseErrorAndKeepsWhatItHad)
{
    using Table = typename TestFixture::Table;
    using Item = typename TestFixture::Item;
    for (bool bTable : {true, false}) {
        CTempLogbook book;
        // The table has to go before the log book becomes read-only, as the drop is a write
        // itself.
        if (!bTable)
            book.Exec(QStringLiteral("DROP TABLE %1").arg(this->TableName()));
        const long nNummer =
            bTable ? Table::Add(this->Make(QStringLiteral("Vorhanden"))) : TestFixture::kFirst;
        const QList<Item> before = Table::List();
        {
            // Read-only for this block only; the checks after it look at the same log book once
            // the guard is gone.
            CReadOnlyLogbook readOnly(book);
            Item changed = this->Make(QStringLiteral("Umbenannt"));
            changed.nNummer = nNummer;
            std::vector<std::function<void()>> writes = {
                [&] { Table::Add(this->Make(QStringLiteral("Neu"))); }};
            // Without the table there is no row to change, retire or remove, and those calls would
            // report a missing record instead. Only Add gets as far as needing to write.
            if (bTable) {
                writes.push_back([&] { Table::Change(changed); });
                writes.push_back([&] { Table::SetRetired(nNummer, true); });
                writes.push_back([&] { Table::Remove(nNummer); });
            }
            for (const auto& write : writes) {
                const CDaoException e = ErrorOf(write);
                EXPECT_EQ(e.m_nErrorCode, CDaoException::ReadOnly) << e.what();
                EXPECT_TRUE(e.m_strDescription.contains(QStringLiteral("schreibgeschützt"))) << e.what();
                EXPECT_EQ(CDaoWorkspace::GetTransactionDepth(), 0);
            }
            EXPECT_EQ(Table::List(), before) << "reading still works";
        }
        EXPECT_EQ(Table::List(), before);
        // In the pass without the table, a count of 1 would mean that the failed Add had created
        // it all the same.
        EXPECT_EQ(book.Count(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = ?1"),
                             {this->TableName()}),
                  bTable ? 1 : 0);
    }
}

TYPED_TEST(OwnItemTableTest, EveryNumberHasTheNameAUserReads)
{
    using Table = typename TestFixture::Table;
    using Catalog = typename TestFixture::Catalog;
    const QString noun = this->Noun();
    const long nActive = Table::Add(this->Make(QStringLiteral("Walther KK500")));
    const long nRetired = Table::Add(this->Make(QStringLiteral("Diana 75 (verkauft)")));
    Table::SetRetired(nRetired, true);
    // Removed, its name is gone from the file, so the catalog can only offer the noun and the
    // number, such as "Waffe Nr. 12" for number 12.
    const long nRemoved = Table::Add(this->Make(QStringLiteral("Entfernt")));
    Table::Remove(nRemoved);
    // Must be read before the UPDATE below: the loop then expects the old name "Walther KK500"
    // from it, while a catalog read later gives "Geändert".
    const Catalog catalog = Catalog::Read();
    // A snapshot: asking it per row of an export reads nothing more from the file.
    this->log.Exec(QStringLiteral("UPDATE %1 SET Name = 'Geändert' WHERE Nummer = ?1").arg(this->TableName()),
                   {qlonglong(nActive)});

    struct SCase
    {
        long nNummer;
        QString name;
    };
    // 0 and -1 stand for no item and give an empty text, but -2 is treated like any unknown number
    // and shown with it.
    std::vector<SCase> cases = {
        {0, QString()},
        {-1, QString()},
        {nActive, QStringLiteral("Walther KK500")},
        {nRetired, QStringLiteral("Diana 75 (verkauft)")},
        {nRemoved, QStringLiteral("%1 Nr. %2").arg(noun).arg(nRemoved)},
        {12, QStringLiteral("%1 Nr. 12").arg(noun)},
        {-2, QStringLiteral("%1 Nr. -2").arg(noun)},
    };
    for (const SFixedName& fixed : TypeParam::Fixed())
        cases.push_back({fixed.nNummer, fixed.name});
    // Made without reading a file, so it has the fixed names and no own ones.
    const Catalog fixedOnly;
    for (const SCase& c : cases) {
        EXPECT_EQ(catalog.Name(c.nNummer), c.name) << c.nNummer;
        // Below the own range both catalogs must agree; from there on only the one that was read
        // can know a name.
        if (c.nNummer < TestFixture::kFirst) {
            EXPECT_EQ(fixedOnly.Name(c.nNummer), c.name) << c.nNummer;
        }
    }
    EXPECT_EQ(fixedOnly.Name(nActive), QStringLiteral("%1 Nr. %2").arg(noun).arg(nActive));
    EXPECT_EQ(Catalog::Read().Name(nActive), QStringLiteral("Geändert")) << "a new catalog reads again";
    EXPECT_EQ(Catalog::ReadFile(this->log.Path()).Name(nActive), QStringLiteral("Geändert"));
    // A path with no file is an error, unlike a log book that merely lacks the table.
    EXPECT_EQ(
        ErrorOf([&] { Catalog::ReadFile(this->log.Dir() + QStringLiteral("/fehlt.mdb")); }).m_nErrorCode,
        CDaoException::FileNotFound);
    this->DropTable();
    EXPECT_EQ(Catalog::ReadFile(this->log.Path()).Name(nActive),
              QStringLiteral("%1 Nr. %2").arg(noun).arg(nActive))
        << "a log book without the table knows only the fixed list";
}

// The start check of the program and of zielheft-tool lets a log book without the table pass and
// names one that is there but lacks a column.
TYPED_TEST(OwnItemTableTest, TheStartCheckAcceptsTheTableAbsentAndNamesAMissingColumn)
{
    using Table = typename TestFixture::Table;
    const QString table = this->TableName();
    const QString second = QString::fromLatin1(TypeParam::kSecondColumn);
    const QString last = QString::fromLatin1(TypeParam::kLastColumn);
    // The third table lacks several columns, yet the message names the second column, so the check
    // reports the first one missing in its order. The fourth lacks only the last column, which
    // shows that the check goes through to the end.
    const struct
    {
        QString change;
        int rc;
        QString missing;
    } cases[] = {
        {QStringLiteral("DROP TABLE %1").arg(table), SQLITE_OK, QString()},
        {QStringLiteral("DROP TABLE Waffen; DROP TABLE Scheiben; DROP TABLE Standard"), SQLITE_OK, QString()},
        {QStringLiteral("DROP TABLE %1; CREATE TABLE %1 (Nummer INTEGER PRIMARY KEY, Name TEXT)").arg(table),
         SQLITE_NOTADB, QStringLiteral("Die Spalte [%1] der Tabelle [%2] fehlt.").arg(second, table)},
        {QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(table, last), SQLITE_NOTADB,
         QStringLiteral("Die Spalte [%1] der Tabelle [%2] fehlt.").arg(last, table)},
    };
    for (const auto& c : cases) {
        CTempLogbook book;
        // One Exec call per statement, split at the semicolon and blank that the texts above use
        // between statements.
        for (const QString& statement : c.change.split(QStringLiteral("; ")))
            book.Exec(statement);
        QString missing;
        EXPECT_EQ(this->CheckFile(book.Path(), missing), c.rc) << c.change.toStdString();
        EXPECT_EQ(missing, c.missing) << c.change.toStdString();
        if (c.rc == SQLITE_NOTADB) {
            // A table that is there but incomplete must not pass for an absent one: the list
            // throws instead of coming back empty, which would look like a log book without own
            // items.
            EXPECT_EQ(ErrorOf([] { Table::List(); }).m_nErrorCode, CDaoException::NotALogbook)
                << c.change.toStdString();
        } else {
            EXPECT_TRUE(Table::List().isEmpty()) << c.change.toStdString();
        }
    }
}
