#pragma once

#include <QObject>
#include <QString>
#include <QUuid>

namespace vossel {

// The process-wide canvas notifications. The goal map listens for the first two, the
// canvas screen and the inbox for the third. Each signal's name is also kept as text, for
// listeners that match notifications by name.
class CanvasNotifications : public QObject
{
    Q_OBJECT
public:
    static inline const QString goalCanvasSelectedName = QStringLiteral("Ostrel.goalCanvasSelected");
    static inline const QString historyCanvasSelectedName = QStringLiteral("Ostrel.historyCanvasSelected");
    static inline const QString canvasWillHideName = QStringLiteral("Ostrel.canvasWillHide");
    static inline const QString revealArchivedNoteName = QStringLiteral("vossel.revealArchivedNote");

    // The one centre of the process; main thread only.
    static CanvasNotifications &center();

signals:
    // The object is the goal id.
    void goalCanvasSelected(const QUuid &goalID);
    // The object is the past-event entry id.
    void historyCanvasSelected(const QUuid &historyID);
    // Sent before a canvas's tab goes to the canvas archive.
    void canvasWillHide(const QUuid &canvasID);
    // An archived memo is to be shown in the archive ("noteID" of the user info).
    void revealArchivedNote(QObject *model, const QUuid &noteID);

private:
    CanvasNotifications() = default;
};

} // namespace vossel
