#ifndef ORVIK_VIKEYMAPPER_H
#define ORVIK_VIKEYMAPPER_H

// The key mapper on top of a vi controller's mapper stack: every key the
// controller handles is offered to it in its encoded form first. Mappings
// are not applied yet, so every key is passed on.

#include <QChar>
#include <QObject>

class ZazodDocument;
class ZazodView;
class ZazodViInputModeManager;

class ZazodViKeyMapper : public QObject
{
    Q_OBJECT

public:
    ZazodViKeyMapper(ZazodViInputModeManager *viInputModeManager, ZazodDocument *doc, ZazodView *view);
    ~ZazodViKeyMapper() override;

    // True when the mapper took the key; the controller then stops.
    virtual bool handleKeypress(QChar key);
    bool isExecutingMapping() const { return m_isExecutingMapping; }
    bool isPlayingBackRejectedKeys() const { return m_isPlayingBackRejectedKeys; }
    // The next key is a literal character (the one after "f", "r", ...).
    void setDoNotMapNextKeypress() { m_doNotMapNextKeypress = true; }
    bool doNotMapNextKeypress() const { return m_doNotMapNextKeypress; }

protected:
    ZazodViInputModeManager *m_viInputModeManager;
    ZazodDocument *m_doc;
    ZazodView *m_view;
    bool m_isExecutingMapping = false;
    bool m_isPlayingBackRejectedKeys = false;
    bool m_doNotMapNextKeypress = false;
};

#endif
