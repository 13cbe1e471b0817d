/*
 * Carries out the tool's "auswertung" command: it turns the options into a filter, a position and
 * a format, computes the figures from the logbook and writes them to a file or standard output.
 * The words given for range, position and format are checked before the logbook is read, and the
 * output is opened only once the result is complete, so a refused call writes no figures. Errors
 * on the way end in Fail with a German message, whose return value becomes that of the command.
 */
#include "tools/AuswertungCommand.h"

#include "analysis/EvaluationStatistics.h"
#include "dao/DaoException.h"
#include "formats/FiguresExport.h"
#include "logbook/DateRange.h"
#include "tools/OutputFile.h"
#include "tools/ToolCall.h"

#include <QTextStream>
#include <algorithm>
#include <initializer_list>
#include <optional>
#include <utility>

// The choices and defaults named here are repeated by hand from RunAuswertung. A new position or
// format needs its word both there and in this text.
const char* const kAuswertungHelp =
    "Aufruf: zielheft-tool auswertung [--disziplin TEXT] [--datum ZEITRAUM] [--suche FILTER]\n"
    "                                 [--position liegend|stehend|kniend] [--format text|json|csv]\n"
    "                                 [--ausgabe DATEI] [--datei PFAD]\n"
    "\n"
    "Gibt die Kennzahlen aus, die das Fenster Auswertung in seiner Tabelle zeigt, eine Zeile je\n"
    "Disziplin: Ergebnisse (davon ohne Datum), ohne Ergebnis, Bestes, Schlechtestes, Mittel, Median,\n"
    "Streuung, letzte 5, 5 davor, Trend je Monat und je Schuss, in Ringen. Einträge ohne Datum zählen\n"
    "nur bei den Ergebnissen mit.\n"
    "\n"
    "Hat eine Disziplin Ergebnisse verschiedener Schusszahlen (etwa 40 und 60 Schuss), sagt ihre Zeile\n"
    "\"40 und 60 Schuss gemischt\", und \"je Schuss\" gibt die Ringe je Schuss im Mittel an, aus den\n"
    "Einträgen mit Datum und Schusszahl (Summe der Schusszahlen ihrer Blätter mit Ergebnis). Bei nur\n"
    "einer Schusszahl bleibt \"je Schuss\" leer (null bei json).\n"
    "\n"
    "  --disziplin T   nur die Disziplin T wie unter \"Auswerten für\" im Fenster: Groß- und\n"
    "                  Kleinschreibung und Leerzeichen am Anfang und Ende zählen nicht (\"lg 40\"\n"
    "                  ist \"LG 40\"); ohne die Option jede Disziplin für sich\n"
    "  --datum Z       nur Einträge aus diesem Zeitraum, geschrieben wie bei export:\n"
    "                  \"01.01.2024-31.03.2024\", \"2024\", \"03.2024\", \"ab 01.01.2024\", ...\n"
    "  --suche FILTER  nur die Einträge, die die Suche findet, geschrieben wie bei export:\n"
    "                  \"[Veranstaltung] Like 'Kreis*' AND [Anlage] Like '*haus'\"\n"
    "  --position P    statt des Gesamtergebnisses das Ergebnis dieser Stellung\n"
    "  --format text   eine Tabelle für das Terminal (Vorgabe)\n"
    "  --format json   für andere Programme: eine Liste von Objekten, Zahlen als Zahlen, null wo\n"
    "                  die Tabelle \"–\" zeigt\n"
    "  --format csv    für Tabellenkalkulationen: UTF-8, Semikolon, Dezimalkomma\n"
    "  --ausgabe DATEI in diese Datei statt auf die Standardausgabe; sie entsteht erst, wenn alles\n"
    "                  geschrieben ist\n";

namespace {

// What the word an option was given stands for among its choices; nothing when it is none of them.
template <typename T>
std::optional<T> Pick(const QString& word, std::initializer_list<std::pair<const char*, T>> choices)
{
    // The comparison is exact, so "stehend" is found but "Stehend" is not. The names are read as
    // Latin-1 and should stay plain ASCII.
    for (const auto& [name, value] : choices)
        if (word == QLatin1String(name))
            return value;
    return std::nullopt;
}

} // namespace

