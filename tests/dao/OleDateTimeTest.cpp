/*
 * Checks COleDateTime, which keeps a date and time as a number of days in m_dt next to a status,
 * and FormatListDate, which writes such a value for a list. Tables of cases make values from
 * parts, numbers and texts, and ExpectParts compares the result with the calendar parts, using
 * Describe to name the failing case. Dates run from 01.01.0100 to 31.12.9999. Beyond them, or with
 * the status null or invalid, the part getters give -1 and Format gives an empty text.
 */
#include "dao/OleDateTime.h"

#include <QDate>
#include <QTimeZone>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>

namespace {

struct PartsCase
{
    int year, month, day, hour, minute, second;
    double dt;
};

// Serial numbers as the log book's older files hold them: whole days since 30.12.1899, the time as
// the fraction; before the base date the day counts backwards while the time still counts forwards.
const PartsCase kParts[] = {
    {1899, 12, 30, 0, 0, 0, 0.0},
    {1899, 12, 30, 12, 0, 0, 0.5},
    {1899, 12, 31, 0, 0, 0, 1.0},
    {1900, 1, 1, 0, 0, 0, 2.0},
    {1900, 2, 28, 0, 0, 0, 60.0}, // 1900 was no leap year, unlike in some spreadsheets
    {1900, 3, 1, 0, 0, 0, 61.0},
    {1899, 12, 29, 6, 0, 0, -1.25},
    {1899, 12, 28, 18, 0, 0, -2.75},
    {1998, 1, 1, 0, 0, 0, 35796.0},
    {2001, 3, 1, 14, 5, 0, 36951.0 + (14 * 60 + 5) / 1440.0},
    {2001, 3, 5, 0, 0, 0, 36955.0},
    {2000, 2, 29, 23, 59, 59, 36585.0 + 86399 / 86400.0},
    {100, 1, 1, 0, 0, 0, -657434.0},
    {9999, 12, 31, 0, 0, 0, 2958465.0},
};

// Any case with the six parts of a date and time.
template <class TCase> std::string Describe(const TCase& c)
{
    // A template because PartsCase and ImpossibleCase share the names of the parts but no base
    // type. The numbers are not padded, so a case reads 2001-2-31 0:0:0.
    return QStringLiteral("%1-%2-%3 %4:%5:%6")
        .arg(c.year)
        .arg(c.month)
        .arg(c.day)
        .arg(c.hour)
        .arg(c.minute)
        .arg(c.second)
        .toStdString();
}

void ExpectParts(const COleDateTime& value, const PartsCase& c)
{
    EXPECT_EQ(value.GetStatus(), COleDateTime::valid) << Describe(c);
    EXPECT_EQ(value.GetYear(), c.year) << Describe(c);
    EXPECT_EQ(value.GetMonth(), c.month) << Describe(c);
    EXPECT_EQ(value.GetDay(), c.day) << Describe(c);
    EXPECT_EQ(value.GetHour(), c.hour) << Describe(c);
    EXPECT_EQ(value.GetMinute(), c.minute) << Describe(c);
    EXPECT_EQ(value.GetSecond(), c.second) << Describe(c);
}

} // namespace

// The sign belongs to the day and not to the time: -1.25 is day -1, 29.12.1899, and a quarter of a
// day forwards, 06:00. Plain subtraction from the base date would give 28.12.1899 18:00, which is
// really -2.75.
TEST(OleDateTimeTest, PartsBecomeTheSerialNumberAndBack)
{
    for (const auto& c : kParts) {
        const COleDateTime fromParts(c.year, c.month, c.day, c.hour, c.minute, c.second);
        // 1e-9 of a day is about 0.09 milliseconds, enough for the rounding of fractions such as
        // 845 / 1440.0 but far too little to hide a wrong second.
        EXPECT_NEAR(fromParts.m_dt, c.dt, 1e-9) << Describe(c);
        ExpectParts(fromParts, c);
        ExpectParts(COleDateTime(c.dt), c);
    }
}

