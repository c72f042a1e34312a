/*
 * Drives annotation tools from their stored XML definitions to finished annotations in the
 * document. Parsing the settings yields a DOM list, which tool selection searches by id, and a
 * parallel list of captions and icons for the tool bar. Choosing a tool builds an engine; pointer
 * events are turned into page shares and fed to it, and its preview is repainted until it reports
 * completion. The engine, the locked page item and the last drawn rectangle belong to one drawing
 * and are reset together in slotToolSelected, so any change of tool or of page items has to pass
 * through there.
 */
#include "pageviewannotator.h"

#include "annotations.h"
#include "document.h"
#include "guiutils.h"
#include "observer.h"
#include "pageview.h"
#include "pageviewitem.h"
#include "pageviewtoolbar.h"
#include "pickpointengine.h"
#include "polylineengine.h"
#include "settings.h"
#include "smoothpathengine.h"
#include "textselectorengine.h"

#include <vinputdialog.h>
#include <vlocalizedstring.h>
#include <vstandarddirs.h>
#include <vxmlreader.h>

#include <QDateTime>
#include <QDebug>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QRegion>
#include <QTabletEvent>
#include <QTimer>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

namespace
{

// One annotation tool is a line of XML; its bound leaves room for any real one.
constexpr qint64 toolMaximumSize = qint64(1) * 1024 * 1024;

// The image drawn with the engine colour; a null image when the file is
// missing.
QImage tinted(const QImage &image, const QColor &color)
{
    // QImage shares its pixels until one copy is written to, so colouring this copy leaves the
    // caller's image as it was. drawLayers relies on that, since it paints both versions.
    QImage copy = image;
    if (!copy.isNull())
        GuiUtils::colorizeImage(copy, color, 255);
    return copy;
}

QImage dataImage(const char *name)
{
    // An empty path and a file that QImage cannot load both end as a null image, so callers need
    // just one isNull() test before they draw.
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
    // The negative offsets move a later layer up to the top of the icon: with y at -32, source row
    // 32 lands on row 0 and row 63 on row 31. Rows that fall outside a 32 pixel high pixmap are
    // clipped. The plain layer goes between the two tinted ones, so this order decides what covers
    // what.
    painter.drawImage(0, 0, colored);
    painter.drawImage(0, -32, image);
    painter.drawImage(0, -64, colored);
}

// Tells whether the document got other pages (a reload, another file, a
// close) while an inline note waited for its text.
class InlineNoteWatch : public Perusa::DocumentObserver
{
public:
    void notifySetup(const QVector<Perusa::Page *> &, int setupFlags) override
    {
        // Setup notices that do not carry NewDocument leave the waiting note valid. The armed flag
        // keeps out notices delivered while the watch is still being registered, which say nothing
        // about a change during the dialog.
        if (armed && (setupFlags & NewDocument))
            outdated = true;
    }

    bool armed = false;
    bool outdated = false;
};

// The hint shown when a tool is chosen; empty for an unknown kind.
QString toolTip(const QString &type)
{
    // The kind keywords are repeated in defaultToolName and makeToolPixmap. A kind added in just
    // one of them would still work in part: without an entry here it shows no hint, without one
    // there it has an empty caption or a question mark as its icon.
    if (type == QLatin1String("ellipse"))
        return i18nc("Annotation tool", "Draw an ellipse (drag to select a zone)");
    if (type == QLatin1String("highlight"))
        return i18nc("Annotation tool", "Highlight text");
    if (type == QLatin1String("ink"))
        return i18nc("Annotation tool", "Draw a freehand line");
    if (type == QLatin1String("note-inline"))
        return i18nc("Annotation tool", "Inline Text Annotation (drag to select a zone)");
    if (type == QLatin1String("note-linked"))
        return i18nc("Annotation tool", "Put a pop-up note");
    if (type == QLatin1String("polygon"))
        return i18nc("Annotation tool", "Draw a polygon (click on the first point to close it)");
    if (type == QLatin1String("rectangle"))
        return i18nc("Annotation tool", "Draw a rectangle");
    if (type == QLatin1String("squiggly"))
        return i18nc("Annotation tool", "Squiggle text");
    if (type == QLatin1String("stamp"))
        return i18nc("Annotation tool", "Put a stamp symbol");
    if (type == QLatin1String("straight-line"))
        return i18nc("Annotation tool", "Draw a straight line");
    if (type == QLatin1String("strikeout"))
        return i18nc("Annotation tool", "Strike out text");
    if (type == QLatin1String("underline"))
        return i18nc("Annotation tool", "Underline text");
    return QString();
}

}

