/*
 * Lays out a drag handle, a close button, a search field and a Find Next button, and moves the bar
 * about its anchor. The anchor's bottom centre is held in m_point, from which snapPosition derives
 * the bar's corner. The event filter watches both the handle's mouse events and the anchor's
 * resizes.
 */
#include "presentationsearchbar.h"

#include "document.h"
#include "handledrag.h"
#include "searchlineedit.h"

#include "vlocalizedstring.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>

namespace
{
const int snapDelta = 14;
}

PresentationSearchBar::PresentationSearchBar(Perusa::Document *document, QWidget *anchor, QWidget *parent)
    : QWidget(parent)
    , m_anchor(anchor)
{
    setAutoFillBackground(true);
    auto *layout = new QHBoxLayout(this);
    layout->setMargin(0);

    m_handle = new HandleDrag(this);
    m_handle->installEventFilter(this);
    layout->addWidget(m_handle);

    auto *close = new QToolButton(this);
    close->setIcon(QIcon::fromTheme(QStringLiteral("dialog-close")));
    close->setIconSize(QSize(24, 24));
    close->setToolTip(i18n("Close"));
    close->setAutoRaise(true);
    connect(close, &QToolButton::clicked, this, &QWidget::close);
    layout->addWidget(close);

    m_search = new SearchLineEdit(this, document);
    m_search->setClearButtonShown(true);
    m_search->setSearchCaseSensitivity(Qt::CaseInsensitive);
    m_search->setSearchMinimumLength(0);
    m_search->setSearchType(Perusa::Document::FindNext);
    m_search->setSearchId(4);
    m_search->setSearchColor(QColor(255, 255, 64));
    m_search->setSearchMoveViewport(true);
    layout->addWidget(m_search);

    auto *findNext = new QPushButton(QIcon::fromTheme(QStringLiteral("go-down-search")), i18n("Find Next"), this);
    connect(findNext, &QPushButton::clicked, m_search, &SearchLineEdit::findNext);
    layout->addWidget(findNext);

    m_anchor->installEventFilter(this);
}

PresentationSearchBar::~PresentationSearchBar() = default;

QPoint PresentationSearchBar::snapPosition() const
{
    // The bar is centred on the point with its lower edge there: a 300 x 40 bar at (500, 700) goes
    // to (350, 660).
    return QPoint(m_point.x() - width() / 2, m_point.y() - height());
}

void PresentationSearchBar::forceSnap()
{
    m_point = QPoint(m_anchor->width() / 2, m_anchor->height());
    m_snapped = true;
    move(snapPosition());
}

void PresentationSearchBar::focusOnSearchEdit()
{
    m_search->setFocus(Qt::OtherFocusReason);
}

void PresentationSearchBar::resizeEvent(QResizeEvent *)
{
    // The snap place depends on the bar's own size, so a new size shifts it.
    if (m_snapped)
        forceSnap();
}

bool PresentationSearchBar::eventFilter(QObject *object, QEvent *event)
{
    if (object == m_handle
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease
            || event->type() == QEvent::MouseMove)) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (event->type() == QEvent::MouseButtonPress) {
            // The grip in the bar's coordinates; moves keep it under the pointer.
            m_drag = m_handle->mapTo(this, mouse->pos());
        } else if (event->type() == QEvent::MouseButtonRelease) {
            m_drag = QPoint();
        } else {
            QPoint position = pos() + m_handle->mapTo(this, mouse->pos()) - m_drag;
            const QPoint snap = snapPosition();
            // Both axes have to be near: 10 pixels off across but 20 down does not snap.
            if (qAbs(position.x() - snap.x()) <= snapDelta && qAbs(position.y() - snap.y()) <= snapDelta)
                position = snap;
            m_snapped = position == snap;
            move(position);
        }
        return true;
    }
    if (object == m_anchor && event->type() == QEvent::Resize) {
        // Renewed also when the bar is dragged away, so that a later drag finds the present snap
        // place.
        m_point = QPoint(m_anchor->width() / 2, m_anchor->height());
        if (m_snapped)
            move(snapPosition());
    }
    // The anchor still has to handle its own resize.
    return false;
}
