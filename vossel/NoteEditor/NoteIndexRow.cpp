#include "vossel/NoteEditor/NoteIndexRow.h"

#include "VosselCore/Base/UUID.h"
#include "vossel/TextEditing/TextEditingColors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

namespace vossel {

namespace {
QString chipStyle()
{
    return QStringLiteral("QPushButton, QToolButton { border: 1px solid %1; border-radius: 10px; padding: 0 8px;"
                          " font-size: 10.5px; color: %2; background: transparent; }")
        .arg(textEditingColor(TextEditingColor::muted).name(), textEditingColor(TextEditingColor::ink).name());
}
} // namespace

NoteIndexRow::NoteIndexRow(NoteIndexServices services, QWidget *parent) : QWidget(parent), m_services(std::move(services))
{
    setObjectName(QStringLiteral("editor-memo-index"));
    setFixedHeight(23);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    auto *label = new QLabel(QStringLiteral("색인"), this);
    label->setStyleSheet(QStringLiteral("color: %1; font-size: 10.5px; font-weight: 500;")
                             .arg(textEditingColor(TextEditingColor::muted).name()));
    layout->addWidget(label);
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    auto *strip = new QWidget(scroll);
    m_chips = new QHBoxLayout(strip);
    m_chips->setContentsMargins(0, 1, 0, 1);
    m_chips->setSpacing(5);
    scroll->setWidget(strip);
    layout->addWidget(scroll, 1);
}

void NoteIndexRow::show(const QUuid &noteID, const std::vector<NoteIndexEntry> &indexes, bool canWrite)
{
    if (noteID != m_noteID)
        setAdding(false);
    m_noteID = noteID;
    m_indexes = indexes;
    m_canWrite = canWrite;
    rebuild();
}

void NoteIndexRow::rebuild()
{
    while (QLayoutItem *item = m_chips->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    QWidget *strip = m_chips->parentWidget();
    for (const NoteIndexEntry &entry : m_indexes) {
        auto *chip = new QToolButton(strip);
        chip->setText(entry.name);
        chip->setFixedHeight(21);
        chip->setStyleSheet(chipStyle());
        chip->setObjectName(QStringLiteral("editor-memo-index-chip-") + uuidText(entry.id));
        chip->setToolTip(QStringLiteral("색인 카드 열기 · ") + entry.name);
        connect(chip, &QToolButton::clicked, this, [this, entry] { openIndexCard(entry); });
        chip->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(chip, &QWidget::customContextMenuRequested, this, [this, chip, entry](const QPoint &at) {
            QMenu menu;
            menu.addAction(QStringLiteral("색인 카드 열기"), this, [this, entry] { openIndexCard(entry); });
            menu.addAction(QStringLiteral("이 색인에서 빼기"), this, [this, entry] { removeIndex(entry); })
                ->setEnabled(m_canWrite);
            menu.exec(chip->mapToGlobal(at));
        });
        m_chips->addWidget(chip);
        if (m_canWrite) {
            auto *remove = new QToolButton(strip);
            remove->setText(QStringLiteral("×"));
            remove->setAutoRaise(true);
            remove->setObjectName(QStringLiteral("editor-memo-index-remove-") + uuidText(entry.id));
            remove->setAccessibleName(entry.name + QStringLiteral(" 색인에서 빼기"));
            connect(remove, &QToolButton::clicked, this, [this, entry] { removeIndex(entry); });
            m_chips->addWidget(remove);
        }
    }
    auto *add = new QPushButton(QStringLiteral("+"), strip);
    add->setFixedHeight(21);
    add->setStyleSheet(chipStyle());
    add->setObjectName(QStringLiteral("editor-memo-index-add"));
    add->setToolTip(QStringLiteral("색인 추가"));
    add->setAccessibleName(QStringLiteral("색인 추가"));
    add->setEnabled(m_canWrite);
    connect(add, &QPushButton::clicked, this, [this] { setAdding(true); });
    m_chips->addWidget(add);
    m_chips->addStretch(1);
    m_addChip = add;
}

void NoteIndexRow::setAdding(bool adding)
{
    if (!adding) {
        if (m_picker)
            m_picker->close();
        m_picker = nullptr;
        return;
    }
    if (m_picker)
        return;
    std::set<QUuid> given;
    for (const NoteIndexEntry &entry : m_indexes)
        given.insert(entry.id);
    auto *popover = new NoteIndexPicker(m_services, m_noteID, given, [this] { setAdding(false); }, this);
    popover->setWindowFlags(Qt::Popup);
    popover->setAttribute(Qt::WA_DeleteOnClose);
    if (m_addChip)
        popover->move(m_addChip->mapToGlobal(QPoint(0, m_addChip->height())));
    m_picker = popover;
    popover->show();
}

void NoteIndexRow::openIndexCard(const NoteIndexEntry &entry)
{
    if (m_services.openWindow)
        m_services.openWindow(entry.id);
}

void NoteIndexRow::removeIndex(const NoteIndexEntry &entry)
{
    if (!m_services.hasStore || !m_services.hasStore() || !m_services.isIndexCard || !m_services.isIndexCard(entry.id))
        return;
    if (m_services.hideIndexConnections)
        m_services.hideIndexConnections(entry.id, {m_noteID});
}

} // namespace vossel