TEST(OleDateTimeTest, DefaultValueIsTheValidBaseDate)
{
    const COleDateTime value;
    EXPECT_EQ(value.m_dt, 0.0);
    EXPECT_EQ(value.GetStatus(), COleDateTime::valid);
    EXPECT_EQ(value.Format("%d.%m.%Y %H:%M"), "30.12.1899 00:00");
}

TEST(OleDateTimeTest, TimeIsRoundedToTheNearestSecond)
{
    // A value written by another program seldom lands on a whole second.
    EXPECT_EQ(COleDateTime(36951.0 + 0.4 / 86400.0).Format("%H:%M:%S"), "00:00:00");
    EXPECT_EQ(COleDateTime(36951.0 + 0.6 / 86400.0).Format("%H:%M:%S"), "00:00:01");
    // 86399.7 seconds round to 86400, a full day, so the carry has to reach the date and 01.03.
    // becomes 02.03.2001.
    EXPECT_EQ(COleDateTime(36951.0 + 86399.7 / 86400.0).Format("%d.%m.%Y %H:%M:%S"), "02.03.2001 00:00:00");
}

struct RoundingCase
{
    double dt;
    const char* shown;
};

// Before the base date the day counts backwards but the time forwards, so a time that rounds up to
// midnight is the next calendar day there too: -1.9999999 is 29.12.1899 23:59:59.99, nearly 30.12.
const RoundingCase kRounding[] = {
    {-1.9999999, "30.12.1899 00:00:00"},           {-1.0 - 86399.7 / 86400.0, "30.12.1899 00:00:00"},
    {-0.9999999, "31.12.1899 00:00:00"},           {-2.0 - 0.4 / 86400.0, "28.12.1899 00:00:00"},
    {-2.0 - 0.6 / 86400.0, "28.12.1899 00:00:01"}, {-2.0 - 43199.6 / 86400.0, "28.12.1899 12:00:00"},
    {-657433.9999999, "03.01.0100 00:00:00"},      {1.9999999, "01.01.1900 00:00:00"},
    {2.0 + 0.6 / 86400.0, "01.01.1900 00:00:01"},
};

TEST(OleDateTimeTest, NegativeValuesRoundToTheNearestSecondAsPositiveOnesDo)
{
    // For -0.9999999 the day is 0, 30.12.1899, and the time is 86399.99 seconds, which rounds up
    // to midnight of 31.12.1899.
    for (const auto& c : kRounding) {
        const COleDateTime value(c.dt);
        EXPECT_EQ(value.Format("%d.%m.%Y %H:%M:%S"), c.shown) << c.dt;
        // The parts say the same as the text.
        EXPECT_EQ(QStringLiteral("%1.%2.%3 %4:%5:%6")
                      .arg(value.GetDay(), 2, 10, QLatin1Char('0'))
                      .arg(value.GetMonth(), 2, 10, QLatin1Char('0'))
                      .arg(value.GetYear(), 4, 10, QLatin1Char('0'))
                      .arg(value.GetHour(), 2, 10, QLatin1Char('0'))
                      .arg(value.GetMinute(), 2, 10, QLatin1Char('0'))
                      .arg(value.GetSecond(), 2, 10, QLatin1Char('0')),
                  c.shown)
            << c.dt;
    }
}

struct ImpossibleCase
{
    int year, month, day, hour, minute, second;
};

