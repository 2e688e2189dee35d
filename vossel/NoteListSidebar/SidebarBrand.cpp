#include "vossel/NoteListSidebar/SidebarBrand.h"

#include "VosselCore/Localization/CoreStrings.h"
#include "platform/Defaults/UserDefaults.h"
#include "theme/Skin/VosselTheme.h"
#include "theme/Symbols/VosselSymbol.h"
#include "theme/Typography/VosselFont.h"

#include <QAbstractButton>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

namespace vossel {

using CoreStrings::localized;

const std::vector<SidebarBrandPhrase> &SidebarBrandPhrase::all()
{
    static const std::vector<SidebarBrandPhrase> phrases = {
        {localized(QStringLiteral("작은 메모들이 이어져,")), localized(QStringLiteral("내가 향하는 곳으로."))},
        {localized(QStringLiteral("오늘 남긴 한 줄이,")), localized(QStringLiteral("목표로 가는 한 걸음."))},
        {localized(QStringLiteral("흩어진 생각을 잇고,")), localized(QStringLiteral("내가 향하는 곳으로."))},
        {localized(QStringLiteral("메모에서 생각으로,")), localized(QStringLiteral("생각에서 다음 걸음으로."))},
        {localized(QStringLiteral("이어 온 생각을 따라,")), localized(QStringLiteral("목표에 조금 더 가까이."))},
        {localized(QStringLiteral("작은 점들을 연결해,")), localized(QStringLiteral("나의 길을 만들어 가요."))},
    };
    return phrases;
}

int SidebarBrandSession::pickIndex(int count, std::optional<qint64> previous, const std::function<int(int)> &random)
{
    const auto draw = [&](int n) { return random ? random(n) : int(QRandomGenerator::system()->bounded(n)); };
    if (count < 2)
        return 0;
    if (!previous || *previous < 0 || *previous >= count)
        return draw(count);
    const int r = draw(count - 1);
    return r >= *previous ? r + 1 : r;
}

SidebarBrandSession::SidebarBrandSession(UserDefaults &preferences, std::vector<SidebarBrandPhrase> phrases,
                                         const std::function<int(int)> &random)
{
    if (phrases.empty())
        phrases.push_back(SidebarBrandPhrase::all().front());
    selectedIndex = pickIndex(int(phrases.size()), preferences.integerValue(indexKey), random);
    preferences.setInteger(indexKey, selectedIndex);
    phrase = phrases[size_t(selectedIndex)];
}

namespace {

const QString productName = QStringLiteral("vossel");
constexpr int regularPart = 3; // "vos" regular, "sel" bold

QFont wordmarkFont(double size, bool bold)
{
    QFont font = VosselFont::system(size, bold ? QFont::Bold : QFont::Normal);
    font.setLetterSpacing(QFont::AbsoluteSpacing, -0.5);
    return font;
}

double wordmarkWidth(double size)
{
    return QFontMetricsF(wordmarkFont(size, false)).horizontalAdvance(productName.left(regularPart))
        + QFontMetricsF(wordmarkFont(size, true)).horizontalAdvance(productName.mid(regularPart));
}

// The index button: book symbol, "색인" when titled, a dot while the index has news.
class IndexButton : public QAbstractButton
{
public:
    explicit IndexButton(QWidget *parent) : QAbstractButton(parent)
    {
        setObjectName(QStringLiteral("sidebar-index"));
        setAccessibleName(localized(QStringLiteral("색인")));
        setCursor(Qt::PointingHandCursor);
        setLit(false);
    }
    void setTitled(bool titled)
    {
        m_titled = titled;
        update();
    }
    void setLit(bool lit)
    {
        m_lit = lit;
        const QString help = lit ? localized(QStringLiteral("색인 창 열기 · 새 색인이나 색인 없는 카드가 있어요"))
                                 : localized(QStringLiteral("색인 창 열기"));
        setToolTip(help);
        setAccessibleDescription(help);
        update();
    }
    bool lit() const { return m_lit; }
    static double naturalWidth(bool titled)
    {
        if (!titled)
            return 26;
        return 10 + 13 + 4 + QFontMetricsF(VosselFont::system(12, QFont::DemiBold)).horizontalAdvance(localized(QStringLiteral("색인"))) + 10;
    }

protected:
    void enterEvent(QEnterEvent *) override
    {
        m_hover = true;
        update();
    }
    void leaveEvent(QEvent *) override
    {
        m_hover = false;
        update();
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath capsule;
        capsule.addRoundedRect(box, box.height() / 2, box.height() / 2);
        QColor fill;
        if (m_lit) {
            fill = VosselTheme::accent();
            fill.setAlphaF(m_hover ? 0.24f : 0.16f);
        } else {
            fill = m_hover ? VosselTheme::selectedSurface() : VosselTheme::controlSurface();
        }
        painter.fillPath(capsule, fill);
        QColor border = m_lit ? VosselTheme::accent() : VosselTheme::controlBorder();
        if (m_lit)
            border.setAlphaF(0.7f);
        painter.setPen(QPen(border, m_lit ? 1.2 : 0.9));
        painter.drawPath(capsule);
        const QFont font = VosselFont::system(12, QFont::DemiBold);
        if (m_titled) {
            const QRectF symbol(10, 0, 13, height());
            VosselSymbol::paint(painter, u"character.book.closed", symbol, VosselTheme::accent(), 12, QFont::DemiBold);
            painter.setFont(font);
            painter.setPen(VosselTheme::ink());
            painter.drawText(QRectF(symbol.right() + 4, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter,
                             localized(QStringLiteral("색인")));
        } else {
            VosselSymbol::paint(painter, u"character.book.closed", QRectF(rect()), VosselTheme::accent(), 12,
                                QFont::DemiBold);
        }
        if (m_lit) {
            const QRectF dot(m_titled ? 4 : 15, 1, 7, 7);
            painter.setBrush(VosselTheme::warning());
            painter.setPen(QPen(VosselTheme::paper(), 1));
            painter.drawEllipse(dot.adjusted(0.5, 0.5, -0.5, -0.5));
        }
    }

private:
    bool m_titled = true;
    bool m_lit = false;
    bool m_hover = false;
};

} // namespace

const std::vector<SidebarBrandView::Arrangement> &SidebarBrandView::arrangements()
{
    using B = Arrangement::Button;
    static const std::vector<Arrangement> rows = {
        {48, 22, 10, B::titled}, {48, 22, 10, B::book}, {38, 15, 7, B::titled},
        {38, 15, 7, B::book},    {30, 11, 6, B::book},  {30, 11, 6, B::none},
    };
    return rows;
}

SidebarBrandView::SidebarBrandView(QWidget *parent)
    : QWidget(parent)
    , m_indexButton(new IndexButton(this))
{
    setObjectName(QStringLiteral("sidebar-brand"));
    setFixedHeight(rowHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_indexButton->hide();
    connect(static_cast<IndexButton *>(m_indexButton), &QAbstractButton::clicked, this, [this] {
        if (m_openIndex)
            m_openIndex();
    });
}

void SidebarBrandView::setOnOpenIndex(std::function<void()> open)
{
    m_openIndex = std::move(open);
    choose();
}

void SidebarBrandView::setIndexLit(bool lit)
{
    m_lit = lit;
    static_cast<IndexButton *>(m_indexButton)->setLit(lit);
}

QImage SidebarBrandView::cropMascot(const QImage &art)
{
    if (art.isNull())
        return art;
    const double w = art.width();
    const double h = art.height();
    const QRect crop = QRectF(w * 127 / 1287, h * 25 / 1222, w * 1023 / 1287, h * 1132 / 1222).toRect();
    const QImage cut = art.copy(crop);
    return cut.isNull() ? art : cut;
}

QImage SidebarBrandView::mascotImage()
{
    static QImage cached;
    if (!cached.isNull())
        return cached;
    const QImage art(QStringLiteral(":/vossel/VosselCanOpenPIM.png"));
    if (art.isNull())
        return QImage(); // looked up again next time
    cached = cropMascot(art);
    return cached;
}

double SidebarBrandView::lockupWidth(const Arrangement &a) const
{
    return a.pictureHeight * 1023 / 1132 + a.gap + wordmarkWidth(a.wordmarkSize);
}

double SidebarBrandView::buttonWidth(Arrangement::Button button) const
{
    if (!m_openIndex || button == Arrangement::Button::none)
        return 0;
    return 6 + IndexButton::naturalWidth(button == Arrangement::Button::titled) + 4;
}

double SidebarBrandView::naturalWidth(const Arrangement &a) const
{
    return lockupWidth(a) + buttonWidth(a.button);
}

void SidebarBrandView::choose()
{
    const auto &rows = arrangements();
    m_arrangement = int(rows.size()) - 1;
    for (int i = 0; i < int(rows.size()); ++i) {
        if (naturalWidth(rows[size_t(i)]) <= width()) {
            m_arrangement = i;
            break;
        }
    }
    const Arrangement &a = rows[size_t(m_arrangement)];
    auto *button = static_cast<IndexButton *>(m_indexButton);
    const bool shows = m_openIndex && a.button != Arrangement::Button::none;
    button->setVisible(shows);
    if (shows) {
        const bool titled = a.button == Arrangement::Button::titled;
        button->setTitled(titled);
        const int w = int(std::ceil(IndexButton::naturalWidth(titled)));
        // The button's text baseline lines up with the wordmark's.
        const double baseline = a.pictureHeight - (0.18 * a.pictureHeight + (a.wordmarkSize >= 20 ? 1.5 : 1.0));
        button->setGeometry(width() - 4 - w, int(std::lround(baseline - 13 - 4)), w, 26);
    }
    update();
}

QSize SidebarBrandView::sizeHint() const
{
    return {int(std::ceil(naturalWidth(arrangements().front()))), rowHeight};
}

QSize SidebarBrandView::minimumSizeHint() const
{
    return {0, rowHeight};
}

void SidebarBrandView::resizeEvent(QResizeEvent *)
{
    choose();
}

void SidebarBrandView::paintEvent(QPaintEvent *)
{
    const Arrangement &a = arrangements()[size_t(m_arrangement)];
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double L = a.pictureHeight;
    const QRectF picture(0, 0, L * 1023 / 1132, L);
    const QImage mascot = mascotImage();
    if (!mascot.isNull()) {
        // Our art is drawn, not pixel art: a smooth reduction keeps its edges clean.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawImage(picture, mascot);
    }
    const double baseline = L - (0.18 * L + (a.wordmarkSize >= 20 ? 1.5 : 1.0));
    const QFont regular = wordmarkFont(a.wordmarkSize, false);
    const QFont bold = wordmarkFont(a.wordmarkSize, true);
    double x = picture.right() + a.gap;
    painter.setPen(VosselTheme::ink());
    painter.setFont(regular);
    painter.drawText(QPointF(x, baseline), productName.left(regularPart));
    x += QFontMetricsF(regular).horizontalAdvance(productName.left(regularPart));
    painter.setFont(bold);
    painter.drawText(QPointF(x, baseline), productName.mid(regularPart));
    x += QFontMetricsF(bold).horizontalAdvance(productName.mid(regularPart));

    const bool big = a.wordmarkSize >= 20;
    QFont badgeFont = VosselFont::system(big ? 7 : 5.5, QFont::Black);
    badgeFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.4);
    const QFontMetricsF badgeMetrics(badgeFont);
    const QString beta = QStringLiteral("BETA");
    const double bw = badgeMetrics.horizontalAdvance(beta) + 2 * (big ? 4 : 3);
    const double bh = badgeMetrics.height() + 2 * (big ? 2 : 1.5);
    const double wordTop = baseline - QFontMetricsF(regular).ascent();
    const QRectF badge(x - bw + (big ? 0 : 8), wordTop - 10 + 4, bw, bh);
    QPainterPath capsule;
    capsule.addRoundedRect(badge, bh / 2, bh / 2);
    painter.fillPath(capsule, QColor::fromRgbF(0.76f, 0.20f, 0.19f));
    painter.setFont(badgeFont);
    painter.setPen(Qt::white);
    painter.drawText(badge, Qt::AlignCenter, beta);
}

} // namespace vossel
