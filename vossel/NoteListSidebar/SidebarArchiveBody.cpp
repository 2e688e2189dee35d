#include "vossel/NoteListSidebar/SidebarArchiveBody.h"

#include "vossel/NoteListSidebar/SidebarControls.h"

#include "VosselCore/Archive/ArchiveFolder.h"
#include "VosselCore/Base/UUID.h"
#include "VosselCore/Base/UnicodeText.h"
#include "VosselCore/Localization/CoreStrings.h"
#include "VosselCore/Note/MemoCanvas.h"
#include "theme/Skin/VosselTheme.h"
#include "theme/Symbols/VosselSymbol.h"
#include "theme/Typography/VosselFont.h"
#include "vossel/App/AppModel.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <cmath>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace vossel {

using CoreStrings::localized;

namespace {

QLabel *sectionHeader(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(VosselFont::system(11, QFont::DemiBold));
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, VosselTheme::muted());
    label->setPalette(p);
    label->setContentsMargins(5, 14, 0, 2);
    return label;
}

} // namespace

// --- search field ---

SidebarArchiveSearchField::SidebarArchiveSearchField(AppModel &model, std::shared_ptr<ModelClock> clock, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_clock(std::move(clock))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto *box = new SidebarSearchBox(this, 9, 9, 11);
    box->setFixedHeight(32);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(9 + 12 + 7, 0, 9, 0);
    row->setSpacing(7);
    m_field = new QLineEdit(box);
    m_field->setObjectName(QStringLiteral("archive-search"));
    m_field->setAccessibleName(localized(QStringLiteral("보관함 메모 검색")));
    m_field->setPlaceholderText(localized(QStringLiteral("보관함 메모 검색")));
    m_field->setFrame(false);
    m_field->setFont(VosselFont::system(12));
    m_field->setStyleSheet(QStringLiteral("background: transparent;"));
    m_field->installEventFilter(this);
    row->addWidget(m_field, 1);
    auto *clear = new SidebarSymbolButton(QStringLiteral("xmark.circle.fill"), 11, QFont::Normal, QSize(16, 32), box);
    clear->color = faded(VosselTheme::muted(), 0.85);
    m_clear = clear;
    m_clear->setObjectName(QStringLiteral("archive-search-clear"));
    m_clear->setAccessibleName(localized(QStringLiteral("검색 지우기")));
    m_clear->hide();
    row->addWidget(m_clear);
    column->addWidget(box);
    m_includesMemos = new QCheckBox(localized(QStringLiteral("메모함 함께 검색")), this);
    m_includesMemos->setObjectName(QStringLiteral("archive-search-includes-memos"));
    m_includesMemos->setFont(VosselFont::system(11.5));
    auto *boxRow = new QHBoxLayout;
    boxRow->setContentsMargins(0, 0, 4, 0);
    boxRow->addStretch(1);
    boxRow->addWidget(m_includesMemos);
    column->addLayout(boxRow);

    connect(m_field, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_clear->setVisible(!text.isEmpty());
        if (m_restoring)
            return;
        m_pending = m_clock->schedule(debounce, [this] { applyQuery(); });
    });
    connect(m_clear, &QAbstractButton::clicked, this, [this] { clearQuery(); });
    connect(m_includesMemos, &QCheckBox::toggled, this, [this](bool on) {
        if (m_restoring)
            return;
        m_model.archiveSearchIncludesMemos = on;
        m_pending.reset();
        applyQuery();
    });
}

void SidebarArchiveSearchField::applyQuery()
{
    const QString text = text::trimmed(m_field->text());
    if (m_includesMemos->isChecked()) {
        if (!m_model.archiveSearch().isEmpty())
            m_model.archiveSearch = QString();
        if (m_model.search() != text)
            m_model.setSearchText(text);
    } else {
        if (!m_model.search().isEmpty())
            m_model.setSearchText(QString());
        if (m_model.archiveSearch() != text)
            m_model.archiveSearch = text;
    }
}

void SidebarArchiveSearchField::clearQuery()
{
    m_pending.reset();
    m_restoring = true;
    m_field->clear();
    m_restoring = false;
    applyQuery();
}

void SidebarArchiveSearchField::restoreQueryFromModel()
{
    m_restoring = true;
    m_includesMemos->setChecked(m_model.archiveSearchIncludesMemos);
    m_field->setText(m_model.archiveSearchIncludesMemos ? m_model.search() : m_model.archiveSearch());
    m_restoring = false;
}

