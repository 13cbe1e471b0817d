#include "logbook/ItemNames.h"

#include <array>
#include <span>

namespace {

// Plain arrays, so that dialog templates built during static initialisation can read them safely.
constexpr const char* kScheibe[] = {"",
                                    "Luftgewehr 10m",
                                    "Kleinkaliber 50m",
                                    "Zimmerstutzen 15m",
                                    "Luftpistole 10m",
                                    "Kleinkaliber 12m",
                                    "Armbrust 10m",
                                    "Kleinkaliber 100m"};
constexpr const char* kWaffe[] = {
    "",        "Luftgewehr", "Kleinkaliber frei", "Kleinkaliber standard", "Zimmerstutzen", "Luftpistole",
    "Armbrust"};
constexpr const char* kWetter[] = {"",       "Gewitter",       "Schneefall",     "starker Regen", "bedeckt",
                                   "sonnig", "leicht bedeckt", "leichter Regen", "ideal"};
constexpr const char* kBewoelkung[] = {
    "", "Gewitterwolken", "neblig", "Schafswolken", "tiefe Wolkendecke", "klarer Himmel", "hohe Wolkendecke"};
constexpr const char* kWind[] = {
    "",       "böig",     "stark von der Seite", "mittel von allen Seiten", "mittel von einer Seite",
    "leicht", "windstill"};
constexpr const char* kBeleuchtung[] = {"",       "trüb",  "Wechselbeleuchtung", "Gegenlicht",
                                        "dunkel", "grell", "leicht dunkel",      "ideal"};
constexpr const char* kTemperatur[] = {"", "sehr kalt", "drückend schwül", "heiß", "kühl", "warm", "ideal"};
constexpr const char* kBefinden[] = {
    "", "nervös, gehetzt, gereitzt", "leicht krank", "müde", "mittelmässig", "gut", "in Form"};

std::span<const char* const> Items(CItemNames::List list)
{
    switch (list) {
    case CItemNames::Scheibe:
        return kScheibe;
    case CItemNames::Waffe:
        return kWaffe;
    case CItemNames::Wetter:
        return kWetter;
    case CItemNames::Bewoelkung:
        return kBewoelkung;
    case CItemNames::Wind:
        return kWind;
    case CItemNames::Beleuchtung:
        return kBeleuchtung;
    case CItemNames::Temperatur:
        return kTemperatur;
    case CItemNames::Befinden:
        return kBefinden;
    }
    return {};
}

} // namespace

QStringList CItemNames::Lines(List list)
{
    QStringList lines;
    for (const char* item : Items(list))
        lines << QString::fromUtf8(item);
    return lines;
}

QString CItemNames::TemplateText(List list)
{
    return Lines(list).join(u'\n');
}

QString CItemNames::Name(List list, long n)
{
    // Made once: an export names up to 24 items per entry.
    static const std::array<QStringList, 8> s_lines = {Lines(Scheibe),    Lines(Waffe),   Lines(Wetter),
                                                       Lines(Bewoelkung), Lines(Wind),    Lines(Beleuchtung),
                                                       Lines(Temperatur), Lines(Befinden)};
    const QStringList& lines = s_lines[std::size_t(list)];
    if (n == -1)
        return {};
    if (n < 0 || n >= lines.size())
        return QString::number(n);
    return lines.at(n);
}
