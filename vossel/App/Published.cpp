#include "vossel/App/Published.h"

namespace vossel {

ObjectWillChange::ObjectWillChange(QObject *parent) : QObject(parent) {}

void ObjectWillChange::send()
{
    m_subscribers->send();
    emit willChange();
}

Cancellable ObjectWillChange::subscribe(std::function<void()> callback)
{
    return m_subscribers->add(std::move(callback));
}

Debouncer::Debouncer(int milliseconds, std::function<void()> action) : m_timer(std::make_unique<QTimer>())
{
    m_timer->setSingleShot(true);
    m_timer->setInterval(milliseconds);
    QObject::connect(m_timer.get(), &QTimer::timeout, m_timer.get(), std::move(action));
}

Debouncer::~Debouncer() = default;

void Debouncer::trigger()
{
    m_timer->start();
}

bool Debouncer::isPending() const
{
    return m_timer->isActive();
}

} // namespace vossel