// Parts out of range are refused, not carried over: 24:00 does not become the next day, nor second
// 60 the next minute. 1900 is divisible by 100 but not by 400, so it has no 29 February, while
// 2000 has one. The last three rows have years outside 100 to 9999.
const ImpossibleCase kImpossible[] = {
    {2001, 2, 31, 0, 0, 0}, {2001, 2, 29, 0, 0, 0}, {1900, 2, 29, 0, 0, 0}, {2001, 4, 31, 0, 0, 0},
    {2001, 0, 1, 0, 0, 0},  {2001, 13, 1, 0, 0, 0}, {2001, 1, 0, 0, 0, 0},  {2001, 1, 32, 0, 0, 0},
    {2001, 1, 1, 24, 0, 0}, {2001, 1, 1, 0, 60, 0}, {2001, 1, 1, 0, 0, 60}, {2001, 1, 1, -1, 0, 0},
    {99, 12, 31, 0, 0, 0},  {10000, 1, 1, 0, 0, 0}, {0, 1, 1, 0, 0, 0},
};

TEST(OleDateTimeTest, ImpossibleDatesAndTimesAreInvalid)
{
    for (const auto& c : kImpossible) {
        const std::string what = Describe(c);
        // Starts as a valid date, so the invalid status and the missing parts below must come from
        // SetDateTime.
        COleDateTime value(2001, 3, 5, 0, 0, 0);
        // The result is 1 for refused parts and 0 for accepted ones, so it must not be read as a
        // success flag.
        EXPECT_EQ(value.SetDateTime(c.year, c.month, c.day, c.hour, c.minute, c.second), 1) << what;
        EXPECT_EQ(value.GetStatus(), COleDateTime::invalid) << what;
        EXPECT_EQ(value.GetYear(), -1) << what;
        EXPECT_EQ(value.GetHour(), -1) << what;
        EXPECT_EQ(value.Format("%d.%m.%Y"), "") << what;
    }
    COleDateTime leap;
    EXPECT_EQ(leap.SetDateTime(2000, 2, 29, 0, 0, 0), 0);
    EXPECT_EQ(leap.GetStatus(), COleDateTime::valid);
}

// The first day of the calendar is whole: its times, made from parts, from a number or from a text, are
// valid values that show and read back as themselves.
TEST(OleDateTimeTest, EveryTimeOfTheFirstDayOfTheCalendarIsValidAndKeepsItsParts)
{
    // The times of this day run downwards from -657434.0, so a lower limit at that number would
    // cut them off: noon is -657434.5. The last row is 23:59:59.99 and rounds up to 02.01.0100.
    const PartsCase cases[] = {
        {100, 1, 1, 0, 0, 7, -657434.0 - 7 / 86400.0},
        {100, 1, 1, 12, 0, 0, -657434.5},
        {100, 1, 1, 23, 59, 59, -657434.0 - 86399 / 86400.0},
        {100, 1, 2, 0, 0, 0, -657434.9999999},
    };
    for (const auto& c : cases) {
        ExpectParts(COleDateTime(c.dt), c);
        // Leaves out the last row: its parts are 02.01.0100, whose own number is -657433, so a
        // value made from them would not lie on the first day.
        if (c.day == 1) {
            const COleDateTime fromParts(c.year, c.month, c.day, c.hour, c.minute, c.second);
            ExpectParts(fromParts, c);
            const QString shown = fromParts.Format("%d.%m.%Y %H:%M:%S");
            COleDateTime read;
            EXPECT_TRUE(read.ParseDateTime(shown)) << shown.toStdString();
            // Compared exactly, without a tolerance: the same parts must give the same double,
            // whether they come as numbers or as text.
            EXPECT_EQ(read.m_dt, fromParts.m_dt) << shown.toStdString();
        }
    }
    COleDateTime typed;
    EXPECT_TRUE(typed.ParseDateTime(QStringLiteral("1.1.100 0:0:7")));
    EXPECT_EQ(typed.Format("%d.%m.%Y %H:%M:%S"), "01.01.0100 00:00:07");
}