void SidebarArchiveSearchField::showEvent(QShowEvent *event)
{
    restoreQueryFromModel();
    QWidget::showEvent(event);
}

void SidebarArchiveSearchField::hideEvent(QHideEvent *event)
{
    cancelPendingApply();
    QWidget::hideEvent(event);
}

bool SidebarArchiveSearchField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_field && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        clearQuery();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// --- rows ---

SidebarArchiveRow::SidebarArchiveRow(QString symbol, QString name, std::optional<qint64> count, bool selected,
                                     bool trash, QWidget *parent)
    : QAbstractButton(parent)
    , m_symbol(std::move(symbol))
    , m_count(count)
    , m_selected(selected)
    , m_trash(trash)
{
    setText(name);
    setFixedHeight(28);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    setCheckable(true);
    setChecked(selected);
    setCheckable(false);
}

void SidebarArchiveRow::enterEvent(QEnterEvent *event)
{
    m_hovering = true;
    update();
    QAbstractButton::enterEvent(event);
}

void SidebarArchiveRow::leaveEvent(QEvent *event)
{
    m_hovering = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void SidebarArchiveRow::contextMenuEvent(QContextMenuEvent *event)
{
    if (onContextMenu)
        onContextMenu(event->globalPos());
}

void SidebarArchiveRow::mousePressEvent(QMouseEvent *event)
{
    m_pressAt = event->globalPosition();
    m_dragging = false;
    QAbstractButton::mousePressEvent(event);
}

void SidebarArchiveRow::mouseMoveEvent(QMouseEvent *event)
{
    if (onDragChanged && (event->buttons() & Qt::LeftButton)) {
        const QPointF moved = event->globalPosition() - m_pressAt;
        if (!m_dragging && std::hypot(moved.x(), moved.y()) >= 5)
            m_dragging = true;
        if (m_dragging) {
            onDragChanged(moved.y());
            return;
        }
    }
    QAbstractButton::mouseMoveEvent(event);
}

void SidebarArchiveRow::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_dragging) {
        m_dragging = false;
        setDown(false);
        const double dy = event->globalPosition().y() - m_pressAt.y();
        if (onDragEnded)
            onDragEnded(dy);
        return;
    }
    QAbstractButton::mouseReleaseEvent(event);
}

void SidebarArchiveRow::setHeldOffset(double offset)
{
    m_offset = offset;
    update();
}

void SidebarArchiveRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_offset != 0) {
        // The held row floats over the others with a soft shadow.
        QPainterPath shadow;
        shadow.addRoundedRect(QRectF(rect()).adjusted(1, 2, -1, 0), 7, 7);
        painter.fillPath(shadow, QColor(0, 0, 0, 46));
    }
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 7, 7);
    if (m_trash) {
        if (m_selected)
            painter.fillPath(shape, faded(VosselTheme::accent(), 0.18));
    } else if (m_selected) {
        painter.fillPath(shape, faded(VosselTheme::accent(), 0.12));
    } else if (m_hovering) {
        painter.fillPath(shape, faded(VosselTheme::accent(), 0.06));
    }
    const double leading = m_trash ? 10 : 22;
    const double trailing = m_trash ? 10 : 8;
    const QColor ink = m_trash ? (m_selected ? VosselTheme::ink() : faded(VosselTheme::ink(), 0.85))
                               : (m_selected ? VosselTheme::accent() : faded(VosselTheme::ink(), 0.84));
    const double symbolWidth = m_trash ? 16 : 15;
    VosselSymbol::paintNamed(painter, m_symbol, QRectF(leading, 0, symbolWidth, height()), ink, m_trash ? 12 : 11,
                             QFont::Medium);
    double right = width() - trailing;
    if (m_count) {
        const QFont countFont = VosselFont::system(11);
        const QString number = QString::number(*m_count);
        const double w = QFontMetricsF(countFont).horizontalAdvance(number);
        painter.setFont(countFont);
        painter.setPen(faded(VosselTheme::muted(), m_trash ? 1.0 : 0.85));
        painter.drawText(QRectF(right - w, 0, w, height()), Qt::AlignRight | Qt::AlignVCenter, number);
        right -= w + (m_trash ? 4 : 3);
    }
    const QFont font = VosselFont::system(m_trash ? 12.5 : 12, m_selected ? QFont::DemiBold : QFont::Normal);
    const QRectF title(leading + symbolWidth + 8, 0, std::max(0.0, right - (leading + symbolWidth + 8)), height());
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(title, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(font).elidedText(text(), Qt::ElideRight, title.width()));
}

