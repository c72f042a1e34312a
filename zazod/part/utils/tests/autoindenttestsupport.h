#ifndef AUTOINDENTTESTSUPPORT_H
#define AUTOINDENTTESTSUPPORT_H

// The indentation settings of the indenter tests, given to a document in
// one settings batch, and the warnings of the indenter's debug area.

#include "orvikconfig.h"
#include "orvikdocument.h"

#include <messagecapture.h>

#include <QMetaType>
#include <QStringList>

namespace AutoIndentTest
{
struct Settings {
    int tabWidth = 8;
    int indentWidth = 2;
    bool useSpaces = false;
    bool keepExtraSpaces = false;
};

inline void apply(ZazodDocument &doc, const Settings &s)
{
    ZazodDocumentConfig *config = doc.config();
    config->configStart();
    config->setTabWidth(s.tabWidth);
    config->setIndentationWidth(s.indentWidth);
    config->setReplaceTabsDyn(s.useSpaces);
    config->setKeepExtraSpaces(s.keepExtraSpaces);
    config->configEnd();
}

inline QStringList indenterMessages(const VexaTest::MessageCapture &capture, QtMsgType type = QtWarningMsg)
{
    return capture.texts(type, QStringLiteral("vexa.area.13060"));
}
}
Q_DECLARE_METATYPE(AutoIndentTest::Settings)

#endif