TEST(OleDateTimeTest, NumbersOutsideTheCalendarAreInvalid)
{
    // -657435.0 is the day before the first date, while -657434.9999999 is still valid.
    // 2958465.9999999 lies on 31.12.9999 but would round to 01.01.10000. NAN makes each comparison
    // with < or > false, so a check for too small or too large does not catch it.
    const double outside[] = {-657435.0,       -657435.5, -700000.0, 2958466.0,
                              2958465.9999999, 1e300,     NAN,       INFINITY};
    for (double dt : outside) {
        const COleDateTime value(dt);
        EXPECT_EQ(value.GetStatus(), COleDateTime::invalid) << dt;
        EXPECT_EQ(value.Format("%d.%m.%Y"), "") << dt;
        EXPECT_EQ(value.GetDay(), -1) << dt;
    }
    // A number put straight into the member, as the record sets do, is checked when it is read.
    COleDateTime direct;
    direct.m_dt = 1e12;
    EXPECT_EQ(direct.GetYear(), -1);
    EXPECT_EQ(direct.Format("%d.%m.%Y"), "");
}

TEST(OleDateTimeTest, NullAndInvalidValuesGiveNoParts)
{
    COleDateTime value(2001, 3, 5, 10, 0, 0);
    value.SetStatus(COleDateTime::null);
    EXPECT_EQ(value.GetDay(), -1);
    EXPECT_EQ(value.Format("%d.%m.%Y"), "");
    EXPECT_FALSE(value.ToQDateTime().isValid());
}

// The parts taken in one go (as an export takes millions of them) are the parts taken one by one, for
// every kind of value: whole days, times rounded to the next second or the next day, the days before
// the base date, the two ends of the calendar, and values that are no date at all.
TEST(OleDateTimeTest, AllPartsAtOnceAreThePartsOneByOne)
{
    COleDateTime direct;
    direct.m_dt = 1e12; // put straight into the member: valid by status, outside the calendar by value
    COleDateTime null(45000.5);
    null.SetStatus(COleDateTime::null);
    const COleDateTime values[] = {
        COleDateTime(0.0),
        COleDateTime(0.5),
        COleDateTime(45000.0),
        COleDateTime(45000.75),
        COleDateTime(45000.9999999), // 23:59:59.99: the next day at 00:00
        COleDateTime(-1.25),
        COleDateTime(-1.9999999),
        COleDateTime(-657434.0),
        COleDateTime(-657434.5),
        COleDateTime(2958464.9999999),
        COleDateTime(2958465.0),
        COleDateTime(2958465.5),
        COleDateTime(2958465.9999999), // would be the year 10000
        COleDateTime(1e300),
        direct,
        null,
    };
    for (const COleDateTime& value : values) {
        // -7 is neither a possible part nor the -1 of the getters, so an argument that the call
        // did not write can be told from one that it did.
        int year = -7, month = -7, day = -7, hour = -7, minute = -7, second = -7;
        const bool bParts = value.GetParts(year, month, day, hour, minute, second);
        EXPECT_EQ(bParts, value.GetYear() != -1) << value.m_dt;
        int timeHour = -7, timeMinute = -7, timeSecond = -7;
        const bool bTime = value.GetTime(timeHour, timeMinute, timeSecond);
        EXPECT_EQ(bTime, bParts) << value.m_dt;
        if (!bParts) {
            EXPECT_EQ(year, -7) << value.m_dt << ": the parts stay as they were";
            EXPECT_EQ(timeHour, -7) << value.m_dt;
            continue;
        }
        EXPECT_EQ(year, value.GetYear()) << value.m_dt;
        EXPECT_EQ(month, value.GetMonth()) << value.m_dt;
        EXPECT_EQ(day, value.GetDay()) << value.m_dt;
        EXPECT_EQ(hour, value.GetHour()) << value.m_dt;
        EXPECT_EQ(minute, value.GetMinute()) << value.m_dt;
        EXPECT_EQ(second, value.GetSecond()) << value.m_dt;
        EXPECT_EQ(timeHour, hour) << value.m_dt;
        EXPECT_EQ(timeMinute, minute) << value.m_dt;
        EXPECT_EQ(timeSecond, second) << value.m_dt;
    }
    // Worked out by hand: 45000.75 is 15.03.2023 18:00, 45000.9999999 is 16.03.2023 00:00.
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // The loop would miss an error that GetParts and the single getters share, so these two values
    // are compared with known dates as well.
    ASSERT_TRUE(COleDateTime(45000.9999999).GetParts(year, month, day, hour, minute, second));
    EXPECT_EQ(QDate(year, month, day), QDate(2023, 3, 16));
    EXPECT_EQ(hour * 60 + minute, 0);
    ASSERT_TRUE(COleDateTime(45000.75).GetTime(hour, minute, second));
    EXPECT_EQ(hour, 18);
}

