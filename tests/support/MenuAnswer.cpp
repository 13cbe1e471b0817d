#include "support/MenuAnswer.h"

#include <QApplication>

CMenuAnswer::CMenuAnswer(std::function<void(QMenu&)> use) : m_use(std::move(use))
{
    m_poll.setInterval(10);
    QObject::connect(&m_poll, &QTimer::timeout, [this] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        m_poll.stop();
        m_bAnswered = true;
        m_use(*menu);
    });
    m_poll.start();
}

CMenuAnswer::~CMenuAnswer()
{
    m_poll.stop();
}
