/*
 * Turns the options of export into one SOptions and lets either the entry export or the shot
 * export write to the chosen output. The options are settled first, then COutputFile is checked,
 * opened, written through Device and finished, in that order. A wrong format or period therefore
 * ends the run before the output is opened. Mistakes in the search or the sort order only come to
 * light while writing, as a CDaoException.
 */
#include "tools/ExportCommand.h"

#include "dao/DaoException.h"
#include "formats/EntryExport.h"
#include "formats/ShotExport.h"
#include "logbook/DateRange.h"
#include "tools/OutputFile.h"
#include "tools/ToolCall.h"

#include <QTextStream>

const char* const kExportHelp =
    "Aufruf: zielheft-tool export [--schuesse] [--format csv|json] [--roh] [--ausgabe DATEI]\n"
    "                             [--suche FILTER] [--sortierung SORTIERUNG] [--datum ZEITRAUM]\n"
    "                             [--datei PFAD]\n"
    "\n"
    "Gibt die Einträge mit ihren drei Blättern aus, einen Eintrag je Zeile.\n"
    "\n"
    "  --schuesse      statt der Einträge ihre einzelnen Schüsse, einen Schuss je Zeile: Nr. des\n"
    "                  Eintrags, Datum, Stellung, Serie, Schuss, Probeschuss (ja/nein), Wert und die\n"
    "                  Trefferlage X und Y in mm von der Scheibenmitte (X nach rechts, Y nach oben;\n"
    "                  leer bzw. null bei einem Wert ohne Trefferlage). Die Einträge wählen und\n"
    "                  ordnen --suche, --datum und --sortierung wie sonst.\n"
    "  --format csv    für Tabellenkalkulationen (Vorgabe): UTF-8, Semikolon, Dezimalkomma,\n"
    "                  Datum TT.MM.JJJJ, Uhrzeit HH:MM, eine Kopfzeile mit den Spaltennamen; ein\n"
    "                  Text, der mit =, +, -, @, einem Tabulator oder Wagenrücklauf beginnt, bekommt\n"
    "                  ein Apostroph davor, damit die Tabellenkalkulation ihn als Text zeigt und\n"
    "                  nicht als Formel rechnet (Zahlen und Daten nie)\n"
    "  --format json   für andere Programme: eine Liste von Objekten, Zahlen als Zahlen\n"
    "  --roh           Texte im CSV unverändert, ohne dieses Apostroph: für Programme, die die\n"
    "                  Datei lesen\n"
    "  --ausgabe DATEI in diese Datei statt auf die Standardausgabe; sie entsteht erst, wenn alles\n"
    "                  geschrieben ist\n"
    "  --suche FILTER  nur die Einträge, die die Suche findet, so geschrieben wie die Suchmaske sie\n"
    "                  schreibt: \"[Veranstaltung] Like 'Kreis*' AND [Anlage] Like '*haus'\"\n"
    "                  (Spalten [Veranstaltung], [Anlage], [Bemerkung], [Disziplin])\n"
    "  --sortierung S  die Reihenfolge, etwa \"[Datum]\" oder \"[Ergebnis] DESC\"\n"
    "                  (Vorgabe \"[Datum] DESC\", wie die Liste: das neueste zuerst)\n"
    "  --datum Z       nur Einträge aus diesem Zeitraum: \"01.01.2024-31.03.2024\", \"2024\",\n"
    "                  \"03.2024\", \"05.03.2024\", \"5.3.24\", \"ab 01.01.2024\", \"bis 31.12.2023\",\n"
    "                  \">=01.01.2024\", \"<=31.12.2023\"\n";

