#pragma once

#include "theme/Skin/VosselSkin.h"

#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <tuple>
#include <vector>

namespace vossel::testing {

// Counts a signal's emissions and keeps the first argument of each.
class SignalRecorder
{
public:
    template<typename Sender, typename Owner, typename... Args>
    SignalRecorder(Sender *sender, void (Owner::*signal)(Args...))
    {
        QObject::connect(static_cast<Owner *>(sender), signal, [this](auto &&...args) {
            if constexpr (sizeof...(args) > 0)
                values.push_back(QVariant::fromValue(std::get<0>(std::forward_as_tuple(args...))));
            else
                values.push_back(QVariant());
        });
    }
    qsizetype count() const { return qsizetype(values.size()); }
    std::vector<QVariant> values;
};

// Input delivered straight to a widget, as the window system would.
inline void mouse(QWidget *w, QEvent::Type type, QPoint pos)
{
    const QPointF local(pos);
    const QPointF global(w->mapToGlobal(pos));
    QMouseEvent event(type, local, local, global, Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

inline void click(QWidget *w, QPoint pos)
{
    mouse(w, QEvent::MouseButtonPress, pos);
    mouse(w, QEvent::MouseButtonRelease, pos);
}

inline void click(QWidget *w)
{
    click(w, w->rect().center());
}

inline void key(QWidget *w, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString &text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(w, &release);
}

inline void hover(QWidget *w, bool inside)
{
    if (inside) {
        const QPointF pos(w->rect().center());
        QEnterEvent event(pos, pos, w->mapToGlobal(pos));
        QApplication::sendEvent(w, &event);
    } else {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(w, &event);
    }
}

// What the widget draws, one pixel per point.
inline QImage render(QWidget *w)
{
    QImage image(w->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    w->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// The colour a translucent `color` gives over an opaque `under`, as 8-bit RGB.
inline QRgb over(const QColor &color, const QColor &under)
{
    const double a = color.alphaF();
    auto mix = [a](int c, int u) { return int(std::lround(c * a + u * (1 - a))); };
    return qRgb(mix(color.red(), under.red()), mix(color.green(), under.green()), mix(color.blue(), under.blue()));
}

// True when two colours differ by at most `tolerance` in each channel.
inline bool near(QRgb a, QRgb b, int tolerance = 3)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance
        && std::abs(qBlue(a) - qBlue(b)) <= tolerance && std::abs(qAlpha(a) - qAlpha(b)) <= tolerance;
}

// Makes a skin active for one test and restores the light built-in afterwards.
class ActiveSkin
{
public:
    explicit ActiveSkin(const VosselSkin &skin) { VosselSkin::setActive(skin); }
    ~ActiveSkin() { VosselSkin::setActive(VosselSkin::builtIn()); }
};

} // namespace vossel::testing
