#include "pageviewannotator.h"

#include "guiutils.h"
#include "pageview.h"

#include <vlocalizedstring.h>
#include <vstandarddirs.h>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

namespace {

// The image drawn with the engine colour; a null image when the file is
// missing.
QImage tinted(const QImage &image, const QColor &color)
{
    QImage copy = image;
    if (!copy.isNull())
        GuiUtils::colorizeImage(copy, color, 255);
    return copy;
}

QImage dataImage(const char *name)
{
    const QString path = VStandardDirs::locate("data", QLatin1String(name));
    return path.isEmpty() ? QImage() : QImage(path);
}

// Three stacked layers (rows 0-31, 32-63, 64-95): tinted, plain, tinted.
void drawLayers(QPainter &painter, const char *name, const QColor &color)
{
    const QImage image = dataImage(name);
    if (image.isNull())
        return;
    const QImage colored = tinted(image, color);
    painter.drawImage(0, 0, colored);
    painter.drawImage(0, -32, image);
    painter.drawImage(0, -64, colored);
}

}

QString PageViewAnnotator::defaultToolName(const QDomElement &toolElement)
{
    const QString type = toolElement.attribute(QStringLiteral("type"));
    if (type == QLatin1String("ellipse"))
        return i18n("Ellipse");
    if (type == QLatin1String("highlight"))
        return i18n("Highlighter");
    if (type == QLatin1String("ink"))
        return i18n("Freehand Line");
    if (type == QLatin1String("note-inline"))
        return i18n("Inline Note");
    if (type == QLatin1String("note-linked"))
        return i18n("Pop-up Note");
    if (type == QLatin1String("polygon"))
        return i18n("Polygon");
    if (type == QLatin1String("rectangle"))
        return i18n("Rectangle");
    if (type == QLatin1String("squiggly"))
        return i18n("Squiggle");
    if (type == QLatin1String("stamp"))
        return i18n("Stamp");
    if (type == QLatin1String("straight-line"))
        return i18n("Straight Line");
    if (type == QLatin1String("strikeout"))
        return i18n("Strike out");
    if (type == QLatin1String("underline"))
        return i18n("Underline");
    return QString();
}

