#include "vossel/NoteEditor/NoteTagEditor.h"

#include "vossel/NoteEditor/ChipStrip.h"

#include "VosselCore/Base/UnicodeText.h"
#include "VosselCore/Note/Note.h"
#include "VosselCore/Note/NoteTagRules.h"
#include "vossel/App/AppModelLists.h"
#include "theme/Symbols/VosselSymbol.h"
#include "vossel/TextEditing/TextEditingColors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <set>

namespace vossel {

NoteTagEditor::NoteTagEditor(NoteTagServices services, QUuid noteID, QWidget *trailing, double chipSpacing, QWidget *parent)
    : QWidget(parent), m_services(std::move(services)), m_noteID(noteID)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(chipSpacing));
    QScrollArea *scroll = makeChipStrip(this, 6, 0, m_chips);
    scroll->setObjectName(QStringLiteral("note-tags"));
    scroll->setFixedHeight(25);
    m_strip = scroll;
    column->addWidget(scroll);

    auto *input = new QHBoxLayout;
    input->setSpacing(6);
    auto *box = new QWidget(this);
    box->setFixedHeight(28);
    box->setToolTip(errorText());
    box->setStyleSheet(QStringLiteral("QWidget#tagBox { border: 0.7px solid %1; border-radius: 6px; }")
                           .arg(textEditingColor(TextEditingColor::muted).name()));
    box->setObjectName(QStringLiteral("tagBox"));
    auto *boxRow = new QHBoxLayout(box);
    boxRow->setContentsMargins(8, 0, 8, 0);
    boxRow->setSpacing(6);
    auto *hash = new QLabel(box);
    hash->setPixmap(QPixmap::fromImage(VosselSymbol::image(u"number", 11, textEditingColor(TextEditingColor::muted))));
    boxRow->addWidget(hash);
    m_field = new QLineEdit(box);
    m_field->setFrame(false);
    m_field->setPlaceholderText(QStringLiteral("태그 입력 후 Return"));
    m_field->setObjectName(QStringLiteral("note-tag-input"));
    m_field->setAccessibleName(QStringLiteral("태그 추가"));
    boxRow->addWidget(m_field, 1);
    m_add = new QPushButton(QStringLiteral("추가"), box);
    m_add->setFlat(true);
    m_add->setObjectName(QStringLiteral("note-tag-add"));
    boxRow->addWidget(m_add);
    input->addWidget(box, 1);
    if (trailing)
        input->addWidget(trailing);
    column->addLayout(input);
    m_error = new QLabel(errorText(), this);
    m_error->setObjectName(QStringLiteral("note-tag-error"));
    m_error->setWordWrap(true);
    m_error->setStyleSheet(QStringLiteral("font-size: 10px; color: %1;").arg(textEditingColor(TextEditingColor::muted).name()));
    column->addWidget(m_error);

    connect(m_field, &QLineEdit::textEdited, this, [this](const QString &text) { setDraft(text); });
    connect(m_field, &QLineEdit::returnPressed, this, [this] { addTypedTag(); });
    connect(m_add, &QPushButton::clicked, this, [this] { addTypedTag(); });
    render();
}

std::vector<NoteTagEditor::DisplayTag> NoteTagEditor::displayTags(const std::optional<Note> &note)
{
    std::vector<DisplayTag> manual, derived;
    if (!note)
        return {};
    std::set<QString> manualKeys;
    if (note->tagPolicy)
        for (const QString &tag : note->tagPolicy->manualTags)
            manualKeys.insert(NoteTagRules::key(tag));
    for (const QString &tag : normalizedTags(*note))
        (manualKeys.contains(NoteTagRules::key(tag)) ? manual : derived).push_back({tag, manualKeys.contains(NoteTagRules::key(tag))});
    manual.insert(manual.end(), derived.begin(), derived.end());
    return manual;
}

void NoteTagEditor::setDraft(const QString &text)
{
    m_draft = text::prefixGraphemes(text, maximumDraftCharacters);
    m_submissionFailed = false;
    render();
}

void NoteTagEditor::addTypedTag()
{
    if (!m_services.hasStore || !m_services.hasStore() || m_draft.trimmed().isEmpty())
        return;
    if (m_services.addTag && m_services.addTag(m_draft, m_noteID)) {
        m_draft.clear();
        m_submissionFailed = false;
    } else {
        m_submissionFailed = true;
    }
    render();
}

void NoteTagEditor::setNoteID(const QUuid &noteID)
{
    if (noteID == m_noteID)
        return;
    m_noteID = noteID;
    m_draft.clear();
    m_submissionFailed = false;
    render();
}

void NoteTagEditor::render()
{
    const bool writable = m_services.hasStore && m_services.hasStore();
    while (QLayoutItem *item = m_chips->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const auto tags = displayTags(m_services.note ? m_services.note(m_noteID) : std::nullopt);
    QWidget *strip = m_chips->parentWidget();
    for (const DisplayTag &tag : tags) {
        const QColor colour = textEditingColor(tag.isManual ? TextEditingColor::manualTag : TextEditingColor::accent);
        QColor fill = colour;
        fill.setAlphaF(tag.isManual ? 0.13f : 0.07f);
        auto *chip = new QWidget(strip);
        chip->setFixedHeight(25);
        chip->setToolTip(tag.isManual ? QStringLiteral("직접 추가한 태그") : QStringLiteral("태그"));
        chip->setObjectName(QStringLiteral("tagChip"));
        chip->setStyleSheet(QStringLiteral("QWidget#tagChip { background: %1; border-radius: 12px; }").arg(fill.name(QColor::HexArgb)));
        auto *row = new QHBoxLayout(chip);
        row->setContentsMargins(8, 0, 3, 0);
        row->setSpacing(3);
        auto *label = new QLabel(u'#' + tag.value, chip);
        label->setAccessibleName(tag.isManual ? tag.value + QStringLiteral(", 직접 추가한 태그") : tag.value);
        label->setStyleSheet(QStringLiteral("font-size: 10px; font-weight: 500; color: %1;").arg(colour.name()));
        row->addWidget(label);
        auto *remove = new QToolButton(chip);
        remove->setIcon(VosselSymbol::icon(u"xmark", 8, colour, QFont::DemiBold));
        remove->setIconSize(QSize(8, 8));
        remove->setAutoRaise(true);
        remove->setFixedSize(16, 21);
        remove->setObjectName(QStringLiteral("note-tag-remove-") + tag.value);
        remove->setToolTip(u'#' + tag.value + QStringLiteral(" 태그 삭제"));
        remove->setAccessibleName(tag.value + QStringLiteral(" 태그 삭제"));
        remove->setEnabled(writable);
        const QString value = tag.value;
        connect(remove, &QToolButton::clicked, this, [this, value] {
            if (m_services.removeTag)
                m_services.removeTag(value, m_noteID);
            render();
        });
        row->addWidget(remove);
        m_chips->addWidget(chip);
    }
    m_chips->addStretch(1);
    m_strip->setVisible(!tags.empty());
    if (m_field->text() != m_draft)
        m_field->setText(m_draft);
    m_field->setEnabled(writable);
    m_add->setEnabled(writable && !m_draft.trimmed().isEmpty());
    m_error->setVisible(m_submissionFailed);
}

} // namespace vossel
