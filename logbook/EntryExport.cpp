#include "logbook/EntryExport.h"

#include "dao/DaoBookmark.h"
#include "dao/DaoException.h"
#include "dao/DaoWorkspace.h"
#include "logbook/ExportSet.h"
#include "logbook/ExportWriter.h"
#include "logbook/ItemNames.h"
#include "logbook/RSDisziplin.h"
#include "logbook/TargetCatalog.h"
#include "logbook/WeaponCatalog.h"

#include <cstdint>

namespace {

const char* const kPositions[] = {"Liegend", "Stehend", "Kniend"};

const char* const kEntryColumns[] = {"Nr.",        "Datum",          "Prio",      "Veranstaltung",
                                     "Anlage",     "Disziplin",      "Ergebnis",  "Körpergewicht",
                                     "Entfernung", "Schussrichtung", "Bemerkung", "Resultate"};

const char* const kSheetColumns[] = {
    "Uhrzeit",        "Dauer",       "Scheibe",       "Waffe",      "Schusszahl",    "Stand",
    "Ergebnis",       "Munition",    "Ringkorn",      "Diopter",    "Irisblende",    "Filter",
    "Visiererhöhung", "Brillenglas", "Handstop",      "Riemen",     "Backenauflage", "Schaftverlängerung",
    "Laufgewicht",    "Hackenkappe", "Abzugsgewicht", "Drehmoment", "Bemerkung",     "Wetter",
    "Bewölkung",      "Wind",        "Beleuchtung",   "Temperatur", "Befinden"};

// What a reader needs beyond the weapon's name, per position after every older column, so that a
// reader of the earlier columns finds each where it was.
const char* const kWeaponColumns[] = {"Waffenart", "Kaliber"};

void WriteSheet(CExportWriter& w, const CRSDisziplin& s, const CTargetCatalog& targets,
                const CWeaponCatalog& weapons)
{
    w.Time(s.m_Uhrzeit);
    w.Time(s.m_Dauer);
    w.Text(targets.Name(s.m_Scheibe));
    w.Text(weapons.Name(s.m_Waffe));
    w.Number(s.m_Schusszahl);
    w.Text(s.m_Stand);
    w.Score(s.m_Ergebnis);
    for (const QString* text :
         {&s.m_Munition, &s.m_Ringkorn, &s.m_Diopter, &s.m_Iris, &s.m_Filter, &s.m_Visiererhoehung,
          &s.m_Brillenglas, &s.m_Handstop, &s.m_Riemen, &s.m_Backen, &s.m_Schaft, &s.m_Laufgewicht,
          &s.m_Hackenkappe, &s.m_Abzugsgewicht, &s.m_Drehmoment, &s.m_Bemerkung})
        w.Text(*text);
    w.Text(CItemNames::Name(CItemNames::Wetter, s.m_Wetter));
    w.Text(CItemNames::Name(CItemNames::Bewoelkung, s.m_Bewoelkung));
    w.Text(CItemNames::Name(CItemNames::Wind, s.m_Wind));
    w.Text(CItemNames::Name(CItemNames::Beleuchtung, s.m_Beleuchtung));
    w.Text(CItemNames::Name(CItemNames::Temperatur, s.m_Temperatur));
    w.Text(CItemNames::Name(CItemNames::Befinden, s.m_Befinden));
}

// Makes the sheet of entry id at position current in sheets, or gives it its initial values when the
// entry has none there (a missing row, or a key too large to carry sheets).
const CRSDisziplin& LoadSheet(CRSDisziplin& sheets, CRSDisziplin& empty, long id, int position)
{
    const qint64 key = qint64(id) * 10 + position;
    if (key > INT32_MAX || key < INT32_MIN)
        return empty;
    try {
        sheets.SetBookmark(CDaoBookmark(key));
    } catch (const CDaoException& e) {
        if (e.m_nErrorCode != CDaoException::RecordDeleted)
            throw;
        return empty;
    }
    return sheets;
}

} // namespace

QStringList CEntryExport::ColumnNames()
{
    QStringList names;
    for (const char* name : kEntryColumns)
        names << QString::fromUtf8(name);
    for (const char* position : kPositions)
        for (const char* name : kSheetColumns)
            names << QString::fromUtf8(position) + u' ' + QString::fromUtf8(name);
    for (const char* position : kPositions)
        for (const char* name : kWeaponColumns)
            names << QString::fromUtf8(position) + u' ' + QString::fromUtf8(name);
    return names;
}

CEntryExport::Result CEntryExport::Write(QIODevice& out, const SOptions& options, qint64& nWritten)
{
    nWritten = 0;
    CExportSet set(options.strPath);
    set.m_strFilter = options.strFilter;
    set.m_strSort = options.strSort;
    set.Open();
    // Looked up by key on the same connection while the walk of the entries runs, so every sheet comes
    // from the same state of the file as its entry.
    CRSDisziplin sheets;
    sheets.Open();
    CRSDisziplin empty;
    // Read on the connection the walk uses, so the names come from the same file as the entries.
    const CWeaponCatalog weapons(CWeapons::ListIn(CDaoWorkspace::Handle()));
    const CTargetCatalog targets(CTargets::ListIn(CDaoWorkspace::Handle()));

    CExportWriter w(out, options.format, ColumnNames());
    if (!w.Begin())
        return WriteFailed;
    for (; !set.IsEOF(); set.MoveNext()) {
        if (options.range && !options.range->Contains(set.m_Datum))
            continue;
        w.BeginRecord();
        w.Number(set.m_ID);
        w.Date(set.m_Datum);
        // The priority list shows the lines "1" to "5" for the stored 0 to 4; anything else is no choice.
        if (set.m_Prio >= 0 && set.m_Prio <= 4)
            w.Number(set.m_Prio + 1);
        else
            w.Empty();
        w.Text(set.m_Veranstaltung);
        w.Text(set.m_Anlage);
        w.Text(set.m_Disziplin);
        w.Score(set.m_Ergebnis);
        w.Text(set.m_Koerpergewicht);
        w.Text(set.m_Distanz);
        w.Text(set.m_Schussrichtung);
        w.Text(set.m_Bemerkung);
        w.Text(set.m_Resultate);
        long weaponOf[3];
        for (int position = 0; position < 3; ++position) {
            const CRSDisziplin& sheet = LoadSheet(sheets, empty, set.m_ID, position);
            WriteSheet(w, sheet, targets, weapons);
            weaponOf[position] = sheet.m_Waffe;
        }
        for (const long nWaffe : weaponOf) {
            const std::optional<CWeapons::EKind> kind = weapons.KindOf(nWaffe);
            w.Text(kind ? CWeapons::KindName(*kind) : QString());
            w.Text(weapons.Kaliber(nWaffe));
        }
        if (!w.EndRecord())
            return WriteFailed;
        ++nWritten;
        if (options.progress && nWritten % 256 == 0 && !options.progress(nWritten))
            return Cancelled;
    }
    if (!w.End())
        return WriteFailed;
    if (options.progress)
        options.progress(nWritten);
    return Done;
}
