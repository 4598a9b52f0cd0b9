/*
 * Declares what QML sees of the text box: views write the state, the time and the motion setting,
 * and bind to the values worked out from them. The frame, the end of the movement and the send
 * colour are kept in members that refresh() updates, so a getter computes nothing from the time
 * itself.
 */
#pragma once

#include "Core/Notch/TextBoxCurve.h"

#include <QColor>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

namespace velkin {

class NotchState;

// The notch text box at `now`: its frame while it opens, rests and closes,
// until when it moves, and the colour of its send button.
class NotchTextBoxPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("Home/NotchState.h")

    Q_PROPERTY(velkin::NotchState* state READ state WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(QDateTime now READ now WRITE setNow NOTIFY nowChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)
    Q_PROPERTY(QSizeF boxSize READ boxSize NOTIFY frameChanged)
    Q_PROPERTY(double opacity READ opacity NOTIFY frameChanged)
    Q_PROPERTY(bool showsContent READ showsContent NOTIFY frameChanged)
    Q_PROPERTY(QDateTime movesUntil READ movesUntil NOTIFY phaseChanged)
    // The companion's colour once the draft holds more than white space.
    Q_PROPERTY(QColor sendColor READ sendColor NOTIFY sendColorChanged)
    Q_PROPERTY(QString placeholder READ placeholder CONSTANT)
    Q_PROPERTY(QString closeName READ closeName CONSTANT)
    Q_PROPERTY(QString sendName READ sendName CONSTANT)
public:
    explicit NotchTextBoxPresenter(QObject* parent = nullptr);

    NotchState* state() const;
    void setState(NotchState* state);
    const QDateTime& now() const { return m_now; }
    void setNow(const QDateTime& now);
    bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool reduce);

    QSizeF boxSize() const { return m_frame.size; }
    double opacity() const { return m_frame.opacity; }
    bool showsContent() const { return m_frame.showsContent; }
    // Invalid while the box is closed.
    QDateTime movesUntil() const { return m_movesUntil; }
    QColor sendColor() const { return m_sendColor; }
    QString placeholder() const { return TextBoxCopy::placeholder(); }
    QString closeName() const { return TextBoxCopy::closeName(); }
    QString sendName() const { return TextBoxCopy::sendName(); }
Q_SIGNALS:
    void stateChanged();
    void nowChanged();
    void reduceMotionChanged();
    // Shared by size, opacity and content, which are replaced together as one frame.
    void frameChanged();
    // Follows the end of the movement, so it is sent when movesUntil changes.
    void phaseChanged();
    void sendColorChanged();

private:
    void refresh();

    // Not owned. It clears itself when the state is destroyed, and the next refresh() then treats
    // the box as closed.
    QPointer<NotchState> m_state;
    QDateTime m_now;
    bool m_reduceMotion = false;
    // The same frame refresh() gives a closed box.
    TextBoxFrame m_frame { {}, 0, false };
    QDateTime m_movesUntil;
    // Invalid until the first refresh().
    QColor m_sendColor;
};

} // namespace velkin
