#include "vossel/Library/BrowserToolbarView.h"

#include "theme/Controls/VosselBoxedButton.h"
#include "theme/Controls/VosselTagChip.h"
#include "theme/Skin/VosselSkin.h"
#include "theme/Symbols/VosselSymbol.h"
#include "theme/Typography/VosselFont.h"
#include "vossel/App/AppModel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

namespace vossel {

namespace {

using namespace CanvasHeaderToolbars;

QLabel *symbolLabel(const QString &symbol, double size, const QColor &color, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setPixmap(QPixmap::fromImage(VosselSymbol::image(*SymbolName::named(symbol), size, color)));
    return label;
}

QLabel *textLabel(const QString &text, const QFont &font, const QColor &color, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1").arg(color.name()));
    return label;
}

QFont titleFont()
{
    QFont font = VosselFont::system(21, QFont::DemiBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, -0.6);
    return font;
}

// A row of widgets laid side by side on a common baseline, as one titled block.
QWidget *titleBlock(const QString &identifier, QWidget *parent)
{
    auto *block = new QWidget(parent);
    block->setObjectName(identifier);
    auto *row = new QHBoxLayout(block);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    return block;
}

} // namespace

BrowserToolbarView::BrowserToolbarView(AppModel &model, CanvasHeaderActions &actions, QWidget *parent)
    : QWidget(parent), m_model(model), m_actions(actions)
{
    setObjectName(QStringLiteral("browser-toolbar"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
}

void BrowserToolbarView::setSnapshot(const CanvasHeaderSnapshot &snapshot, Toolbar toolbar)
{
    if (m_built && snapshot == m_snapshot && toolbar == m_toolbar)
        return;
    m_snapshot = snapshot;
    m_toolbar = toolbar;
    m_built = true;
    rebuild();
}

void BrowserToolbarView::rebuild()
{
    auto *row = static_cast<QHBoxLayout *>(layout());
    while (auto *item = row->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    switch (m_toolbar) {
    case Toolbar::archivedCanvas: buildArchivedCanvas(); break;
    case Toolbar::archive: buildArchive(); break;
    case Toolbar::memoBrowser: buildMemoBrowser(); break;
    case Toolbar::canvas: break;
    }
    // Widgets added to a shown toolbar appear only when shown themselves.
    if (isVisible())
        for (QWidget *child : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            child->show();
}

QWidget *BrowserToolbarView::returnButton()
{
    const VosselSkin &skin = VosselSkin::active();
    auto *button = new QPushButton(CanvasHeaderToolbars::returnToCanvas, this);
    button->setObjectName(QStringLiteral("browser-return-canvas"));
    button->setIcon(VosselSymbol::icon(SymbolName(u"arrow.left"), 11, skin.accent));
    button->setFont(VosselFont::system(11, QFont::DemiBold));
    button->setCursor(Qt::PointingHandCursor);
    QColor fill = skin.accent;
    fill.setAlphaF(0.07);
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2; border: none; border-radius: 8px;"
                                         " padding: 7px 10px; }")
                              .arg(skin.accent.name(), fill.name(QColor::HexArgb)));
    connect(button, &QPushButton::clicked, this, [this] { m_actions.returnToCanvas(); });
    return button;
}

void BrowserToolbarView::buildArchivedCanvas()
{
    const VosselSkin &skin = VosselSkin::active();
    auto *row = static_cast<QHBoxLayout *>(layout());
    row->setSpacing(12);
    const QUuid id = *m_snapshot.archivedCanvasID;
    const QString name = *m_snapshot.archivedCanvasName;
    row->addWidget(returnButton());
    QWidget *title = titleBlock(QStringLiteral("archived-canvas-title"), this);
    title->layout()->addWidget(symbolLabel(QStringLiteral("rectangle.on.rectangle"), 16, skin.accent, title));
    title->layout()->addWidget(textLabel(name, titleFont(), skin.ink, title));
    title->layout()->addWidget(textLabel(archivedCanvasLabel, VosselFont::system(12, QFont::Medium), skin.muted, title));
    row->addWidget(title);
    row->addStretch(1);
    auto *restore = new QuietButtonStyle(restoreToTabs, this);
    restore->setObjectName(QStringLiteral("archived-canvas-restore"));
    restore->setIcon(VosselSymbol::icon(SymbolName(u"arrow.uturn.backward"), 12, skin.ink));
    restore->setEnabled(m_snapshot.canWrite);
    connect(restore, &QAbstractButton::clicked, this, [this, id] { m_actions.restoreArchivedCanvas(id); });
    row->addWidget(restore);
    auto *create =
        new VosselButtonStyle(QStringLiteral("새 메모"), VosselButtonStyle::Variant::primary, 28, 12, 12, this);
    create->setObjectName(QStringLiteral("archived-canvas-new-note"));
    create->setToolTip(archivedCanvasNewMemoHelp(name));
    create->setEnabled(m_snapshot.canWrite);
    connect(create, &QAbstractButton::clicked, this, [this, id] { m_actions.createMemoInArchivedCanvas(id); });
    row->addWidget(create);
}

void BrowserToolbarView::buildArchive()
{
    const VosselSkin &skin = VosselSkin::active();
    auto *row = static_cast<QHBoxLayout *>(layout());
    row->setSpacing(14);
    row->addWidget(returnButton());
    const std::optional<QUuid> trash = m_model.archiveReviewDiscardFolder();
    int trashCount = 0;
    if (trash) {
        const auto counts = m_model.archiveNoteCounts();
        const auto it = counts.find(*trash);
        trashCount = it != counts.end() ? it->second : 0;
    }
    const ArchiveToolbar look = archiveToolbar(m_snapshot, trash, trashCount);
    QWidget *title = titleBlock(QStringLiteral("archive-selected-folder"), this);
    title->layout()->addWidget(symbolLabel(look.symbol, 16, skin.accent, title));
    title->layout()->addWidget(textLabel(look.folderName, titleFont(), skin.ink, title));
    auto *count = textLabel(QString::number(look.count), VosselFont::system(15, QFont::Medium), skin.muted, title);
    count->setObjectName(QStringLiteral("archive-total-count"));
    title->layout()->addWidget(count);
    static_cast<QHBoxLayout *>(title->layout())->addStretch(1);
    row->addWidget(title, 1);

    // The archive sort menu: the field, then the direction.
    auto *sort = new QToolButton(this);
    sort->setObjectName(QStringLiteral("archive-sort"));
    sort->setAutoRaise(true);
    sort->setPopupMode(QToolButton::InstantPopup);
    sort->setIcon(VosselSymbol::icon(SymbolName(u"arrow.down"), 12, skin.accent));
    sort->setText(QStringLiteral("정렬"));
    sort->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto *menu = new QMenu(sort);
    const std::pair<ArchiveSort::Field, QString> fields[] = {{ArchiveSort::Field::created, QStringLiteral("만든 날짜")},
                                                             {ArchiveSort::Field::title, QStringLiteral("제목")},
                                                             {ArchiveSort::Field::tag, QStringLiteral("태그")}};
    for (const auto &[field, label] : fields) {
        QAction *action = menu->addAction(label);
        action->setCheckable(true);
        action->setChecked(m_snapshot.archiveSort.field == field);
        connect(action, &QAction::triggered, this, [this, field = field] {
            m_actions.chooseArchiveSort({field, m_snapshot.archiveSort.reversed});
        });
    }
    menu->addSeparator();
    QAction *reversed = menu->addAction(QStringLiteral("역순"));
    reversed->setCheckable(true);
    reversed->setChecked(m_snapshot.archiveSort.reversed);
    connect(reversed, &QAction::triggered, this, [this] {
        m_actions.chooseArchiveSort({m_snapshot.archiveSort.field, !m_snapshot.archiveSort.reversed});
    });
    sort->setMenu(menu);
    row->addWidget(sort);
    row->addSpacing(8);
    auto *notice = textLabel(aiNotice, VosselFont::system(11), skin.muted, this);
    notice->setObjectName(QStringLiteral("archive-ai-notice"));
    row->addWidget(notice);

    if (look.trailing == ArchiveToolbar::Trailing::emptyTrash) {
        auto *empty = new QuietButtonStyle(emptyTrash, this);
        empty->setObjectName(QStringLiteral("archive-empty-trash"));
        empty->setIcon(VosselSymbol::icon(SymbolName(u"trash.slash"), 12, skin.ink));
        connect(empty, &QAbstractButton::clicked, this, [this, id = *trash] { m_actions.confirmEmptyTrash(id); });
        row->addWidget(empty);
    } else if (look.trailing == ArchiveToolbar::Trailing::newMemo) {
        auto *create =
            new VosselButtonStyle(QStringLiteral("새 메모"), VosselButtonStyle::Variant::primary, 28, 12, 12, this);
        create->setObjectName(QStringLiteral("archive-new-note"));
        create->setEnabled(m_snapshot.canWrite);
        connect(create, &QAbstractButton::clicked, this, [this] { m_model.newMemoFromCommand(); });
        row->addWidget(create);
    }
}

void BrowserToolbarView::buildMemoBrowser()
{
    const VosselSkin &skin = VosselSkin::active();
    auto *row = static_cast<QHBoxLayout *>(layout());
    row->setSpacing(12);
    row->addWidget(returnButton());
    const MemoBrowserHeading heading = memoBrowserHeading(m_snapshot);
    switch (heading.kind) {
    case MemoBrowserHeading::Kind::titleWithCount: {
        QWidget *title = titleBlock(QStringLiteral("browser-title"), this);
        title->layout()->addWidget(symbolLabel(heading.symbol, 17, skin.accent, title));
        title->layout()->addWidget(textLabel(m_snapshot.browserTitle, titleFont(), skin.ink, title));
        auto *count =
            textLabel(QString::number(m_snapshot.noteCount), VosselFont::system(15, QFont::Medium), skin.muted, title);
        count->setObjectName(QStringLiteral("browser-title-count"));
        title->layout()->addWidget(count);
        row->addWidget(title);
        break;
    }
    case MemoBrowserHeading::Kind::tagMembers: {
        auto *scroll = new QScrollArea(this);
        scroll->setObjectName(QStringLiteral("browser-tag-members"));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setWidgetResizable(true);
        auto *chips = new QWidget(scroll);
        auto *chipRow = new QHBoxLayout(chips);
        chipRow->setContentsMargins(0, 2, 0, 2);
        chipRow->setSpacing(6);
        for (const TagChip &chip : heading.chips) {
            VosselTagChip::Options options;
            options.title = chip.title;
            options.selected = chip.selected;
            options.fontSize = 12.5;
            options.height = 28;
            options.action = [this, member = chip.member] {
                if (member)
                    m_actions.selectTagMember(*member);
                else
                    m_actions.showAllTagMembers();
            };
            auto *view = new VosselTagChip(std::move(options), chips);
            view->setObjectName(chip.identifier);
            chipRow->addWidget(view);
        }
        chipRow->addStretch(1);
        scroll->setWidget(chips);
        row->addWidget(scroll, 1);
        return;
    }
    case MemoBrowserHeading::Kind::title:
        row->addWidget(textLabel(m_snapshot.browserTitle, titleFont(), skin.ink, this));
        break;
    }
    row->addStretch(1);
}

} // namespace vossel
