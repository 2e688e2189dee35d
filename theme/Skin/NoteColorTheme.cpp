#include "theme/Skin/NoteColorTheme.h"

#include "theme/Skin/ThemeStrings.h"
#include "theme/Skin/VosselTheme.h"

#include <QCache>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>

namespace vossel {

QColor fill(NoteColor color)
{
    return VosselSkin::active().noteFill(color);
}

QString label(NoteColor color)
{
    switch (color) {
    case NoteColor::paper: return themeLocalized("종이");
    case NoteColor::butter: return themeLocalized("버터");
    case NoteColor::sage: return themeLocalized("세이지");
    case NoteColor::sky: return themeLocalized("하늘");
    case NoteColor::rose: return themeLocalized("장미");
    case NoteColor::lavender: return themeLocalized("라벤더");
    case NoteColor::peach: return themeLocalized("살구");
    case NoteColor::mint: return themeLocalized("민트");
    }
    return {};
}

QImage menuSwatch(NoteColor color)
{
    static QMutex mutex;
    static QCache<QString, QImage> cache(64);
    const VosselSkin &skin = VosselSkin::active();
    const QString key = skin.id + u':' + rawValue(color);
    QMutexLocker lock(&mutex);
    if (const QImage *cached = cache.object(key))
        return *cached;

    // Drawn at twice the point size so it stays crisp on high-density screens.
    constexpr qreal scale = 2;
    QImage image(QSize(18, 18) * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(1, 1, 16, 16), 3, 3);
        painter.fillPath(path, skin.noteFill(color));
        painter.setPen(QPen(withOpacity(skin.ink, 0.3), 0.75));
        painter.drawPath(path);
    }
    cache.insert(key, new QImage(image));
    return image;
}

} // namespace vossel
