#include "vossel/CardFaces/CanvasTextPreviewRenderer.h"

#include "VosselCore/Note/NoteLinkMarkup.h"
#include "theme/Skin/VosselTheme.h"
#include "theme/Symbols/VosselSymbol.h"
#include "theme/Typography/VosselFont.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <list>
#include <unordered_map>

namespace vossel::CanvasTextPreviewRenderer {

namespace {

size_t defaultHash(const QString &text)
{
    return qHash(text);
}

size_t (*hashFunction)(const QString &) = defaultHash;

quint64 &renders()
{
    static quint64 count = 0;
    return count;
}

class ImageCache
{
public:
    Rendered *find(const QString &key)
    {
        const auto found = m_index.find(key);
        if (found == m_index.end())
            return nullptr;
        m_order.splice(m_order.begin(), m_order, found->second);
        return &found->second->second;
    }
    void store(const QString &key, Rendered entry)
    {
        if (const auto found = m_index.find(key); found != m_index.end()) {
            m_order.erase(found->second);
            m_index.erase(found);
        }
        m_order.emplace_front(key, std::move(entry));
        m_index[key] = m_order.begin();
        while (qsizetype(m_index.size()) > cacheCountLimit) {
            m_index.erase(m_order.back().first);
            m_order.pop_back();
        }
    }
    qsizetype size() const { return qsizetype(m_index.size()); }
    void clear()
    {
        m_order.clear();
        m_index.clear();
    }

private:
    using Node = std::pair<QString, Rendered>;
    std::list<Node> m_order;
    std::unordered_map<QString, std::list<Node>::iterator> m_index;
};

ImageCache &cache()
{
    static ImageCache instance;
    return instance;
}

QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(float(color.alphaF() * alpha));
    return color;
}

// The text as drawn, with the ranges of link titles in it.
struct Displayed
{
    QString text;
    std::vector<std::pair<qsizetype, qsizetype>> links;
};

Displayed displayed(const CanvasTextPreviewLayout &layout)
{
    Displayed out;
    out.text = CanvasTextPreviewLayout::displayedText(layout.text, layout.formatted);
    if (layout.formatted)
        return out; // hidden markers shift the offsets; formatted previews draw links plain
    // Each markup link leaves its title; later offsets move by what was removed before.
    qsizetype shift = 0;
    for (const auto &m : NoteLinkMarkup::matches(layout.text)) {
        out.links.emplace_back(m.range.location - shift, m.titleRange.length);
        shift += m.range.length - m.titleRange.length;
    }
    return out;
}

} // namespace

void drawChecklistMarkers(QPainter &painter, const QRectF &box, bool done, double diameter)
{
    const QRectF circle(box.center().x() - diameter / 2, box.center().y() - diameter / 2, diameter, diameter);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (done) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(VosselTheme::accent());
        painter.drawEllipse(circle);
        VosselSymbol::paint(painter, u"checkmark", circle, VosselTheme::controlAccentForeground(), diameter * 0.7,
                            QFont::Bold);
    } else {
        painter.setPen(QPen(VosselTheme::accent(), 1.2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(circle.adjusted(0.6, 0.6, -0.6, -0.6));
    }
    painter.restore();
}

void draw(QPainter &painter, const CanvasTextPreviewLayout &layout, const QRectF &rect)
{
    const Displayed shown = displayed(layout);
    QString text = shown.text;
    text.replace(QLatin1Char('\n'), QChar::LineSeparator); // a layout breaks lines only at separators
    const QFont font = VosselFont::system(12);
    QTextLayout typeset(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    typeset.setTextOption(option);
    QList<QTextLayout::FormatRange> formats;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\u2610' || text[i] == u'\u2611') {
            QTextCharFormat clear;
            clear.setForeground(Qt::transparent); // the circle is drawn in its place
            formats.append({int(i), 1, clear});
        }
    }
    for (const auto &[start, length] : shown.links) {
        QTextCharFormat link;
        link.setForeground(VosselTheme::accent());
        link.setFontUnderline(true);
        formats.append({int(start), int(length), link});
    }
    typeset.setFormats(formats);
    const double lineHeight = CanvasTextPreviewLayout::oneLineHeight() + lineSpacing;
    typeset.beginLayout();
    double y = 0;
    int lines = 0;
    for (;;) {
        if (layout.lineLimit > 0 && lines >= layout.lineLimit)
            break;
        QTextLine line = typeset.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(rect.width());
        line.setPosition(QPointF(0, y));
        y += lineHeight;
        ++lines;
    }
    typeset.endLayout();
    painter.save();
    painter.setClipRect(rect);
    painter.setPen(withAlpha(VosselTheme::ink(), 0.75));
    typeset.draw(&painter, rect.topLeft());
    // Circles over the box characters, centred on the glyph's place in its line.
    const double diameter = std::round(12 * 0.85);
    for (int i = 0; i < typeset.lineCount(); ++i) {
        const QTextLine line = typeset.lineAt(i);
        for (int at = line.textStart(); at < line.textStart() + line.textLength(); ++at) {
            const QChar c = text[at];
            if (c != u'\u2610' && c != u'\u2611')
                continue;
            const double x0 = line.cursorToX(at);
            const double x1 = line.cursorToX(at + 1);
            const QRectF box(rect.left() + x0, rect.top() + line.y(), std::max(x1 - x0, diameter), line.height());
            drawChecklistMarkers(painter, box, c == u'\u2611', diameter);
        }
    }
    painter.restore();
}

std::optional<QImage> image(const CanvasTextPreviewLayout &layout, QSizeF size, double scale, const QColorSpace &space)
{
    if (!(size.width() >= 1) || !(size.height() >= 1) || !(scale > 0))
        return std::nullopt;
    const QString key = QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
                            .arg(VosselTheme::skin().id)
                            .arg(hashFunction(layout.text))
                            .arg(layout.text.size())
                            .arg(qRound(size.width() * 2))
                            .arg(qRound(size.height() * 2))
                            .arg(scale)
                            .arg(space.description())
                            .arg(layout.lineLimit)
                            .arg(layout.formatted ? 1 : 0);
    if (Rendered *hit = cache().find(key); hit && hit->text == layout.text)
        return hit->image;
    ++renders();
    QImage bitmap(qMax(1, qRound(size.width() * scale)), qMax(1, qRound(size.height() * scale)),
                  QImage::Format_ARGB32_Premultiplied);
    bitmap.setDevicePixelRatio(scale);
    bitmap.fill(Qt::transparent);
    if (space.isValid())
        bitmap.setColorSpace(space);
    {
        QPainter painter(&bitmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        draw(painter, layout, QRectF(QPointF(0, 0), size));
    }
    cache().store(key, Rendered{layout.text, bitmap});
    return bitmap;
}

quint64 renderCount()
{
    return renders();
}

qsizetype cacheSize()
{
    return cache().size();
}

void clearCache()
{
    cache().clear();
}

void setHashFunction(size_t (*hash)(const QString &))
{
    hashFunction = hash ? hash : defaultHash;
}

} // namespace vossel::CanvasTextPreviewRenderer