QPixmap PageViewAnnotator::makeToolPixmap(const QDomElement &toolElement)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    const QString base = VStandardDirs::locate("data", QStringLiteral("perusa/pics/tool-base-perusa.png"));
    if (!base.isEmpty()) {
        QPixmap loaded;
        if (loaded.load(base))
            pixmap = loaded;
    }

    const QString type = toolElement.attribute(QStringLiteral("type"));
    const QDomElement engine = toolElement.elementsByTagName(QStringLiteral("engine")).item(0).toElement();
    const QDomElement annotation = toolElement.elementsByTagName(QStringLiteral("annotation")).item(0).toElement();
    QColor engineColor;
    if (engine.hasAttribute(QStringLiteral("color")))
        engineColor = QColor(engine.attribute(QStringLiteral("color")));
    QColor innerColor;
    if (annotation.hasAttribute(QStringLiteral("innerColor")))
        innerColor = QColor(annotation.attribute(QStringLiteral("innerColor")));
    const QString icon = annotation.attribute(QStringLiteral("icon"));

    QPainter painter(&pixmap);
    auto setPen = [&](int width) {
        QPen pen(engineColor, width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
        painter.setPen(pen);
    };
    auto setFill = [&]() {
        if (innerColor.isValid())
            painter.setBrush(innerColor);
    };

    if (type == QLatin1String("ellipse")) {
        painter.setRenderHint(QPainter::Antialiasing);
        setFill();
        setPen(2);
        painter.drawEllipse(2, 7, 21, 14);
    } else if (type == QLatin1String("highlight")) {
        drawLayers(painter, "perusa/pics/tool-highlighter-perusa-colorizable.png", engineColor);
    } else if (type == QLatin1String("ink")) {
        drawLayers(painter, "perusa/pics/tool-ink-perusa-colorizable.png", engineColor);
    } else if (type == QLatin1String("note-inline")) {
        const QImage image = tinted(dataImage("perusa/pics/tool-note-inline-perusa-colorizable.png"), engineColor);
        if (!image.isNull())
            painter.drawImage(0, 0, image);
    } else if (type == QLatin1String("note-linked")) {
        const QImage image = tinted(dataImage("perusa/pics/tool-note-perusa-colorizable.png"), engineColor);
        if (!image.isNull())
            painter.drawImage(0, 0, image);
    } else if (type == QLatin1String("polygon")) {
        setFill();
        setPen(1);
        QPainterPath path;
        path.moveTo(0, 7);
        path.lineTo(19, 7);
        path.lineTo(19, 14);
        path.lineTo(23, 14);
        path.lineTo(23, 20);
        path.lineTo(0, 20);
        painter.drawPath(path);
    } else if (type == QLatin1String("rectangle")) {
        painter.setRenderHint(QPainter::Antialiasing);
        setFill();
        setPen(2);
        painter.drawRect(2, 7, 21, 14);
    } else if (type == QLatin1String("squiggly")) {
        QPen pen(engineColor, 1, Qt::CustomDashLine, Qt::SquareCap, Qt::BevelJoin);
        pen.setDashPattern({1, 1});
        painter.setPen(pen);
        painter.drawLine(1, 13, 16, 13);
        painter.drawLine(2, 14, 15, 14);
        painter.drawLine(0, 20, 19, 20);
        painter.drawLine(1, 21, 18, 21);
    } else if (type == QLatin1String("stamp")) {
        painter.setRenderHint(QPainter::Antialiasing);
        const QPixmap stamp = GuiUtils::loadStamp(icon, QSize(16, 16), 0);
        painter.drawPixmap(16, 14, stamp);
    } else if (type == QLatin1String("straight-line")) {
        painter.setRenderHint(QPainter::Antialiasing);
        setPen(1);
        QPainterPath path;
        path.moveTo(1, 8);
        path.lineTo(20, 8);
        path.lineTo(1, 27);
        path.lineTo(20, 27);
        painter.drawPath(path);
    } else if (type == QLatin1String("strikeout")) {
        setPen(1);
        painter.drawLine(1, 10, 16, 10);
        painter.drawLine(0, 17, 19, 17);
    } else if (type == QLatin1String("underline")) {
        setPen(1);
        painter.drawLine(1, 13, 16, 13);
        painter.drawLine(0, 20, 19, 20);
    } else {
        painter.setPen(engineColor);
        painter.drawText(20, 31, QStringLiteral("?"));
    }
    painter.end();
    return pixmap;
}

PageViewAnnotator::PageViewAnnotator(PageView *view, Perusa::Document *document)
    : QObject(view)
    , m_view(view)
    , m_document(document)
{
}

PageViewAnnotator::~PageViewAnnotator() = default;

void PageViewAnnotator::setEnabled(bool enabled)
{
    m_enabled = enabled;
}

bool PageViewAnnotator::isEnabled() const
{
    return m_enabled;
}

void PageViewAnnotator::setToolsEnabled(bool enabled)
{
    m_toolsEnabled = enabled;
}

bool PageViewAnnotator::toolsEnabled() const
{
    return m_toolsEnabled;
}

void PageViewAnnotator::setTextToolsEnabled(bool enabled)
{
    m_textToolsEnabled = enabled;
}

bool PageViewAnnotator::textToolsEnabled() const
{
    return m_textToolsEnabled;
}

void PageViewAnnotator::setHidingForced(bool forced)
{
    m_hidingForced = forced;
}

bool PageViewAnnotator::hidingWasForced() const
{
    return m_hidingForced;
}

void PageViewAnnotator::reparseConfig()
{
}

bool PageViewAnnotator::routePaints(const QRect &rect) const
{
    Q_UNUSED(rect);
    return false;
}

void PageViewAnnotator::routePaint(QPainter *painter, const QRect &rect)
{
    Q_UNUSED(painter);
    Q_UNUSED(rect);
}