struct FormatCase
{
    const char* format;
    const char* text;
};

// Codes that are not filled in, such as %A, stay in the text with their percent sign, and so does
// a single percent sign at the end. %% gives one percent sign.
const FormatCase kFormats[] = {
    {"%d.%m.%Y", "01.03.2001"},
    {"%H:%M", "14:05"},
    {"%H:%M:%S", "14:05:09"},
    {"%y", "01"},
    {"100%%", "100%"},
    {"%A %B", "%A %B"},
    {"Tag %d", "Tag 01"},
    {"%", "%"},
    {"", ""},
};

TEST(OleDateTimeTest, FormatFillsTheCodesItKnowsAndCopiesTheRest)
{
    const COleDateTime value(2001, 3, 1, 14, 5, 9);
    for (const auto& c : kFormats)
        EXPECT_EQ(value.Format(c.format), c.text) << "format: " << c.format;
}

TEST(OleDateTimeTest, YearAlwaysHasFourDigits)
{
    EXPECT_EQ(COleDateTime(100, 1, 1, 0, 0, 0).Format("%d.%m.%Y"), "01.01.0100");
    EXPECT_EQ(COleDateTime(999, 12, 31, 0, 0, 0).Format("%d.%m.%Y"), "31.12.0999");
    EXPECT_EQ(COleDateTime(9999, 12, 31, 0, 0, 0).Format("%d.%m.%Y"), "31.12.9999");
}

