#include "vossel/CanvasGeometry/CanvasTextPreviewLayout.h"

#include "VosselCore/Note/Note.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>

namespace vossel {

namespace {

// The excerpt shown when the whole body is not asked for: enough for the longest preset.
constexpr qsizetype excerptLength = 1200;

class FontEngine final : public CanvasTextPreviewLayout::Engine
{
public:
    int lineCount(const QString &text, double width) override
    {
        if (!QGuiApplication::instance())
            return estimatedLines(text, width);
        int lines = 0;
        const auto paragraphs = text.split(QLatin1Char('\n'));
        for (const auto &paragraph : paragraphs) {
            QTextLayout layout(paragraph, font());
            QTextOption option;
            option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            layout.setTextOption(option);
            layout.beginLayout();
            int here = 0;
            for (;;) {
                QTextLine line = layout.createLine();
                if (!line.isValid())
                    break;
                line.setLineWidth(width);
                ++here;
            }
            layout.endLayout();
            lines += std::max(here, 1);
        }
        return std::max(lines, 1);
    }

    double oneLineHeight() override
    {
        if (m_lineHeight == 0) {
            if (QGuiApplication::instance())
                m_lineHeight = std::ceil(QFontMetricsF(font()).lineSpacing()) + 1;
            else
                m_lineHeight = 18;
        }
        return m_lineHeight;
    }

private:
    static QFont font()
    {
        QFont f(QStringLiteral("Noto Sans CJK KR"));
        f.setPixelSize(12);
        return f;
    }

    // Without a GUI application there are no fonts: a 12-point cell per character.
    static int estimatedLines(const QString &text, double width)
    {
        const int perLine = std::max(1, int(width / 12));
        int lines = 0;
        for (const auto &paragraph : text.split(QLatin1Char('\n')))
            lines += std::max<int>(1, int((paragraph.size() + perLine - 1) / perLine));
        return std::max(lines, 1);
    }

    double m_lineHeight = 0;
};

std::shared_ptr<CanvasTextPreviewLayout::Engine> &installedEngine()
{
    static std::shared_ptr<CanvasTextPreviewLayout::Engine> engine = std::make_shared<FontEngine>();
    return engine;
}

} // namespace

void CanvasTextPreviewLayout::setEngine(std::shared_ptr<Engine> engine)
{
    installedEngine() = engine ? std::move(engine) : std::make_shared<FontEngine>();
}

CanvasTextPreviewLayout::Engine &CanvasTextPreviewLayout::engine()
{
    return *installedEngine();
}

double CanvasTextPreviewLayout::oneLineHeight()
{
    return engine().oneLineHeight();
}

CanvasTextPreviewLayout CanvasTextPreviewLayout::layout(const Note &note, int lineLimit, bool formatted,
                                                        bool completeText, const QString &, double width)
{
    double w = std::isfinite(width) ? std::clamp(width, 1.0, 4096.0) : 1.0;
    w = std::floor(w * 2) / 2;
    CanvasTextPreviewLayout result;
    result.text = completeText ? note.body : note.body.left(excerptLength);
    result.width = w;
    result.lineLimit = std::max(lineLimit, 0);
    result.formatted = formatted;
    int lines = engine().lineCount(result.text, w);
    if (result.lineLimit > 0)
        lines = std::min(lines, result.lineLimit);
    result.lineCount = std::max(lines, 1);
    result.height = result.lineCount * engine().oneLineHeight();
    return result;
}

} // namespace vossel