// Reads nothing but the type attribute. reparseConfig falls back on this caption when the tool has
// no name attribute; a name that is present but empty is kept as it is.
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
    // The transparent pixmap is the fallback when the base icon cannot be found or loaded, so the
    // painter below has a surface to draw on in either case.
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    const QString base = VStandardDirs::locate("data", QStringLiteral("perusa/pics/tool-base-perusa.png"));
    if (!base.isEmpty()) {
        QPixmap loaded;
        if (loaded.load(base))
            pixmap = loaded;
    }

    const QString type = toolElement.attribute(QStringLiteral("type"));
    // A missing engine or annotation child gives a null element here. Its hasAttribute() is false
    // and its attribute() is empty, so the code below needs no separate test for incomplete tools.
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
    // Without a valid inner colour the painter keeps its default of no brush, and the shape is
    // drawn as an outline that lets the base icon show through.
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
        // The colorizable pictures for highlighter and ink hold three layers, while those for the
        // two note kinds are drawn as one tinted image. A replacement picture has to keep the
        // layout of its branch.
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
        // Dash lengths count in pen widths, so with a width of 1 this is one on, one off. The
        // second row of each pair starts one pixel further right than the first, at 2 after 1 and
        // at 1 after 0, which staggers the dashes into a wave.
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
        // An unknown kind still gets a visible icon, so a tool with a mistyped type can be spotted
        // in the tool bar.
        painter.setPen(engineColor);
        painter.drawText(20, 31, QStringLiteral("?"));
    }
    // The painter would otherwise outlive the creation of the return value, and the pixmap would
    // be handed out while it was still being painted on.
    painter.end();
    return pixmap;
}

PageViewAnnotator::PageViewAnnotator(PageView *view, Perusa::Document *document)
    : QObject(view)
    , m_document(document)
    , m_pageView(view)
{
    // Parsing here means the tool list is ready before the first setEnabled(true), which shows no
    // tool bar when the list is empty.
    reparseConfig();
}

PageViewAnnotator::~PageViewAnnotator()
{
    // The engine is held by a plain pointer. slotToolSelected deletes it on each change of tool,
    // and whichever one is left at the end goes here.
    delete m_engine;
}

void PageViewAnnotator::reparseConfig()
{
    m_items.clear();

    const QStringList userTools = Perusa::Settings::annotationTools();
    // The DOM list starts from a new document, so tools from an earlier read do not pile up. Both
    // this list and m_items are rebuilt, because the tool bar shows one and slotToolSelected
    // searches the other.
    m_toolsDocument = QDomDocument();
    m_toolsDefinition = m_toolsDocument.createElement(QStringLiteral("annotatingTools"));
    m_toolsDocument.appendChild(m_toolsDefinition);
    for (const QString &toolXml : userTools) {
        QDomDocument entry;
        // One unreadable entry costs just that tool; the loop goes on with the rest of the
        // setting.
        if (!VXmlReader(toolMaximumSize).read(&entry, toolXml)) {
            qWarning() << "Skipping malformed tool XML in AnnotationTools setting";
            continue;
        }
        // The entry's nodes belong to a document that ends with this loop pass. importNode makes a
        // deep copy owned by m_toolsDocument, which can then be appended to its tree.
        m_toolsDefinition.appendChild(m_toolsDocument.importNode(entry.documentElement(), true));
    }

    for (QDomNode node = m_toolsDefinition.firstChild(); !node.isNull(); node = node.nextSibling()) {
        const QDomElement toolElement = node.toElement();
        // Comments and other nodes that are not elements become a null element with an empty tag
        // name, so this test drops them together with foreign elements.
        if (toolElement.tagName() != QLatin1String("tool"))
            continue;
        AnnotationToolItem item;
        // A missing or non-numeric id reads as 0. Ids should be unique, since slotToolSelected
        // takes the first tool whose id matches, and -1 is reserved for no tool.
        item.id = toolElement.attribute(QStringLiteral("id")).toInt();
        item.text = toolElement.hasAttribute(QStringLiteral("name")) ? toolElement.attribute(QStringLiteral("name"))
                                                                     : defaultToolName(toolElement);
        item.pixmap = makeToolPixmap(toolElement);
        const QDomNode shortcutNode = toolElement.elementsByTagName(QStringLiteral("shortcut")).item(0);
        if (shortcutNode.isElement())
            item.shortcut = shortcutNode.toElement().text();
        const QDomNode engineNode = toolElement.elementsByTagName(QStringLiteral("engine")).item(0);
        if (engineNode.isElement()) {
            const QDomElement engineElement = engineNode.toElement();
            // Text tools are told apart by their engine, not by the kind keyword, so a new tool
            // built on TextSelector follows setTextToolsEnabled without more code. With no engine
            // type, isText stays false.
            if (engineElement.hasAttribute(QStringLiteral("type")))
                item.isText = engineElement.attribute(QStringLiteral("type")) == QLatin1String("TextSelector");
        }
        m_items.append(item);
    }
}

