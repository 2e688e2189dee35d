#include "vossel/TextEditing/NoteEditorFont.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <cmath>

namespace vossel {

QFont NoteEditorFont::font(double pixelSize, QFont::Weight weight) const
{
    QFont f;
    switch (kind) {
    case Case::serif: f.setFamilies({QStringLiteral("Noto Serif CJK KR"), QStringLiteral("Noto Sans CJK KR")}); break;
    case Case::custom: f.setFamilies({name, QStringLiteral("Noto Sans CJK KR")}); break;
    default: f.setFamilies({QStringLiteral("Noto Sans CJK KR"), QStringLiteral("NanumGothic")}); break;
    }
    f.setPixelSize(std::max(1, int(std::lround(pixelSize))));
    f.setWeight(weight);
    return f;
}

QFont NoteEditorFont::monospaced(double pixelSize)
{
    QFont f(QStringLiteral("monospace"));
    f.setStyleHint(QFont::Monospace);
    f.setFamilies({QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Noto Sans Mono CJK KR")});
    f.setPixelSize(std::max(1, int(std::lround(pixelSize))));
    return f;
}

qreal NoteEditorFont::hangulGlyphCenterHeight(const QFont &font)
{
    static QHash<QString, qreal> cache;
    const QString key = font.key();
    if (auto found = cache.constFind(key); found != cache.constEnd())
        return *found;
    const QFontMetricsF metrics(font);
    const QRectF b = metrics.tightBoundingRect(QStringLiteral("한글"));
    // Qt's y grows downwards from the baseline.
    const qreal maxY = -b.top(), minY = -b.bottom();
    const qreal centre = (b.height() > 0 && std::isfinite(maxY) && std::isfinite(minY))
        ? (maxY + std::max<qreal>(minY, 0)) / 2
        : metrics.capHeight() / 2;
    cache.insert(key, centre);
    return centre;
}

std::optional<NoteEditorFont> NoteEditorFont::fromStored(const QString &stored)
{
    if (stored == u"automatic")
        return NoteEditorFont{Case::automatic, {}};
    if (stored == u"system")
        return NoteEditorFont{Case::system, {}};
    if (stored == u"rounded")
        return NoteEditorFont{Case::rounded, {}};
    if (stored == u"serif")
        return NoteEditorFont{Case::serif, {}};
    if (stored.startsWith(u"custom:")) {
        const QString name = stored.mid(7);
        if (!name.isEmpty() && name.size() <= 200)
            return NoteEditorFont{Case::custom, name};
    }
    return std::nullopt;
}

NoteEditorFont NoteEditorFont::resolvedForEditor(const QString &stored)
{
    const auto parsed = fromStored(stored);
    if (!parsed)
        return {};
    if (parsed->kind == Case::custom && !QFontDatabase::families().contains(parsed->name, Qt::CaseInsensitive))
        return {};
    return *parsed;
}

} // namespace vossel
