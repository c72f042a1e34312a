#ifndef TAGORA_METADATATEXT_P_H
#define TAGORA_METADATATEXT_P_H

// The text helpers that both extractor bases share (tagora's and the
// semantic desktop's): the date forms found in metadata and the splitting of
// artist-like fields into names. Inline, so each library carries its copy.

#include "vdebug.h"

#include <QDateTime>
#include <QStringList>

namespace MetadataText
{

// Tries each form on the whole text, in order; the Qt::TimeSpec set after
// each step relabels the wall-clock value without converting it.
inline QDateTime dateTimeFromString(const QString &text, int debugArea)
{
    struct Step {
        const char *format; // null: one of Qt's named formats below
        Qt::DateFormat named;
        int spec; // -1: as parsed
    };
    // The system-locale forms are deprecated in Qt 5.15 but are the ones the
    // metadata of the user's own programs is written in.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    const Step steps[] = {
        {"yyyy-MM-dd", Qt::TextDate, Qt::UTC},
        {"dd-MM-yyyy", Qt::TextDate, Qt::UTC},
        {"yyyy-MM", Qt::TextDate, Qt::UTC},
        {"MM-yyyy", Qt::TextDate, Qt::UTC},
        {"yyyy.MM.dd", Qt::TextDate, Qt::UTC},
        {"dd.MM.yyyy", Qt::TextDate, Qt::UTC},
        {"dd MMMM yyyy", Qt::TextDate, Qt::UTC},
        {"MM.yyyy", Qt::TextDate, Qt::UTC},
        {"yyyy.MM", Qt::TextDate, Qt::UTC},
        {"yyyy", Qt::TextDate, Qt::UTC},
        {"yy", Qt::TextDate, Qt::UTC},
        {nullptr, Qt::ISODate, -1},
        {"dddd d MMM yyyy h':'mm':'ss AP", Qt::TextDate, Qt::LocalTime},
        {"yyyy:MM:dd hh:mm:ss", Qt::TextDate, Qt::LocalTime},
        {nullptr, Qt::SystemLocaleDate, Qt::UTC},
        {nullptr, Qt::SystemLocaleShortDate, Qt::UTC},
        {nullptr, Qt::SystemLocaleLongDate, Qt::UTC},
    };
    QT_WARNING_POP
    QDateTime result;
    for (const Step &step : steps) {
        if (result.isValid())
            break;
        result = step.format ? QDateTime::fromString(text, QLatin1String(step.format))
                             : QDateTime::fromString(text, step.named);
        if (step.spec >= 0)
            result.setTimeSpec(Qt::TimeSpec(step.spec));
    }
    if (!result.isValid())
        vDebugStream(QtWarningMsg, debugArea) << "Could not determine correct datetime format from:" << text;
    return result;
}

inline QStringList contactsFromString(const QString &text)
{
    QString cleaned = text;
    cleaned.remove(QLatin1Char('{'));
    cleaned.remove(QLatin1Char('}'));

    QStringList parts = cleaned.split(QLatin1Char(','), Qt::SkipEmptyParts);
    // Each later separator is tried on the whole text, and only while the
    // text is still one name.
    const struct {
        const char *separator;
        Qt::SplitBehavior behavior;
    } later[] = {
        {";", Qt::SkipEmptyParts},
        {" ft ", Qt::KeepEmptyParts},
        {" feat. ", Qt::KeepEmptyParts},
        {" feat ", Qt::KeepEmptyParts},
    };
    for (const auto &step : later) {
        if (parts.size() != 1)
            break;
        parts = cleaned.split(QLatin1String(step.separator), step.behavior);
    }
    for (QString &part : parts)
        part = part.trimmed();
    return parts;
}

}

#endif
