#pragma once

#include "platform/Defaults/UserDefaults.h"

#include <QPoint>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QScreen;
class QToolButton;

namespace vossel {

// The floating panel where a video plays on after its card left the screen: a bar with
// the memo's title, "back to the card" and close, over a 356 × 200 video area. It stays on
// top of every desktop without taking activation; a drag by the bar moves it, and the
// place is kept across launches.
class CanvasPictureInPicture : public QWidget
{
    Q_OBJECT
public:
    static inline const QString originKey = QStringLiteral("vossel.pictureInPictureOrigin");
    static constexpr int panelWidth = 356;
    static constexpr int panelHeight = 226;
    static constexpr int barHeight = 26;
    // The two 22-pt buttons, the spacing between them and the trailing padding.
    static constexpr int buttonsWidth = 52;

    explicit CanvasPictureInPicture(std::shared_ptr<UserDefaults> defaults);

    std::function<void()> onReturn;
    std::function<void()> onClose;

    QWidget *videoArea() const { return m_videoArea; }
    void setTitle(const QString &title);
    QString shownTitle() const;

    // At the saved place when a screen shows 80 pt of it, else 16 pt in from the bottom
    // left of `screen`'s visible area (left alone without a screen).
    void placeOnScreen(QScreen *screen);
    // Where a saved origin is visible enough: a rectangle of the panel's size there must
    // show at least 80 pt of width on some screen area.
    static bool originIsVisible(QPoint origin, QSize size, const QList<QRect> &screenAreas);
    static std::optional<QPoint> parseOrigin(const QString &text);
    static QString originText(QPoint origin);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    std::shared_ptr<UserDefaults> m_defaults;
    QWidget *m_videoArea = nullptr;
    QLabel *m_title = nullptr;
    QString m_titleText;
    std::optional<QPoint> m_dragOffset;
};

} // namespace vossel
