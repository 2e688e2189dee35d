#include "vossel/Updates/AppUpdatePromptWindow.h"

#include "VosselCore/Base/UnicodeText.h"
#include "theme/Skin/VosselTheme.h"
#include "vossel/Shell/VosselAuxiliaryWindow.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace vossel {

namespace {
// Closing the prompt's window is a dismissal; only the controller removes it.
class PromptWindow : public VosselAuxiliaryWindow
{
public:
    using VosselAuxiliaryWindow::VosselAuxiliaryWindow;
    bool closingForGood = false;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        if (closingForGood) {
            event->accept();
            return;
        }
        event->ignore();
        QTimer::singleShot(0, &AppUpdatePromptWindow::shared(), [] { AppUpdatePromptWindow::shared().dismiss(); });
    }
};

QLabel *label(const QString &text, int pixelSize, QFont::Weight weight, const QColor &color, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    QFont f = l->font();
    f.setPixelSize(pixelSize);
    f.setWeight(weight);
    l->setFont(f);
    l->setWordWrap(true);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, color);
    l->setPalette(p);
    return l;
}

qsizetype characters(const QString &text)
{
    return text::graphemeCount(text);
}
} // namespace

AppUpdatePromptWindow &AppUpdatePromptWindow::shared()
{
    static AppUpdatePromptWindow *prompt = new AppUpdatePromptWindow;
    return *prompt;
}

QWidget *AppUpdatePromptWindow::window() const
{
    return m_window.data();
}

double AppUpdatePromptWindow::estimatedNotesHeight(const AppUpdateOffer &offer)
{
    const QStringList lines = AppUpdateReleaseNotes::allLines(offer.sections);
    double rows = 0;
    for (const QString &line : lines)
        rows += std::max(1.0, std::ceil(double(characters(line)) / 46));
    rows = std::max(rows, 1.0);
    const double notice = offer.notice ? std::max(1.0, std::ceil(double(characters(*offer.notice)) / 46)) * 19 + 18 : 0;
    const auto titled = std::count_if(offer.sections.begin(), offer.sections.end(),
                                      [](const AppUpdateNoteSection &s) { return s.title.has_value(); });
    const double height =
        rows * 19 + std::max<double>(double(lines.size()) - 1, 0) * 7 + notice + 34 * double(titled) + 24;
    return std::clamp(height, 70.0, 250.0);
}