void PageViewAnnotator::setEnabled(bool on)
{
    m_enabled = on;
    if (!on) {
        if (m_toolBar)
            m_toolBar->hideAndDestroy();
        // The pointer is cleared before the tool is dropped, so nothing called from
        // slotToolSelected can reach a bar that is on its way out. From here on active() is false
        // as well.
        m_toolBar = nullptr;
        slotToolSelected(-1);
        return;
    }

    // With no tools configured there is no bar to show. m_enabled has already been set, so
    // isEnabled() can be true while toolBar() is null.
    if (!m_toolsDefinition.hasChildNodes())
        return;

    // A bar that already exists is shown again with the items it has. Taking over a changed tool
    // list therefore needs setEnabled(false) first, which lets go of the old bar.
    if (!m_toolBar) {
        m_toolBar = new PageViewToolBar(m_pageView, m_pageView->viewport());
        m_toolBar->setSide(PageViewToolBar::Side(Perusa::Settings::editToolBarPlacement()));
        m_toolBar->setItems(m_items);
        // Both flags may have been set while there was no bar, when the setters could do no more
        // than store them. They are applied here so that a new bar starts in the current state.
        m_toolBar->setToolsEnabled(m_toolsEnabled);
        m_toolBar->setTextToolsEnabled(m_textToolsEnabled);
        connect(m_toolBar, &PageViewToolBar::toolSelected, this, &PageViewAnnotator::slotToolSelected);
        connect(m_toolBar, &PageViewToolBar::orientationChanged, this, &PageViewAnnotator::slotSaveToolbarOrientation);
        connect(m_toolBar, &PageViewToolBar::buttonDoubleClicked, this, &PageViewAnnotator::slotToolDoubleClicked);
        m_toolBar->setCursor(Qt::ArrowCursor);
    }
    m_toolBar->showAndAnimate();
}

bool PageViewAnnotator::isEnabled() const
{
    return m_enabled;
}

void PageViewAnnotator::setTextToolsEnabled(bool enabled)
{
    m_textToolsEnabled = enabled;
    if (m_toolBar)
        m_toolBar->setTextToolsEnabled(enabled);
}

bool PageViewAnnotator::textToolsEnabled() const
{
    return m_textToolsEnabled;
}

void PageViewAnnotator::setToolsEnabled(bool enabled)
{
    m_toolsEnabled = enabled;
    if (m_toolBar)
        m_toolBar->setToolsEnabled(enabled);
}

bool PageViewAnnotator::toolsEnabled() const
{
    return m_toolsEnabled;
}

void PageViewAnnotator::setHidingForced(bool forced)
{
    m_hidingWasForced = forced;
}

bool PageViewAnnotator::hidingWasForced() const
{
    return m_hidingWasForced;
}

bool PageViewAnnotator::active() const
{
    // Both parts are needed: the engine is missing when no tool is chosen or its definition named
    // no known engine, and the bar is missing while annotating is off. PageView asks this before
    // it hands over any input.
    return m_engine && m_toolBar;
}

bool PageViewAnnotator::annotating() const
{
    return active() && m_lockedItem;
}

QCursor PageViewAnnotator::cursor() const
{
    return m_engine ? m_engine->cursor() : QCursor(Qt::ArrowCursor);
}

QRect PageViewAnnotator::routeMouseEvent(QMouseEvent *event, PageViewItem *item)
{
    AnnotatorEngine::EventType eventType;
    AnnotatorEngine::Button button;
    // The position is taken in widget coordinates; the shared routine below adds the scroll
    // position itself, so callers must not convert it beforehand.
    AnnotatorEngine::decodeEvent(event, &eventType, &button);
    return performRouteMouseOrTabletEvent(eventType, button, event->localPos(), item);
}

