#include "theme/Controls/VosselBoxedButton.h"
#include "theme/Controls/VosselCapsulePicker.h"
#include "theme/Controls/VosselDateField.h"
#include "theme/Controls/VosselDigitField.h"
#include "platform/Defaults/UserDefaults.h"
#include "theme/Controls/VosselMark.h"
#include "theme/Controls/VosselProgressBar.h"
#include "theme/Controls/VosselSelectBox.h"
#include "theme/Controls/VosselTagChip.h"
#include "theme/Controls/VosselToggleStyle.h"
#include "theme/Skin/NoteColorTheme.h"
#include "theme/Skin/VosselTheme.h"
#include "theme/Symbols/VosselSymbol.h"
#include "theme/tests/ControlTestSupport.h"
#include "theme/tests/QtTestApplication.h"

#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <gtest/gtest.h>

using namespace vossel;
using namespace vossel::testing;

namespace {

enum class State { enabled, disabled, selected };

const char *stateName(State s)
{
    switch (s) {
    case State::enabled: return "enabled";
    case State::disabled: return "disabled";
    case State::selected: return "selected";
    }
    return "";
}

// One row of the gallery: the same control in each state.
using Maker = std::function<QWidget *(State)>;

QWidget *picker(VosselCapsulePicker::Look look, State state)
{
    return new VosselCapsulePicker({.title = "보기",
                                    .options = {"day", "threeDays", "week", "month"},
                                    .label =
                                        [](const QVariant &v) {
                                            static const QMap<QString, QString> names{
                                                {"day", "일"}, {"threeDays", "3일"}, {"week", "주"}, {"month", "월"}};
                                            return names.value(v.toString());
                                        },
                                    .identifier = "calendar-mode",
                                    .optionIdentifier = [](const QVariant &v) { return v.toString(); },
                                    .fontSize = 12,
                                    .height = look == VosselCapsulePicker::Look::tabs ? 24.0 : 27.0,
                                    .look = look},
                                   state == State::selected ? QVariant("week") : QVariant("day"));
}

std::vector<std::pair<QString, Maker>> rows()
{
    using Variant = VosselButtonStyle::Variant;
    auto button = [](Variant v) {
        return [v](State s) {
            auto *b = new VosselButtonStyle(v == Variant::destructive ? "삭제" : "메모 저장하기", v, 32, 12, 12);
            b->setDown(s == State::selected);
            return b;
        };
    };
    return {
        {"mark", [](State) { return new VosselMark(34); }},
        {"quiet", [](State s) { auto *b = new QuietButtonStyle("나중에"); b->setDown(s == State::selected); return b; }},
        {"primary", button(Variant::primary)},
        {"secondary", button(Variant::secondary)},
        {"destructive", button(Variant::destructive)},
        {"toggle", [](State s) { auto *t = new VosselToggleStyle("자동 정리"); t->setChecked(s == State::selected); return t; }},
        {"checkbox", [](State s) { auto *c = new VosselCheckboxToggleStyle("완료한 일 숨기기", 11.5); c->setChecked(s == State::selected); return c; }},
        {"progress", [](State s) { auto *p = new VosselProgressBar(s == State::selected ? 1 : 0.425, 1, 6); p->setFixedWidth(200); return p; }},
        {"capsules", [](State s) { return picker(VosselCapsulePicker::Look::capsules, s); }},
        {"segmented", [](State s) { return picker(VosselCapsulePicker::Look::segmented, s); }},
        {"tabs", [](State s) { return picker(VosselCapsulePicker::Look::tabs, s); }},
        {"select", [](State s) { return new VosselSelectBox("스킨", 1, s == State::selected ? "vossel 다크" : "vossel 기본 스킨으로 아주 긴 이름을 보여 줍니다", std::nullopt, 220, 42, {}); }},
        {"chip", [](State s) { return new VosselTagChip({.title = "여행 계획", .count = 3, .selected = s == State::selected, .fontSize = 11, .height = 24}); }},
        {"pinned chip", [](State s) { return new VosselTagChip({.title = "중요", .selected = s == State::selected, .pinned = true, .fontSize = 11, .height = 24}); }},
        {"digit field", [](State s) { auto *f = new VosselDigitField(s == State::selected ? "30" : "", {.placeholder = "D-30", .fontSize = 12}); f->setFixedWidth(160); return f; }},
        {"form field", [](State s) { auto *f = new VosselFormTextFieldStyle(s == State::selected); f->lineEdit()->setText(s == State::selected ? "1234" : "메모 제목"); f->setFixedWidth(160); return f; }},
        {"date field", [](State s) {
             auto preferences = std::make_shared<InMemoryUserDefaults>();
             preferences->setString("Wembi.dateFormat.v1", "korean");
             auto *f = new VosselDateField(Date{1709596800}, {Date{0}, Date{2e9}}, "gallery-date", preferences);
             if (s == State::selected) f->setValid(false);
             f->setFixedWidth(200);
             return f; }},
        {"removable chip", [](State s) { auto *c = new VosselTagChip({.title = "지울 태그", .selected = s == State::selected, .fontSize = 11, .height = 24, .onRemove = [] {}}); if (s != State::disabled) hover(c, true); return c; }},
    };
}

// A page of every shared control in every state, on the skin's paper.
std::unique_ptr<QWidget> galleryPage()
{
    auto page = std::make_unique<QWidget>();
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, VosselTheme::paper());
    page->setPalette(palette);
    auto *grid = new QGridLayout(page.get());
    grid->setContentsMargins(16, 16, 16, 16);
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(10);
    int column = 1;
    for (State s : {State::enabled, State::disabled, State::selected}) {
        auto *heading = new QLabel(stateName(s));
        grid->addWidget(heading, 0, column++);
    }
    int row = 1;
    for (const auto &[name, make] : rows()) {
        grid->addWidget(new QLabel(name), row, 0);
        column = 1;
        for (State s : {State::enabled, State::disabled, State::selected}) {
            // A disabled ancestor, as the screens disable their controls.
            auto *holder = new QWidget;
            auto *layout = new QHBoxLayout(holder);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->addWidget(make(s));
            layout->addStretch();
            holder->setEnabled(s != State::disabled);
            grid->addWidget(holder, row, column++);
        }
        ++row;
    }
    // Memo-colour swatches and their names.
    auto *swatches = new QWidget;
    auto *swatchRow = new QHBoxLayout(swatches);
    for (NoteColor color : allCases<NoteColor>()) {
        auto *name = new QLabel(vossel::label(color));
        name->setAutoFillBackground(true);
        QPalette p = name->palette();
        p.setColor(QPalette::Window, fill(color));
        name->setPalette(p);
        name->setContentsMargins(8, 4, 8, 4);
        swatchRow->addWidget(name);
    }
    grid->addWidget(swatches, row, 0, 1, 4);
    page->resize(page->sizeHint());
    return page;
}