QWidget *AppUpdatePromptWindow::buildContent(const AppUpdateOffer &offer, AppUpdatePromptMode mode,
                                             const QString &currentVersion)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(22, 22, 22, 18);
    column->setSpacing(14);
    if (mode == AppUpdatePromptMode::installed) {
        auto *title = label(QStringLiteral("ver ") + offer.version + QStringLiteral(" 업데이트 내용"), 17,
                            QFont::DemiBold, VosselTheme::ink(), content);
        title->setObjectName(QStringLiteral("app-update-installed-title"));
        column->addWidget(title);
    } else {
        const bool required = mode == AppUpdatePromptMode::required;
        column->addWidget(label(required ? QStringLiteral("업데이트가 필요해요") : QStringLiteral("새 버전이 있어요"), 17,
                                QFont::DemiBold, VosselTheme::ink(), content));
        column->addWidget(label(QStringLiteral("ver ") + currentVersion + QStringLiteral(" → ver ") + offer.version, 11,
                                QFont::Medium, VosselTheme::accent(), content));
        column->addWidget(label(required ? QStringLiteral("이 버전으로 업데이트해야 vossel을 계속 쓸 수 있어요. 종료하면 "
                                                          "메모를 모두 저장하고 닫아요.")
                                         : QStringLiteral("업데이트하면 새 버전을 받아 설치하고 vossel을 다시 열어요. 메모는 "
                                                          "모두 저장돼요."),
                                11, QFont::Normal, VosselTheme::muted(), content));
    }
    column->addWidget(label(QStringLiteral("바뀐 점"), 11, QFont::DemiBold, VosselTheme::muted(), content));
    auto *notes = new QWidget;
    auto *notesColumn = new QVBoxLayout(notes);
    notesColumn->setContentsMargins(12, 12, 12, 12);
    notesColumn->setSpacing(7);
    if (offer.notice) {
        auto *notice = label(*offer.notice, 12, QFont::DemiBold, VosselTheme::ink(), notes);
        notice->setObjectName(QStringLiteral("app-update-notice"));
        notesColumn->addWidget(notice);
    }
    if (AppUpdateReleaseNotes::allLines(offer.sections).isEmpty())
        notesColumn->addWidget(label(QStringLiteral("이번 버전의 안내가 없어요."), 12, QFont::Normal, VosselTheme::muted(), notes));
    for (const AppUpdateNoteSection &section : offer.sections) {
        if (section.title)
            notesColumn->addWidget(label(*section.title, 12, QFont::DemiBold, VosselTheme::accent(), notes));
        for (const QString &line : section.lines)
            notesColumn->addWidget(label(QStringLiteral("• ") + line, 12, QFont::Normal, VosselTheme::ink(), notes));
    }
    notesColumn->addStretch();
    auto *scroll = new QScrollArea(content);
    scroll->setObjectName(QStringLiteral("app-update-notes"));
    scroll->setWidget(notes);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFixedHeight(int(estimatedNotesHeight(offer)));
    scroll->setFixedWidth(376);
    column->addWidget(scroll);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    const auto button = [&](const QString &id, const QString &title, bool primary, auto action) {
        auto *b = new QPushButton(title, content);
        b->setObjectName(id);
        b->setMinimumHeight(32);
        b->setDefault(primary);
        connect(b, &QPushButton::clicked, this, action);
        buttons->addWidget(b);
    };
    switch (mode) {
    case AppUpdatePromptMode::update:
        button(QStringLiteral("app-update-later"), QStringLiteral("나중에"), false, [this] { dismiss(); });
        button(QStringLiteral("app-update-install"), QStringLiteral("업데이트"), true, [this] { update(); });
        break;
    case AppUpdatePromptMode::required:
        button(QStringLiteral("app-update-quit"), QStringLiteral("종료"), false, [this] { dismiss(); });
        button(QStringLiteral("app-update-install"), QStringLiteral("업데이트"), true, [this] { update(); });
        break;
    case AppUpdatePromptMode::installed:
        button(QStringLiteral("app-update-done"), QStringLiteral("확인"), true, [this] { dismiss(); });
        break;
    }
    column->addLayout(buttons);
    return content;
}

void AppUpdatePromptWindow::present(const AppUpdateOffer &offer, AppUpdatePromptMode mode, AppUpdateCenter *center)
{
    if (m_window && m_shownOffer == offer && m_mode == mode) {
        m_window->raise();
        m_window->activateWindow();
        return;
    }
    if (m_window && m_mode == AppUpdatePromptMode::required && mode != AppUpdatePromptMode::required)
        return;
    close();
    m_center = center;
    m_shownOffer = offer;
    m_mode = mode;
    auto *window = new PromptWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                                 | Qt::WindowCloseButtonHint);
    window->setObjectName(QStringLiteral("app-update"));
    window->setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(buildContent(offer, mode, center ? center->currentVersion() : QStringLiteral("?")));
    if (mode == AppUpdatePromptMode::required && runsModal)
        window->setWindowModality(Qt::ApplicationModal);
    window->adjustSize();
    window->setFixedSize(window->sizeHint());
    m_window = window;
    placeWindowBesideMainWindow(window);
    window->show();
    window->raise();
    window->activateWindow();
}

void AppUpdatePromptWindow::close()
{
    if (m_window) {
        auto *window = static_cast<PromptWindow *>(m_window.data());
        window->closingForGood = true;
        window->close();
        m_window = nullptr;
    }
    m_shownOffer.reset();
    m_mode.reset();
}

void AppUpdatePromptWindow::update()
{
    if (!m_shownOffer || !m_center || m_mode == AppUpdatePromptMode::installed)
        return;
    const AppUpdateOffer offer = *m_shownOffer;
    QPointer<AppUpdateCenter> center = m_center;
    close();
    center->isInstalling = true;
    center->install(offer);
}

void AppUpdatePromptWindow::dismiss()
{
    const auto mode = m_mode;
    QPointer<AppUpdateCenter> center = m_center;
    close();
    if (mode == AppUpdatePromptMode::required) {
        QTimer::singleShot(0, this, [center] {
            if (center)
                center->quitForRequiredUpdate();
        });
    }
}

} // namespace vossel