int RunExport(const SCall& call)
{
    CEntryExport::SOptions options;
    options.strPath = call.Logbook();
    // The default hangs on Has and not on an empty value, so a --format that is there but empty is
    // refused below as an unknown format.
    const QString format = call.Has("format") ? call.Value("format") : QStringLiteral("csv");
    if (format == QLatin1String("csv"))
        options.format = CEntryExport::Csv;
    else if (format == QLatin1String("json"))
        options.format = CEntryExport::Json;
    else
        return Fail(
            QStringLiteral("Das Format \"%1\" gibt es nicht; bitte csv oder json angeben.").arg(format));
    // The filter and the sort order are passed on as typed. Nothing here parses them, and the
    // catch below turns the two error codes for bad syntax and unknown columns into a sentence
    // about the search.
    options.strFilter = call.Value("suche");
    options.bRawTexts = call.Has("roh");
    options.strSort = call.Has("sortierung") ? call.Value("sortierung") : QStringLiteral("[Datum] DESC");
    // Without --datum, options.range keeps the state it starts with. The local range is copied
    // into the options only after Parse has accepted it, so a half-read period never reaches the
    // export.
    if (call.Has("datum")) {
        CDateRange range;
        if (!range.Parse(call.Value("datum")))
            return Fail(CDateRange::FormsMessage(call.Value("datum")));
        options.range = range;
    }

    // Passing the log book's path lets Check refuse an output that is the log book itself. Unlike
    // the PDF commands, this one needs a non-const object, because Open and Finish change it.
    COutputFile output(call, COutputFile::Text, options.strPath);
    QString error;
    if (!output.Check(error))
        return Fail(error);
    // Reason may be asked here because Open leaves a device behind even when opening fails. After
    // a failed Check there would be none to ask.
    if (!output.Open())
        return Fail(output.IsFile() ? QStringLiteral("Die Ausgabe \"%1\" kann nicht geschrieben werden: %2.")
                                          .arg(output.Path(), output.Reason())
                                    : QStringLiteral("Die Standardausgabe kann nicht geschrieben werden."));

    qint64 nWritten = 0;
    // Starting from a value other than Done means that nothing counts as complete until one of the
    // two Write calls says so.
    CEntryExport::Result result = CEntryExport::WriteFailed;
    // Both exports take the same options, so the search, period and order choose the entries even
    // when their shots are written. Both also report in the same result type, so one Finish below
    // serves the two.
    try {
        result = call.Has("schuesse") ? CShotExport::Write(output.Device(), options, nWritten)
                                      : CEntryExport::Write(output.Device(), options, nWritten);
    } catch (const CDaoException& e) {
        // What was written so far never gets the output's name.
        if (e.m_nErrorCode == CDaoException::SyntaxError || e.m_nErrorCode == CDaoException::UnknownColumn)
            return Fail(QStringLiteral("Die Suche oder Sortierung wird nicht verstanden: %1")
                            .arg(e.m_strDescription));
        // Other database errors are not about what the user typed, so their description is shown
        // without the sentence about the search. Either return skips Finish, and the destruction
        // of output drops an unfinished file.
        return Fail(e.m_strDescription);
    }
    const QString where =
        output.IsFile() ? QStringLiteral("\"%1\"").arg(output.Path()) : QStringLiteral("die Standardausgabe");
    // Finish is called after a failed export too, since it is what cancels the temporary file; it
    // then returns false and leads into this message. The two-argument arg fills both places at
    // once, so a "%2" inside the path is not taken for a placeholder.
    if (!output.Finish(result == CEntryExport::Done))
        return Fail(QStringLiteral("Der Export nach %1 ist fehlgeschlagen: %2.").arg(where, output.Reason()));
    // Only an export to a file is followed by a sentence; one to standard output adds nothing
    // after the data. For 42 shots the first arg turns %1 into 42, then the second fills %2 with
    // "Schüsse" and %3 with the path.
    if (output.IsFile())
        Out() << QStringLiteral("%1 %2 nach %3 exportiert.")
                     .arg(nWritten)
                     .arg(call.Has("schuesse") ? QStringLiteral("Schüsse") : QStringLiteral("Einträge"),
                          where)
              << Qt::endl;
    return kOk;
}