QString galleryFolder()
{
    const QString folder = QDir::current().absoluteFilePath("theme-gallery");
    QDir().mkpath(folder);
    return folder;
}

} // namespace

TEST(Gallery, SavesEverySharedControlInEachStateInBothSkins)
{
    for (const VosselSkin *skin : {&VosselSkin::builtIn(), &VosselSkin::dark()}) {
        ActiveSkin active(*skin);
        QApplication::setPalette(skin->palette());
        auto page = galleryPage();
        page->show();
        const QImage image = page->grab().toImage();
        const QString path = galleryFolder() + "/" + skin->id + ".png";
        ASSERT_TRUE(image.save(path)) << path.toStdString();
        // The page shows the skin's paper behind the controls.
        EXPECT_EQ(image.pixelColor(2, 2).rgb(), skin->paper.rgb());
    }
    QApplication::setPalette(VosselSkin::builtIn().palette());
}

TEST(Gallery, SavesTheSymbolCatalogue)
{
    const auto names = VosselSymbol::allNames();
    const int columns = 6, cell = 150, rowHeight = 26;
    QImage sheet(columns * cell, int((names.size() + columns - 1) / columns) * rowHeight, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    painter.setFont(QFont("Noto Sans CJK KR", 9));
    for (size_t i = 0; i < names.size(); ++i) {
        const int x = int(i % columns) * cell, y = int(i / columns) * rowHeight;
        VosselSymbol::paint(painter, names[i], QRectF(x + 2, y + 3, 20, 20), Qt::black, 16);
        painter.setPen(Qt::darkGray);
        painter.drawText(QRectF(x + 26, y, cell - 28, rowHeight), Qt::AlignVCenter, names[i].name());
    }
    painter.end();
    EXPECT_TRUE(sheet.save(galleryFolder() + "/symbols.png"));
}