QRect PageViewAnnotator::routeTabletEvent(QTabletEvent *event, PageViewItem *item, const QPoint &localOriginInGlobal)
{
    // Without a page under the pen the event is ignored, which leaves it to the platform to offer
    // it again as a mouse event. A locked drawing gets no tablet input while the pen is off the
    // pages.
    if (!item) {
        event->ignore();
        return QRect();
    }

    if (m_toolBar) {
        const QPoint toolBarPos = m_toolBar->mapFromGlobal(event->globalPos());
        if (m_toolBar->rect().contains(toolBarPos)) {
            event->ignore();
            // A press over the tool bar is left for the bar's own buttons. Moves and releases
            // there are still passed on, so a stroke that began on a page can run beneath the bar
            // and end there.
            if (event->type() == QEvent::TabletPress)
                return QRect();
        }
    }

    AnnotatorEngine::EventType eventType = AnnotatorEngine::Press;
    AnnotatorEngine::Button button = AnnotatorEngine::None;
    AnnotatorEngine::decodeEvent(event, &eventType, &button);
    // Working from the global position keeps the pen's fractional coordinates, which an integer
    // position would round away.
    const QPointF localPos = event->globalPosF() - QPointF(localOriginInGlobal);
    return performRouteMouseOrTabletEvent(eventType, button, localPos, item);
}

bool PageViewAnnotator::routeKeyEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        // Reporting the key as handled makes PageView::keyReleaseEvent return at once, so Escape
        // drops the tool here without also stopping the automatic scrolling.
        detachAnnotation();
        return true;
    }
    return false;
}

bool PageViewAnnotator::routePaints(const QRect &wantedRect) const
{
    // m_lastDrawnRect is in content coordinates, so wantedRect has to be as well. Before the
    // engine has drawn anything the rectangle is null and intersects nothing.
    return m_engine && m_toolBar && m_lockedItem && wantedRect.intersects(m_lastDrawnRect);
}

void PageViewAnnotator::routePaint(QPainter *painter, const QRect &paintRect)
{
    if (!m_lockedItem || !m_engine)
        return;
    const QRect &itemRect = m_lockedItem->uncroppedGeometry();
    painter->save();
    // The engine paints with the page's top left corner as its origin. The painter is shifted
    // there, and the clip rectangle is shifted the opposite way to match; save and restore keep
    // the shift from reaching whatever the view paints next.
    painter->translate(itemRect.topLeft());
    m_engine->paint(painter, m_lockedItem->uncroppedWidth(), m_lockedItem->uncroppedHeight(),
                    paintRect.intersected(m_lastDrawnRect).translated(-itemRect.topLeft()));
    painter->restore();
}

void PageViewAnnotator::detachAnnotation()
{
    // With a bar, the request goes to it first so that its buttons and the chosen tool stay in
    // step; its toolSelected signal is connected to slotToolSelected. Without a bar, as when it
    // has already been let go, the slot is called directly.
    if (m_toolBar)
        m_toolBar->selectButton(-1);
    else
        slotToolSelected(-1);
}

void PageViewAnnotator::pageItemsReplaced()
{
    // Choosing the same tool again replaces the engine and clears the pointer to the item. Because
    // the id does not change, continuous mode survives. This has to run while the old items still
    // exist.
    if (m_lockedItem)
        slotToolSelected(m_lastToolID);
}

const QLinkedList<AnnotationToolItem> &PageViewAnnotator::items() const
{
    return m_items;
}

int PageViewAnnotator::toolCount() const
{
    return m_items.count();
}

bool PageViewAnnotator::continuousMode() const
{
    return m_continuousMode;
}

PageViewToolBar *PageViewAnnotator::toolBar() const
{
    return m_toolBar;
}

AnnotatorEngine *PageViewAnnotator::engine() const
{
    return m_engine;
}