int RunAuswertung(const SCall& call)
{
    CEntryRowReader::SFilter filter;
    filter.strCriteria = call.Value("suche");
    if (call.Has("datum")) {
        CDateRange range;
        // A range that cannot be read ends the call instead of being dropped, which would quietly
        // give figures over all dates.
        if (!range.Parse(call.Value("datum")))
            return Fail(CDateRange::FormsMessage(call.Value("datum")));
        filter.range = range;
    }
    // Without --position this stays at the result over all positions. The three words below
    // replace it by a single one.
    CEvaluationStatistics::Position position = CEvaluationStatistics::AlleStellungen;
    if (call.Has("position")) {
        const auto picked = Pick<CEvaluationStatistics::Position>(
            call.Value("position"), {{"liegend", CEvaluationStatistics::Liegend},
                                     {"stehend", CEvaluationStatistics::Stehend},
                                     {"kniend", CEvaluationStatistics::Kniend}});
        if (!picked)
            return Fail(
                QStringLiteral("Die Stellung \"%1\" gibt es nicht; bitte liegend, stehend oder kniend "
                               "angeben.")
                    .arg(call.Value("position")));
        position = *picked;
    }
    // A missing option means text, while a word that is not among the choices is refused and does
    // not fall back to it.
    const QString format = call.Has("format") ? call.Value("format") : QStringLiteral("text");
    const auto textFormat = Pick<CFiguresExport::Format>(
        format,
        {{"text", CFiguresExport::Text}, {"json", CFiguresExport::Json}, {"csv", CFiguresExport::Csv}});
    if (!textFormat)
        return Fail(QStringLiteral("Das Format \"%1\" gibt es nicht; bitte text, json oder csv angeben.")
                        .arg(format));

    // Fetched once, so that the reading, the output and the messages all speak of the same
    // logbook.
    const QString logbook = call.Logbook();
    CEvaluationStatistics::SResult result;
    try {
        // One reading, then the Disziplin picked from it, as the window does.
        const CEvaluationStatistics statistics = CEvaluationStatistics::Read(filter, position, logbook);
        // The result over every Disziplin is needed even when one is asked for: it is the list the
        // name is looked up in and the source of the names in the error message.
        result = statistics.Result();
        if (call.Has("disziplin")) {
            const QString disziplin = call.Value("disziplin");
            // Any spelling the window takes as one Disziplin picks it here too: "lg 40" is "LG 40 ".
            const QString key = CEvaluationStatistics::DisziplinKey(disziplin);
            const auto found =
                std::find_if(result.byDisziplin.begin(), result.byDisziplin.end(),
                             [&](const CEvaluationStatistics::SGroup& group) {
                                 return CEvaluationStatistics::DisziplinKey(group.strName) == key;
                             });
            if (found == result.byDisziplin.end()) {
                // The message lists the names that the filter left over, in quotes so that spaces
                // at their ends can be seen. With no group left there is nothing to list, and the
                // message says that the selection is empty.
                QStringList names;
                for (const CEvaluationStatistics::SGroup& group : result.byDisziplin)
                    names << QStringLiteral("\"%1\"").arg(group.strName);
                return Fail(
                    names.isEmpty()
                        ? QStringLiteral("Die Disziplin \"%1\" kommt in der Auswahl aus \"%2\" nicht vor; "
                                         "die Auswahl enthält keine Einträge.")
                              .arg(disziplin, logbook)
                        : QStringLiteral("Die Disziplin \"%1\" kommt in der Auswahl aus \"%2\" nicht vor. "
                                         "Vorhanden: %3.")
                              .arg(disziplin, logbook, names.join(QStringLiteral(", "))));
            }
            // Computed from the entries already read, without going back to the logbook. This
            // replaces the list that found points into, so found must not be used after it.
            result = statistics.Result(disziplin);
        }
    } catch (const CDaoException& e) {
        // These two codes mean that the text of --suche could not be understood, so the message
        // points to the search. Other database errors are passed on in their own words.
        if (e.m_nErrorCode == CDaoException::SyntaxError || e.m_nErrorCode == CDaoException::UnknownColumn)
            return Fail(QStringLiteral("Die Suche wird nicht verstanden: %1").arg(e.m_strDescription));
        return Fail(e.m_strDescription);
    }

    COutputFile output(call, COutputFile::Text, logbook);
    QString error;
    // Check comes before Open, so an output it refuses is reported with its own message and
    // nothing has been opened yet.
    if (!output.Check(error))
        return Fail(error);
    // The order matters: || stops at the first failure, so Write runs only on an opened output and
    // Finish(true) only after a complete Write. That keeps the promise in the help that the file
    // appears only when everything is written.
    if (!output.Open() || !CFiguresExport::Write(output.Device(), *textFormat, result) ||
        !output.Finish(true)) {
        // A file has a path and a reason to name; for standard output the message names the
        // logbook instead.
        if (output.IsFile())
            return Fail(QStringLiteral("Die Auswertung kann nicht nach \"%1\" geschrieben werden: %2.")
                            .arg(output.Path(), output.Reason()));
        return Fail(QStringLiteral("Die Auswertung aus \"%1\" kann nicht auf die Standardausgabe geschrieben "
                                   "werden.")
                        .arg(logbook));
    }
    // The closing line is given only when the figures went to a file. Added to figures on standard
    // output, it would spoil the JSON or CSV for the program reading them.
    if (output.IsFile())
        Out() << QStringLiteral("Auswertung von %1 Disziplin(en) nach \"%2\" geschrieben.")
                     .arg(result.byDisziplin.size())
                     .arg(output.Path())
              << Qt::endl;
    return kOk;
}
