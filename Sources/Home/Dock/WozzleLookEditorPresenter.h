#pragma once

#include "Core/Wozzles/WozzleLook.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace velkin {

class NotchState;

// The look editor of the agent chat on screen: the agent's look as the
// choices mark it, the choices in their declared order, and the picks, each
// stored on the agent at once. It keeps no look of its own: after a pick it
// reads the stored one again.
class WozzleLookEditorPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("Home/NotchState.h")

    Q_PROPERTY(velkin::NotchState* state READ state WRITE setState NOTIFY stateChanged)

    Q_PROPERTY(int hair READ hair NOTIFY lookChanged)
    Q_PROPERTY(int hairStyle READ hairStyle NOTIFY lookChanged)
    Q_PROPERTY(int background READ background NOTIFY lookChanged)
    Q_PROPERTY(int character READ character NOTIFY lookChanged)
    // Only the puff pal has hair to style.
    Q_PROPERTY(bool showsHairStyles READ showsHairStyles NOTIFY lookChanged)

    Q_PROPERTY(QStringList characterNames READ characterNames CONSTANT)
    Q_PROPERTY(int hairStyleCount READ hairStyleCount CONSTANT)
    Q_PROPERTY(QStringList hairColors READ hairColors CONSTANT)
    Q_PROPERTY(QStringList backgrounds READ backgrounds CONSTANT)
    Q_PROPERTY(QString styleTitle READ styleTitle CONSTANT)
    Q_PROPERTY(QString colourTitle READ colourTitle CONSTANT)
    Q_PROPERTY(QString hairTitle READ hairTitle CONSTANT)
    Q_PROPERTY(QString backgroundTitle READ backgroundTitle CONSTANT)
    Q_PROPERTY(QString doneLabel READ doneLabel CONSTANT)
    // What a screen reader calls each choice: its section and place, "Colour 2".
    Q_PROPERTY(QStringList hairColorNames READ hairColorNames CONSTANT)
    Q_PROPERTY(QStringList hairStyleNames READ hairStyleNames CONSTANT)
    Q_PROPERTY(QStringList backgroundNames READ backgroundNames CONSTANT)

public:
    explicit WozzleLookEditorPresenter(QObject* parent = nullptr);

    NotchState* state() const;
    void setState(NotchState* state);

    int hair() const { return m_hair; }
    int hairStyle() const { return m_hairStyle; }
    int background() const { return m_background; }
    int character() const { return m_character; }
    bool showsHairStyles() const;

    static QStringList characterNames();
    static int hairStyleCount();
    static QStringList hairColors();
    static QStringList backgrounds();
    static QString styleTitle();
    static QString colourTitle();
    static QString hairTitle();
    static QString backgroundTitle();
    static QString doneLabel();
    static QStringList hairColorNames();
    static QStringList hairStyleNames();
    static QStringList backgroundNames();

    // Indexes into the choices' lists; one outside them stores nothing.
    Q_INVOKABLE void pickCharacter(int index);
    Q_INVOKABLE void pickHairColor(int index);
    Q_INVOKABLE void pickHairStyle(int index);
    Q_INVOKABLE void pickBackground(int index);
    Q_INVOKABLE void done();

Q_SIGNALS:
    void stateChanged();
    void lookChanged();

private:
    // The look stored on the agent on screen; none without an agent.
    std::optional<WozzleLook> storedLook() const;
    void store(const WozzleLook& look);
    void refresh();

    QPointer<NotchState> m_state;
    int m_hair = 0;
    int m_hairStyle = 0;
    int m_background = 0;
    int m_character = 0;
};

} // namespace velkin