void PageViewAnnotator::slotToolSelected(int toolID)
{
    // The old drawing is taken down first, even when the same tool is chosen again.
    // finishAnnotation and pageItemsReplaced depend on that to get a fresh engine and an unlocked
    // page.
    delete m_engine;
    m_engine = nullptr;
    m_lockedItem = nullptr;
    if (m_lastDrawnRect.isValid()) {
        // The rectangle is kept in content coordinates, so the scroll position is subtracted to
        // reach the viewport. Without this repaint the dropped preview would stay on screen.
        m_pageView->viewport()->update(m_lastDrawnRect.translated(-m_pageView->contentAreaPosition()));
        m_lastDrawnRect = QRect();
    }

    // Continuous mode belongs to the tool that was double-clicked. Another tool, or none, ends it,
    // while choosing the same id again keeps it.
    if (toolID != m_lastToolID)
        m_continuousMode = false;
    m_lastToolID = toolID;

    if (toolID == -1) {
        m_pageView->displayMessage(QString(), QString(), PageViewMessage::Info, -1);
        m_pageView->updateCursor();
        return;
    }

    QDomElement toolElement;
    for (QDomNode node = m_toolsDefinition.firstChild(); !node.isNull(); node = node.nextSibling()) {
        const QDomElement element = node.toElement();
        if (element.tagName() == QLatin1String("tool") && element.attribute(QStringLiteral("id")).toInt() == toolID) {
            toolElement = element;
            break;
        }
    }
    if (toolElement.isNull())
        return;

    for (QDomNode node = toolElement.firstChild(); node.isElement(); node = node.nextSibling()) {
        const QDomElement engineElement = node.toElement();
        if (engineElement.tagName() != QLatin1String("engine"))
            continue;
        const QString type = engineElement.attribute(QStringLiteral("type"));
        AnnotatorEngine *engine = nullptr;
        if (type == QLatin1String("SmoothLine"))
            engine = new SmoothPathEngine(engineElement);
        else if (type == QLatin1String("PickPoint"))
            engine = new PickPointEngine(engineElement);
        else if (type == QLatin1String("PolyLine"))
            engine = new PolyLineEngine(engineElement);
        else if (type == QLatin1String("TextSelector"))
            engine = new TextSelectorEngine(engineElement, m_pageView);
        else
            qWarning().nospace() << "tools.xml: engine type:'" << type << "' is not defined!";
        // An unknown type leaves an earlier engine in place. When a tool lists several known
        // engines the last one wins, and the one before it is deleted here rather than leaked.
        if (engine) {
            delete m_engine;
            m_engine = engine;
        }
    }
    if (!toolElement.firstChildElement().isNull()) {
        const QString tip = toolTip(toolElement.attribute(QStringLiteral("type")));
        // In continuous mode the tool is chosen anew after each finished annotation, and the hint
        // would pop up again every time.
        if (!tip.isEmpty() && !m_continuousMode)
            m_pageView->displayMessage(tip, QString(), PageViewMessage::Annotation, -1);
    }

    if (!m_engine)
        qWarning() << "tools.xml: couldn't find good engine description. check xml.";

    m_pageView->updateCursor();
}

void PageViewAnnotator::slotSaveToolbarOrientation(int side)
{
    Perusa::Settings::setEditToolBarPlacement(side);
    Perusa::Settings::self()->writeConfig();
}

void PageViewAnnotator::slotToolDoubleClicked(int)
{
    // The flag stays set until slotToolSelected sees a different id, so it covers all annotations
    // made with this tool in a row.
    m_continuousMode = true;
}

QRect PageViewAnnotator::performRouteMouseOrTabletEvent(AnnotatorEngine::EventType eventType,
                                                        AnnotatorEngine::Button button, const QPointF &pos,
                                                        PageViewItem *item)
{
    if (!m_engine)
        return QRect();

    if (button == AnnotatorEngine::Right) {
        // The press is kept from the engine so that the drawing is still in
        // progress when the release drops it.
        if (eventType == AnnotatorEngine::Release)
            detachAnnotation();
        if (eventType != AnnotatorEngine::Move)
            return QRect();
    }

    // The first press binds the drawing to the page under it. Later events stay with that page
    // even when the pointer is over another one, until slotToolSelected clears the lock. Moves and
    // releases before a press are dropped, and so is a press beside the pages.
    if (!m_lockedItem) {
        if (eventType != AnnotatorEngine::Press)
            return QRect();
        m_lockedItem = item;
        m_engine->setItem(item);
        if (!item)
            return QRect();
    }

    const QRect itemRect = m_lockedItem->uncroppedGeometry();
    const QPointF contentPos = m_pageView->contentAreaPoint(pos);
    // The bounds keep a drawing on its page: a pointer beyond the right edge, at a share of 1.2,
    // counts as 1.0, and one left of the page at -0.1 counts as 0.0.
    const double nX = qBound(0.0, m_lockedItem->absToPageX(contentPos.x()), 1.0);
    const double nY = qBound(0.0, m_lockedItem->absToPageY(contentPos.y()), 1.0);

    QRect modifiedRect;
    const QRect paintRect = m_engine->event(eventType, button, nX, nY, itemRect.width(), itemRect.height(),
                                            m_lockedItem->page());
    if (paintRect.isValid()) {
        // The old area is repainted along with the new one so that a preview that moved or shrank
        // leaves no trace. The region keeps the two apart, so the viewport redraws less than the
        // bounding rectangle that is returned.
        const QRegion oldRegion(m_lastDrawnRect);
        m_lastDrawnRect = paintRect.translated(itemRect.topLeft());
        const QRegion compoundRegion = oldRegion.united(m_lastDrawnRect);
        const QPoint offset = m_pageView->contentAreaPosition();
        for (const QRect &rect : compoundRegion)
            m_pageView->viewport()->update(rect.translated(-offset));
        modifiedRect = compoundRegion.boundingRect();
    }

    // Finishing deletes the engine and clears the locked item, so it comes last, and nothing but
    // the local rectangle is used afterwards.
    if (m_engine->creationCompleted())
        finishAnnotation();

    return modifiedRect;
}