// --- folder list ---

SidebarArchiveFolderList::SidebarArchiveFolderList(AppModel &model, std::shared_ptr<ModelClock> clock, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_clock(std::move(clock))
{
    setObjectName(QStringLiteral("sidebar-archive-folders"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(2);
    auto *header = new QHBoxLayout;
    header->setContentsMargins(12, 10, 8, 2);
    header->setSpacing(6);
    auto *title = new QLabel(localized(QStringLiteral("보관함 목록")), this);
    title->setFont(VosselFont::system(11, QFont::DemiBold));
    QPalette p = title->palette();
    p.setColor(QPalette::WindowText, VosselTheme::muted());
    title->setPalette(p);
    header->addWidget(title);
    header->addStretch(1);
    auto *add = new SidebarArchiveRow(QStringLiteral("plus"), QString(), std::nullopt, false, true, this);
    add->setObjectName(QStringLiteral("sidebar-archive-folder-add"));
    add->setFixedSize(22, 22);
    add->setToolTip(localized(QStringLiteral("새 보관함")));
    add->setAccessibleName(localized(QStringLiteral("새 보관함")));
    connect(add, &QAbstractButton::clicked, this, [this] { addFolder(); });
    header->addWidget(add);
    outer->addLayout(header);
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    m_content = new QWidget;
    m_content->setAutoFillBackground(false);
    m_column = new QVBoxLayout(m_content);
    m_column->setContentsMargins(7, 0, 7, 8);
    m_column->setSpacing(2);
    scroll->setWidget(m_content);
    outer->addWidget(scroll, 1);
}

void SidebarArchiveFolderList::setInputs(Inputs inputs)
{
    if (m_built && inputs == m_inputs)
        return;
    m_inputs = std::move(inputs);
    rebuild();
}

bool SidebarArchiveFolderList::ask(const QString &message, const QString &information, const QStringList &buttons)
{
    if (confirm)
        return confirm(message, information, buttons);
    QMessageBox box;
    box.setWindowModality(Qt::ApplicationModal);
    box.setText(message);
    box.setInformativeText(information);
    QList<QPushButton *> made;
    for (const QString &b : buttons)
        made.append(box.addButton(b, made.isEmpty() ? QMessageBox::AcceptRole : QMessageBox::RejectRole));
    box.exec();
    return !made.isEmpty() && box.clickedButton() == made.front();
}

void SidebarArchiveFolderList::addFolder()
{
    if (!m_model.store)
        return;
    const std::optional<QUuid> id = m_model.createNewArchiveFolder();
    if (!id)
        return;
    m_model.selectArchiveFolder(*id);
    m_draft = m_model.archiveFolderName(*id);
    m_renamingID = id;
    rebuild();
}

void SidebarArchiveFolderList::startRename(const SidebarArchiveFolderRow &row)
{
    m_draft = row.name;
    m_renamingID = row.id;
    rebuild();
}

void SidebarArchiveFolderList::setDraft(const QString &draft)
{
    m_draft = draft;
}

void SidebarArchiveFolderList::cancelRename()
{
    m_renamingID.reset();
    QTimer::singleShot(0, this, [this] { rebuild(); });
}

void SidebarArchiveFolderList::commitRename(const QUuid &id)
{
    if (m_renamingID != id)
        return;
    m_renamingID.reset();
    QTimer::singleShot(0, this, [this] { rebuild(); });
    const QString name = text::trimmed(m_draft);
    if (name.isEmpty())
        return;
    const QString current = m_model.archiveFolderName(id);
    if (name == current || text::canonicallyEqual(name, current))
        return;
    const std::optional<QUuid> other = m_model.archiveFolderIDNamed(name, id);
    if (!other) {
        m_model.renameArchiveFolder(id, name);
        return;
    }
    const std::optional<QUuid> trash = m_model.archiveReviewDiscardFolder();
    if (*other == ArchiveFolder::baseID() || (trash && *other == *trash)) {
        m_model.actionError = QStringLiteral("‘") + name + localized(QStringLiteral("’은(는) 쓸 수 없는 보관함 이름이에요."));
        return;
    }
    const QString information = QStringLiteral("‘") + current + localized(QStringLiteral("’의 메모 "))
        + QString::number(m_model.archiveNoteCount(id)) + localized(QStringLiteral("개를 ‘")) + name
        + localized(QStringLiteral("’ 보관함으로 옮기고 하나로 합쳐요."));
    if (ask(localized(QStringLiteral("이미 같은 이름의 보관함이 있어요. 합칠까요?")), information,
            {localized(QStringLiteral("합치기")), localized(QStringLiteral("취소"))})
        && mergeArchiveFolder)
        mergeArchiveFolder(id, *other);
}

QMenu *SidebarArchiveFolderList::folderMenu(const SidebarArchiveFolderRow &row, QWidget *parent)
{
    auto *menu = new QMenu(parent);
    const bool hasStore = m_model.store != nullptr;
    if (!row.isBase) {
        QAction *rename = menu->addAction(localized(QStringLiteral("이름 바꾸기")), this, [this, row] { startRename(row); });
        rename->setEnabled(hasStore);
        menu->addSeparator();
    }
    const QUuid id = row.id;
    QAction *remove = menu->addAction(localized(QStringLiteral("보관함 삭제")), this, [this, id] { m_model.deleteArchiveFolder(id); });
    remove->setEnabled(hasStore && !row.deletionReason);
    if (row.deletionReason) {
        // The reason stands under the disabled item as a plain line.
        QAction *reason = menu->addAction(*row.deletionReason);
        reason->setEnabled(false);
    }
    return menu;
}

int SidebarArchiveFolderList::dragTarget(int index, int count, double dy)
{
    const int steps = int(std::round(dy / 30)); // halves away from zero
    return std::clamp(index + steps, 0, std::max(0, count - 1));
}

void SidebarArchiveFolderList::moveCanvas(const SidebarArchivedCanvasRow &row, int target,
                                          const std::vector<SidebarArchivedCanvasRow> &section)
{
    if (target < 0 || target >= int(section.size()) || !moveArchivedCanvas)
        return;
    const auto &all = m_inputs.canvases;
    const auto found = std::find_if(all.begin(), all.end(),
                                    [&](const SidebarArchivedCanvasRow &c) { return c.id == section[size_t(target)].id; });
    if (found == all.end())
        return;
    moveArchivedCanvas(row.id, int(found - all.begin()));
}

QMenu *SidebarArchiveFolderList::canvasMenu(const SidebarArchivedCanvasRow &row, int index,
                                            const std::vector<SidebarArchivedCanvasRow> &section, QWidget *parent)
{
    auto *menu = new QMenu(parent);
    const bool hasStore = m_model.store != nullptr;
    const int count = int(section.size());
    QAction *up = menu->addAction(localized(QStringLiteral("위로 옮기기")), this,
                                  [this, row, index, section] { moveCanvas(row, index - 1, section); });
    up->setEnabled(hasStore && index > 0 && moveArchivedCanvas);
    QAction *down = menu->addAction(localized(QStringLiteral("아래로 옮기기")), this,
                                    [this, row, index, section] { moveCanvas(row, index + 1, section); });
    down->setEnabled(hasStore && index < count - 1 && moveArchivedCanvas);
    menu->addSeparator();
    const std::optional<QString> retireReason =
        canvasRetirementBlockReason ? canvasRetirementBlockReason(row.id) : std::optional<QString>();
    QAction *retire = menu->addAction(localized(QStringLiteral("보관함으로 모두 보내기…")));
    retire->setEnabled(false); // sending a canvas to the archive arrives with the canvas operations
    Q_UNUSED(hasStore);
    if (retireReason)
        menu->addAction(*retireReason)->setEnabled(false);
    menu->addSeparator();
    const std::optional<QString> deleteReason =
        canvasDeletionBlockReason ? canvasDeletionBlockReason(row.id) : std::optional<QString>();
    QAction *remove = menu->addAction(localized(QStringLiteral("캔버스 삭제…")));
    remove->setEnabled(false); // deleting an archived canvas arrives with the canvas operations
    if (deleteReason)
        menu->addAction(*deleteReason)->setEnabled(false);
    return menu;
}

void SidebarArchiveFolderList::noteReorderDragEnded()
{
    m_droppedAt = m_clock->now();
}

void SidebarArchiveFolderList::performRowTap(const QUuid &id, const std::function<void(const QUuid &)> &action)
{
    if (m_clock->now() - m_droppedAt < ModelClock::duration(tapGuard))
        return;
    action(id);
}

void SidebarArchiveFolderList::rebuild()
{
    m_built = true;
    while (QLayoutItem *item = m_column->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    for (const SidebarArchiveFolderRow &row : m_inputs.rows) {
        if (m_renamingID == row.id) {
            auto *field = new QLineEdit(m_draft, m_content);
            field->setObjectName(QStringLiteral("sidebar-archive-folder-rename-") + uuidText(row.id));
            field->setPlaceholderText(localized(QStringLiteral("보관함 이름")));
            field->setContentsMargins(14, 0, 0, 0);
            const QUuid id = row.id;
            connect(field, &QLineEdit::textEdited, this, [this](const QString &t) { m_draft = t; });
            connect(field, &QLineEdit::returnPressed, this, [this, id] { commitRename(id); });
            connect(field, &QLineEdit::editingFinished, this, [this, id] { commitRename(id); });
            m_column->addWidget(field);
            QTimer::singleShot(0, field, [field] {
                field->setFocus();
                field->selectAll();
            });
            field->installEventFilter(this);
        } else {
            auto *button = new SidebarArchiveRow(row.isBase ? QStringLiteral("tray.2") : QStringLiteral("tray"), row.name,
                                                 row.count, m_inputs.selectedID == row.id, false, m_content);
            button->setObjectName(QStringLiteral("sidebar-archive-folder-") + uuidText(row.id));
            button->setToolTip(row.name);
            const QUuid id = row.id;
            connect(button, &QAbstractButton::clicked, this,
                    [this, id] { performRowTap(id, [this](const QUuid &f) { m_model.selectArchiveFolder(f); }); });
            button->onContextMenu = [this, row, button](const QPoint &at) {
                QMenu *menu = folderMenu(row, button);
                menu->setAttribute(Qt::WA_DeleteOnClose);
                menu->popup(at);
            };
            m_column->addWidget(button);
        }
        if (row.isBase && m_inputs.rows.size() >= 2) {
            auto *divider = new QWidget(m_content);
            divider->setObjectName(QStringLiteral("sidebar-archive-base-divider"));
            divider->setFixedHeight(1);
            divider->setAutoFillBackground(true);
            QPalette p = divider->palette();
            p.setColor(QPalette::Window, VosselTheme::line());
            divider->setPalette(p);
            auto *box = new QHBoxLayout;
            box->setContentsMargins(14, 3, 6, 3);
            box->addWidget(divider);
            m_column->addLayout(box);
        }
    }
    m_column->addWidget(sectionHeader(localized(QStringLiteral("캔버스 보관함")), m_content));
    std::vector<SidebarArchivedCanvasRow> plain;
    std::vector<SidebarArchivedCanvasRow> shelved;
    for (const SidebarArchivedCanvasRow &canvas : m_inputs.canvases)
        (canvas.hasShelves ? shelved : plain).push_back(canvas);
    const auto addCanvas = [&](const SidebarArchivedCanvasRow &canvas) {
        const std::vector<SidebarArchivedCanvasRow> &section = canvas.hasShelves ? shelved : plain;
        const int index = int(std::find(section.begin(), section.end(), canvas) - section.begin());
        auto *button = new SidebarArchiveRow(canvas.symbol, MemoCanvas::displayName(canvas.name), std::nullopt,
                                             m_inputs.openCanvasID == canvas.id, false, m_content);
        if (m_model.store) {
            button->onDragChanged = [button](double dy) {
                if (!button->property("restY").isValid())
                    button->setProperty("restY", button->y());
                button->raise();
                button->setHeldOffset(dy);
                button->move(button->x(), button->property("restY").toInt() + int(std::lround(dy)));
            };
            button->onDragEnded = [this, button, canvas, index, section](double dy) {
                if (button->property("restY").isValid())
                    button->move(button->x(), button->property("restY").toInt());
                button->setProperty("restY", QVariant());
                button->setHeldOffset(0);
                noteReorderDragEnded();
                const int target = dragTarget(index, int(section.size()), dy);
                if (target != index)
                    moveCanvas(canvas, target, section);
            };
        }
        button->onContextMenu = [this, canvas, index, section, button](const QPoint &at) {
            QMenu *menu = canvasMenu(canvas, index, section, button);
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->popup(at);
        };
        button->setObjectName(QStringLiteral("sidebar-archived-canvas-") + uuidText(canvas.id));
        button->setToolTip(MemoCanvas::displayName(canvas.name) + localized(QStringLiteral(" · 보관된 채로 보기")));
        const QUuid id = canvas.id;
        connect(button, &QAbstractButton::clicked, this,
                [this, id] { performRowTap(id, [this](const QUuid &c) { m_model.presentArchivedCanvas(c); }); });
        m_column->addWidget(button);
    };
    bool anyPlain = false;
    bool anyShelves = false;
    for (const SidebarArchivedCanvasRow &canvas : m_inputs.canvases)
        (canvas.hasShelves ? anyShelves : anyPlain) = true;
    if (!anyPlain) {
        auto *empty = new QLabel(localized(QStringLiteral("보관된 캔버스가 없습니다.")), m_content);
        empty->setObjectName(QStringLiteral("sidebar-archived-canvases-empty"));
        empty->setFont(VosselFont::system(11));
        empty->setFixedHeight(24);
        empty->setContentsMargins(22, 0, 0, 0);
        QPalette p = empty->palette();
        p.setColor(QPalette::WindowText, faded(VosselTheme::muted(), 0.8));
        empty->setPalette(p);
        m_column->addWidget(empty);
    }
    for (const SidebarArchivedCanvasRow &canvas : m_inputs.canvases)
        if (!canvas.hasShelves)
            addCanvas(canvas);
    if (anyShelves) {
        QLabel *shelves = sectionHeader(localized(QStringLiteral("책장 보관함")), m_content);
        shelves->setObjectName(QStringLiteral("sidebar-archived-shelf-canvases"));
        m_column->addWidget(shelves);
        for (const SidebarArchivedCanvasRow &canvas : m_inputs.canvases)
            if (canvas.hasShelves)
                addCanvas(canvas);
    }
    m_column->addWidget(sectionHeader(localized(QStringLiteral("휴지통")), m_content));
    const std::optional<QUuid> trash = m_model.archiveReviewDiscardFolder();
    auto *trashRow = new SidebarArchiveRow(QStringLiteral("trash"), localized(QStringLiteral("휴지통")),
                                           trash ? m_model.archiveNoteCount(*trash) : 0,
                                           trash && m_inputs.selectedID == *trash, true, m_content);
    trashRow->setObjectName(QStringLiteral("sidebar-archive-trash"));
    trashRow->setToolTip(localized(QStringLiteral("버리거나 지운 메모 · 30일 뒤 차례로 완전히 지워져요")));
    connect(trashRow, &QAbstractButton::clicked, this, [this] {
        if (const std::optional<QUuid> id = m_model.ensureArchiveReviewDiscardFolder())
            m_model.selectArchiveFolder(*id);
    });
    m_column->addWidget(trashRow);
    m_column->addStretch(1);
}

// --- body ---

SidebarArchiveBody::SidebarArchiveBody(AppModel &model, std::shared_ptr<ModelClock> clock, QWidget *parent)
    : QWidget(parent)
    , m_search(new SidebarArchiveSearchField(model, clock, this))
    , m_list(new SidebarArchiveFolderList(model, clock, this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *searchBox = new QVBoxLayout;
    searchBox->setContentsMargins(9, 6, 9, 2);
    searchBox->addWidget(m_search);
    column->addLayout(searchBox);
    column->addWidget(m_list, 1);
}

void SidebarArchiveBody::setSnapshot(const NoteSidebarSnapshot &snapshot)
{
    m_list->setInputs(SidebarArchiveFolderList::Inputs{
        .rows = snapshot.archiveFolderRows,
        .selectedID = snapshot.openArchivedCanvasID ? std::nullopt : std::optional(snapshot.selectedArchiveFolderID),
        .canvases = snapshot.archivedCanvasRows,
        .openCanvasID = snapshot.openArchivedCanvasID,
    });
}

} // namespace vossel
