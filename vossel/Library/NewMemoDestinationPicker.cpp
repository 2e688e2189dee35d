#include "vossel/Library/NewMemoDestinationPicker.h"

#include "platform/Defaults/UserDefaults.h"
#include "theme/Controls/VosselSelectBox.h"

namespace vossel::NewMemoDestination {

QString label(CanvasNewMemoDestination destination)
{
    switch (destination) {
    case CanvasNewMemoDestination::card: return QStringLiteral("캔버스 메모카드에서 쓰기");
    case CanvasNewMemoDestination::window: return QStringLiteral("메모창에서 쓰기");
    }
    return QString();
}

CanvasNewMemoDestination read(const UserDefaults &defaults)
{
    const auto text = defaults.stringValue(AppModelCreation::newMemoDestinationKey);
    if (!text)
        return CanvasNewMemoDestination::card;
    return parseRawValue<CanvasNewMemoDestination>(*text).value_or(CanvasNewMemoDestination::card);
}

void write(UserDefaults &defaults, CanvasNewMemoDestination destination)
{
    defaults.setString(AppModelCreation::newMemoDestinationKey, rawValue(destination));
}

VosselSelectBox *makePicker(std::shared_ptr<UserDefaults> defaults, QWidget *parent)
{
    const CanvasNewMemoDestination current = read(*defaults);
    std::vector<VosselSelectBox::Row> rows;
    for (const CanvasNewMemoDestination d : {CanvasNewMemoDestination::card, CanvasNewMemoDestination::window})
        rows.push_back(VosselSelectBox::Row::option(rawValue(d), label(d)));
    auto *box = new VosselSelectBox(settingTitle, rawValue(current), label(current), std::nullopt, 270, 42,
                                    std::move(rows), parent);
    box->setObjectName(settingIdentifier);
    QObject::connect(box, &VosselSelectBox::selectionChanged, box, [box, defaults](const QVariant &value) {
        const auto chosen = parseRawValue<CanvasNewMemoDestination>(value.toString());
        if (!chosen)
            return;
        write(*defaults, *chosen);
        box->setDisplay(label(*chosen));
    });
    return box;
}

} // namespace vossel::NewMemoDestination
