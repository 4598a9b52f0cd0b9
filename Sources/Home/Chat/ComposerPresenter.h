#pragma once

#include "Home/Chat/ChatRow.h"
#include "Home/NotchStateLink.h"
#include "SharedUI/FramePresenter.h"
#include "SharedUI/MascotEnums.h"
#include "SharedUI/RecordListModel.h"

#include <QAbstractItemModel>
#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

namespace velkin {

class FrameClock;
class NotchState;

// One image of the draft as the field box shows it.
struct AttachmentRow {
    QString attachmentID;
    QString fileName;
    QString removeTip;

    QString key() const { return attachmentID; }
    bool operator==(const AttachmentRow&) const = default;
};

// The composer at the bottom of the page column: the voice form (talk pill,
// type pill) or the text form (mic button, field box), the box that grows
// from the one into the other while text mode opens, the field's lines, the
// send or stop button and the draft's images. Everything it shows is the
// state's current draft.
class ComposerPresenter : public FramePresenter {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("Home/NotchState.h")
    Q_MOC_INCLUDE("SharedUI/FrameClock.h")
    Q_PROPERTY(velkin::NotchState* state READ state WRITE setState NOTIFY stateChanged)
    // The window's clock: a click into text mode is dated by it.
    Q_PROPERTY(velkin::FrameClock* clock READ clock WRITE setClock NOTIFY clockChanged)
    Q_PROPERTY(double columnWidth READ columnWidth WRITE setColumnWidth NOTIFY columnWidthChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)

    Q_PROPERTY(bool isTextMode READ isTextMode NOTIFY frameChanged)
    // Text mode is opening: only the growing box shows.
    Q_PROPERTY(bool morphs READ morphs NOTIFY frameChanged)
    Q_PROPERTY(QRectF morphBox READ morphBox NOTIFY frameChanged)
    Q_PROPERTY(QString talkTitle READ talkTitle NOTIFY frameChanged)
    // The type pill's words: the draft's first line, or the prompt.
    Q_PROPERTY(QString typeLabel READ typeLabel NOTIFY frameChanged)
    // What a screen reader calls the type pill, whatever the draft says.
    Q_PROPERTY(QString typeName READ typeName CONSTANT)
    // What a screen reader calls the text form's microphone.
    Q_PROPERTY(QString micName READ micName CONSTANT)
    Q_PROPERTY(bool hasDraftLine READ hasDraftLine NOTIFY frameChanged)
    // The start of the draft that still pictures draw.
    Q_PROPERTY(QString shownDraft READ shownDraft NOTIFY frameChanged)
    Q_PROPERTY(double fieldBoxWidth READ fieldBoxWidth NOTIFY frameChanged)
    Q_PROPERTY(int fieldLines READ fieldLines NOTIFY frameChanged)
    Q_PROPERTY(bool canSend READ canSend NOTIFY frameChanged)
    Q_PROPERTY(QAbstractItemModel* attachments READ attachments CONSTANT)
    Q_PROPERTY(int attachmentCount READ attachmentCount NOTIFY frameChanged)
    // The mascot on the composer: an agent's in its chat, else the user's.
    Q_PROPERTY(velkin::ChatRow wozzle READ wozzle NOTIFY frameChanged)
    Q_PROPERTY(velkin::MascotEnums::Style mascotStyle READ mascotStyle NOTIFY frameChanged)
    Q_PROPERTY(QString releaseHint READ releaseHint CONSTANT)
    // The line under the text form: how Return sends, or, while an agent's
    // chat is busy and Return keeps the draft, why.
    Q_PROPERTY(QString sendHint READ sendHint NOTIFY frameChanged)
    Q_PROPERTY(QString attachTip READ attachTip CONSTANT)
    Q_PROPERTY(QString stopTip READ stopTip CONSTANT)
    Q_PROPERTY(QString sendTip READ sendTip CONSTANT)
public:
    explicit ComposerPresenter(QObject* parent = nullptr);

    NotchState* state() const;
    void setState(NotchState* state);
    FrameClock* clock() const;
    void setClock(FrameClock* clock);
    double columnWidth() const { return m_columnWidth; }
    void setColumnWidth(double width);
    bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool reduceMotion);

    bool isTextMode() const { return m_view.isTextMode; }
    bool morphs() const { return m_view.morphs; }
    const QRectF& morphBox() const { return m_view.morphBox; }
    const QString& talkTitle() const { return m_view.talkTitle; }
    const QString& typeLabel() const { return m_view.typeLabel; }
    bool hasDraftLine() const { return m_view.hasDraftLine; }
    const QString& shownDraft() const { return m_view.shownDraft; }
    double fieldBoxWidth() const { return m_view.fieldBoxWidth; }
    int fieldLines() const { return m_view.fieldLines; }
    bool canSend() const { return m_view.canSend; }
    QAbstractItemModel* attachments() { return &m_attachments; }
    int attachmentCount() const { return m_view.attachmentCount; }
    const ChatRow& wozzle() const { return m_view.wozzle; }
    MascotEnums::Style mascotStyle() const { return m_view.mascotStyle; }
    static QString typeName();
    static QString micName();
    static QString releaseHint();
    const QString& sendHint() const { return m_view.sendHint; }
    static QString attachTip();
    static QString stopTip();
    // What a screen reader calls the send button while it sends.
    static QString sendTip();
    // The picture of one of the draft's images, decoded once; a null image
    // when its data does not decode.
    QImage thumbnail(const QString& attachmentID) const;

    // The mascot's eyes are shut at `now` on the schedule of `seed`,
    // counted from the opening of home.
    Q_INVOKABLE bool mascotBlinks(int seed, const QDateTime& now) const;
    // The type pill: text mode, dated now.
    Q_INVOKABLE void typeClicked();
    // Return in the field: a line break with Shift, else the draft is sent.
    // True when the key was used.
    Q_INVOKABLE bool returnPressed(bool shift);
    // The attach button: the system's picker for images, whose choice is
    // added to the draft.
    Q_INVOKABLE void pickImages();
    Q_INVOKABLE void removeAttachment(const QString& attachmentID);

Q_SIGNALS:
    void stateChanged();
    void clockChanged();
    void columnWidthChanged();
    void reduceMotionChanged();

private:
    // Everything the composer draws, worked out again on each change.
    struct View {
        bool isTextMode = false;
        bool morphs = false;
        QRectF morphBox;
        QDateTime animationEnd;
        QString talkTitle;
        QString typeLabel;
        bool hasDraftLine = false;
        QString shownDraft;
        double fieldBoxWidth = 0;
        int fieldLines = 1;
        bool canSend = false;
        ChatRow wozzle;
        MascotEnums::Style mascotStyle = MascotEnums::Style::DreamyCloud;
        int attachmentCount = 0;
        QString sendHint;
        bool operator==(const View&) const = default;
    };

    void refresh() override;
    View view() const;

    QPointer<NotchState> m_state;
    QPointer<FrameClock> m_clock;
    double m_columnWidth = 0;
    bool m_reduceMotion = false;
    RecordListModel<AttachmentRow> m_attachments;
    View m_view;
    mutable QHash<QString, QImage> m_thumbnails;
};

} // namespace velkin