void PageViewAnnotator::finishAnnotation()
{
    const QList<Perusa::Annotation *> annotations = m_engine->end();
    // The page is remembered by number because the item is let go at the end of this function, and
    // the delayed step below may run after the items have been replaced.
    const int pageNumber = m_lockedItem->pageNumber();
    for (Perusa::Annotation *annotation : annotations)
        addAnnotation(annotation, pageNumber);

    // An inline note asks for its text from a step of its own, once this
    // event is done: the modal dialog lets timers, a reload or the closing
    // of the view run, any of which may delete the item, the page or the
    // annotator itself.
    auto *pickPoint = dynamic_cast<PickPointEngine *>(m_engine);
    if (pickPoint && pickPoint->hasInlineNoteRequest()) {
        // The request is copied out, since the engine that holds it is deleted before the timer
        // fires.
        const PickPointEngine::InlineNoteRequest request = pickPoint->takeInlineNoteRequest();
        QPointer<Perusa::Document> document(m_document);
        // With the annotator as context object, the call is dropped if the annotator is destroyed
        // before the timer fires. What happens during the dialog needs the guards inside.
        QTimer::singleShot(0, this, [this, request, document, pageNumber]() {
            if (!document)
                return;
            QPointer<PageViewAnnotator> self(this);
            InlineNoteWatch watch;
            document->addObserver(&watch);
            watch.armed = true;
            bool ok = false;
            const QString text = VInputDialog::getMultiLineText(i18n("New Text Note"), i18n("Text of the new note:"),
                                                                QString(), &ok, nullptr);
            if (!document)
                return;
            // The watch lives on this stack frame, so it must be unregistered before any of the
            // returns below while the document still exists. If the document is gone there is
            // nothing to unregister from.
            document->removeObserver(&watch);
            // The self test guards the member call that follows. The page test rejects a number
            // past the end: with 4 pages, numbers 0 to 3 pass and 4 does not.
            if (!ok || !self || watch.outdated || pageNumber >= int(document->pages()))
                return;
            addAnnotation(PickPointEngine::makeInlineNote(request, text), pageNumber);
        });
    }

    // Choosing the same id again builds a new engine for the next annotation and keeps continuous
    // mode on. Otherwise one annotation ends the use of the tool.
    if (m_continuousMode)
        slotToolSelected(m_lastToolID);
    else
        detachAnnotation();
}

void PageViewAnnotator::addAnnotation(Perusa::Annotation *annotation, int pageNumber)
{
    // A null entry in the engine's list, or a note that could not be made, is skipped without an
    // error.
    if (!annotation)
        return;
    // Dates and author are filled in before the document receives the annotation, so whoever is
    // told about the addition sees them complete. The window is opened last, on an annotation that
    // is already part of its page.
    annotation->setCreationDate(QDateTime::currentDateTime());
    annotation->setModificationDate(QDateTime::currentDateTime());
    annotation->setAuthor(Perusa::Settings::identityAuthor());
    m_document->addPageAnnotation(pageNumber, annotation);
    if (annotation->openDialogAfterCreation())
        m_pageView->openAnnotationWindow(annotation, pageNumber);
}