// The entry lists show every date in one form, and a missing or unreadable one as the base date.
TEST(OleDateTimeTest, ListDateIsDayMonthYearOrTheBaseDate)
{
    COleDateTime invalid(45000.0);
    invalid.SetStatus(COleDateTime::invalid);
    COleDateTime null;
    null.SetStatus(COleDateTime::null);
    // The fallback in the lists is 01.01.1998, not the 30.12.1899 of serial number 0. The value 0
    // itself counts as missing and gets the fallback too, while -1.0 is shown as the date it
    // stands for. The invalid value holds 45000.0, a good date by number, so there the status
    // decides.
    const struct
    {
        const char* what;
        COleDateTime value;
        const char* text;
    } cases[] = {
        {"a date", COleDateTime(36955.0), "05.03.2001"},
        {"a date with a time of day", COleDateTime(45000.75), "15.03.2023"},
        {"the value 0", COleDateTime(0.0), "01.01.1998"},
        {"an invalid value", invalid, "01.01.1998"},
        {"a null value", null, "01.01.1998"},
        {"a number outside the calendar", COleDateTime(1e9), "01.01.1998"},
        {"before the base date", COleDateTime(-1.0), "29.12.1899"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatListDate(c.value), QString::fromLatin1(c.text)) << c.what;
}

struct ParseCase
{
    const char* text;
    bool ok;
    int year, month, day, hour, minute, second;
};

// A date typed without a year gets the current one. This has to stand before kParses, which uses
// it, because the variables of one source file are initialised in the order of their definitions.
const int kThisYear = QDate::currentDate().year();

// Years of two digits are split between 29, which is 2029, and 30, which is 1930. Both separators
// of a date must be the same, and a blank or tab must part it from the time. The last row is
// 5.3.2001 in Arabic-Indic digits, which count as digits in Unicode but are refused here. In
// refused rows the parts are zeros that are not read.
const ParseCase kParses[] = {
    {"05.03.2001", true, 2001, 3, 5, 0, 0, 0},
    {"05/03/2001", true, 2001, 3, 5, 0, 0, 0},
    {"05-03-2001", true, 2001, 3, 5, 0, 0, 0},
    {"5.3.2001", true, 2001, 3, 5, 0, 0, 0},
    {"  05.03.2001  ", true, 2001, 3, 5, 0, 0, 0},
    {"5.3.01", true, 2001, 3, 5, 0, 0, 0},
    {"5.3.29", true, 2029, 3, 5, 0, 0, 0},
    {"5.3.30", true, 1930, 3, 5, 0, 0, 0},
    {"5.3.99", true, 1999, 3, 5, 0, 0, 0},
    {"5.3.0100", true, 100, 3, 5, 0, 0, 0},
    {"5.3", true, kThisYear, 3, 5, 0, 0, 0},
    {"29.02.2000", true, 2000, 2, 29, 0, 0, 0},
    {"07:30", true, 1899, 12, 30, 7, 30, 0},
    {"7:5", true, 1899, 12, 30, 7, 5, 0},
    {"23:59:59", true, 1899, 12, 30, 23, 59, 59},
    {"05.03.2001 14:05", true, 2001, 3, 5, 14, 5, 0},
    {"05.03.2001\t14:05:30", true, 2001, 3, 5, 14, 5, 30},
    {"31.02.2001", false, 0, 0, 0, 0, 0, 0},
    {"29.02.2001", false, 0, 0, 0, 0, 0, 0},
    {"39.03.2001", false, 0, 0, 0, 0, 0, 0},
    {"12.13.2001", false, 0, 0, 0, 0, 0, 0},
    {"00.00.2001", false, 0, 0, 0, 0, 0, 0},
    {"24:00", false, 0, 0, 0, 0, 0, 0},
    {"12:60", false, 0, 0, 0, 0, 0, 0},
    {"", false, 0, 0, 0, 0, 0, 0},
    {"   ", false, 0, 0, 0, 0, 0, 0},
    {"heute", false, 0, 0, 0, 0, 0, 0},
    {"05.03.2001x", false, 0, 0, 0, 0, 0, 0},
    {"05.0\u00e43.2001", false, 0, 0, 0, 0, 0, 0},
    {"05.03/2001", false, 0, 0, 0, 0, 0, 0},
    {"5..3.2001", false, 0, 0, 0, 0, 0, 0},
    {"05.03.200114:05", false, 0, 0, 0, 0, 0, 0},
    {"05.03.20011", false, 0, 0, 0, 0, 0, 0},
    {"5.3.099", false, 0, 0, 0, 0, 0, 0},
    {"\u0665.\u0663.\u0662\u0660\u0660\u0661", false, 0, 0, 0, 0, 0, 0},
};

TEST(OleDateTimeTest, ParserReadsGermanDayMonthYearOrder)
{
    for (const auto& c : kParses) {
        // Starts as a valid date, so a parser that refuses a text but leaves the value as it was
        // is noticed by the status check.
        COleDateTime value(1998, 1, 1, 0, 0, 0);
        const bool ok = value.ParseDateTime(QString::fromUtf8(c.text));
        EXPECT_EQ(ok, c.ok) << "text: " << c.text;
        if (!c.ok) {
            EXPECT_EQ(value.GetStatus(), COleDateTime::invalid) << "text: " << c.text;
            continue;
        }
        ExpectParts(value, {c.year, c.month, c.day, c.hour, c.minute, c.second, 0.0});
    }
}

TEST(OleDateTimeTest, ParsedTimeAloneLiesOnTheBaseDate)
{
    COleDateTime value;
    ASSERT_TRUE(value.ParseDateTime("07:30"));
    // 7.5 hours of 24 are 0.3125, with 0 as the whole part, which is the day 30.12.1899.
    EXPECT_DOUBLE_EQ(value.m_dt, 0.3125);
}

TEST(OleDateTimeTest, FormatAndParseRoundTrip)
{
    for (const auto& c : kParts) {
        // The values of kParts lie on whole seconds, and the text has no smaller unit. A value
        // between two seconds would come back rounded and miss the tolerance.
        const COleDateTime value(c.dt);
        COleDateTime back;
        ASSERT_TRUE(back.ParseDateTime(value.Format("%d.%m.%Y %H:%M:%S"))) << Describe(c);
        EXPECT_NEAR(back.m_dt, c.dt, 1e-9) << Describe(c);
    }
}

namespace {

// Puts the process into a time zone with summer time for one test.
class CGermanTimeZone
{
public:
    // Both members read TZ before the body changes it. The flag is needed because qgetenv gives an
    // empty array for an unset variable as well as for an empty one.
    CGermanTimeZone() : m_old(qgetenv("TZ")), m_bHadOld(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", "Europe/Berlin");
        // The C library keeps its own copy of the zone rules, which tzset renews from TZ.
        tzset();
    }
    // Runs also when a failing ASSERT leaves the test early, so the zone does not stay in force
    // for the tests that follow.
    ~CGermanTimeZone()
    {
        if (m_bHadOld)
            qputenv("TZ", m_old);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray m_old;
    bool m_bHadOld;
};

} // namespace

TEST(OleDateTimeTest, TimesSkippedOrRepeatedByTheClockChangeKeepTheirParts)
{
    CGermanTimeZone zone;
    // 25 March 2001, 02:30 does not exist on a German wall clock; 28 October 2001, 02:30 exists twice.
    // A log-book date is a calendar value, not an instant, so both must read back unchanged.
    const COleDateTime skipped(2001, 3, 25, 2, 30, 0);
    EXPECT_EQ(skipped.GetHour(), 2);
    EXPECT_EQ(skipped.Format("%d.%m.%Y %H:%M"), "25.03.2001 02:30");
    const COleDateTime repeated(2001, 10, 28, 2, 30, 0);
    EXPECT_EQ(repeated.Format("%d.%m.%Y %H:%M"), "28.10.2001 02:30");
    COleDateTime parsed;
    // The skipped time is read from a text too. A shift by the clock change would move it by an
    // hour, which the hour below would show and the minute would not.
    ASSERT_TRUE(parsed.ParseDateTime("25.03.2001 02:30"));
    EXPECT_EQ(parsed.GetMinute(), 30);
    EXPECT_EQ(parsed.GetHour(), 2);
}

TEST(OleDateTimeTest, QDateTimeConversionKeepsTheWallClock)
{
    const QDateTime wall(QDate(2001, 3, 1), QTime(14, 5, 9));
    const COleDateTime value = COleDateTime::FromQDateTime(wall);
    EXPECT_EQ(value.Format("%d.%m.%Y %H:%M:%S"), "01.03.2001 14:05:09");
    EXPECT_EQ(value.ToQDateTime(), wall);
    EXPECT_EQ(COleDateTime::FromQDateTime(QDateTime()).GetStatus(), COleDateTime::invalid);
}

TEST(OleDateTimeTest, CurrentTimeIsTodayOnTheWallClock)
{
    // Midnight may pass during the call, so today is read before and after it and either day is
    // accepted.
    const QDate before = QDate::currentDate();
    const COleDateTime now = COleDateTime::GetCurrentTime();
    const QDate after = QDate::currentDate();
    ASSERT_EQ(now.GetStatus(), COleDateTime::valid);
    const QDate day(now.GetYear(), now.GetMonth(), now.GetDay());
    EXPECT_TRUE(day == before || day == after);
}
