/*
 * Builds the time category from a block of prefixed seconds, which yields the default unit,
 * followed by the longer units of the table. Three years coexist: the Julian year has 365.25 days
 * of 86400 s, the leap year 366 and the plain year 365.
 */
#include "time.h"

#include "unitrow_p.h"

using namespace Mensura;

namespace
{
const char symbolContext[] = "time unit symbol";

// After the prefixed seconds; factors are seconds per unit.
const UnitRows::Row timeRows[] = {
    {11021, 60.0, "min", "minutes", "minute;minutes;min", "%1 minutes", "%1 minute", "%1 minutes"},
    {11022, 3600.0, "h", "hours", "hour;hours;h", "%1 hours", "%1 hour", "%1 hours"},
    {11023, 86400.0, "d", "days", "day;days;d", "%1 days", "%1 day", "%1 days"},
    {11024, 604800.0, "w", "weeks", "week;weeks", "%1 weeks", "%1 week", "%1 weeks"},
    {11025, 31557600.0, "a", "Julian years", "Julian year;Julian years;a", "%1 Julian years", "%1 Julian year",
     "%1 Julian years"},
    {11026, 31622400.0, "lpy", "leap years", "leap year;leap years", "%1 leap years", "%1 leap year", "%1 leap years"},
    {11027, 31536000.0, "y", "year", "year;years;y", "%1 year", "%1 year", "%1 years"},
};
}

Time::Time()
    : UnitCategory(10)
{
    setName(ki18n("Time").toString());
    setSymbolStringFormat(ki18nc("%1 value, %2 unit symbol (time)", "%1 %2"));

    // The block starts at id 11000 and has to end before 11021, the first id of the table.
    setDefaultUnit(UnitRows::addPrefixedRows(this, symbolContext, 11000, "second", "seconds", "s"));
    for (const UnitRows::Row &row : timeRows)
        UnitRows::addRow(this, symbolContext, row);

    // 11010 comes from the prefixed block, the other ids from the table.
    setMostCommonUnits({11010, 11021, 11023, 11024, 11027});
}

Time::~Time() = default;
